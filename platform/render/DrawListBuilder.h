#pragma once
// Turns the active scene into the frame's draw list:
//   1. the world, far to near (larger z first; equal z keeps creation order): pictures of
//      PictureRenderers (each after its shadow) and world canvases, each canvas painted whole at
//      its z;
//   2. the screen canvases in paint order (sortOrder, then creation order), each element in
//      hierarchy order: images (picture or solid colour, tinted) and text labels.
// Inactive objects are not drawn. Nothing is drawn through a missing camera.

#include "platform/render/DrawList.h"

namespace platform {

class Engine;
class TextRenderer;

// Replaces out.quads; out.width and out.height become the engine's screen size.
void buildDrawList(const Engine& engine, TextRenderer& text, DrawList& out);

}  // namespace platform
