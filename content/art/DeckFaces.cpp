#include "content/art/DeckFaces.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "content/art/Jobs.h"
#include "game/gameManagerScript.h"
#include "game/table/CardNumbering.h"
#include "platform/scene/PictureRenderer.h"

namespace content {

namespace {

// A picture's version tells a renderer's texture cache that its pixels changed. Faces redrawn in
// place, or drawn into a picture at an address a freed one had, take a version no picture had
// before, so no cache shows stale pixels.
std::uint32_t freshVersion() {
  static std::atomic<std::uint32_t> next{1u << 24};
  return next.fetch_add(1, std::memory_order_relaxed);
}

using FaceSet = std::vector<platform::Picture>;

// One style's faces (those that differ from the art set's; the others stay empty).
void draw(FaceSet& faces, DeckStyle style) {
  const Canvas blank = drawBlankCard();
  std::vector<std::function<void()>> jobs;
  for (int face = 0; face < game::kNumberOfCards; ++face) {
    if (!faceDiffersFromDefault(face, style)) {
      continue;
    }
    platform::Picture& picture = faces[static_cast<std::size_t>(face)];
    jobs.push_back([&picture, &blank, face, style] {
      picture = buildCardFace(face, blank, style);
      picture.version = freshVersion();
    });
  }
  runJobs(jobs);
}

// Faces printed in a style are shared by every scene that shows them, and the style applied last
// stays drawn after its scene ends, so each new hand's scene finds its faces ready instead of
// drawing them again.
std::shared_ptr<const FaceSet> facesFor(DeckStyle style) {
  static std::mutex mutex;
  static std::vector<std::pair<DeckStyle, std::weak_ptr<const FaceSet>>> drawn;
  static std::shared_ptr<const FaceSet> lastApplied;
  const std::lock_guard lock(mutex);
  for (const auto& [drawnStyle, weak] : drawn) {
    if (drawnStyle == style) {
      if (auto faces = weak.lock()) {
        lastApplied = faces;
        return faces;
      }
    }
  }
  auto faces = std::make_shared<FaceSet>(static_cast<std::size_t>(game::kNumberOfCards));
  draw(*faces, style);
  std::erase_if(drawn, [](const auto& entry) { return entry.second.expired(); });
  drawn.emplace_back(style, faces);
  lastApplied = faces;
  return faces;
}

// The styles a scene has shown, on its game manager's object: every face picture a card, a menu
// row or a renderer of the scene may still point at lives as long as the scene.
class DeckFaces final : public platform::Component {
 public:
  const FaceSet* facesOf(DeckStyle style) {
    for (const auto& [shownStyle, faces] : shown) {
      if (shownStyle == style) {
        return faces.get();
      }
    }
    shown.emplace_back(style, facesFor(style));
    return shown.back().second.get();
  }

 private:
  std::vector<std::pair<DeckStyle, std::shared_ptr<const FaceSet>>> shown;
};

}  // namespace

DeckStyle deckStyleOf(const game::PlayerOptions& options) {
  return {options.fourColourDeck, options.largeIndices};
}

void applyDeckOptions(game::gameManagerScript& manager, const ArtSet& art,
                      const game::PlayerOptions& options) {
  const DeckStyle style = deckStyleOf(options);
  auto* deck = manager.getComponent<DeckFaces>();
  if (deck == nullptr) {
    deck = &manager.object().addComponent<DeckFaces>();
  }
  const FaceSet& faces = *deck->facesOf(style);
  manager.cardSprite.resize(static_cast<std::size_t>(game::kNumberOfCards));
  for (int face = 0; face < game::kNumberOfCards; ++face) {
    const auto s = static_cast<std::size_t>(face);
    manager.cardSprite[s] = faceDiffersFromDefault(face, style) ? &faces[s] : &art.cardFaces[s];
  }
  // Each dealt card takes its face in the new style, on the table too when it lies face up.
  for (game::CardsDetails& card : manager.listOfAllShuffledCards) {
    if (card.rank < 1) {
      continue;
    }
    const platform::Picture* before = card.cardSprite;
    card.cardSprite = manager.cardSprite[static_cast<std::size_t>(
        game::CardNumbering::faceNumber(card.rank, card.color))];
    auto* renderer = card.cardObject != nullptr
                         ? card.cardObject->getComponent<platform::PictureRenderer>()
                         : nullptr;
    if (renderer != nullptr && renderer->picture == before) {
      renderer->picture = card.cardSprite;
    }
  }
}

}  // namespace content
