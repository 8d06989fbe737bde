/*
 * Assembles UI elements from a scene object, a rect transform and the component that draws it.
 * Images and labels go through placeAt, which pins them to one anchor point, while buttons are put
 * together by buildButton, with the caption as a child, and then positioned by addButton. The
 * references returned let callers adjust a piece after it is built.
 */
#include "content/scene/UiPieces.h"

#include <utility>

#include "content/Assets.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace content {

using platform::SceneObject;
using platform::Vec2;

platform::RectTransform& placeAt(SceneObject& object, Vec2 anchor, Vec2 position, Vec2 size) {
  auto& rect = object.addComponent<platform::RectTransform>(position, size);
  // With both anchors on one point, the element keeps its given size instead of stretching with
  // the parent.
  rect.anchorMin = rect.anchorMax = anchor;
  return rect;
}

platform::Image& addImage(platform::Engine& engine, SceneObject& parent, std::string name,
                          const platform::Picture* picture, Vec2 anchor, Vec2 position, Vec2 size) {
  SceneObject& object = engine.createObject(std::move(name), &parent);
  placeAt(object, anchor, position, size);
  auto& image = object.addComponent<platform::Image>(picture);
  // Pictures ignore the pointer unless the caller turns this on, as the store panel does.
  image.raycastTarget = false;
  return image;
}

platform::TextLabel& addLabel(platform::Engine& engine, SceneObject& parent, std::string name,
                              std::string text, Vec2 anchor, Vec2 position, Vec2 size,
                              float fontSize, platform::Color color, bool bold,
                              platform::HorizontalAlign align) {
  SceneObject& object = engine.createObject(std::move(name), &parent);
  placeAt(object, anchor, position, size);
  auto& label = object.addComponent<platform::TextLabel>(std::move(text), fontSize);
  label.color = color;
  label.bold = bold;
  label.horizontalAlign = align;
  return label;
}

void buildButton(platform::Engine& engine, SceneObject& button, const Assets& assets, Vec2 size,
                 std::string text, float fontSize) {
  button.addComponent<platform::RectTransform>(Vec2{}, size);
  button.addComponent<platform::Image>(&assets.art.button);
  button.addComponent<platform::Button>();
  // The caption has to stay the button's first child: TableButtonsLayout finds the label through
  // children().front().
  SceneObject& caption = engine.createObject("Text", &button);
  // Stretching makes the caption follow a later resize, such as the table buttons going from 96 by
  // 40 to 190 by 56.
  caption.addComponent<platform::RectTransform>().stretchToParent();
  auto& label = caption.addComponent<platform::TextLabel>(std::move(text), fontSize);
  label.color = kInk;
  label.bold = true;
}

SceneObject& addButton(platform::Engine& engine, SceneObject& parent, std::string name,
                       const Assets& assets, Vec2 position, Vec2 size, std::string text,
                       float fontSize) {
  SceneObject& button = engine.createObject(std::move(name), &parent);
  buildButton(engine, button, assets, size, std::move(text), fontSize);
  // buildButton leaves the button at offset zero, so it is moved only once its rect transform
  // exists.
  button.getComponent<platform::RectTransform>()->anchoredPosition = position;
  return button;
}

}  // namespace content
