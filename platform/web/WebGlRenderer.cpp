/*
 * Draws a DrawList on the page's canvas with WebGL 2, as tinted rectangles blended in list order.
 * create() makes the context and has setUp() build the shader program, buffers and GL state that
 * draw() relies on later. Each draw() clears the canvas, turns the quads into vertices while
 * textureFor() uploads pictures that are new or changed, then issues one draw call per run of
 * neighbouring quads sharing a texture. Colours are premultiplied by alpha throughout: in the
 * textures, the tint, the clear colour and the blend function, so changing one means changing the
 * others. readBack() returns the pixels just drawn, for comparison with the software renderer.
 */
#include "platform/web/WebGlRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <GLES3/gl3.h>
#include <emscripten/html5.h>

#include "platform/log/Log.h"

namespace platform {

namespace {

// Per vertex: position (frame pixels), texel position, the texel rectangle sampling is held to
// (low x, low y, high x, high y) and the colour.
constexpr int kFloatsPerVertex = 12;

// Positions count pixels from the frame's top-left corner, while clip space has y upwards, hence
// the flipped y: on a 1280 x 720 screen (320, 180) becomes (-0.5, 0.5). The bounds are the same at
// a quad's four corners, so they are passed flat, without interpolation.
const char* const kVertexShader = R"(#version 300 es
uniform vec2 screen;
in vec2 position;
in vec2 texel;
in vec4 bounds;
in vec4 tint;
out vec2 vTexel;
flat out vec4 vBounds;
out vec4 vTint;
void main() {
  vTexel = texel;
  vBounds = bounds;
  vTint = vec4(tint.rgb * tint.a, tint.a);
  gl_Position = vec4(position.x / screen.x * 2.0 - 1.0, 1.0 - position.y / screen.y * 2.0, 0.0, 1.0);
}
)";

// The texture holds premultiplied texels, so bilinear sampling mixes no colour in from
// transparent ones, and source-over is ONE, ONE_MINUS_SRC_ALPHA.
const char* const kFragmentShader = R"(#version 300 es
precision highp float;
uniform sampler2D picture;
uniform vec2 size;
in vec2 vTexel;
flat in vec4 vBounds;
in vec4 vTint;
out vec4 colour;
void main() {
  colour = texture(picture, clamp(vTexel, vBounds.xy, vBounds.zw) / size) * vTint;
}
)";

// Returns 0 on failure, after logging the compiler's message (cut to the buffer's 511 characters)
// and deleting the shader.
unsigned compile(GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == 0) {
    char text[512] = {};
    glGetShaderInfoLog(shader, sizeof text, nullptr, text);
    debugLog(std::string("WebGL: shader not compiled: ") + text);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// The texel interval a source edge pair samples within: the centres of its border texels, or
// its middle when it is narrower than one texel.
void bounds(float start, float size, int texels, float& low, float& high) {
  // The source rectangle is first cut to the texture, so the held interval does not reach past its
  // edges.
  const float from = std::max(start, 0.0f);
  const float to = std::min(start + size, static_cast<float>(texels));
  // Half a texel in from each side, linear filtering cannot blend in a neighbour from the same
  // sheet: start 10 and size 4 give 10.5 to 13.5. A source of size 0.5 at 10 has no room for that
  // and samples at 10.25 throughout.
  if (to - from >= 1.0f) {
    low = from + 0.5f;
    high = to - 0.5f;
  } else {
    low = high = (from + to) * 0.5f;
  }
}

}  // namespace

// Returns null when there is no context or setUp() fails; WebBackend then draws in software.
std::unique_ptr<WebGlRenderer> WebGlRenderer::create(const char* selector) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_FALSE;
  attributes.stencil = EM_FALSE;
  attributes.antialias = EM_FALSE;
  attributes.premultipliedAlpha = EM_TRUE;
  // The buffer's content is not kept once the browser has shown it, so readBack() has to follow
  // draw() within the same frame.
  attributes.preserveDrawingBuffer = EM_FALSE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
      emscripten_webgl_create_context(selector, &attributes);
  // A valid handle is positive; zero or a negative value is an error code.
  if (context <= 0) {
    debugLog("WebGL 2 is not available (" + std::to_string(context) + ")");
    return nullptr;
  }
  std::unique_ptr<WebGlRenderer> renderer(new WebGlRenderer());
  // Stored before setUp(), so that the destructor destroys the context if setUp() fails.
  renderer->context = context;
  emscripten_webgl_make_context_current(context);
  if (!renderer->setUp()) {
    return nullptr;
  }
  return renderer;
}

