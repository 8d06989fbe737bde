#pragma once
// The debug log. Lines go to stderr; while a LogCapture lives they are also
// kept in memory, so tests can read what the game logged.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

void debugLog(std::string_view line);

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
  std::vector<std::string> captured;
  LogCapture* previous = nullptr;
};

}  // namespace platform
