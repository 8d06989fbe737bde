#pragma once
// Depth on the flat table, drawn and never moved:
//   - a soft shadow under every card, larger, farther and lighter while the card flies (and half
//     that while it is drawn raised under the pointer);
//   - the stock pile's thickness: layers of card edges under its top card, one for every three
//     cards beneath it, so the pile thins as cards leave it;
//   - the edges of the cards under the discard pile's top card, each peeking out on a side of its
//     own, as cards dropped on a pile do.
// The cards keep the positions, depths and colliders the game gives them: their shadows are painted
// by their own renderers, and the layers and edges are pictures without colliders lying just behind
// the pile they belong to, so a touch still finds the pile's top card and nothing under it.
//
// It also gives the table's signs their motion: a click area's glow, the turn outline and the light
// on the card just drawn breathe a few times when they light, then hold still, so an idle table
// shows the same frame again and the window presents nothing new. With the reduced-motion option
// they light at once and hold.

#include <array>
#include <vector>

#include "game/evaluation/CardCounts.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Math.h"

namespace game {
class gameManagerScript;
}

namespace platform {
class Preferences;
class PictureRenderer;
}  // namespace platform

namespace content {

struct DepthPictures;

inline constexpr int kStockLayerCount = 18;
inline constexpr int kCardsPerStockLayer = 3;
inline constexpr int kDiscardEdgeCount = 3;

// A card's shadow at rest and at the height of a flight; between them by the card's lift.
struct ShadowLook {
  platform::Vec2 offset;
  float spread = 0.0f;
  float opacity = 0.0f;
};
inline constexpr ShadowLook kRestingShadow{{0.03f, -0.05f}, 0.12f, 0.5f};
inline constexpr ShadowLook kFlyingShadow{{0.1f, -0.17f}, 0.22f, 0.34f};

// A sign breathes this many times, each `kPulsePeriod` seconds, between full and `kPulseLow`, in
// `kPulseSteps` steps a second: every step is a new frame for the window to present, and a software
// renderer spends about half a core presenting every frame.
inline constexpr int kPulseCount = 3;
inline constexpr double kPulsePeriod = 1.2;
inline constexpr float kPulseLow = 0.4f;
inline constexpr double kPulseSteps = 12.0;

class TableDepth final : public platform::Component {
 public:
  TableDepth(const game::gameManagerScript& manager, const DepthPictures& pictures,
             const platform::Preferences* preferences);

  void onSceneStart() override;
  void onUpdate() override;

  // Set by buildTableDepth.
  std::array<platform::SceneObject*, kStockLayerCount> stockLayers{};
  std::array<platform::SceneObject*, kDiscardEdgeCount> discardEdges{};
  // Signs of other pieces, each a picture that breathes when its object turns active (the drawn
  // card's light); set by their builders before the scene starts.
  std::vector<platform::SceneObject*> otherSigns;

  // 0 resting .. 1 in flight.
  float lift(int cardRef) const { return lifts[static_cast<std::size_t>(cardRef)]; }
  int stockLayersShown() const { return layersShown; }
  int discardEdgesShown() const { return edgesShown; }

  // The settings panel's switch: turned on, a breathing sign holds still at once.
  void setReducedMotion(bool on) { reducedMotion = on; }

 private:
  // A glow or an outline, with the moment it last lit.
  struct Sign {
    platform::SceneObject* object = nullptr;
    platform::Color* color = nullptr;
    bool lit = false;
    double litAt = 0.0;
  };

  void collectSigns();
  void updateCards();
  void updateStock();
  void updateDiscardPile();
  void updateSigns();
  void setShadow(platform::PictureRenderer& renderer, float lift, float opacityScale) const;

  const game::gameManagerScript& gameManager;
  const DepthPictures& depthPictures;
  const platform::Preferences* playerPreferences;
  bool reducedMotion = false;
  // Looked up once at scene start: the frame only reads and writes through them.
  std::array<platform::PictureRenderer*, game::kNumberOfCards> cardRenderers{};
  std::array<platform::PictureRenderer*, kStockLayerCount> layerRenderers{};
  std::array<platform::PictureRenderer*, kDiscardEdgeCount> edgeRenderers{};
  std::array<float, game::kNumberOfCards> lifts{};
  std::array<platform::Vec2, game::kNumberOfCards> lastPlaces{};
  std::vector<Sign> signs;
  int layersShown = 0;
  int edgesShown = 0;
};

// The folder "tableDepth" with its TableDepth, the stock layers "stockLayer0".. and the discard
// pile's edges "discardEdge0".., all drawn only. Call after buildClickAreas: the glows it breathes
// are the click areas' and the outlines the game manager's.
TableDepth& buildTableDepth(platform::Engine& engine, const DepthPictures& pictures,
                            const game::gameManagerScript& manager,
                            const platform::Preferences* preferences);

}  // namespace content
