#include <algorithm>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/ScriptedInput.h"
#include "content/Assets.h"
#include "content/scene/GameScene.h"
#include "game/table/CardCodes.h"
#include "platform/audio/AudioMixer.h"
#include "platform/prefs/Preferences.h"
#include "platform/random/Random.h"
#include "platform/testing/TestHarness.h"
#include "tests/app/program/ProgramRun.h"

namespace app {
namespace {

TEST(ScriptedInput, ReadsEachKindOfPress) {
  std::istringstream in(
      "{\"t\": 2.5, \"press\": [640, 610]}\n"
      "\n"
      "{\"pressCard\": \"tc\", \"t\": 3}\n"
      "{\"t\": 4, \"pressObject\": \"mainButtonRef\"}\n"
      "{\"t\": 5, \"key\": \"Shift+Tab\"}\n"
      "{\"t\": 6, \"dragCard\": \"7S\", \"to\": [900, 640.5]}\n"
      "{\"to\": \"discardPile\", \"t\": 7, \"dragCard\": \"kd\"}\n");
  const ScriptRead read = parseScript(in, "s.jsonl");
  ASSERT_EQ(read.error, "");
  ASSERT_EQ(read.presses.size(), 6u);
  EXPECT_EQ(read.presses[0].kind, ScriptedPress::Kind::Point);
  EXPECT_DOUBLE_EQ(read.presses[0].t, 2.5);
  EXPECT_FLOAT_EQ(read.presses[0].point.y, 610.0f);
  EXPECT_EQ(read.presses[1].kind, ScriptedPress::Kind::Card);
  EXPECT_EQ(read.presses[1].line, 3);
  EXPECT_EQ(read.presses[1].faceNumber, *game::parseCardCode("TC"));
  EXPECT_EQ(read.presses[2].kind, ScriptedPress::Kind::Object);
  EXPECT_EQ(read.presses[2].name, "mainButtonRef");
  EXPECT_EQ(read.presses[3].kind, ScriptedPress::Kind::Key);
  EXPECT_EQ(read.presses[3].key, (platform::KeyEvent{platform::Key::Tab, true}));
  EXPECT_EQ(read.presses[4].kind, ScriptedPress::Kind::Drag);
  EXPECT_EQ(read.presses[4].faceNumber, *game::parseCardCode("7S"));
  EXPECT_FALSE(read.presses[4].toDiscardPile);
  EXPECT_FLOAT_EQ(read.presses[4].to.x, 900.0f);
  EXPECT_FLOAT_EQ(read.presses[4].to.y, 640.5f);
  EXPECT_EQ(read.presses[5].kind, ScriptedPress::Kind::Drag);
  EXPECT_EQ(read.presses[5].faceNumber, *game::parseCardCode("KD"));
  EXPECT_TRUE(read.presses[5].toDiscardPile);
}

struct BadScript {
  const char* name;
  std::string text;
  int line;              // the line the message names
  std::string fragment;  // and what it says about it
};

class ScriptRefused : public ::testing::TestWithParam<BadScript> {};

// Refused before the run starts: one message naming the file and the line, exit code 2.
TEST_P(ScriptRefused, BeforeTheRunWithOneMessageAndExitCode2) {
  const auto dir = tempDir();
  const std::string file = (dir / "input.jsonl").string();
  writeText(file, "{\"t\": 1, \"press\": [1, 1]}\n" + GetParam().text + "\n");
  Options options;
  options.headless = true;
  options.inputPath = file;
  options.dumpStatePath = (dir / "state.json").string();
  int code = 0;
  const std::string err = stderrOf(options, code);
  EXPECT_EQ(code, 2);
  EXPECT_EQ(err.find(scriptLine(file, GetParam().line)), 0u + std::string("gin-rummy: ").size())
      << err;
  EXPECT_NE(err.find(GetParam().fragment), std::string::npos) << err;
  EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
  // Whatever the line holds, the message is plain text of a sane length.
  EXPECT_LT(err.size(), 400u) << err;
  EXPECT_TRUE(std::all_of(err.begin(), err.end() - 1, [](char c) {
    return static_cast<unsigned char>(c) >= 0x20 && c != 0x7F;
  })) << err;
  EXPECT_EQ(err.find("\xC2\x9B"), std::string::npos) << err;  // the one-byte CSI
  // Nothing ran.
  EXPECT_FALSE(std::filesystem::exists(*options.dumpStatePath));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptRefused,
    ::testing::Values(
        BadScript{"NotJson", "{\"t\": 1, \"press\": [1, 1]", 2, "not a JSON object"},
        BadScript{"NotAnObject", "[1, 2]", 2, "not a JSON object"},
        BadScript{"NoTime", "{\"press\": [1, 1]}", 2, "no \"t\""},
        BadScript{"NegativeTime", "{\"t\": -1, \"press\": [1, 1]}", 2, "zero or more"},
        BadScript{"TimeNotANumber", "{\"t\": \"soon\", \"press\": [1, 1]}", 2, "number of seconds"},
        BadScript{"TimeGoesBack", "\n{\"t\": 0.5, \"press\": [1, 1]}", 3, "before the previous"},
        BadScript{"UnknownKey", "{\"t\": 2, \"tap\": [1, 1]}", 2, "unknown key \"tap\""},
        BadScript{"NoPress", "{\"t\": 2}", 2, "no press"},
        BadScript{"TwoPresses", "{\"t\": 2, \"press\": [1, 1], \"pressObject\": \"x\"}", 2,
                  "more than one press"},
        BadScript{"PointNotTwoNumbers", "{\"t\": 2, \"press\": [1]}", 2, "a point [x, y]"},
        BadScript{"BadCardCode", "{\"t\": 2, \"pressCard\": \"1X\"}", 2, "card code"},
        BadScript{"CardNotText", "{\"t\": 2, \"pressCard\": 7}", 2, "card code"},
        BadScript{"EmptyName", "{\"t\": 2, \"pressObject\": \"\"}", 2, "name of an object"},
        BadScript{"UnknownKeyName", "{\"t\": 2, \"key\": \"F1\"}", 2, "\"key\" must be one of"},
        BadScript{"KeyAndPress", "{\"t\": 2, \"key\": \"S\", \"press\": [1, 1]}", 2,
                  "more than one press"},
        BadScript{"DragWithoutTo", "{\"t\": 2, \"dragCard\": \"7S\"}", 2,
                  "\"dragCard\" needs \"to\""},
        BadScript{"ToWithoutDrag", "{\"t\": 2, \"press\": [1, 1], \"to\": [2, 2]}", 2,
                  "\"to\" goes only with \"dragCard\""},
        BadScript{"ToNowhere", "{\"t\": 2, \"dragCard\": \"7S\", \"to\": \"stock\"}", 2,
                  "\"to\" must be a point [x, y] in pixels or \"discardPile\""},
        BadScript{"ToNotTwoNumbers", "{\"t\": 2, \"dragCard\": \"7S\", \"to\": [1, \"x\"]}", 2,
                  "\"to\" must be a point"},
        BadScript{"ToBeyondAPixel", "{\"t\": 2, \"dragCard\": \"7S\", \"to\": [1e39, 1]}", 2,
                  "\"to\" must be a point"},
        BadScript{"DragNotACard", "{\"t\": 2, \"dragCard\": [1, 1], \"to\": [1, 1]}", 2,
                  "\"dragCard\" must be a card code"},
        BadScript{"DragAndPress",
                  "{\"t\": 2, \"dragCard\": \"7S\", \"to\": [1, 1], \"pressCard\": \"7S\"}", 2,
                  "more than one press"},
        BadScript{"LongLine", "{\"t\": 2, \"pressObject\": \"" + std::string(5000, 'x') + "\"}", 2,
                  "longer than 4096 bytes"},
        BadScript{"ControlsInAKey", "{\"t\": 1, \"\\u001b]0;title\\u0007\": 1}", 2,
                  "unknown key \"\\u001B]0;title\\u0007\""},
        BadScript{"C1ControlInAValue", "{\"t\": 2, \"pressCard\": \"\\u009b2J\"}", 2,
                  "got \"\\u009B2J\""},
        BadScript{"LongValueIsCut", "{\"t\": 2, \"press\": \"" + std::string(3000, 'x') + "\"}", 2,
                  "xxx..."}),
    [](const ::testing::TestParamInfo<BadScript>& info) { return std::string(info.param.name); });

TEST(ScriptedInput, AFileThatCannotBeReadIsRefused) {
  const auto dir = tempDir();
  for (const std::string& path : {(dir / "missing.jsonl").string(), dir.string()}) {
    Options options;
    options.headless = true;
    options.inputPath = path;
    int code = 0;
    const std::string err = stderrOf(options, code);
    EXPECT_EQ(code, 2);
    EXPECT_NE(err.find("cannot read \"" + path + "\""), std::string::npos) << err;
  }
}

// Reading stops at the limits: an endless file, or a huge one of blank lines, gets one message.
TEST(ScriptedInput, AnEndlessOrHugeFileIsRefusedWithoutBeingReadWhole) {
  const auto dir = tempDir();
  const std::string huge = (dir / "huge.jsonl").string();
  writeText(huge, std::string(5 * 1024 * 1024, '\n'));
  const struct {
    std::string path;
    std::string message;
  } cases[] = {
      {"/dev/zero", scriptLine("/dev/zero", 1) + "longer than 4096 bytes"},
      {huge, "\"" + huge + "\": larger than 4 MiB"},
  };
  for (const auto& c : cases) {
    Options options;
    options.headless = true;
    options.inputPath = c.path;
    int code = 0;
    const std::string err = stderrOf(options, code);
    EXPECT_EQ(code, 2) << c.path;
    EXPECT_EQ(err.find("gin-rummy: " + c.message), 0u) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
  }
}

// The state of a headless hand of seed 11 that ran `seconds` with these presses (and this
// preference file, when given).
nlohmann::json runWith(const std::string& script, double seconds, int& code, std::string& err,
                       const std::string& prefs = "") {
  const auto dir = tempDir();
  writeText(dir / "input.jsonl", script);
  Options options;
  options.headless = true;
  options.seed = 11;
  options.seconds = seconds;
  if (!prefs.empty()) {
    writeText(dir / "prefs.json", prefs);
    options.prefsPath = (dir / "prefs.json").string();
  }
  options.inputPath = (dir / "input.jsonl").string();
  options.dumpStatePath = (dir / "state.json").string();
  err = stderrOf(options, code);
  return readJson(*options.dumpStatePath);
}

nlohmann::json runWith(const std::string& script, double seconds, const std::string& prefs = "") {
  int code = 0;
  std::string err;
  nlohmann::json state = runWith(script, seconds, code, err, prefs);
  EXPECT_EQ(code, 0) << err;
  return state;
}

struct NothingThere {
  const char* name;
  std::string line;
  std::string fragment;
};

class ScriptNamesNothing : public ::testing::TestWithParam<NothingThere> {};

// The code of the card with this reference in the deal of seed 11.
std::string codeOfCard(int cardRef) {
  const nlohmann::json state = runWith("", 0.05);
  return game::cardCode(state["cardDealingOrder"][cardRef].get<int>());
}

constexpr int kStockBottom = 20;
constexpr int kFaceUp = 51;

// Refused at its time: the run stops there, with one message naming the line, exit code 2.
TEST_P(ScriptNamesNothing, AtItsTimeWithOneMessageAndExitCode2) {
  std::string line = GetParam().line;
  if (const auto at = line.find("BOTTOM"); at != std::string::npos) {
    line.replace(at, 6, codeOfCard(kStockBottom));
  }
  int code = 0;
  std::string err;
  const nlohmann::json state =
      runWith("{\"t\": 0.2, \"press\": [5, 5]}\n" + line + "\n", 10.0, code, err);
  EXPECT_EQ(code, 2);
  EXPECT_EQ(err.find("gin-rummy: \""), 0u) << err;
  EXPECT_NE(err.find("input.jsonl\", line 2: at 0.5 s, "), std::string::npos) << err;
  EXPECT_NE(err.find(GetParam().fragment), std::string::npos) << err;
  EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
  EXPECT_NEAR(state["time"].get<double>(), 0.5, 1.0 / 60.0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptNamesNothing,
    ::testing::Values(
        // Hidden until the deal has ended.
        NothingThere{"HiddenButton", "{\"t\": 0.5, \"pressObject\": \"mainButtonRef\"}",
                     "no object named \"mainButtonRef\" is shown"},
        NothingThere{"NoSuchObject", "{\"t\": 0.5, \"pressObject\": \"noSuchThing\"}",
                     "no object named \"noSuchThing\""},
        // The stock's bottom card lies under thirty others.
        NothingThere{"CoveredCard", "{\"t\": 0.5, \"pressCard\": \"BOTTOM\"}", "is covered"},
        NothingThere{"CoveredDraggedCard",
                     "{\"t\": 0.5, \"dragCard\": \"BOTTOM\", \"to\": \"discardPile\"}",
                     "is covered"}),
    [](const ::testing::TestParamInfo<NothingThere>& info) {
      return std::string(info.param.name);
    });

// A press on a card goes down in the first frame at its time and acts as a touch: the face-up card
// is taken; pressed again, it may not be discarded, which the help text says in plain view.
TEST(ScriptedInput, PressesACardThroughThePointer) {
  const std::string faceUp = codeOfCard(kFaceUp);
  const nlohmann::json state = runWith("{\"t\": 3, \"pressCard\": \"" + faceUp +
                                           "\"}\n{\"t\": 3.5, \"pressCard\": \"" + faceUp + "\"}\n",
                                       4.0);
  ASSERT_FALSE(state["moves"].empty());
  const nlohmann::json& take = state["moves"][0];
  EXPECT_EQ(take["who"], "MP");
  EXPECT_EQ(take["what"], "take");
  EXPECT_EQ(take["card"], faceUp);
  EXPECT_EQ(take["pile"], "discard");
  EXPECT_GE(take["t"].get<double>(), 3.0 - 1e-9);
  EXPECT_LT(take["t"].get<double>(), 3.0 + 1.0 / 60.0 - 1e-9);
  EXPECT_EQ(state["moves"].size(), 1u);
  EXPECT_EQ(state["gameStatus"], 2);
  EXPECT_EQ(state["listOfCardsInTheMainPlayerHandRef"].size(), 11u);
  EXPECT_EQ(
      state["helpText"],
      (nlohmann::json{{"text", "You can't discard the card you just drawn."}, {"visible", true}}));
  EXPECT_EQ(state["clickAreasLit"][0], 0);
  EXPECT_EQ(state["outlineLit"], "MP");
}

// Keys typed by a script play as the keyboard does: the first shows the focus on the face-up card
// (what a press would act on), Enter takes it, S sorts.
TEST(ScriptedInput, TypesKeysThroughTheKeyboard) {
  const nlohmann::json state = runWith(
      "{\"t\": 3, \"key\": \"Tab\"}\n{\"t\": 3, \"key\": \"Enter\"}\n"
      "{\"t\": 3.5, \"key\": \"S\"}\n",
      4.0);
  ASSERT_EQ(state["moves"].size(), 1u);
  EXPECT_EQ(state["moves"][0]["what"], "take");
  EXPECT_EQ(state["moves"][0]["card"], codeOfCard(kFaceUp));
  EXPECT_FALSE(state["cardsAreSortedByRank"].get<bool>());
}

// The sort button, pressed by name or at its point in screenshot pixels (origin at the top left),
// sorts the hand by suit.
TEST(ScriptedInput, PressesAnObjectOrAPointThroughThePointer) {
  const nlohmann::json before = runWith("", 4.0);
  const nlohmann::json byName = runWith("{\"t\": 3, \"pressObject\": \"sortButtonObject\"}\n", 4.0);
  EXPECT_TRUE(before["cardsAreSortedByRank"].get<bool>());
  EXPECT_FALSE(byName["cardsAreSortedByRank"].get<bool>());
  EXPECT_NE(byName["listOfCardsInTheMainPlayerHandRef"],
            before["listOfCardsInTheMainPlayerHandRef"]);

  // Where the button is on the same table.
  const content::Assets assets = content::buildAssets();
  platform::Preferences preferences;
  platform::Random random(11);
  platform::AudioMixer mixer;
  platform::TestHarness h;
  content::registerGameScene(h.engine(), assets, {&preferences, &random, &mixer, nullptr, nullptr});
  ASSERT_TRUE(h.loadScene(game::kGameSceneName));
  h.advanceSeconds(3.0);
  const std::optional<platform::Vec2> p = h.pressPointOf(*h.engine().find("sortButtonObject"));
  ASSERT_TRUE(p.has_value());
  const float top = static_cast<float>(h.engine().screenHeight()) - p->y;
  const nlohmann::json byPoint = runWith(
      "{\"t\": 3, \"press\": [" + std::to_string(p->x) + ", " + std::to_string(top) + "]}\n", 4.0);
  EXPECT_EQ(byPoint["listOfCardsInTheMainPlayerHandRef"],
            byName["listOfCardsInTheMainPlayerHandRef"]);
  EXPECT_FALSE(byPoint["cardsAreSortedByRank"].get<bool>());
}

// The middle of a card's rectangle on screen, in screenshot pixels, as a script writes it.
std::string middleOf(const nlohmann::json& state, const std::string& code) {
  const nlohmann::json& r = state["screenRects"]["cards"][code];
  return nlohmann::json::array({r[0].get<double>() + r[2].get<double>() / 2,
                                r[1].get<double>() + r[3].get<double>() / 2})
      .dump();
}

// A drag carries a card of the hand to where it is let go: over the last card it stands last. The
// hand list and the moves are those of the run without it.
TEST(ScriptedInput, DragsACardThroughThePointer) {
  const nlohmann::json before = runWith("", 4.0);
  const std::vector<std::string> order = before["handOrder"];
  ASSERT_EQ(order.size(), 10u);
  const nlohmann::json after = runWith("{\"t\": 3, \"dragCard\": \"" + order[0] +
                                           "\", \"to\": " + middleOf(before, order[9]) + "}\n",
                                       4.0);
  std::vector<std::string> expected(order.begin() + 1, order.end());
  expected.push_back(order[0]);
  EXPECT_EQ(after["handOrder"], expected);
  EXPECT_TRUE(after["arrangedByHand"].get<bool>());
  EXPECT_FALSE(before["arrangedByHand"].get<bool>());
  EXPECT_EQ(after["listOfCardsInTheMainPlayerHandRef"],
            before["listOfCardsInTheMainPlayerHandRef"]);
  EXPECT_EQ(after["moves"], before["moves"]);
}

// With "Discard on release", a card dragged onto the discard pile in the discard step is discarded
// when it is let go, after the 0.2 s the hand takes.
TEST(ScriptedInput, DragsACardOntoTheDiscardPile) {
  const std::string faceUp = codeOfCard(kFaceUp);
  const nlohmann::json before = runWith("", 3.0);
  const std::string card = before["handOrder"][4];
  const std::string script = "{\"t\": 3, \"pressCard\": \"" + faceUp +
                             "\"}\n{\"t\": 3.5, \"dragCard\": \"" + card +
                             "\", \"to\": \"discardPile\"}\n";
  const nlohmann::json state = runWith(script, 4.0, "{\"optionDiscardOnRelease\": 1}\n");
  ASSERT_GE(state["moves"].size(), 2u);
  const nlohmann::json& discard = state["moves"][1];
  EXPECT_EQ(discard["who"], "MP");
  EXPECT_EQ(discard["what"], "discard");
  EXPECT_EQ(discard["card"], card);
  EXPECT_GE(discard["t"].get<double>(), 3.5 + PointerDrag::kHandTime);
  EXPECT_LT(discard["t"].get<double>(), 3.5 + PointerDrag::kHandTime + 3.0 / 60.0);
  const int top = state["listOfCardsInTheDiscardPileRef"].back();
  EXPECT_EQ(game::cardCode(state["cardDealingOrder"][top].get<int>()), card);
  EXPECT_EQ(state["gameStatus"], 3);

  // By default the same drag carries the card and lets it go back: a press there would discard, so
  // the press discards at once, before any drag.
  const nlohmann::json byDefault = runWith(script, 4.0);
  ASSERT_GE(byDefault["moves"].size(), 2u);
  EXPECT_EQ(byDefault["moves"][1]["card"], card);
  EXPECT_LT(byDefault["moves"][1]["t"].get<double>(), 3.5 + 1.0 / 60.0);
}

}  // namespace
}  // namespace app
