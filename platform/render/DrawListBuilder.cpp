#include "platform/render/DrawListBuilder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/PictureRenderer.h"
#include "platform/text/TextLayout.h"
#include "platform/text/TextRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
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
  std::vector<std::uint32_t> source;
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

// The picture's own quad (its shadow aside).
RectF pictureDestOf(const Camera& camera, const PictureRenderer& renderer, float screenHeight) {
  const SceneObject& object = renderer.object();
  const float halfW = renderer.size.x * object.localScale.x * 0.5f;
  const float halfH = renderer.size.y * object.localScale.y * 0.5f;
  const float x = object.position.x + renderer.drawOffset.x;
  const float y = object.position.y + renderer.drawOffset.y;
  return toDest(worldToPixels(camera, x - halfW, y - halfH, x + halfW, y + halfH), screenHeight);
}

class Builder {
 public:
  Builder(const Engine& engine, TextRenderer& text, DrawList& out)
      : engine(engine), text(text), out(out), camera(engine.mainCamera()) {}

  void build() {
    out.width = engine.screenWidth();
    out.height = engine.screenHeight();
    out.clear = camera != nullptr ? camera->backgroundColor : Color{0.0f, 0.0f, 0.0f, 1.0f};
    out.quads.clear();
    screen = {static_cast<float>(out.width), static_cast<float>(out.height)};
    canvasesInPaintOrder(engine, lists.canvases);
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
    if (shadow.picture != nullptr) {
      const float x = object.position.x + shadow.offset.x;
      const float y = object.position.y + shadow.offset.y;
      const float w = halfW + shadow.spread;
      const float h = halfH + shadow.spread;
      const Rect under = worldToPixels(*camera, x - w, y - h, x + w, y + h);
      out.quads.push_back(
          {shadow.picture, wholePicture(*shadow.picture), toDest(under, screen.y), shadow.color});
    }
    out.quads.push_back({renderer.picture, wholePicture(*renderer.picture),
                         pictureDestOf(*camera, renderer, screen.y), renderer.color});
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

// The record of what a list is built from: every field the builder reads, as raw words, so that
// equal records build equal lists. Only what can be drawn is read: an inactive object stands for
// its whole subtree with its id and flag. Extra fields only cost a rebuild; a missing one would
// leave a change unseen.
class Source {
 public:
  // Writes into `buffer`, which it keeps at least as long as the record.
  explicit Source(std::vector<std::uint32_t>& buffer) : words(buffer) {}
  // The scene, then the list as it stands (see close).
  void record(const Engine& engine, const TextRenderer& text, const DrawList& out) {
    size = 0;
    room(kMostWords);
    word(static_cast<std::uint32_t>(engine.screenWidth()));
    word(static_cast<std::uint32_t>(engine.screenHeight()));
    pointer(&text);
    word(text.generation());
    word(static_cast<std::uint32_t>(engine.objectCount()));
    engine.forEachObject([&](const SceneObject& object) {
      if (object.parent() == nullptr) visit(object);
    });
    scene = size;
    close(out);
  }

  // The list's own size and quad count end the record, so a list cleared or resized since it was
  // built is laid out again.
  void close(const DrawList& out) {
    size = scene;
    room(kMostWords);
    word(static_cast<std::uint32_t>(out.width));
    word(static_cast<std::uint32_t>(out.height));
    word(static_cast<std::uint32_t>(out.quads.size()));
  }

  bool builtInto(const DrawList& out) const {
    return out.builds > 0 && out.source.size() == size &&
           std::equal(out.source.begin(), out.source.end(), words.begin());
  }
  void keepIn(DrawList& out) const {
    out.source.assign(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(size));
  }

 private:
  void visit(const SceneObject& object) {
    room(kMostWords);
    id(object);
    if (!object.activeSelf()) {
      word(0u);
      return;
    }
    word(object.isPendingRemoval() ? 2u : 1u);
    vec(object.position);
    vec(object.localScale);
    word(static_cast<std::uint32_t>(object.components().size()));
    for (const auto& each : object.components()) component(*each);
    room(1);
    word(static_cast<std::uint32_t>(object.children().size()));
    for (const SceneObject* child : object.children()) visit(*child);
  }

  void component(const Component& component) {
    room(kMostWords);
    if (const auto* r = component.as<PictureRenderer>()) {
      word(1u);
      picture(r->picture);
      color(r->color);
      vec(r->size);
      vec(r->drawOffset);
      picture(r->shadow.picture);
      vec(r->shadow.offset);
      number(r->shadow.spread);
      color(r->shadow.color);
    } else if (const auto* rect = component.as<RectTransform>()) {
      word(2u);
      vec(rect->anchorMin);
      vec(rect->anchorMax);
      vec(rect->pivot);
      vec(rect->anchoredPosition);
      vec(rect->sizeDelta);
    } else if (const auto* image = component.as<Image>()) {
      word(3u);
      picture(image->picture);
      color(image->color);
    } else if (const auto* label = component.as<TextLabel>()) {
      word(4u);
      string(label->text);
      number(label->fontSize);
      color(label->color);
      word((label->bold ? 1u : 0u) | static_cast<std::uint32_t>(label->horizontalAlign) << 1 |
           static_cast<std::uint32_t>(label->verticalAlign) << 8);
    } else if (const auto* button = component.as<Button>()) {
      word(5u);
      word(static_cast<std::uint32_t>(button->state()));
      color(button->hoverTint);
      color(button->pressedTint);
      picture(button->hoverPicture);
      picture(button->pressedPicture);
    } else if (const auto* canvas = component.as<Canvas>()) {
      word(6u);
      word(canvas->mode == Canvas::Mode::World ? 1u : 0u);
      vec(canvas->referenceResolution);
      number(canvas->matchWidthOrHeight);
      word(static_cast<std::uint32_t>(canvas->sortOrder));
    } else if (const auto* camera = component.as<Camera>()) {
      word(7u);
      number(camera->orthographicSize);
      color(camera->backgroundColor);
    }
  }

  // Room for the next `count` words: word() itself does not check, so that it stays a store.
  void room(std::size_t count) {
    if (size + count > words.size()) {
      words.resize(std::max(words.size() * 2, size + count));
    }
  }
  void word(std::uint32_t w) { words[size++] = w; }
  void wide(std::uint64_t w) {
    word(static_cast<std::uint32_t>(w));
    word(static_cast<std::uint32_t>(w >> 32));
  }
  // The float's bits (std::bit_cast is missing from the web build's library).
  void number(float f) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    word(bits);
  }
  void vec(Vec2 v) {
    number(v.x);
    number(v.y);
  }
  void vec(Vec3 v) {
    number(v.x);
    number(v.y);
    number(v.z);
  }
  void color(const Color& c) {
    number(c.r);
    number(c.g);
    number(c.b);
    number(c.a);
  }
  void pointer(const void* p) { wide(reinterpret_cast<std::uintptr_t>(p)); }
  // A picture's pixels may change under the same pointer.
  void picture(const Picture* p) {
    pointer(p);
    word(p != nullptr ? p->version : 0u);
  }
  void id(const SceneObject& object) { wide(object.id()); }
  void string(std::string_view s) {
    room(s.size() / 4 + 2);
    word(static_cast<std::uint32_t>(s.size()));
    for (std::size_t i = 0; i < s.size(); i += 4) {
      std::uint32_t packed = 0;
      for (std::size_t k = 0; k < 4 && i + k < s.size(); ++k) {
        packed |= static_cast<std::uint32_t>(static_cast<unsigned char>(s[i + k])) << (8 * k);
      }
      word(packed);
    }
    room(kMostWords);  // for the label's fields after it
  }

  // More than any one object's own fields, or any one component's but for a label's text.
  static constexpr std::size_t kMostWords = 64;

  std::vector<std::uint32_t>& words;
  std::size_t size = 0;
  std::size_t scene = 0;  // where the list's part begins
};

}  // namespace

std::optional<RectF> pictureDest(const Engine& engine, const PictureRenderer& renderer) {
  const Camera* camera = engine.mainCamera();
  if (camera == nullptr) {
    return std::nullopt;
  }
  return pictureDestOf(*camera, renderer, static_cast<float>(engine.screenHeight()));
}

std::optional<RectF> uiDest(const Engine& engine, const SceneObject& element) {
  const std::optional<Rect> pixels = uiScreenRect(engine, element);
  if (!pixels) {
    return std::nullopt;
  }
  return toDest(*pixels, static_cast<float>(engine.screenHeight()));
}

void buildDrawList(const Engine& engine, TextRenderer& text, DrawList& out) {
  Source source(scratch().source);
  source.record(engine, text, out);
  if (source.builtInto(out)) {
    return;
  }
  // A glyph atlas that fills up is cleared while the frame is laid out; quads made before that
  // point at stale texels, so the frame is laid out again over the fresh atlas.
  const std::uint32_t generation = text.generation();
  Builder(engine, text, out).build();
  if (text.generation() != generation) {
    Builder(engine, text, out).build();
    source.record(engine, text, out);
  } else {
    source.close(out);
  }
  source.keepIn(out);
  ++out.builds;
}

}  // namespace platform
