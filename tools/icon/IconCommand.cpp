/*
 * Reads the gin-icon arguments in two steps. The first walks them once, collects the options that
 * take a value into a map and stops at the first help request or fault. The second checks which
 * options go together and builds the list of files. Files are added only after the last check has
 * passed, so a refused command carries none.
 */
#include "tools/icon/IconCommand.h"

#include <charconv>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

namespace icon {

namespace {

// A handful of options, read by hand: a command-line library would cost this build-time tool
// more to compile than everything else in it.
const char* const kHelp =
    "Draws the Gin Rummy icon as PNG files.\n"
    "Usage: gin-icon --size N --out FILE.png\n"
    "       gin-icon --size N[,N...] --out-dir DIR [--name NAME]\n"
    "Options:\n"
    "  -h,--help          Show this help and exit\n"
    "  --size N[,N...]    Size in pixels (8 to 2048), or sizes separated by commas\n"
    "  --out FILE         The PNG file (one size)\n"
    "  --out-dir DIR      Folder for NAME-N.png, one file a size\n"
    "  --name NAME        File name before -N.png with --out-dir (default gin-rummy)\n"
    "  --full-bleed       Felt to the edges and the cards inside the middle circle (maskable)";

// "16,24,32": sizes in range, each once, or a message.
std::string parseSizes(const std::string& text, std::vector<int>& sizes) {
  // Holds values, not spellings, so "16,016" is refused as a repeat.
  std::set<int> seen;
  std::size_t start = 0;
  // The test is <= so that an empty part at the end is still read: "16," leaves start at 3, equal
  // to the length, and is refused, as is an empty text. After the last part start is length + 1
  // and the loop ends.
  while (start <= text.size()) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    const std::string part = text.substr(start, comma - start);
    int value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // from_chars accepts no leading blank or plus sign and reports overflow as an error; the end
    // test refuses "16px", where reading stops after the 16.
    if (part.empty() || error != std::errc() || end != part.data() + part.size() ||
        value < kMinIconSize || value > kMaxIconSize) {
      return "--size: \"" + part + "\" is not a size from " + std::to_string(kMinIconSize) +
             " to " + std::to_string(kMaxIconSize) + " pixels";
    }
    if (!seen.insert(value).second) {
      return "--size: " + part + " is given twice";
    }
    sizes.push_back(value);
    start = comma + 1;
  }
  return {};
}

}  // namespace

IconCommand parseIconCommand(const std::vector<std::string>& arguments) {
  IconCommand result;
  // Sets the exit fields and returns a copy of the result, so each fault below is a single return
  // statement.
  auto refuse = [&result](const std::string& message) {
    result.outcome = IconCommand::Outcome::Exit;
    result.exitCode = 2;
    result.message = "gin-icon: " + message;
    return result;
  };

  // Options with a value, as given ("--out=FILE" or "--out FILE").
  std::map<std::string, std::string> given;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string option = arguments[i];
    // Acts at once, so a fault in a later argument goes unreported, while one in an earlier
    // argument has already ended the parse.
    if (option == "-h" || option == "--help") {
      result.outcome = IconCommand::Outcome::Exit;
      result.message = kHelp;
      return result;
    }
    if (option == "--full-bleed") {
      result.style.fullBleed = true;
      continue;
    }
    std::optional<std::string> value;
    // Splits at the first equals sign, so "--out=a=b.png" gives the value a=b.png.
    // "--full-bleed=1" is split too and then refused as unknown, since only the bare form matches
    // above.
    if (const std::size_t equals = option.find('=');
        option.starts_with("--") && equals != std::string::npos) {
      value = option.substr(equals + 1);
      option.resize(equals);
    }
    if (option != "--size" && option != "--out" && option != "--out-dir" && option != "--name") {
      return refuse("unknown option \"" + option + "\" (see --help)");
    }
    if (!value) {
      if (i + 1 >= arguments.size()) {
        return refuse(option + " needs a value (see --help)");
      }
      // The next argument is taken whatever it looks like, so "--out --help" names a file --help;
      // the increment keeps the loop from reading it again.
      value = arguments[++i];
    }
    if (!given.emplace(option, *value).second) {
      return refuse(option + " is given twice");
    }
  }

  const auto size = given.find("--size");
  if (size == given.end()) {
    return refuse("--size is required (see --help)");
  }
  std::vector<int> wanted;
  if (std::string message = parseSizes(size->second, wanted); !message.empty()) {
    return refuse(message);
  }
  const auto out = given.find("--out");
  const auto outDir = given.find("--out-dir");
  const auto name = given.find("--name");
  if (out != given.end() && outDir != given.end()) {
    return refuse("--out and --out-dir exclude each other");
  }
  if (name != given.end() && outDir == given.end()) {
    return refuse("--name goes with --out-dir");
  }
  if (out != given.end()) {
    if (wanted.size() != 1) {
      return refuse("--out takes one size; use --out-dir for several");
    }
    if (out->second.empty()) {
      return refuse("--out: the file name is empty");
    }
    result.files.push_back({wanted.front(), out->second});
  } else if (outDir != given.end()) {
    const std::string stem = name != given.end() ? name->second : "gin-rummy";
    // A slash in the name would put the files in some other folder than DIR; a name that starts
    // with one would even replace DIR when the paths are joined.
    if (outDir->second.empty() || stem.empty() || stem.find('/') != std::string::npos) {
      return refuse("--out-dir and --name must name a folder and a plain file name");
    }
    for (int side : wanted) {
      result.files.push_back({side, (std::filesystem::path(outDir->second) /
                                     (stem + "-" + std::to_string(side) + ".png"))
                                        .string()});
    }
  } else {
    return refuse("say where to write: --out FILE or --out-dir DIR");
  }
  return result;
}

}  // namespace icon
