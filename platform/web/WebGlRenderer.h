#pragma once
// Executes a draw list with WebGL 2, drawing what the software renderer draws: each picture a
// texture (uploaded premultiplied, again when its `version` changes), bilinear sampling held to the
// centres of the source rectangle's border texels, colour multiply and source-over blending, in
// list order. Consecutive quads of one picture go out in one draw call. The frame is scaled into a
// viewport of the canvas (letterboxing), the bars in the list's clear colour.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/DrawList.h"

namespace platform {

class WebGlRenderer {
 public:
  // Makes a WebGL 2 context on the canvas `selector`; nullptr when the browser has none.
  static std::unique_ptr<WebGlRenderer> create(const char* selector);
  ~WebGlRenderer();
  WebGlRenderer(const WebGlRenderer&) = delete;
  WebGlRenderer& operator=(const WebGlRenderer&) = delete;

  // Draws `list` (its own width x height) into the canvas of canvasWidth x canvasHeight pixels at
  // (x, y) from the top-left, `scale` canvas pixels per frame pixel.
  void draw(const DrawList& list, int canvasWidth, int canvasHeight, double x, double y,
            double scale);
  std::size_t textureCount() const { return textures.size(); }
  // The canvas's pixels as drawn by the last draw(), RGBA top row first (valid until the browser
  // shows the frame, so within the same animation frame).
  void readBack(int width, int height, std::vector<std::uint8_t>& rgba);

 private:
  struct Texture {
    unsigned name = 0;
    std::uint32_t version = 0;
    int width = 0;
    int height = 0;
  };
  // Consecutive quads drawn with one texture.
  struct Run {
    const Texture* texture;
    int quads;
  };
  WebGlRenderer() = default;
  bool setUp();
  const Texture* textureFor(const Picture& picture);

  int context = 0;
  unsigned program = 0;
  unsigned vertexArray = 0;
  unsigned vertexBuffer = 0;
  unsigned indexBuffer = 0;
  int screenUniform = -1;
  int sizeUniform = -1;
  Texture white;
  std::unordered_map<const Picture*, Texture> textures;
  std::vector<float> vertices;
  std::vector<Run> runs;
  std::vector<std::uint8_t> scratch;
  std::size_t indexCapacity = 0;
};

}  // namespace platform
