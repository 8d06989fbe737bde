/*
 * Turns JSON text into settings, collecting a problem line for whatever is refused instead of
 * failing. The text is first prepared so that one huge number cannot spoil the rest, then parsed,
 * checked for a stray NUL and for being an object, and read key by key. Each reading overwrites a
 * default only with a valid value, so an early return or a bad key leaves defaults standing.
 * Loading from a file adds size and read checks, then goes through the same parsing.
 */
#include "content/settings/Settings.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/services/LinkCheck.h"
#include "platform/text/PrintableText.h"

namespace content {

namespace {

// Both limits are inclusive. The message in side() spells them out, as loadSettings does the 64
// KiB limit, so change number and wording together.
constexpr int kMinSide = 64;
constexpr int kMaxSide = 8192;
constexpr std::size_t kMaxFileBytes = 64 * 1024;
constexpr std::size_t kShownCharacters = 40;

std::string quote(std::string_view text, std::size_t limit = kShownCharacters) {
  return platform::quoted(text, limit);
}

// A JSON number the parser refuses as too large for a double rejects the whole document, so
// such numbers are swapped for a 0 padded to the same length (later error positions stay
// true) and noted under the top-level key they belong to.
struct Prepared {
  // Has the same length as the input, byte for byte, since replacements are padded.
  std::string text;
  std::map<std::string, std::string> outOfRange;  // key -> the number as written
};

// Length of the number starting at i, or 0 when there is none. A fraction or exponent counts only
// if a digit follows: "-2.5e+3," gives 7, while "1e+" gives 1. It is looser than JSON, taking
// "007" whole; the parser judges that later.
std::size_t numberLength(std::string_view text, std::size_t i) {
  const auto digit = [&](std::size_t at) {
    return at < text.size() && text[at] >= '0' && text[at] <= '9';
  };
  std::size_t j = i;
  if (j < text.size() && text[j] == '-') {
    ++j;
  }
  if (!digit(j)) {
    return 0;
  }
  while (digit(j)) {
    ++j;
  }
  if (j < text.size() && text[j] == '.' && digit(j + 1)) {
    for (++j; digit(j); ++j) {
    }
  }
  if (j < text.size() && (text[j] == 'e' || text[j] == 'E')) {
    std::size_t k = j + 1;
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) {
      ++k;
    }
    if (digit(k)) {
      for (j = k; digit(j); ++j) {
      }
    }
  }
  return j - i;
}

// Lets the parser itself decide, on the number alone: 1e999 is out of range, 1e308 is not. Any
// other error, such as for "007", returns false, so the text stays as written and the full parse
// reports it.
bool isOutOfRange(const std::string& number) {
  try {
    [[maybe_unused]] const auto value = nlohmann::json::parse(number);
  } catch (const nlohmann::json::out_of_range&) {
    return true;
  } catch (const nlohmann::json::exception&) {
  }
  return false;
}

// Scans once, without checking the grammar. For {"windowWidth": 1e999} the text gets "0" and four
// blanks in place of the number, and outOfRange maps windowWidth to "1e999".
Prepared prepare(std::string_view json) {
  Prepared prepared{std::string(json), {}};
  std::string& text = prepared.text;
  int depth = 0;
  std::string lastString;  // the last string token seen at depth 1, a key when ':' follows
  std::string key;
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == '"') {
      std::size_t end = i + 1;
      while (end < text.size() && text[end] != '"') {
        // An escape takes two bytes, so an escaped quote does not end the string. This can step
        // past the end of an unfinished string, which the std::min below brings back.
        end += text[end] == '\\' ? 2 : 1;
      }
      end = std::min(end + 1, text.size());
      if (depth == 1) {
        lastString = text.substr(i, end - i);
      }
      i = end;
      continue;
    }
    if (c == '{' || c == '[') {
      ++depth;
    } else if (c == '}' || c == ']') {
      --depth;
    } else if (c == ':' && depth == 1) {
      const auto decoded = nlohmann::json::parse(lastString, nullptr, false);
      key = decoded.is_string() ? decoded.get<std::string>() : lastString;
      // A key given twice is read from its last value, as the parser does.
      prepared.outOfRange.erase(key);
    } else if (c == ',' && depth == 1) {
      // Commas deeper down do not clear the key, so a huge number inside a nested array is still
      // noted under its top-level key.
      key.clear();
    } else if (const std::size_t length = numberLength(text, i); length > 0) {
      const std::string number = text.substr(i, length);
      if (isOutOfRange(number)) {
        if (depth >= 1 && !key.empty()) {
          // emplace keeps the first such number when a key's value holds several.
          prepared.outOfRange.emplace(key, number);
        }
        text[i] = '0';
        std::fill_n(text.begin() + static_cast<std::ptrdiff_t>(i + 1), length - 1, ' ');
      }
      // Skip the number whole, or its remaining digits would be tested as numbers of their own.
      i += length;
      continue;
    }
    ++i;
  }
  return prepared;
}

