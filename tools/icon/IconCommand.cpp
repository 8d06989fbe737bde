#include "tools/icon/IconCommand.h"

#include <charconv>
#include <filesystem>
#include <set>

#include <CLI/CLI.hpp>

namespace icon {

namespace {

// "16,24,32": sizes in range, each once, or a message.
std::string parseSizes(const std::string& text, std::vector<int>& sizes) {
  std::set<int> seen;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    const std::string part = text.substr(start, comma - start);
    int value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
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
  CLI::App cli{"Draws the Gin Rummy icon as PNG files.", "gin-icon"};
  cli.set_help_flag("-h,--help", "Show this help and exit");
  std::string sizes;
  cli.add_option("--size", sizes, "Size in pixels, or sizes separated by commas (16,24,32)")
      ->type_name("N[,N...]")
      ->required();
  std::string out;
  auto* outOption = cli.add_option("--out", out, "The PNG file (one size)")->type_name("FILE");
  std::string outDir;
  auto* dirOption = cli.add_option("--out-dir", outDir, "Folder for NAME-N.png, one file a size")
                        ->type_name("DIR");
  outOption->excludes(dirOption);
  std::string name = "gin-rummy";
  cli.add_option("--name", name, "File name before -N.png with --out-dir (default gin-rummy)")
      ->needs(dirOption);
  cli.add_flag("--full-bleed", result.style.fullBleed,
               "Felt to the edges and the cards inside the middle circle (maskable icon)");

  auto refuse = [&result](const std::string& message) {
    result.outcome = IconCommand::Outcome::Exit;
    result.exitCode = 2;
    result.message = "gin-icon: " + message;
    return result;
  };
  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  try {
    cli.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    result.outcome = IconCommand::Outcome::Exit;
    result.message = cli.help();
    return result;
  } catch (const CLI::ParseError& error) {
    return refuse(std::string(error.what()) + " (see --help)");
  }

  std::vector<int> wanted;
  if (std::string message = parseSizes(sizes, wanted); !message.empty()) {
    return refuse(message);
  }
  if (*outOption) {
    if (wanted.size() != 1) {
      return refuse("--out takes one size; use --out-dir for several");
    }
    if (out.empty()) {
      return refuse("--out: the file name is empty");
    }
    result.files.push_back({wanted.front(), out});
  } else if (*dirOption) {
    if (outDir.empty() || name.empty() || name.find('/') != std::string::npos) {
      return refuse("--out-dir and --name must name a folder and a plain file name");
    }
    for (int size : wanted) {
      result.files.push_back(
          {size, (std::filesystem::path(outDir) / (name + "-" + std::to_string(size) + ".png"))
                     .string()});
    }
  } else {
    return refuse("say where to write: --out FILE or --out-dir DIR");
  }
  return result;
}

}  // namespace icon
