// An --input script's text. What is read is either one message, safe to print, and no presses,
// or presses in time order at finite times, each card press and drag on a card of the deck, each
// drag to the discard pile or to a finite point.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/ScriptedInput.h"
#include "fuzz/PrintableLine.h"
#include "game/evaluation/CardCounts.h"

namespace {

bool wellFormed(const app::ScriptRead& read) {
  if (!read.error.empty()) {
    return read.presses.empty() && fuzz::printableLine(read.error);
  }
  double previous = 0.0;
  for (const app::ScriptedPress& press : read.presses) {
    if (!std::isfinite(press.t) || press.t < previous) {
      return false;
    }
    const bool onACard = press.kind == app::ScriptedPress::Kind::Card ||
                         press.kind == app::ScriptedPress::Kind::Drag;
    if (onACard && (press.faceNumber < 0 || press.faceNumber >= game::kNumberOfCards)) {
      return false;
    }
    if (press.kind == app::ScriptedPress::Kind::Drag && !press.toDiscardPile &&
        (!std::isfinite(press.to.x) || !std::isfinite(press.to.y))) {
      return false;
    }
    previous = press.t;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  if (!wellFormed(app::parseScript(in, "fuzzed.jsonl"))) {
    std::abort();
  }
  return 0;
}
