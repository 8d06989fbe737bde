/*
 * Ends a run at the first broken table rule or the first character the fonts cannot show. The
 * table checks look at the engine after every frame, then the text renderer is asked for missing
 * glyphs, so a table fault is reported ahead of a text fault.
 */
#include "app/CheckedRun.h"

#include <iomanip>
#include <sstream>

#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/Engine.h"
#include "platform/text/TextRenderer.h"

namespace app {

CheckedRun::CheckedRun(const GameSession& session)
    : checks(session.random().seed().value_or(0), session.preferences()) {}

// Headless, a wanted frame gets its draw list built, and that runs the text renderer; without it
// missingGlyphs would have no texts to report on.
bool CheckedRun::wantsFrame(const GameSession& session) const {
  return session.engine().frameCount() % kTextCheckFrames == 0;
}

Verdict CheckedRun::afterFrame(GameSession& session) {
  checks.afterFrame(session.engine(), session.preferences());
  if (!checks.failure().empty()) {
    return Verdict::fail(1, checks.failure());
  }
  if (const auto& missing = session.text().missingGlyphs(); !missing.empty()) {
    std::ostringstream why;
    why << "frame " << session.engine().frameCount() << ": a text shows U+" << std::hex
        << std::setw(4) << std::setfill('0') << std::uppercase
        << static_cast<std::uint32_t>(missing.front()) << std::dec
        << ", which the embedded fonts lack (platform/text/"
        << "FontDataCharacters.txt lists the characters they keep)";
    return Verdict::fail(1, why.str());
  }
  return Verdict::goOn();
}

int CheckedRun::finish(GameSession& /*session*/, int code) {
  platform::debugLog("gin-rummy: " + std::to_string(checks.framesChecked()) + " frames checked");
  return code;
}

}  // namespace app
