#pragma once
// Whether a window manager looks after the window. On an X server with none (a kiosk, Xvfb), a
// full-screen request is a message that nobody answers: the window keeps its size while SDL takes
// it for the display's, and draws a frame the window crops. A move or a resize there takes effect
// at once.

struct SDL_Window;

namespace platform {

// True only for an X server on which no client manages the windows; false wherever the window
// system carries out full screen itself (another video driver, or a window manager running).
bool lacksWindowManager(SDL_Window* window);

}  // namespace platform
