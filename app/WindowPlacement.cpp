#include "app/WindowPlacement.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/scene/WindowSize.h"
#include "platform/text/PrintableText.h"

namespace app {

namespace {

// Far outside any desktop, yet safe to add a window's size to.
constexpr int kMaxPosition = 1 << 20;
// The file holds a few numbers; anything much larger is not one the program wrote.
constexpr std::size_t kMaxFileBytes = 64 * 1024;

// A file name as every message of the program shows it.
std::string quoted(const std::filesystem::path& file) {
  return platform::quoted(file.string(), 200);
}

std::optional<int> integer(const nlohmann::json& object, const char* key, int low, int high) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_number_integer()) {
    return std::nullopt;
  }
  // The range is tested on the wide type before narrowing, so 5000000000 is refused rather than
  // cut down to some int that might pass.
  const auto value = found->get<long long>();
  if (value < low || value > high) {
    return std::nullopt;
  }
  return static_cast<int>(value);
}

}  // namespace

WindowPlacementLoad loadWindowPlacement(const std::filesystem::path& file) {
  WindowPlacementLoad load;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec) && !ec) {
    return load;
  }
  const std::string unused = "window file " + quoted(file) + " ";
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    load.problem = unused + "cannot be read (" + std::strerror(errno) + "); using the default size";
    return load;
  }
  std::string text(kMaxFileBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > kMaxFileBytes) {
    load.problem = unused + "is larger than 64 KiB; using the default size";
    return load;
  }
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  // The parser stops at a NUL byte: the bytes after one make the file unusable too.
  if (!json.is_object() || text.find('\0') != std::string::npos) {
    load.problem = unused + "is not a JSON object; using the default size";
    return load;
  }
  const auto width = integer(json, "width", kMinScreenSide, kMaxScreenSide);
  const auto height = integer(json, "height", kMinScreenSide, kMaxScreenSide);
  if (!width || !height) {
    load.problem = unused + "needs a width and a height from " + std::to_string(kMinScreenSide) +
                   " to " + std::to_string(kMaxScreenSide) + "; using the default size";
    return load;
  }
  WindowPlacement placement{*width, *height, std::nullopt, std::nullopt};
  const auto x = integer(json, "x", -kMaxPosition, kMaxPosition);
  const auto y = integer(json, "y", -kMaxPosition, kMaxPosition);
  if (x && y) {
    placement.x = x;
    placement.y = y;
  }
  load.placement = placement;
  return load;
}

std::string saveWindowPlacement(const std::filesystem::path& file,
                                const WindowPlacement& placement) {
  // A window system may leave a window at any size: the one saved is one the next start takes.
  nlohmann::json json{{"width", std::clamp(placement.width, kMinScreenSide, kMaxScreenSide)},
                      {"height", std::clamp(placement.height, kMinScreenSide, kMaxScreenSide)}};
  if (placement.x && placement.y) {
    json["x"] = *placement.x;
    json["y"] = *placement.y;
  }
  std::ofstream out(file, std::ios::trunc);
  out << json.dump() << '\n';
  out.close();
  if (!out) {
    return "cannot write the window file " + quoted(file) + " (" + std::strerror(errno) + ")";
  }
  return {};
}

WindowPlacement firstWindow(const Options& options, bool settingsGiveSize,
                            const std::optional<WindowPlacement>& remembered) {
  WindowPlacement first{options.width, options.height, std::nullopt, std::nullopt};
  if (remembered) {
    if (!options.sizeGiven && !settingsGiveSize) {
      first.width = remembered->width;
      first.height = remembered->height;
    }
    first.x = remembered->x;
    first.y = remembered->y;
  }
  const platform::WindowSize readable = platform::readableSize({first.width, first.height});
  first.width = readable.width;
  first.height = readable.height;
  return first;
}

}  // namespace app
