#pragma once
// The game's two kinds of log line. `debugLog` is for the developer: it reaches stderr only when
// verbose output is on (`gin-rummy --verbose`). `warn` is for the player (a file not saved, no
// sound): it always reaches stderr. While a LogCapture lives, both kinds are also kept in memory,
// so tests can read what the game logged.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

void debugLog(std::string_view line);
void warn(std::string_view line);

// Off by default, so a normal run keeps stderr for what the player should know.
void setVerboseLog(bool on);
bool verboseLog();

class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return captured; }
  bool contains(std::string_view fragment) const;
  void clear() { captured.clear(); }

  // While true (the default is false) captured lines are not also written to stderr.
  bool quiet = false;

 private:
  friend void debugLog(std::string_view line);
  friend void warn(std::string_view line);
  // Keeps the line in the innermost capture; false when that capture is quiet.
  static bool capture(std::string_view line);
  std::vector<std::string> captured;
  LogCapture* previous = nullptr;
};

}  // namespace platform
