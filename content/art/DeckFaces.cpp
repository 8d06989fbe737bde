#include "content/art/DeckFaces.h"

#include <atomic>
#include <functional>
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

// The faces of the current style that differ from the art set's, on the game manager's object.
// The 52 pictures never move, so the pointers the table holds stay valid as styles change.
class DeckFaces final : public platform::Component {
 public:
  DeckFaces() : faces(cardFaceCount) {}

  DeckStyle style;
  std::vector<platform::Picture> faces;
};

void redraw(DeckFaces& deck, DeckStyle style) {
  deck.style = style;
  const Canvas blank = drawBlankCard();
  std::vector<std::function<void()>> jobs;
  for (int face = 0; face < cardFaceCount; ++face) {
    platform::Picture& picture = deck.faces[static_cast<std::size_t>(face)];
    if (!faceDiffersFromDefault(face, style)) {
      picture = platform::Picture();
      continue;
    }
    jobs.push_back([&picture, &blank, face, style] {
      picture = buildCardFace(face, blank, style);
      picture.version = freshVersion();
    });
  }
  runJobs(jobs);
}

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
  if (deck->style != style) {
    redraw(*deck, style);
  }
  manager.cardSprite.resize(static_cast<std::size_t>(cardFaceCount));
  for (int face = 0; face < cardFaceCount; ++face) {
    const auto s = static_cast<std::size_t>(face);
    manager.cardSprite[s] =
        faceDiffersFromDefault(face, style) ? &deck->faces[s] : &art.cardFaces[s];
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
