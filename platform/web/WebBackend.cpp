#include "platform/web/WebBackend.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "platform/audio/AudioMixer.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/services/LinkCheck.h"
#include "platform/software/SoftwareRenderer.h"
#include "platform/text/PrintableText.h"
#include "platform/web/WebGlRenderer.h"

// The browser's side: Web Audio, the 2D canvas of the software drawing, new tabs.

// JavaScript below, which the C++ formatter would break.
// clang-format off
// Makes (or resumes) the page's audio context; must run inside a user gesture's event handler.
EM_JS(void, gin_audio_start, (), {
  try {
    var audio = Module.ginAudio;
    if (!audio) {
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      // `next` is the context time at which the queued sound ends. Starting from 0 is fine,
      // because gin_audio_push takes the later of it and a moment just after the current time.
      audio = Module.ginAudio = {context: new Context(), next: 0};
    }
    // Resuming is asynchronous, so gin_audio_queued may go on answering -1 for a while after this.
    if (audio.context.state !== 'running') audio.context.resume();
  } catch (e) {
  }
});

// Whether the browser has Web Audio at all.
EM_JS(int, gin_audio_available, (), {
  return typeof window !== 'undefined' && !!(window.AudioContext || window.webkitAudioContext);
});

// Seconds of sound queued ahead of the output; -1 while the output does not run.
EM_JS(double, gin_audio_queued, (), {
  var audio = Module.ginAudio;
  if (!audio || audio.context.state !== 'running') return -1;
  return Math.max(0, audio.next - audio.context.currentTime);
});

// Queues `frames` interleaved stereo frames right after what is queued.
EM_JS(void, gin_audio_push, (const float* samples, int frames, int rate), {
  var audio = Module.ginAudio;
  var context = audio.context;
  var buffer = context.createBuffer(2, frames, rate);
  var left = buffer.getChannelData(0);
  var right = buffer.getChannelData(1);
  var base = samples >> 2;
  for (var i = 0; i < frames; i++) {
    // HEAPF32 is indexed in 4-byte floats, hence the shifted address: samples at byte 4096 begin
    // at index 1024, and frame i has its left sample at 1024 + 2 * i and its right one just after.
    left[i] = HEAPF32[base + 2 * i];
    right[i] = HEAPF32[base + 2 * i + 1];
  }
  var source = context.createBufferSource();
  source.buffer = buffer;
  source.connect(context.destination);
  var start = Math.max(audio.next, context.currentTime + 0.005);
  source.start(start);
  audio.next = start + frames / rate;
});

// Shows a software-drawn frame (straight alpha, opaque) in the canvas at (x, y), w x h pixels,
// with bars of the given colour round it.
EM_JS(void, gin_put_frame,
      (const unsigned char* rgba, int width, int height, double x, double y, double w, double h,
       int barRed, int barGreen, int barBlue),
      {
        var canvas = Module.canvas;
        var context =
            Module.ginContext2d || (Module.ginContext2d = canvas.getContext('2d', {alpha: false}));
        var image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4),
                                  width, height);
        if (x == 0 && y == 0 && w == width && h == height) {
          context.putImageData(image, 0, 0);
          return;
        }
        var staging = Module.ginStaging || (Module.ginStaging = document.createElement('canvas'));
        if (staging.width != width || staging.height != height) {
          staging.width = width;
          staging.height = height;
        }
        staging.getContext('2d').putImageData(image, 0, 0);
        context.fillStyle = 'rgb(' + barRed + ',' + barGreen + ',' + barBlue + ')';
        context.fillRect(0, 0, canvas.width, canvas.height);
        context.imageSmoothingEnabled = true;
        context.drawImage(staging, x, y, w, h);
      });

// With noopener the new page gets no handle on this one through window.opener.
EM_JS(void, gin_open_tab, (const char* url),
      { window.open(UTF8ToString(url), '_blank', 'noopener'); });

// clang-format on

namespace platform {

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr double kMaxFrameStep = 0.1;  // a stalled frame (a hidden tab) must not make flights jump
constexpr double kAudioLead = 0.12;    // seconds of sound kept queued ahead of the output

// `user` is the `this` given at registration, so the backend must stay at one address while its
// callbacks are set.
WebBackend* of(void* user) { return static_cast<WebBackend*>(user); }

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* user) {
  WebBackend& backend = *of(user);
  const double x = event->targetX;
  const double y = event->targetY;
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      // Only the main button plays; the others are returned unhandled, which leaves the browser
      // its own behaviour, such as the context menu.
      if (event->button != 0) {
        return EM_FALSE;
      }
      backend.userGesture();
      backend.pointerAt(PointerEvent::Kind::Down, x, y, false);
      return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEUP:
      if (event->button != 0) {
        return EM_FALSE;
      }
      backend.userGesture();
      backend.pointerAt(PointerEvent::Kind::Up, x, y, false);
      return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
      backend.pointerAt(PointerEvent::Kind::Move, x, y, false);
      return EM_FALSE;
    case EMSCRIPTEN_EVENT_MOUSELEAVE:
      backend.pointerLeft();
      return EM_FALSE;
    default:
      return EM_FALSE;
  }
}

