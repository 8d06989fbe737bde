/*
 * Turns a scene into one frame's quads, in the order they are painted. World pictures and world
 * canvases are merged and sorted by depth, then screen canvases go on top in canvas order.
 * Rectangles are worked out with a bottom-left origin and flipped to a top-left one just before
 * they are stored. The working lists are shared by all builds on a thread, and a frame is built
 * twice when the glyph atlas was cleared on the way.
 */
#include "platform/render/DrawListBuilder.h"

#include <algorithm>

#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/PictureRenderer.h"
#include "platform/text/TextLayout.h"
#include "platform/text/TextRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/TextLabel.h"

namespace platform {

namespace {

// Exactly one of the two pointers is set; painting takes a null picture to mean a canvas.
struct WorldItem {
  float z = 0.0f;
  // Position in the list before sorting: equal depths keep it.
  std::size_t order = 0;
  const PictureRenderer* picture = nullptr;
  const Canvas* canvas = nullptr;
};

// The builder's lists, kept from frame to frame so that a frame like the last allocates nothing.
struct Scratch {
  std::vector<WorldItem> items;
  std::vector<Canvas*> canvases;
  std::vector<SceneObject*> elements;
};

// One set of lists per thread, so builds on different threads do not collide. The pointers of the
// last frame stay in them, so each list must be refilled before it is read.
Scratch& scratch() {
  thread_local Scratch lists;
  return lists;
}

RectF wholePicture(const Picture& picture) {
  return {0.0f, 0.0f, static_cast<float>(picture.width), static_cast<float>(picture.height)};
}

// A bottom-left-origin pixel rectangle as a top-left-origin destination.
RectF toDest(const Rect& pixels, float screenHeight) {
  // On a screen 720 high, a rectangle at y 100 with height 50 gets the top edge 720 - 150 = 570.
  return {pixels.x, screenHeight - (pixels.y + pixels.height), pixels.width, pixels.height};
}

// The corners may come in either order: the minimum and the absolute differences give a rectangle
// of non-negative size, so a negative scale does not mirror a picture. Both are projected at z 0;
// an object's depth only decides the paint order.
Rect worldToPixels(const Camera& camera, float x0, float y0, float x1, float y1) {
  const Vec3 a = camera.worldToScreenPoint({x0, y0, 0.0f});
  const Vec3 b = camera.worldToScreenPoint({x1, y1, 0.0f});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

class Builder {
 public:
  Builder(const Engine& engine, TextRenderer& text, DrawList& out)
      : engine(engine), text(text), out(out), camera(engine.mainCamera()) {}

  void build() {
    out.width = engine.screenWidth();
    out.height = engine.screenHeight();
    // Clearing keeps the capacity for the next frame and lets a second build replace the first
    // instead of adding to it.
    out.quads.clear();
    // Set before any painting, because the flip to top-left and the placement of elements both
    // read it.
    screen = {static_cast<float>(out.width), static_cast<float>(out.height)};
    // Filled ahead of the world pass, which picks the world canvases out of this same list.
    canvasesInPaintOrder(engine, lists.canvases);
    // Without a main camera the world pictures and world canvases are left out, while screen
    // canvases are still painted.
    if (camera != nullptr) {
      paintWorld();
    }
    for (const Canvas* canvas : lists.canvases) {
      if (canvas->mode == Canvas::Mode::Screen) {
        paintCanvas(*canvas);
      }
    }
  }

 private:
  void paintWorld() {
    std::vector<WorldItem>& items = lists.items;
    items.clear();
    engine.forEachComponent<PictureRenderer>([&](const PictureRenderer& renderer) {
      const SceneObject& object = renderer.object();
      if (renderer.picture != nullptr && object.activeInHierarchy()) {
        items.push_back({object.position.z, items.size(), &renderer, nullptr});
      }
    });
    for (const Canvas* canvas : lists.canvases) {
      if (canvas->mode == Canvas::Mode::World) {
        items.push_back({canvas->object().position.z, items.size(), nullptr, canvas});
      }
    }
    // std::sort with the list position as the last key orders like a stable sort, without the
    // buffer std::stable_sort allocates.
    std::sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) {
      // Larger z is painted first, so smaller z ends up on top. Depths 5, 1, 5 are painted as
      // first, third, second. At equal depth pictures come before canvases, since they were added
      // first.
      return a.z != b.z ? a.z > b.z : a.order < b.order;
    });
    for (const WorldItem& item : items) {
      if (item.picture != nullptr) {
        paintWorldPicture(*item.picture);
      } else {
        paintCanvas(*item.canvas);
      }
    }
  }