// Reads keys from the parsed object into the caller's variables and adds complaints to the load.
// It holds references and a view, so all four arguments must outlive it.
class Reader {
 public:
  Reader(const nlohmann::json& object, const Prepared& prepared, std::string_view origin,
         SettingsLoad& load)
      : object(object), prepared(prepared), origin(origin), load(load) {}

  // Reads a text value when present; `valid` decides whether it is usable.
  template <class Valid>
  void text(const char* key, std::string& value, Valid valid, const char* expected) {
    const auto found = object.find(key);
    if (found == object.end()) {
      return;
    }
    if (prepared.outOfRange.contains(key) || !found->is_string() ||
        !valid(found->get<std::string>())) {
      complain(key, *found, expected);
      return;
    }
    value = found->get<std::string>();
  }

  // True when the key held a valid side.
  bool side(const char* key, int& value) {
    const auto found = object.find(key);
    if (found == object.end()) {
      return false;
    }
    // 1280.0 is refused because it parses as a floating-point number. Reading as long long allows
    // the range check before narrowing to int; an unsigned value too big for long long turns
    // negative and fails the lower limit.
    if (prepared.outOfRange.contains(key) || !found->is_number_integer() ||
        found->get<long long>() < kMinSide || found->get<long long>() > kMaxSide) {
      complain(key, *found, "a whole number of pixels from 64 to 8192");
      return false;
    }
    value = found->get<int>();
    return true;
  }

  // The list must name every key parseSettings reads, or a working key would be reported as
  // ignored.
  void unknownKeys() {
    static const char* known[] = {"developerPageUrl", "appPageUrl",  "advertUnitId",
                                  "advertProvider",   "windowWidth", "windowHeight"};
    for (const auto& [key, value] : object.items()) {
      if (std::find(std::begin(known), std::end(known), key) == std::end(known)) {
        load.problems.push_back(std::string(origin) + ": unknown key " + quote(key) + " ignored");
      }
    }
  }

 private:
  // Shows the number as written, not the 0 that replaced it. Arrays and objects are summed up by
  // size, as in "an array of 3 values", which keeps the line short.
  std::string describe(const char* key, const nlohmann::json& value) const {
    if (const auto number = prepared.outOfRange.find(key); number != prepared.outOfRange.end()) {
      return platform::printable(number->second, kShownCharacters) + " (out of range)";
    }
    if (value.is_string()) {
      return quote(value.get_ref<const std::string&>());
    }
    if (value.is_structured()) {
      return (value.is_array() ? "an array of " : "an object of ") + std::to_string(value.size()) +
             (value.is_array() ? " values" : " members");
    }
    return value.dump();
  }

  void complain(const char* key, const nlohmann::json& value, const char* expected) {
    load.problems.push_back(std::string(origin) + ": \"" + key + "\" is " + describe(key, value) +
                            ", not " + expected + "; the default is kept");
  }