// Handled touches are kept from the page: no scrolling, no zoom, no mouse events made from them.
EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* user) {
  WebBackend& backend = *of(user);
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& touch = event->touches[i];
    // The list also holds fingers that are merely still down; only those that caused this event
    // are passed on.
    if (touch.isChanged == 0) {
      continue;
    }
    switch (type) {
      case EMSCRIPTEN_EVENT_TOUCHSTART:
        backend.touchStarted(touch.identifier, touch.targetX, touch.targetY);
        break;
      case EMSCRIPTEN_EVENT_TOUCHMOVE:
        backend.touchMoved(touch.identifier, touch.targetX, touch.targetY);
        break;
      default:  // end and cancel
        // Browsers count the end of a touch, not its start, as a user gesture, so sound is started
        // here.
        backend.userGesture();
        backend.touchEnded(touch.identifier, touch.targetX, touch.targetY);
        break;
    }
  }
  return EM_TRUE;
}

// The game's keys by the browser's names; a held key repeats only where it moves the focus.
EM_BOOL onKey(int /*type*/, const EmscriptenKeyboardEvent* event, void* user) {
  if (event->ctrlKey || event->altKey || event->metaKey) {
    return EM_FALSE;
  }
  static constexpr struct {
    const char* name;
    Key key;
    bool repeats;
  } kKeys[] = {{"ArrowLeft", Key::Left, true}, {"ArrowRight", Key::Right, true},
               {"ArrowUp", Key::Up, true},     {"ArrowDown", Key::Down, true},
               {"Tab", Key::Tab, true},        {"Enter", Key::Enter, false},
               {" ", Key::Space, false},       {"s", Key::S, false},
               {"S", Key::S, false},           {"h", Key::H, false},
               {"H", Key::H, false},           {"Escape", Key::Escape, false}};
  for (const auto& known : kKeys) {
    if (std::string_view(event->key) == known.name) {
      of(user)->userGesture();
      if (!event->repeat || known.repeats) {
        of(user)->keyPressed({known.key, event->shiftKey != 0});
      }
      return EM_TRUE;
    }
  }
  return EM_FALSE;
}

EM_BOOL onResize(int /*type*/, const EmscriptenUiEvent* /*event*/, void* user) {
  of(user)->wake();
  return EM_FALSE;
}

}  // namespace

WebBackend::WebBackend(Drawing wanted, AudioMixer* mixer) : mixer(mixer) {
  // The page is heard from the first press on, partway through what already plays: with Web Audio
  // the mixer has its device from the start.
  if (mixer != nullptr && gin_audio_available() != 0) {
    mixer->setDeviceOpen(true);
  }
  if (wanted == Drawing::WebGl) {
    gl = WebGlRenderer::create(kCanvas);
  }
  software = gl == nullptr;
  if (software) {
    softwareRenderer = std::make_unique<SoftwareRenderer>();
  }
  followCanvasSize();
  logical = canvas;
  emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, onMouse);
  emscripten_set_mousemove_callback(kCanvas, this, EM_FALSE, onMouse);
  emscripten_set_mouseleave_callback(kCanvas, this, EM_FALSE, onMouse);
  // A press that goes up outside the canvas still ends.
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
  emscripten_set_touchstart_callback(kCanvas, this, EM_FALSE, onTouch);
  emscripten_set_touchmove_callback(kCanvas, this, EM_FALSE, onTouch);
  emscripten_set_touchend_callback(kCanvas, this, EM_FALSE, onTouch);
  emscripten_set_touchcancel_callback(kCanvas, this, EM_FALSE, onTouch);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onResize);
  debugLog(std::string("browser backend: drawing with ") +
           (software ? "the software renderer" : "WebGL 2") + ", canvas " +
           std::to_string(canvas.width) + "x" + std::to_string(canvas.height));
}

WebBackend::~WebBackend() {
  emscripten_html5_remove_all_event_listeners();
  if (mixer != nullptr) {
    mixer->setDeviceOpen(false);
  }
}

