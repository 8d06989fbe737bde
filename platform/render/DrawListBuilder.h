#pragma once
// Turns the active scene into the frame's draw list:
//   1. the world, far to near (larger z first; equal z keeps creation order): pictures of
//      PictureRenderers (each after its shadow) and world canvases, each canvas painted whole at
//      its z;
//   2. the screen canvases in paint order (sortOrder, then creation order), each element in
//      hierarchy order: images (picture or solid colour, tinted) and text labels.
// Inactive objects are not drawn. Nothing is drawn through a missing camera. The list's clear
// colour is the camera's background colour (black without a camera).
//
// A still scene is not laid out again: the builder first takes a cheap record of everything the
// list is made from (the screen size, every object's place, scale, active flag and children, and
// the drawing fields of its pictures, canvases, rectangles, images, buttons, labels and camera)
// and leaves the list as it is when the record matches the one it was last built from.

#include <optional>

#include "platform/render/DrawList.h"

namespace platform {

class Engine;
class PictureRenderer;
class SceneObject;
class TextRenderer;

// Replaces out.quads; out.width and out.height become the engine's screen size. A list changed
// only by this function is left as it is (out.builds stays) when the scene has not changed since.
void buildDrawList(const Engine& engine, TextRenderer& text, DrawList& out);

// Where the list puts things, in the frame's pixels with the origin at the top left (as
// DrawQuad::dest): a picture renderer's picture (nothing through a missing camera), and a UI
// element's rectangle (nothing when it is not under a canvas, or on a world canvas without a
// camera). Whether they are active is the caller's to ask.
std::optional<RectF> pictureDest(const Engine& engine, const PictureRenderer& renderer);
std::optional<RectF> uiDest(const Engine& engine, const SceneObject& element);

}  // namespace platform
