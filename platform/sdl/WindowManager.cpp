#include "platform/sdl/WindowManager.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <dlfcn.h>
#endif

namespace platform {

bool lacksWindowManager(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return false;
  }
  // SDL has the X library loaded already; the program itself does not link it.
  void* library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL | RTLD_NOLOAD);
  if (library == nullptr) {
    return false;
  }
  using GetAttributes = Status (*)(Display*, Window, XWindowAttributes*);
  auto getAttributes = reinterpret_cast<GetAttributes>(dlsym(library, "XGetWindowAttributes"));
  XWindowAttributes root{};
  // A window manager is the one client that redirects the requests of the root's children.
  const bool none =
      getAttributes != nullptr &&
      getAttributes(info.info.x11.display, DefaultRootWindow(info.info.x11.display), &root) != 0 &&
      (root.all_event_masks & SubstructureRedirectMask) == 0;
  dlclose(library);
  return none;
#else
  (void)window;
  return false;
#endif
}

}  // namespace platform