void WebBackend::followCanvasSize() {
  double cssWidth = 0.0;
  double cssHeight = 0.0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  pixelRatio = std::max(emscripten_get_device_pixel_ratio(), 0.25);
  const ScreenSize now{std::clamp(static_cast<int>(std::lround(cssWidth * pixelRatio)), 1,
                                  SoftwareRenderer::kMaxSide),
                       std::clamp(static_cast<int>(std::lround(cssHeight * pixelRatio)), 1,
                                  SoftwareRenderer::kMaxSide)};
  if (now.width != canvas.width || now.height != canvas.height) {
    canvas = now;
    redrawNeeded = true;
  }
  int width = 0;
  int height = 0;
  emscripten_get_canvas_element_size(kCanvas, &width, &height);
  if (width != canvas.width || height != canvas.height) {
    emscripten_set_canvas_element_size(kCanvas, canvas.width, canvas.height);
    redrawNeeded = true;
  }
}

void WebBackend::sceneLoading() {
  if (onSceneLoading) {
    onSceneLoading();
  }
  followCanvasSize();
  // The logical size is taken afresh here, while followCanvasSize leaves it alone: a resize in the
  // middle of a scene is letterboxed until the next load.
  logical = canvas;
  redrawNeeded = true;
}

WebBackend::Letterbox WebBackend::letterbox() const {
  Letterbox box;
  // The smaller ratio lets the whole picture fit: 1280x720 in a 1920x1200 canvas gives min(1.5,
  // 1.67) = 1.5, with x = 0 and bars of (1200 - 1080) / 2 = 60 pixels above and below.
  box.scale = std::min(static_cast<double>(canvas.width) / logical.width,
                       static_cast<double>(canvas.height) / logical.height);
  box.x = (canvas.width - logical.width * box.scale) / 2.0;
  box.y = (canvas.height - logical.height * box.scale) / 2.0;
  return box;
}

Vec2 WebBackend::toPage(Vec2 screen) const {
  const Letterbox box = letterbox();
  const double x = box.x + screen.x * box.scale;
  // Undoes pointerAt: y is flipped, as logical screens count up from the bottom and pages down
  // from the top. With a scale of 1.5, a 60-pixel bar and a ratio of 2, the top edge at 720 maps
  // to page y 30.
  const double y = box.y + (logical.height - screen.y) * box.scale;
  return {static_cast<float>(x / pixelRatio), static_cast<float>(y / pixelRatio)};
}

void WebBackend::beginFrame(double timestampMs) {
  if (lastTimestamp) {
    // A sleep is no stall: nothing moved meanwhile, so the step spans it and only a delay beyond
    // it is clamped.
    step = std::clamp((timestampMs - *lastTimestamp) / 1000.0, 0.0, sleepSeconds + kMaxFrameStep);
  }
  lastTimestamp = timestampMs;
  sleepSeconds = 0.0;
  // A frame that does not reach render() (none does now) asks for the next at once.
  showedNew = true;
  dueSeconds = 0.0;
  followCanvasSize();
}

void WebBackend::pointerAt(PointerEvent::Kind kind, double pageX, double pageY, bool touch) {
  const Letterbox box = letterbox();
  const double x = (pageX * pixelRatio - box.x) / box.scale;
  const double y = (pageY * pixelRatio - box.y) / box.scale;
  events.push_back({kind, static_cast<float>(x), static_cast<float>(logical.height - y), touch});
  wake();
}

void WebBackend::pointerLeft() {
  events.push_back({PointerEvent::Kind::Leave, 0.0f, 0.0f, false});
  wake();
}

void WebBackend::touchStarted(long id, double pageX, double pageY) {
  // One finger at a time acts as the pointer. Others are ignored until it lifts, and a finger
  // already down then does not take over; the next new touch does.
  if (primaryTouch) {
    return;
  }
  primaryTouch = id;
  pointerAt(PointerEvent::Kind::Down, pageX, pageY, true);
}

void WebBackend::touchMoved(long id, double pageX, double pageY) {
  // An empty primaryTouch equals no id, so moves of ignored fingers are dropped.
  if (primaryTouch == id) {
    pointerAt(PointerEvent::Kind::Move, pageX, pageY, true);
  }
}

void WebBackend::touchEnded(long id, double pageX, double pageY) {
  if (primaryTouch == id) {
    primaryTouch.reset();
    pointerAt(PointerEvent::Kind::Up, pageX, pageY, true);
  }
}

void WebBackend::userGesture() {
  if (mixer != nullptr) {
    gin_audio_start();
    // Says only that a start was tried. Whether sound really runs is asked of gin_audio_queued,
    // and each later gesture tries to resume again.
    audioStarted = true;
  }
}

void WebBackend::pollPointerEvents(std::int64_t /*frame*/, std::vector<PointerEvent>& out) {
  // Appends, so whatever the caller already had in `out` is kept.
  out.insert(out.end(), events.begin(), events.end());
  events.clear();
}

void WebBackend::pollKeyEvents(std::int64_t /*frame*/, std::vector<KeyEvent>& out) {
  out.insert(out.end(), keys.begin(), keys.end());
  keys.clear();
}

bool WebBackend::soundRuns() const {
  return mixer != nullptr && audioStarted && gin_audio_queued() >= 0.0;
}

