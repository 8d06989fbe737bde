#pragma once
// The command line of `gin-icon`: which sizes to draw and where each PNG goes. Parsing never
// exits the process: it returns the pictures to write, or one line saying what is wrong.
//
//   gin-icon --size 48 --out icon.png
//   gin-icon --size 16,24,32 --out-dir DIR [--name gin-rummy]   (DIR/gin-rummy-16.png, ...)
//   --full-bleed: felt to the edges, cards inside the middle circle (a web app's maskable icon)

#include <string>
#include <vector>

#include "tools/icon/IconArt.h"

namespace icon {

struct IconFile {
  int size = 0;
  std::string path;
};

struct IconCommand {
  enum class Outcome { Write, Exit };
  Outcome outcome = Outcome::Write;
  int exitCode = 0;
  // Help text (exit 0) or the error message (exit 2).
  std::string message;
  std::vector<IconFile> files;
  IconStyle style;
};

IconCommand parseIconCommand(const std::vector<std::string>& arguments);

}  // namespace icon
