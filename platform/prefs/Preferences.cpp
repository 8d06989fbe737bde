#include "platform/prefs/Preferences.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/log/Log.h"

namespace platform {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A preference file holds a handful of numbers; anything this big is not one.
constexpr std::uintmax_t kMaxFileSize = 1 << 20;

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

// Every line is a problem with the player's file, so it reaches stderr without --verbose.
void log(const std::string& line) { warn("preferences: " + line); }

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

// Follows symbolic links in the last component of `path` to the file they name (which
// may not exist yet). A link loop or an unreadable link sets `ec`.
fs::path followLinks(fs::path path, std::error_code& ec) {
  for (int hop = 0; hop < 40; ++hop) {
    if (fs::symlink_status(path, ec).type() != fs::file_type::symlink) {
      ec.clear();  // a missing file or a folder that cannot be searched shows up when opened
      return path;
    }
    const fs::path next = fs::read_symlink(path, ec);
    if (ec) {
      return {};
    }
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  ec = std::make_error_code(std::errc::too_many_symbolic_link_levels);
  return {};
}

// Temporary files are `<name>.tmp-<pid>-<n>`: the process id tells a later run whether the
// writer still runs, the count keeps two stores of one process apart.
const std::string kTempInfix = ".tmp-";
std::atomic<unsigned> tempCount{0};

fs::path tempPathFor(const fs::path& target) {
  fs::path temp = target;
  temp += kTempInfix + std::to_string(::getpid()) + "-" + std::to_string(tempCount++);
  return temp;
}

// The writer's process id when `name` is one of the temporary files of `targetName`.
std::optional<pid_t> tempWriter(std::string_view name, std::string_view targetName) {
  if (!name.starts_with(targetName) || !name.substr(targetName.size()).starts_with(kTempInfix)) {
    return std::nullopt;
  }
  name.remove_prefix(targetName.size() + kTempInfix.size());
  long long pid = 0;
  unsigned count = 0;
  const char* end = name.data() + name.size();
  const auto [afterPid, pidError] = std::from_chars(name.data(), end, pid);
  if (pidError != std::errc{} || pid <= 0 || pid > std::numeric_limits<pid_t>::max() ||
      afterPid == end || *afterPid != '-') {
    return std::nullopt;
  }
  const auto [afterCount, countError] = std::from_chars(afterPid + 1, end, count);
  if (countError != std::errc{} || afterCount != end) {
    return std::nullopt;
  }
  return static_cast<pid_t>(pid);
}

bool processRuns(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// Removes what killed writers left beside `target`; a live writer's file is still being written.
void removeStaleTemps(const fs::path& target) {
  const fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  const std::string targetName = target.filename().string();
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const auto writer = tempWriter(it->path().filename().string(), targetName);
    if (writer && !processRuns(*writer)) {
      std::error_code ignored;
      fs::remove(it->path(), ignored);
    }
  }
}

// Replaces `target` by a file holding `bytes` so that a crash at any instant
// leaves either the old or the new content. Returns an empty string on
// success, else what failed.
std::string replaceFileAtomically(const fs::path& target, std::string_view bytes) {
  const fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  std::error_code ignored;
  fs::create_directories(dir, ignored);

  const fs::path temp = tempPathFor(target);
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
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

// Reads the whole of an open file, at most `limit` bytes; false when a read fails.
bool readAll(int fd, std::string& text, std::size_t limit) {
  char buffer[16384];
  while (text.size() < limit) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) {
      return true;
    }
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

Preferences::Preferences(fs::path path) : file(std::move(path)) { load(); }

Preferences::Preferences(Storage host) : storage(std::move(host)) { loadStorage(); }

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
  changed();
}

void Preferences::deleteKey(const std::string& key) {
  if (values.erase(key) > 0) {
    changed();
  }
}

Preferences::Batch::Batch(Preferences& preferences) : preferences(preferences) {
  ++preferences.openBatches;
}

Preferences::Batch::~Batch() {
  if (--preferences.openBatches == 0 && preferences.changedInBatch) {
    preferences.changedInBatch = false;
    preferences.save();
  }
}

void Preferences::changed() {
  if (openBatches > 0) {
    changedInBatch = true;
  } else {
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
  const fs::path target = followLinks(*file, ec);
  if (ec) {
    keepInMemory("cannot be read (" + ec.message() + ")");
    return;
  }
  // Non-blocking, so that a named pipe at the path is refused instead of waited on.
  const int fd = ::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) {
      removeStaleTemps(target);
    } else {
      keepInMemory(std::string("cannot be read (") + std::strerror(errno) + ")");
    }
    return;
  }
  struct stat info {};
  std::string text;
  std::string unreadable;
  if (::fstat(fd, &info) != 0) {
    unreadable = std::string("cannot be read (") + std::strerror(errno) + ")";
  } else if (!S_ISREG(info.st_mode)) {
    unreadable = "is not a regular file";
  } else if (!readAll(fd, text, kMaxFileSize + 1)) {
    unreadable = std::string("cannot be read (") + std::strerror(errno) + ")";
  }
  ::close(fd);
  if (!unreadable.empty()) {
    keepInMemory(unreadable);
    return;
  }
  removeStaleTemps(target);
  if (text.size() > kMaxFileSize) {
    moveAside(target, "is too large to be a preference file", "starting from an empty store");
    return;
  }
  const auto reject = [this, &target](const std::string& reason, const std::string& outcome) {
    moveAside(target, reason, outcome);
  };
  if (parse(text, reject)) {
    moveAside(target, "held values that are not 32-bit integers", "keeping the other keys");
    save();
  }
}

bool Preferences::parse(const std::string& text,
                        const std::function<void(const std::string&, const std::string&)>& reject) {
  const json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    reject("is not valid JSON", "starting from an empty store");
    return false;
  }
  if (!doc.is_object()) {
    reject(std::string("holds a JSON ") + doc.type_name() + ", not an object",
           "starting from an empty store");
    return false;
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
  return dropped;
}

void Preferences::loadStorage() {
  const std::optional<std::string> text = storage->read ? storage->read() : std::nullopt;
  if (!text) {
    return;
  }
  const auto reject = [this, &text](const std::string& reason, const std::string& outcome) {
    if (storage->keepAside) {
      storage->keepAside(*text);
    }
    log(storage->name + " " + reason + "; " + outcome);
  };
  if (text->size() > kMaxFileSize) {
    reject("is too large to be a preference store", "starting from an empty store");
    return;
  }
  if (parse(*text, reject)) {
    reject("held values that are not 32-bit integers", "keeping the other keys");
    save();
  }
}

void Preferences::keepInMemory(const std::string& why) {
  log(file->string() + " " + why +
      "; it is left untouched and the store stays in memory for this run");
  file.reset();
}

void Preferences::moveAside(const fs::path& target, const std::string& reason,
                            const std::string& outcome) {
  const std::string base = target.string() + ".corrupt-" + utcStamp();
  fs::path aside = base;
  std::error_code ec;
  for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n) {
    aside = base + "-" + std::to_string(n);
  }
  fs::rename(target, aside, ec);
  if (ec) {
    log(file->string() + " " + reason + "; it could not be moved aside (" + ec.message() + "), " +
        outcome);
    return;
  }
  setAside = aside;
  log(file->string() + " " + reason + "; moved aside to " + aside.string() + ", " + outcome);
}

bool Preferences::save() {
  if (!file && !storage) {
    return true;
  }
  const json doc(values);
  const std::string text = doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
  if (storage) {
    const bool kept = storage->write && storage->write(text);
    if (!kept && !writeFailing) {
      log("could not write " + storage->name + "; changes are kept in memory only");
    }
    writeFailing = !kept;
    return kept;
  }
  std::error_code ec;
  const fs::path target = followLinks(*file, ec);
  const std::string failure = ec ? "cannot follow the link " + file->string() + ": " + ec.message()
                                 : replaceFileAtomically(target, text);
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