void WebBackend::pumpAudio() {
  if (mixer == nullptr) {
    return;
  }
  const double queued = audioStarted ? gin_audio_queued() : -1.0;
  if (queued < 0.0) {
    // No output yet (no gesture so far, or the browser holds it): playback moves on unheard.
    mixer->advance(step);
    return;
  }
  queueAhead(queued);
}

void WebBackend::keepSoundQueued() {
  if (mixer != nullptr && audioStarted) {
    const double queued = gin_audio_queued();
    if (queued >= 0.0) {
      queueAhead(queued);
    }
  }
}

void WebBackend::queueAhead(double queued) {
  if (queued >= kAudioLead) {
    return;
  }
  const auto frames = static_cast<std::size_t>((kAudioLead - queued) * AudioMixer::kSampleRate);
  if (frames == 0) {
    return;
  }
  audioScratch.resize(frames * AudioMixer::kChannels);
  mixer->render(std::span<float>(audioScratch));
  gin_audio_push(audioScratch.data(), static_cast<int>(frames), AudioMixer::kSampleRate);
}

void WebBackend::render(Engine& engine) {
  // The list is kept from frame to frame: the builder leaves it as it is while the scene stands
  // still.
  frameList.width = logical.width;
  frameList.height = logical.height;
  if (buildFrame) {
    buildFrame(engine, frameList);
  }
  pumpAudio();
  // Asked here, before the frame's end: waits that begin after it (a routine resumed at the
  // frame's end, a scene load) make the engine due at once, which it is already while they wait.
  // The due time is on the game clock; the page sleeps on the real one.
  dueSeconds = std::max(0.0, (engine.nextDueTime() - engine.time()) / engine.timeScale());
  showedNew = redrawNeeded || drawnCanvas.width != canvas.width ||
              drawnCanvas.height != canvas.height || !lastDrawn.matches(frameList);
  if (!showedNew) {
    return;
  }
  const double started = emscripten_get_now();
  const Letterbox box = letterbox();
  if (gl) {
    gl->draw(frameList, canvas.width, canvas.height, box.x, box.y, box.scale);
  } else {
    const Picture& frame = softwareRenderer->render(frameList);
    const auto bar = [](float v) {
      return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    gin_put_frame(frame.rgba.data(), frame.width, frame.height, box.x, box.y,
                  frame.width * box.scale, frame.height * box.scale, bar(frameList.clear.r),
                  bar(frameList.clear.g), bar(frameList.clear.b));
  }
  drawMs = emscripten_get_now() - started;
  if (compareRequested) {
    compareWithSoftware();
  }
  ++drawn;
  redrawNeeded = false;
  lastDrawn.remember(frameList);
  drawnCanvas = canvas;
  if (afterDraw) {
    afterDraw(engine, frameList);
  }
}

void WebBackend::compareWithSoftware() {
  compareRequested = false;
  // Cleared first, so that a comparison given up below leaves no older result behind.
  lastDifference.reset();
  // Pixels correspond one to one only when the canvas has the logical size; otherwise scaling
  // would be counted as a difference.
  if (!gl || canvas.width != logical.width || canvas.height != logical.height) {
    return;
  }
  gl->readBack(canvas.width, canvas.height, readBackPixels);
  SoftwareRenderer reference;
  const Picture& frame = reference.render(frameList);
  if (frame.rgba.size() != readBackPixels.size()) {
    return;
  }
  DrawingDifference difference;
  std::uint64_t sum = 0;
  std::size_t off = 0;
  for (std::size_t i = 0; i < frame.rgba.size(); i += 4) {
    int largest = 0;
    // Alpha is left out. Channel differences of 3, 9 and 0 add 12 to the sum and, as 9 exceeds 8,
    // count the pixel as off.
    for (std::size_t c = 0; c < 3; ++c) {
      const int d = std::abs(int{frame.rgba[i + c]} - int{readBackPixels[i + c]});
      sum += static_cast<std::uint64_t>(d);
      largest = std::max(largest, d);
    }
    difference.largestDifference = std::max(difference.largestDifference, largest);
    off += largest > 8 ? 1 : 0;
  }
  const double pixels = static_cast<double>(frame.rgba.size() / 4);
  // The mean is per colour channel, on the 0 to 255 scale, while pixelsOff is a fraction from 0 to
  // 1.
  difference.meanDifference = static_cast<double>(sum) / (pixels * 3.0);
  difference.pixelsOff = static_cast<double>(off) / pixels;
  lastDifference = difference;
}

void WebUrlOpener::open(std::string_view url) {
  if (!isWebLink(url)) {
    debugLog("Not opening " + quoted(url, 80) +
             ": only http and https links with a valid host and port are opened.");
    return;
  }
  gin_open_tab(std::string(url).c_str());
}

}  // namespace platform
