/*
 * Draws the first due frame's list in software and writes it once as a PNG; a failed write is kept
 * until finish turns exit code 0 into 1.
 */
#include "app/Screenshot.h"

#include <iostream>

#include "platform/scene/Engine.h"
#include "platform/software/Png.h"

namespace app {

bool Screenshot::wantsFrame(const GameSession& session) const {
  return !done && session.engine().time() + 1e-9 >= after;
}

void Screenshot::frameBuilt(const GameSession& session, const platform::DrawList& list) {
  if (!wantsFrame(session)) {
    return;
  }
  // Set before writing, so a failure is not retried.
  done = true;
  const platform::PngResult result = platform::writePng(path, renderer.render(list));
  if (!result.ok) {
    std::cerr << "gin-rummy: " << result.message << '\n';
    failed = true;
  }
}

int Screenshot::finish(GameSession& /*session*/, int code) {
  return code == 0 && failed ? 1 : code;
}

}  // namespace app
