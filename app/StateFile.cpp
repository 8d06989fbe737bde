/*
 * Takes the state at the first frame that `frozenWhen` picks, and at the end of the run writes it,
 * or the current state when none was picked, with the recorded hands added.
 */
#include "app/StateFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "platform/text/PrintableText.h"

namespace app {

namespace {

// Writes `state`, indented, to `path`; false, with a message on stderr, when it cannot.
bool writeStateFile(const std::string& path, const nlohmann::json& state) {
  const std::string text = state.dump(2) + '\n';
  std::FILE* file = std::fopen(path.c_str(), "wb");
  bool ok = file != nullptr && std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // Read before fclose can change errno. The close is checked too, as buffered text may only reach
  // the disk there and fail.
  int reason = errno;
  if (file != nullptr && std::fclose(file) != 0 && ok) {
    ok = false;
    reason = errno;
  }
  if (!ok) {
    std::cerr << "gin-rummy: cannot write the state to " << platform::quoted(path, 200) << ": "
              << std::strerror(reason) << '\n';
  }
  return ok;
}

}  // namespace

void StateFile::beforeRender(GameSession& session) {
  if (!frozen && frozenWhen && frozenWhen(session)) {
    frozen = observableState(session.engine(), session.preferences());
  }
}

int StateFile::finish(GameSession& session, int code) {
  nlohmann::json state =
      frozen ? std::move(*frozen) : observableState(session.engine(), session.preferences());
  state["hands"] = session.hands().hands();
  // A run that already failed keeps its own code.
  if (!writeStateFile(path, state) && code == 0) {
    return 1;
  }
  return code;
}

}  // namespace app
