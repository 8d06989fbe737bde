// Building the art at start: everything together, and the parts on their own to
// see where the time goes.

#include <benchmark/benchmark.h>

#include "content/art/ArtSet.h"
#include "content/art/CardBack.h"
#include "content/art/CardFaces.h"
#include "content/art/Portraits.h"
#include "content/art/UiPictures.h"

namespace {

void BM_BuildAllArt(benchmark::State& state) {
  for (auto _ : state) {
    content::ArtSet art = content::buildArt();
    benchmark::DoNotOptimize(art.cardFaces.data());
  }
}
BENCHMARK(BM_BuildAllArt)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BuildCardFaces(benchmark::State& state) {
  for (auto _ : state) {
    auto faces = content::buildCardFaces();
    benchmark::DoNotOptimize(faces.data());
  }
}
BENCHMARK(BM_BuildCardFaces)->Unit(benchmark::kMillisecond)->UseRealTime();

// As the build draws a face: printed on a blank drawn once for all of them.
void BM_DrawOneCardFace(benchmark::State& state) {
  const content::Canvas blank = content::drawBlankCard();
  int face = 0;
  for (auto _ : state) {
    auto canvas = content::drawCardFace(face, blank);
    benchmark::DoNotOptimize(canvas.at(0, 0));
    face = (face + 1) % game::kNumberOfCards;
  }
}
BENCHMARK(BM_DrawOneCardFace)->Unit(benchmark::kMicrosecond);

// The twelve court cards, the dearest faces to draw.
void BM_DrawCourtFaces(benchmark::State& state) {
  const content::Canvas blank = content::drawBlankCard();
  for (auto _ : state) {
    for (int suit = 0; suit < 4; ++suit) {
      for (int rank = 11; rank <= 13; ++rank) {
        auto canvas = content::drawCardFace(suit * 13 + rank - 1, blank);
        benchmark::DoNotOptimize(canvas.at(0, 0));
      }
    }
  }
}
BENCHMARK(BM_DrawCourtFaces)->Unit(benchmark::kMillisecond);

// What switching on large indices (and four colours) costs while playing: every face again.
void BM_BuildCardFacesLargeFourColour(benchmark::State& state) {
  for (auto _ : state) {
    auto faces = content::buildCardFaces({true, true});
    benchmark::DoNotOptimize(faces.data());
  }
}
BENCHMARK(BM_BuildCardFacesLargeFourColour)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DrawBlankCard(benchmark::State& state) {
  for (auto _ : state) {
    auto canvas = content::drawBlankCard();
    benchmark::DoNotOptimize(canvas.at(0, 0));
  }
}
BENCHMARK(BM_DrawBlankCard)->Unit(benchmark::kMicrosecond);

void BM_BuildPortraits(benchmark::State& state) {
  for (auto _ : state) {
    auto portraits = content::buildPortraits();
    benchmark::DoNotOptimize(portraits.data());
  }
}
BENCHMARK(BM_BuildPortraits)->Unit(benchmark::kMillisecond);

void BM_BuildFelt(benchmark::State& state) {
  for (auto _ : state) {
    auto felt = content::buildFelt(content::kFeltWidth, content::kFeltHeight);
    benchmark::DoNotOptimize(felt.rgba.data());
  }
}
BENCHMARK(BM_BuildFelt)->Unit(benchmark::kMillisecond);

}  // namespace
