#include "platform/log/Log.h"

#include <iostream>

namespace platform {

namespace {
LogCapture* activeCapture = nullptr;
}

void debugLog(std::string_view line) {
  if (activeCapture != nullptr) {
    activeCapture->captured.emplace_back(line);
    if (activeCapture->quiet) {
      return;
    }
  }
  std::cerr << line << '\n';
}

LogCapture::LogCapture() : previous(activeCapture) { activeCapture = this; }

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
