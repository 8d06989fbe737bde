#pragma once
// Opens the window under SDL's dummy video driver (set for every test) and its software renderer;
// frames run as fast as the test steps them.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/audio/AudioMixer.h"
#include "platform/sdl/SdlBackend.h"

namespace platform::test {

inline std::unique_ptr<SdlBackend> openBackend(AudioMixer& mixer,
                                               SdlBackend::Options options = {}) {
  if (options.width == SdlBackend::Options{}.width) {
    options.width = 320;
    options.height = 240;
  }
  options.vsync = false;
  options.capFrameRate = false;
  std::string error;
  auto backend = SdlBackend::open(options, &mixer, error);
  EXPECT_NE(backend, nullptr) << error;
  return backend;
}

}  // namespace platform::test
