// A table-like frame for the software renderer: a felt background (a small picture stretched
// over the frame, or one drawn at its own size), 52 card pictures drawn at half their size,
// translucent panels and a few labels.

#include "platform/software/SoftwareRenderer.h"

#include <algorithm>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/text/TextLayout.h"

namespace {

using platform::Color;
using platform::DrawList;
using platform::DrawQuad;
using platform::Picture;
using platform::RectF;

Picture felt(int width, int height) {
  Picture picture("felt", width, height);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      std::uint8_t* p = picture.pixel(x, y);
      // The mask keeps the grain within 0 to 15, so the channels stay far below 255. At (1, 1) it
      // is (20 ^ 1) & 15 = 5, giving the color 25, 105, 45.
      const int grain = ((x * 7 + y * 13) ^ (x * y)) & 15;
      p[0] = static_cast<std::uint8_t>(20 + grain);
      p[1] = static_cast<std::uint8_t>(100 + grain);
      p[2] = static_cast<std::uint8_t>(40 + grain);
      p[3] = 255;
    }
  }
  return picture;
}

// White with a dark frame and transparent rounded corners.
Picture card() {
  Picture picture("card", 200, 280);
  const int radius = 16;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      // `dx` and `dy` are how far the pixel lies beyond the corner circles' centers, and 0 between
      // them, so only corners can fail the radius test. Pixel (0, 0) gives 16² + 16² = 512 > 256
      // and is transparent; (0, 100) gives 256 + 0 and is kept.
      const int dx = std::max({radius - x, x - (picture.width - 1 - radius), 0});
      const int dy = std::max({radius - y, y - (picture.height - 1 - radius), 0});
      const bool inside = dx * dx + dy * dy <= radius * radius;
      const bool frame = x < 6 || y < 6 || x >= picture.width - 6 || y >= picture.height - 6;
      std::uint8_t* p = picture.pixel(x, y);
      p[0] = p[1] = p[2] = frame ? 60 : 250;
      p[3] = inside ? 255 : 0;
    }
  }
  return picture;
}

// The quads hold the addresses of `background` and `face`, so a Table must stay where it was built
// while its list is in use; a copied list would still point into the first object.
struct Table {
  Picture background;
  Picture face = card();
  platform::TextRenderer text;
  DrawList list;

  explicit Table(bool stretchedFelt)
      : background(stretchedFelt ? felt(256, 256) : felt(1280, 720)) {
    list.width = 1280;
    list.height = 720;
    list.clear = {0, 0, 0, 1};
    // The source is the whole picture. The 256 x 256 felt is enlarged 5 times across and about 2.8
    // times down; the 1280 x 720 one maps one to one.
    list.quads.push_back(
        {&background,
         {0, 0, static_cast<float>(background.width), static_cast<float>(background.height)},
         {0, 0, 1280, 720},
         {}});
    // Four rows of 13. The step of 92.5 is less than the card width of 100, so neighbors overlap
    // by 7.5 pixels; the last column ends at 1150 + 100 = 1250, inside the frame.
    for (int i = 0; i < 52; ++i) {
      const RectF dest{40.0f + static_cast<float>(i % 13) * 92.5f,
                       60.0f + static_cast<float>(i / 13) * 150.0f, 100, 140};
      list.quads.push_back({&face, {0, 0, 200, 280}, dest, {}});
    }
    for (int i = 0; i < 8; ++i) {
      // No picture, just half-opaque black. The panels start at y = 600 and the lowest card row
      // ends at 510 + 140 = 650, so they lie partly over cards and need blending there.
      list.quads.push_back(
          {nullptr, {}, {100.0f + 130.0f * static_cast<float>(i), 600, 120, 60}, {0, 0, 0, 0.5f}});
    }
    platform::TextStyle style;
    style.pixelSize = 28;
    style.color = {1, 1, 0.8f, 1};
    style.horizontal = platform::HorizontalAlign::Center;
    style.vertical = platform::VerticalAlign::Middle;
    for (int i = 0; i < 4; ++i) {
      // Appends the label's quads after the 1 + 52 + 8 = 61 already in the list.
      platform::layoutText(text, "Deadwood " + std::to_string(i * 7) + " \u2660\u2665", style,
                           {100.0f + 270.0f * static_cast<float>(i), 640, 260, 60}, list.quads);
    }
  }
};

// Argument 1: the felt is stretched five times; 0: drawn texel for pixel.
void softwareRenderFrame(benchmark::State& state) {
  // Built before the timed loop, so drawing the pictures and laying out the labels are not
  // measured.
  Table table(state.range(0) != 0);
  platform::SoftwareRenderer renderer;
  for (auto _ : state) {
    benchmark::DoNotOptimize(renderer.render(table.list).rgba.data());
  }
  state.counters["quads"] = static_cast<double>(table.list.quads.size());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(softwareRenderFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Laying out a label whose glyphs are cached: what every frame pays per label.
void layoutCachedLabel(benchmark::State& state) {
  platform::TextRenderer text;
  platform::TextStyle style;
  style.pixelSize = 24;
  std::vector<DrawQuad> quads;
  for (auto _ : state) {
    // `layoutText` appends, so without this the list would grow with each iteration; clearing
    // keeps the vector's capacity for reuse.
    quads.clear();
    platform::layoutText(text, "Your deadwood: 17 \u2663\u2666\u2660\u2665", style, {0, 0, 400, 40},
                         quads);
    benchmark::DoNotOptimize(quads.data());
  }
}
BENCHMARK(layoutCachedLabel)->Unit(benchmark::kMicrosecond);

}  // namespace