bool WebGlRenderer::setUp() {
  const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader);
  const GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragmentShader);
  if (vertex == 0 || fragment == 0) {
    return false;
  }
  program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  // Locations take effect at link time, so they are bound before glLinkProgram. They must match
  // the order of the sizes array below.
  glBindAttribLocation(program, 0, "position");
  glBindAttribLocation(program, 1, "texel");
  glBindAttribLocation(program, 2, "bounds");
  glBindAttribLocation(program, 3, "tint");
  glLinkProgram(program);
  // The program keeps attached shaders alive; these calls only give up our own hold on them.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint linked = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked == 0) {
    debugLog("WebGL: shader program not linked");
    return false;
  }
  glUseProgram(program);
  screenUniform = glGetUniformLocation(program, "screen");
  sizeUniform = glGetUniformLocation(program, "size");
  glUniform1i(glGetUniformLocation(program, "picture"), 0);

  glGenVertexArrays(1, &vertexArray);
  glBindVertexArray(vertexArray);
  glGenBuffers(1, &vertexBuffer);
  glGenBuffers(1, &indexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  // The vertex array records this index buffer binding, so draw() gets it back by binding the
  // vertex array alone.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
  const GLsizei stride = kFloatsPerVertex * sizeof(float);
  const int sizes[] = {2, 2, 4, 4};
  // Counted in floats: the attributes start at 0, 2, 4 and 8, and the sum must end at
  // kFloatsPerVertex.
  std::size_t offset = 0;
  for (GLuint i = 0; i < 4; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset * sizeof(float)));
    offset += static_cast<std::size_t>(sizes[i]);
  }

  // Solid rectangles sample one white texel.
  glGenTextures(1, &white.name);
  glBindTexture(GL_TEXTURE_2D, white.name);
  const std::uint8_t texel[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
  // The default minifying filter expects mipmaps; without them the texture would be incomplete and
  // sample as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  white.width = white.height = 1;

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  return true;
}

WebGlRenderer::~WebGlRenderer() {
  // Textures, buffers and the program go with their context, so they are not deleted one by one.
  if (context > 0) {
    emscripten_webgl_destroy_context(context);
  }
}

// Gives the picture's texture, uploading it if its version or size differs from the cached one;
// null for an empty picture or one with too few bytes. Pixels changed without a new version keep
// showing the old texture. draw() holds the returned pointers until its last draw call, so entries
// must not move in the meantime.
const WebGlRenderer::Texture* WebGlRenderer::textureFor(const Picture& picture) {
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.rgba.size() < static_cast<std::size_t>(picture.width) * picture.height * 4) {
    return nullptr;
  }
  Texture& texture = textures[&picture];
  if (texture.name != 0 && texture.version == picture.version && texture.width == picture.width &&
      texture.height == picture.height) {
    return &texture;
  }
  if (texture.name == 0) {
    glGenTextures(1, &texture.name);
    glBindTexture(GL_TEXTURE_2D, texture.name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  } else {
    glBindTexture(GL_TEXTURE_2D, texture.name);
  }
  scratch.resize(picture.rgba.size());
  for (std::size_t i = 0; i < picture.rgba.size(); i += 4) {
    const unsigned a = picture.rgba[i + 3];
    for (std::size_t c = 0; c < 3; ++c) {
      // Adding 127 rounds to nearest: 101 at alpha 128 gives 13055 / 255 = 51, where plain
      // division would give 50.
      scratch[i + c] = static_cast<std::uint8_t>((picture.rgba[i + c] * a + 127) / 255);
    }
    scratch[i + 3] = static_cast<std::uint8_t>(a);
  }
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width, picture.height, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, scratch.data());
  texture.version = picture.version;
  texture.width = picture.width;
  texture.height = picture.height;
  return &texture;
}

