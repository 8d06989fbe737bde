// gin-icon: the program's icon, drawn by the game's art, written as PNG files (see IconCommand.h).
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/software/Png.h"
#include "tools/icon/IconArt.h"
#include "tools/icon/IconCommand.h"

// Runs the parsed command: draws and writes the files in order and stops at the first that fails,
// leaving earlier ones in place. The exit status is 0 after success or help, 1 when a write fails
// and 2 for a bad command line.
int main(int argc, char** argv) {
  const icon::IconCommand command =
      icon::parseIconCommand(std::vector<std::string>(argv + 1, argv + argc));
  if (command.outcome == icon::IconCommand::Outcome::Exit) {
    (command.exitCode == 0 ? std::cout : std::cerr) << command.message << '\n';
    return command.exitCode;
  }
  for (const icon::IconFile& file : command.files) {
    // Empty for a bare name such as icon.png, which needs no folder made.
    const std::filesystem::path folder = std::filesystem::path(file.path).parent_path();
    std::error_code error;
    if (!folder.empty()) {
      std::filesystem::create_directories(folder, error);
    }
    const platform::PngResult written =
        platform::writePng(file.path, icon::drawIcon(file.size, command.style));
    if (!written.ok) {
      std::cerr << "gin-icon: " << written.message << '\n';
      return 1;
    }
  }
  return 0;
}
