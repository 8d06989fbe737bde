/*
 * Builds a picture sheet on one 1280 x 720 canvas, placed by coordinates that run right and down
 * from the top-left corner. Registration only stores a builder; when it runs, the camera and
 * canvas come first, then the felt and title, then the pictures in bands from top to bottom. Each
 * band's position is worked out from the one above, so changing a card size or step moves
 * everything below it.
 */
#include "content/scene/GalleryScene.h"

#include "content/Assets.h"
#include "platform/scene/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace content {

namespace {

using platform::Engine;
using platform::SceneObject;
using platform::Vec2;

constexpr Vec2 kReference{1280.0f, 720.0f};

// An element pinned by its top-left corner at (x, y) canvas units from the canvas's top-left.
platform::RectTransform& place(SceneObject& object, float x, float y, float w, float h) {
  auto& rect = object.addComponent<platform::RectTransform>();
  // Both anchors on one point make sizeDelta the full size. Canvas y grows upward, hence the minus
  // sign on y: the title's (24, 8) becomes (24, -8).
  rect.anchorMin = rect.anchorMax = {0.0f, 1.0f};
  rect.pivot = {0.0f, 1.0f};
  rect.anchoredPosition = {x, -y};
  rect.sizeDelta = {w, h};
  return rect;
}

void addPicture(Engine& engine, SceneObject& canvas, const platform::Picture& picture, float x,
                float y, float w, float h) {
  SceneObject& object = engine.createObject(picture.name, &canvas);
  place(object, x, y, w, h);
  object.addComponent<platform::Image>(&picture).raycastTarget = false;
}

void addLabel(Engine& engine, SceneObject& canvas, std::string text, float x, float y, float w,
              float h, float size) {
  SceneObject& object = engine.createObject("label", &canvas);
  place(object, x, y, w, h);
  auto& label = object.addComponent<platform::TextLabel>(std::move(text), size);
  label.color = {1.0f, 1.0f, 1.0f, 1.0f};
  label.horizontalAlign = platform::HorizontalAlign::Left;
}

void buildGallery(Engine& engine, const Assets& assets) {
  SceneObject& camera = engine.createObject("Main Camera");
  camera.position = {0.0f, 0.0f, -100.0f};
  camera.addComponent<platform::Camera>();

  SceneObject& canvasObject = engine.createObject("GalleryCanvas");
  auto& canvas = canvasObject.addComponent<platform::Canvas>();
  canvas.referenceResolution = kReference;
  canvasObject.addComponent<platform::RectTransform>();

  SceneObject& felt = engine.createObject("felt", &canvasObject);
  felt.addComponent<platform::RectTransform>().stretchToParent();
  felt.addComponent<platform::Image>(&assets.art.felt).raycastTarget = false;

  // The three escaped bytes are a dash in UTF-8; the space after them also ends the last hex
  // escape.
  addLabel(engine, canvasObject, "Gin Rummy \xE2\x80\x94 the pictures", 24, 8, 800, 36, 26);

  // Faces: 13 columns by suit row, 5:7 like the cards.
  constexpr float cardW = 80.0f;
  constexpr float cardH = 112.0f;
  // Thirteen columns end at 24 + 12 * 94 + 80 = 1232, inside the right margin at 1256.
  constexpr float stepX = 94.0f;
  constexpr float stepY = 120.0f;
  constexpr float left = 24.0f;
  constexpr float top = 50.0f;
  for (std::size_t s = 0; s < assets.art.cardFaces.size(); ++s) {
    // Picture 14, for example, falls in column 1 of row 1, at (118, 170).
    const float x = left + stepX * static_cast<float>(s % 13);
    const float y = top + stepY * static_cast<float>(s / 13);
    addPicture(engine, canvasObject, assets.art.cardFaces[s], x, y, cardW, cardH);
  }

  // The fourth row of faces ends at 522, so this band starts at 536.
  const float rowY = top + stepY * 4.0f + 6.0f;
  addPicture(engine, canvasObject, assets.art.cardBack, left, rowY, cardW, cardH);
  for (std::size_t i = 0; i < assets.art.portraits.size(); ++i) {
    const float x = left + stepX + 76.0f * static_cast<float>(i);
    addPicture(engine, canvasObject, assets.art.portraits[i], x, rowY, 68.0f, 68.0f);
  }
  // The rest, scaled to 44-unit-high strips, keeping their shapes; a strip that is full goes on
  // under it.
  float x = left + stepX;
  // Strips start at 612, under the portraits, which end at 604, and right of the card back, which
  // reaches down to 648. A second strip ends at 708, so a third would pass the canvas's 720.
  float stripY = rowY + 76.0f;
  for (const platform::Picture* picture : assets.art.others()) {
    const float h = 44.0f;
    const float w = h * static_cast<float>(picture->width) / static_cast<float>(picture->height);
    // The test comes before placing, so a picture that would cross 1256 opens the next strip
    // instead.
    if (x + w > kReference.x - left) {
      x = left + stepX;
      stripY += h + 8.0f;
    }
    addPicture(engine, canvasObject, *picture, x, stripY, w, h);
    x += w + 10.0f;
  }
}

}  // namespace

void registerGalleryScene(Engine& engine, const Assets& assets) {
  // The builder holds assets by reference, so they must still exist whenever the scene is built.
  engine.registerScene(kGallerySceneName, [&assets](Engine& e) { buildGallery(e, assets); });
}

}  // namespace content
