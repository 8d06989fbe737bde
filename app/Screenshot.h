#pragma once
// --screenshot FILE --after S: the PNG of the first frame whose game time has reached S, drawn by
// the software renderer from the frame's draw list (so a window's frame that is not presented
// again still counts). The run is held open until it is written. A path that cannot be written
// is refused before the run (Program.cpp, exit code 2); a write that still fails makes the exit
// code 1.

#include <string>

#include "app/GameSession.h"
#include "platform/software/SoftwareRenderer.h"

namespace app {

class Screenshot : public SessionPart {
 public:
  Screenshot(std::string path, double after) : path(std::move(path)), after(after) {}

  bool wantsFrame(const GameSession& session) const override;
  void frameBuilt(const GameSession& session, const platform::DrawList& list) override;
  bool holdsRun() const override { return !done; }
  int finish(GameSession& session, int code) override;

 private:
  std::string path;
  double after;
  platform::SoftwareRenderer renderer;
  bool done = false;
  bool failed = false;
};

}  // namespace app