// Draws the list scaled into the canvas, with (x, y) the frame's top-left corner in canvas pixels,
// measured from the top.
void WebGlRenderer::draw(const DrawList& list, int canvasWidth, int canvasHeight, double x,
                         double y, double scale) {
  emscripten_webgl_make_context_current(context);
  // The scissor is still on from the previous frame and also limits glClear, which would leave the
  // bars unpainted.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, canvasWidth, canvasHeight);
  // The bars round a letterboxed frame take its clear colour, opaque.
  glClearColor(std::clamp(list.clear.r, 0.0f, 1.0f), std::clamp(list.clear.g, 0.0f, 1.0f),
               std::clamp(list.clear.b, 0.0f, 1.0f), 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  if (list.width <= 0 || list.height <= 0) {
    return;
  }
  const int left = static_cast<int>(std::lround(x));
  const int width = static_cast<int>(std::lround(list.width * scale));
  const int height = static_cast<int>(std::lround(list.height * scale));
  // GL measures from the bottom edge: with a canvas 801 high, y = 40.5 and height 720, the top bar
  // rounds to 41 and bottom is 40.
  const int bottom = canvasHeight - static_cast<int>(std::lround(y)) - height;
  glViewport(left, bottom, width, height);
  // The viewport does not restrict glClear; the scissor keeps the frame's own clear off the bars.
  glScissor(left, bottom, width, height);
  glEnable(GL_SCISSOR_TEST);
  const float alpha = std::clamp(list.clear.a, 0.0f, 1.0f);
  glClearColor(list.clear.r * alpha, list.clear.g * alpha, list.clear.b * alpha, alpha);
  glClear(GL_COLOR_BUFFER_BIT);

  // One run of quads per picture in a row; the texture of each is resolved (and uploaded) first.
  runs.clear();
  vertices.clear();
  for (const DrawQuad& quad : list.quads) {
    // Written as negated comparisons so that a NaN size or alpha is skipped too.
    if (!(quad.dest.w > 0.0f) || !(quad.dest.h > 0.0f) || !(quad.color.a > 0.0f)) {
      continue;
    }
    // Without a picture, all corners sample the centre of the white texel, which leaves just the
    // quad's colour.
    const Texture* texture = &white;
    float u0 = 0.5f;
    float v0 = 0.5f;
    float u1 = 0.5f;
    float v1 = 0.5f;
    float lowU = 0.5f;
    float lowV = 0.5f;
    float highU = 0.5f;
    float highV = 0.5f;
    if (quad.picture != nullptr) {
      texture = textureFor(*quad.picture);
      if (texture == nullptr || !(quad.source.w > 0.0f) || !(quad.source.h > 0.0f)) {
        continue;
      }
      u0 = quad.source.x;
      v0 = quad.source.y;
      u1 = quad.source.x + quad.source.w;
      v1 = quad.source.y + quad.source.h;
      bounds(quad.source.x, quad.source.w, texture->width, lowU, highU);
      bounds(quad.source.y, quad.source.h, texture->height, lowV, highV);
    }
    const float x0 = quad.dest.x;
    const float y0 = quad.dest.y;
    const float x1 = quad.dest.x + quad.dest.w;
    const float y1 = quad.dest.y + quad.dest.h;
    const Color c{std::clamp(quad.color.r, 0.0f, 1.0f), std::clamp(quad.color.g, 0.0f, 1.0f),
                  std::clamp(quad.color.b, 0.0f, 1.0f), std::clamp(quad.color.a, 0.0f, 1.0f)};
    // Clockwise from the top left; the index pattern below depends on this order.
    const float corners[4][4] = {
        {x0, y0, u0, v0}, {x1, y0, u1, v0}, {x1, y1, u1, v1}, {x0, y1, u0, v1}};
    for (const auto& corner : corners) {
      vertices.insert(vertices.end(), {corner[0], corner[1], corner[2], corner[3], lowU, lowV,
                                       highU, highV, c.r, c.g, c.b, c.a});
    }
    // Only neighbours are joined, because blending depends on paint order: pictures A, A, B, A
    // make three runs of 2, 1 and 1 quads.
    if (!runs.empty() && runs.back().texture == texture) {
      ++runs.back().quads;
    } else {
      runs.push_back({texture, 1});
    }
  }
  if (runs.empty()) {
    return;
  }
  const std::size_t quadCount = vertices.size() / (4 * kFloatsPerVertex);
  glUseProgram(program);
  glBindVertexArray(vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
               vertices.data(), GL_STREAM_DRAW);
  // The index pattern is the same for every frame, so it is uploaded only when it must grow. At
  // least doubling keeps that rare: from 100, a need of 120 makes 200 and a need of 300 makes 300.
  if (quadCount > indexCapacity) {
    indexCapacity = std::max<std::size_t>(quadCount, indexCapacity * 2);
    std::vector<std::uint32_t> indices;
    indices.reserve(indexCapacity * 6);
    for (std::uint32_t q = 0; q < indexCapacity; ++q) {
      const std::uint32_t v = q * 4;
      // Two triangles share the diagonal from corner 0 to corner 2; the second quad gets 4, 5, 6
      // and 4, 6, 7.
      indices.insert(indices.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
  }
  // This is the list's size, not the canvas's: the viewport does the scaling.
  glUniform2f(screenUniform, static_cast<float>(list.width), static_cast<float>(list.height));
  glActiveTexture(GL_TEXTURE0);
  std::size_t first = 0;
  for (const Run& run : runs) {
    glBindTexture(GL_TEXTURE_2D, run.texture->name);
    glUniform2f(sizeUniform, static_cast<float>(run.texture->width),
                static_cast<float>(run.texture->height));
    // The last argument is a byte offset into the index buffer: after 3 quads it is 3 * 6 * 4 =
    // 72.
    glDrawElements(GL_TRIANGLES, run.quads * 6, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(first * 6 * sizeof(std::uint32_t)));
    first += static_cast<std::size_t>(run.quads);
  }
}

// Fills rgba with the canvas's pixels, top row first as in a Picture. It overwrites scratch, which
// textureFor() also uses, so nothing may be kept there between calls.
void WebGlRenderer::readBack(int width, int height, std::vector<std::uint8_t>& rgba) {
  emscripten_webgl_make_context_current(context);
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  scratch.resize(row * static_cast<std::size_t>(height));
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, scratch.data());
  rgba.resize(scratch.size());
  for (int y = 0; y < height; ++y) {
    // glReadPixels delivers the bottom row first, so rows are copied in reverse: with height 3,
    // row 0 comes from row 2.
    std::copy_n(scratch.data() + static_cast<std::size_t>(height - 1 - y) * row, row,
                rgba.data() + static_cast<std::size_t>(y) * row);
  }
}

}  // namespace platform
