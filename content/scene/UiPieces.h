#pragma once
// Small builders shared by the scene's pieces: a UI element placed at an anchor, an image, a text
// label and a gold button with its caption, all in the look of the table.

#include <string>

#include "platform/render/Picture.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Math.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace platform {
class Image;
}

namespace content {

struct Assets;

inline constexpr platform::Vec2 kTopLeft{0.0f, 1.0f};
inline constexpr platform::Vec2 kBottomLeft{0.0f, 0.0f};
inline constexpr platform::Vec2 kTopRight{1.0f, 1.0f};
inline constexpr platform::Vec2 kBottomRight{1.0f, 0.0f};
inline constexpr platform::Vec2 kCentre{0.5f, 0.5f};

inline constexpr platform::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr platform::Color kGold{1.0f, 0.84f, 0.36f, 1.0f};
// Dark brown: text on the cream panels and the gold buttons.
inline constexpr platform::Color kInk{0.23f, 0.14f, 0.05f, 1.0f};

platform::RectTransform& placeAt(platform::SceneObject& object, platform::Vec2 anchor,
                                 platform::Vec2 position, platform::Vec2 size);

platform::Image& addImage(platform::Engine& engine, platform::SceneObject& parent, std::string name,
                          const platform::Picture* picture, platform::Vec2 anchor,
                          platform::Vec2 position, platform::Vec2 size);

platform::TextLabel& addLabel(platform::Engine& engine, platform::SceneObject& parent,
                              std::string name, std::string text, platform::Vec2 anchor,
                              platform::Vec2 position, platform::Vec2 size, float fontSize,
                              platform::Color color, bool bold = false,
                              platform::HorizontalAlign align = platform::HorizontalAlign::Center);

// A gold button with its text in a child object "Text", as the main button's template has it.
void buildButton(platform::Engine& engine, platform::SceneObject& button, const Assets& assets,
                 platform::Vec2 size, std::string text, float fontSize = 24.0f);

// The same, created under `parent` and placed at its centre's offset `position`.
platform::SceneObject& addButton(platform::Engine& engine, platform::SceneObject& parent,
                                 std::string name, const Assets& assets, platform::Vec2 position,
                                 platform::Vec2 size, std::string text, float fontSize = 24.0f);

}  // namespace content
