#include "platform/prefs/Preferences.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <sstream>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "platform/log/Log.h"

namespace platform {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A preference file holds a handful of numbers; anything this big is not one.
constexpr std::uintmax_t maxFileSize = 1 << 20;

bool isInt32(const json& value) {
  if (value.is_number_unsigned()) {
    return value.get<std::uint64_t>() <=
           static_cast<std::uint64_t>(std::numeric_limits<int>::max());
  }
  if (value.is_number_integer()) {
    const auto v = value.get<std::int64_t>();
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
  }
  return false;
}

std::string describe(const json& value) {
  // Arrays and objects are only counted: dumping one nested a million deep (a file may hold
  // anything) would recurse as deep.
  if (value.is_structured()) {
    return std::string(value.type_name()) + " of " + std::to_string(value.size()) +
           (value.is_object() ? " member(s)" : " element(s)");
  }
  std::string text = value.is_string() ? json(value.get_ref<const std::string&>().substr(0, 40))
                                             .dump(-1, ' ', false, json::error_handler_t::replace)
                                       : value.dump(-1, ' ', false, json::error_handler_t::replace);
  if (text.size() > 40) {
    text = text.substr(0, 37) + "...";
  }
  return std::string(value.type_name()) + " " + text;
}

std::string utcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
  return text;
}

void log(const std::string& line) { debugLog("preferences: " + line); }

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Replaces `target` by a file holding `bytes` so that a crash at any instant
// leaves either the old or the new content. Returns an empty string on
// success, else what failed.
std::string replaceFileAtomically(const fs::path& target, std::string_view bytes) {
  const fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  std::error_code ignored;
  fs::create_directories(dir, ignored);

  fs::path temp = target;
  temp += ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    return "cannot create " + temp.string() + ": " + std::strerror(errno);
  }
  std::string failure;
  if (!writeAll(fd, bytes)) {
    failure = "cannot write " + temp.string() + ": " + std::strerror(errno);
  } else if (::fsync(fd) != 0) {
    failure = "cannot flush " + temp.string() + ": " + std::strerror(errno);
  }
  if (::close(fd) != 0 && failure.empty()) {
    failure = "cannot close " + temp.string() + ": " + std::strerror(errno);
  }
  if (failure.empty() && ::rename(temp.c_str(), target.c_str()) != 0) {
    failure = "cannot rename " + temp.string() + ": " + std::strerror(errno);
  }
  if (!failure.empty()) {
    ::unlink(temp.c_str());
    return failure;
  }
  // Make the rename itself durable. A folder that cannot be synced (some
  // file systems refuse) still holds the new file, so this is not a failure.
  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return {};
}

}  // namespace

Preferences::Preferences(fs::path path) : file(std::move(path)) { load(); }

bool Preferences::hasKey(const std::string& key) const { return values.contains(key); }

int Preferences::getInt(const std::string& key, int defaultValue) const {
  const auto found = values.find(key);
  return found == values.end() ? defaultValue : found->second;
}

void Preferences::setInt(const std::string& key, int value) {
  const auto [where, inserted] = values.try_emplace(key, value);
  if (!inserted && where->second == value) {
    return;
  }
  where->second = value;
  save();
}

void Preferences::deleteKey(const std::string& key) {
  if (values.erase(key) > 0) {
    save();
  }
}

std::vector<std::string> Preferences::keys() const {
  std::vector<std::string> result;
  result.reserve(values.size());
  for (const auto& entry : values) {
    result.push_back(entry.first);
  }
  return result;
}

void Preferences::load() {
  std::error_code ec;
  const fs::file_status status = fs::status(*file, ec);
  if (status.type() == fs::file_type::not_found) {
    return;
  }
  if (ec) {
    log(file->string() + " cannot be examined (" + ec.message() +
        "); the store stays in memory for this run");
    file.reset();
    return;
  }
  if (status.type() != fs::file_type::regular) {
    log(file->string() + " is not a regular file; the store stays in memory for this run");
    file.reset();
    return;
  }
  if (fs::file_size(*file, ec) > maxFileSize || ec) {
    moveAside("is too large to be a preference file", "starting from an empty store");
    return;
  }

  std::ifstream in(*file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in.good() && !in.eof()) {
    moveAside("cannot be read", "starting from an empty store");
    return;
  }
  const json doc = json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    moveAside("is not valid JSON", "starting from an empty store");
    return;
  }
  if (!doc.is_object()) {
    moveAside(std::string("holds a JSON ") + doc.type_name() + ", not an object",
              "starting from an empty store");
    return;
  }

  bool dropped = false;
  for (const auto& [key, value] : doc.items()) {
    if (isInt32(value)) {
      values[key] = value.get<int>();
    } else {
      log("key \"" + key + "\" ignored: its value (" + describe(value) +
          ") is not a 32-bit integer");
      dropped = true;
    }
  }
  if (dropped) {
    moveAside("held values that are not 32-bit integers", "keeping the other keys");
    save();
  }
}

void Preferences::moveAside(const std::string& reason, const std::string& outcome) {
  const std::string base = file->string() + ".corrupt-" + utcStamp();
  fs::path target = base;
  std::error_code ec;
  for (int n = 2; fs::exists(target, ec); ++n) {
    target = base + "-" + std::to_string(n);
  }
  fs::rename(*file, target, ec);
  if (ec) {
    log(file->string() + " " + reason + "; it could not be moved aside (" + ec.message() + "), " +
        outcome);
    return;
  }
  setAside = target;
  log(file->string() + " " + reason + "; moved aside to " + target.string() + ", " + outcome);
}

bool Preferences::save() {
  if (!file) {
    return true;
  }
  const json doc(values);
  const std::string text = doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
  const std::string failure = replaceFileAtomically(*file, text);
  if (failure.empty()) {
    writeFailing = false;
    return true;
  }
  // Log once per run of failures, not at every change of a read-only store.
  if (!writeFailing) {
    log("could not write " + file->string() + " (" + failure +
        "); changes are kept in memory only");
  }
  writeFailing = true;
  return false;
}

}  // namespace platform