  const nlohmann::json& object;
  const Prepared& prepared;
  std::string_view origin;
  SettingsLoad& load;
};

// The parser takes a NUL byte for the end of its input; the bytes after it must not vanish.
// Returns where the first one is, as the parser words a position ("" when there is none).
std::string nulPosition(std::string_view text) {
  const std::size_t at = text.find('\0');
  if (at == std::string_view::npos) {
    return {};
  }
  const std::size_t lineStart = text.rfind('\n', at);
  const auto line = static_cast<std::size_t>(std::count(text.begin(), text.begin() + at, '\n')) + 1;
  const std::size_t column = lineStart == std::string_view::npos ? at + 1 : at - lineStart;
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

SettingsLoad parseSettings(std::string_view json, std::string_view origin) {
  SettingsLoad load;
  const Prepared prepared = prepare(json);
  nlohmann::json parsed;
  try {
    parsed = nlohmann::json::parse(prepared.text);
  } catch (const nlohmann::json::exception& error) {
    // The parser's reason and position, without its "[json.exception...]" tag.
    std::string_view reason = error.what();
    if (const std::size_t tagEnd = reason.find("] "); tagEnd != std::string_view::npos) {
      reason.remove_prefix(tagEnd + 2);
    }
    load.problems.push_back(std::string(origin) + ": not valid JSON (" +
                            platform::printable(reason, 200) + "); every default is kept");
    return load;
  }
  // This must follow a successful parse: a NUL inside the value would already have failed there,
  // so one found here lies after it.
  if (const std::string at = nulPosition(prepared.text); !at.empty()) {
    load.problems.push_back(std::string(origin) + ": not valid JSON (" + at +
                            ": a NUL byte after the value); every default is kept");
    return load;
  }
  if (!parsed.is_object()) {
    load.problems.push_back(std::string(origin) + ": holds a JSON " + parsed.type_name() +
                            ", not an object of settings; every default is kept");
    return load;
  }
  Settings& s = load.settings;
  Reader read(parsed, prepared, origin, load);
  read.text("developerPageUrl", s.developerPageUrl, platform::isWebLink,
            "an http or https address");
  read.text("appPageUrl", s.appPageUrl, platform::isWebLink, "an http or https address");
  read.text(
      "advertUnitId", s.advertUnitId, [](const std::string& v) { return !v.empty(); },
      "a non-empty text");
  read.text(
      "advertProvider", s.advertProvider,
      [](const std::string& v) { return v == "none" || v == "recording"; },
      "\"none\" or \"recording\"");
  // Both sides are read before being combined; calling them inside the || would skip the height
  // whenever the width was valid. One valid side is enough: a width of 800 alone gives 800 by 720.
  const bool width = read.side("windowWidth", s.windowWidth);
  const bool height = read.side("windowHeight", s.windowHeight);
  s.windowSizeGiven = width || height;
  read.unknownKeys();
  return load;
}

SettingsLoad loadSettings(const std::filesystem::path& file) {
  const std::string origin = "settings file " + quote(file.string(), 200);
  // The error_code form reports a missing file here instead of throwing.
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  if (error) {
    SettingsLoad load;
    load.problems.push_back(origin + ": cannot be read (" + error.message() +
                            "); every default is kept");
    return load;
  }
  // Checked before reading, so an oversized file is never loaded; exactly 65536 bytes still
  // passes.
  if (size > kMaxFileBytes) {
    SettingsLoad load;
    load.problems.push_back(origin + ": larger than 64 KiB; every default is kept");
    return load;
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // Tests the file stream, not the string stream: an empty file sets the failure bit only on the
  // latter, and goes on to be refused as invalid JSON.
  if (!in) {
    SettingsLoad load;
    load.problems.push_back(origin + ": cannot be read; every default is kept");
    return load;
  }
  return parseSettings(text.str(), origin);
}

}  // namespace content
