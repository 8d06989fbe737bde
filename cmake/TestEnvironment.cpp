// Every test runs headless: SDL is given its dummy drivers before any test starts, unless the
// environment already names others.
#include <cstdlib>

namespace {

const bool headless = [] {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return true;
}();

}  // namespace