  void paintWorldPicture(const PictureRenderer& renderer) {
    const SceneObject& object = renderer.object();
    const float halfW = renderer.size.x * object.localScale.x * 0.5f;
    const float halfH = renderer.size.y * object.localScale.y * 0.5f;
    const PictureShadow& shadow = renderer.shadow;
    // The shadow goes in before the picture so that it lies underneath. It is placed from the
    // object's position without drawOffset, so drawOffset shifts the picture against its shadow.
    // The spread is added to each side after scaling: a half width of 1 with a spread of 0.25
    // gives a shadow 2.5 wide.
    if (shadow.picture != nullptr) {
      const float x = object.position.x + shadow.offset.x;
      const float y = object.position.y + shadow.offset.y;
      const float w = halfW + shadow.spread;
      const float h = halfH + shadow.spread;
      const Rect under = worldToPixels(*camera, x - w, y - h, x + w, y + h);
      out.quads.push_back(
          {shadow.picture, wholePicture(*shadow.picture), toDest(under, screen.y), shadow.color});
    }
    const float x = object.position.x + renderer.drawOffset.x;
    const float y = object.position.y + renderer.drawOffset.y;
    const Rect pixels = worldToPixels(*camera, x - halfW, y - halfH, x + halfW, y + halfH);
    out.quads.push_back({renderer.picture, wholePicture(*renderer.picture),
                         toDest(pixels, screen.y), renderer.color});
  }

  void paintCanvas(const Canvas& canvas) {
    const bool world = canvas.mode == Canvas::Mode::World;
    if (world && camera == nullptr) {
      return;
    }
    // Refills the shared element list, so painting one canvas must not start painting another
    // inside the loop.
    uiElementsInPaintOrder(canvas, lists.elements);
    for (const SceneObject* element : lists.elements) {
      // An element without a placement is skipped alone; the ones after it are still painted.
      const auto placement = resolveUi(*element, screen);
      if (!placement) {
        continue;
      }
      Rect pixels = placement->rect;
      float pixelsPerUnit = placement->unitScale.y;
      if (world) {
        pixels = worldToPixels(*camera, pixels.x, pixels.y, pixels.x + pixels.width,
                               pixels.y + pixels.height);
        // The scale was in world units, so dividing by the world units per pixel turns it into
        // pixels. A scale of 0.01 at 0.02 units per pixel gives 0.5, and a font size of 40 becomes
        // 20 pixels.
        pixelsPerUnit *= 1.0f / camera->unitsPerPixel();
      }
      const RectF dest = toDest(pixels, screen.y);
      if (const auto* image = element->getComponent<Image>()) {
        const Picture* picture = image->picture;
        Color color = image->color;
        // A button only changes the picture and colour of the image on its own object; without an
        // image it adds no quad.
        if (const auto* button = element->getComponent<Button>()) {
          picture = button->shown(picture);
          color = button->tinted(color);
        }
        out.quads.push_back(
            {picture, picture != nullptr ? wholePicture(*picture) : RectF{}, dest, color});
      }
      // Glyphs are appended after the image, so a label on the same element is painted over it.
      if (const auto* label = element->getComponent<TextLabel>();
          label != nullptr && !label->text.empty()) {
        TextStyle style;
        style.pixelSize = label->fontSize * pixelsPerUnit;
        style.color = label->color;
        style.bold = label->bold;
        style.horizontal = label->horizontalAlign;
        style.vertical = label->verticalAlign;
        const std::vector<DrawQuad>& glyphs = label->laidOut.layout(text, label->text, style, dest);
        out.quads.insert(out.quads.end(), glyphs.begin(), glyphs.end());
      }
    }
  }

  const Engine& engine;
  TextRenderer& text;
  DrawList& out;
  const Camera* camera;
  Vec2 screen;
  Scratch& lists = scratch();
};

}  // namespace

void buildDrawList(const Engine& engine, TextRenderer& text, DrawList& out) {
  // A glyph atlas that fills up is cleared while the frame is laid out; quads made before that
  // point at stale texels, so the frame is laid out again over the fresh atlas.
  const std::uint32_t generation = text.generation();
  Builder(engine, text, out).build();
  // A changed generation means the atlas was cleared during the first pass.
  if (text.generation() != generation) {
    Builder(engine, text, out).build();
  }
}

}  // namespace platform
