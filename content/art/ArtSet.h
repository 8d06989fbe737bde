#pragma once
// Every picture the game shows, drawn in code at start. The same build always
// gives the same pixels.

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "content/art/RulesFigures.h"
#include "content/art/Shadows.h"
#include "content/art/TouchGlow.h"
#include "platform/render/Picture.h"

namespace content {

struct ArtSet {
  // Face number order: clubs, diamonds, spades, hearts; ace to king.
  std::vector<platform::Picture> cardFaces;
  platform::Picture cardBack;
  // Roster order.
  std::vector<platform::Picture> portraits;
  platform::Picture playerBadge;
  platform::Picture switchOn;
  platform::Picture switchOff;
  platform::Picture panel;
  platform::Picture button;
  platform::Picture felt;
  platform::Picture portraitRing;
  platform::Picture star;
  platform::Picture starPlace;
  platform::Picture cardGlow;
  platform::Picture turnPhone;
  // A panel at the notice's own size, so its border keeps its width.
  platform::Picture noticeStrip;
  // RulesFigure order.
  std::array<platform::Picture, kRulesFigureCount> rulesFigures;
  TouchGlows touchGlows;
  DepthPictures depth;

  // The pictures that are neither faces, back nor portraits, for the gallery.
  std::vector<const platform::Picture*> others() const;
};

// Default sizes of the stretchable pictures.
inline constexpr int kPanelWidth = 640;
inline constexpr int kPanelHeight = 480;
inline constexpr int kButtonWidth = 320;
inline constexpr int kButtonHeight = 96;
inline constexpr int kFeltWidth = 1024;
inline constexpr int kFeltHeight = 576;
inline constexpr int kNoticeWidth = 620;
inline constexpr int kNoticeHeight = 76;

ArtSet buildArt();

// The pictures of an art set still to be drawn: each has its name and size, and pixels of zero
// until it is drawn; then it has the pixels buildArt() gives it and a version above 0.
class ArtInWaiting {
 public:
  ArtInWaiting();
  ~ArtInWaiting();
  ArtInWaiting(const ArtInWaiting&) = delete;
  ArtInWaiting& operator=(const ArtInWaiting&) = delete;

  bool empty() const { return waiting.empty(); }
  std::size_t count() const { return waiting.size(); }
  // Draws the waiting picture that comes first (the order they were given); false when none waits.
  bool drawNext();
  // Draws `picture` now when it waits.
  void ensure(const platform::Picture* picture);

 private:
  friend void buildArtFirst(ArtSet& art, ArtInWaiting& later);
  struct Waiting {
    platform::Picture* picture;
    std::function<void()> draw;
  };
  struct Blank;
  std::unique_ptr<Blank> blank;
  std::vector<Waiting> waiting;
};

// Builds `art` in two parts: every picture but the card faces and the portraits now, and those in
// `later`, for a page that shows its first frame before they are all drawn.
void buildArtFirst(ArtSet& art, ArtInWaiting& later);

}  // namespace content
