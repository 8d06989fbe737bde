/*
 * Passes both kinds of line through the innermost LogCapture, then on to stderr if nothing holds
 * them back. Live captures form a stack linked by `previous`, with activeCapture at its top.
 */
#include "platform/log/Log.h"

#include <iostream>

namespace platform {

namespace {
LogCapture* activeCapture = nullptr;
bool verbose = false;
}  // namespace

bool LogCapture::capture(std::string_view line) {
  if (activeCapture == nullptr) {
    return true;
  }
  activeCapture->captured.emplace_back(line);
  return !activeCapture->quiet;
}

void debugLog(std::string_view line) {
  // The capture comes first in the condition, so lines are kept even when verbose output is off.
  if (LogCapture::capture(line) && verbose) {
    std::cerr << line << '\n';
  }
}

void warn(std::string_view line) {
  if (LogCapture::capture(line)) {
    std::cerr << line << '\n';
  }
}

void setVerboseLog(bool on) { verbose = on; }

bool verboseLog() { return verbose; }

LogCapture::LogCapture() : previous(activeCapture) { activeCapture = this; }

// Restores the enclosing capture, so nested captures must end in reverse order of their creation.
LogCapture::~LogCapture() { activeCapture = previous; }

bool LogCapture::contains(std::string_view fragment) const {
  for (const auto& line : captured) {
    if (line.find(fragment) != std::string::npos) {
      return true;
    }
  }
  return false;
}

}  // namespace platform
