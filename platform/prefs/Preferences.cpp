/*
 * Holds integer preferences in a map and writes the whole map as one JSON text after each change,
 * to a file or through the host's functions. Construction loads and checks the text, dropping
 * unusable values or setting the whole text aside. Changes pass through changed(), which saves at
 * once or leaves it to the end of the outermost batch. A failed save leaves a flag that silences
 * repeated messages and makes the store try again when it is destroyed or assigned over.
 */
#include "platform/prefs/Preferences.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/log/Log.h"
#include "platform/prefs/AtomicFile.h"
#include "platform/text/PrintableText.h"

namespace platform {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A preference file holds a handful of numbers; anything this big is not one.
constexpr std::uintmax_t kMaxFileSize = 1 << 20;
// How much of a key or a value read from a file a log line shows.
constexpr std::size_t kShownCharacters = 80;

// The parser stores non-negative integers as unsigned, so those are compared first: read as int64,
// 18446744073709551615 would turn into -1 and pass. 2147483647 is accepted and 2147483648 is not;
// 1.0 is a floating-point number and is refused.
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
    // Gives for example `array of 3 element(s)`; a plain value is shown itself, as in `number
    // 1.5`.
    return std::string(value.type_name()) + " of " + std::to_string(value.size()) +
           (value.is_object() ? " member(s)" : " element(s)");
  }
  const std::string text = value.is_string()
                               ? quoted(value.get_ref<const std::string&>(), kShownCharacters)
                               : printable(value.dump(), kShownCharacters);
  return std::string(value.type_name()) + " " + text;
}

// Every line is a problem with the player's file, so it reaches stderr without --verbose.
void log(const std::string& line) { warn("gin-rummy: " + line); }

}  // namespace

Preferences::Preferences(fs::path path, Ranges givenRanges)
    : file(std::move(path)), ranges(std::move(givenRanges)) {
  load();
}

Preferences::Preferences(Storage host, Ranges givenRanges)
    : storage(std::move(host)), ranges(std::move(givenRanges)) {
  loadStorage();
}

Preferences::~Preferences() { writeBeforeGoing(); }

// The revision is not taken over: the new store draws its own from the member's initialiser. Open
// batches stay behind as well, since a Batch refers to the object it was made on.
Preferences::Preferences(Preferences&& other)
    : file(std::move(other.file)),
      storage(std::move(other.storage)),
      ranges(std::move(other.ranges)),
      setAside(std::move(other.setAside)),
      setAsideText(std::move(other.setAsideText)),
      values(std::move(other.values)),
      writeFailing(other.writeFailing) {
  // A moved-from optional is still engaged, so without this the source would count as persistent
  // and could write its emptied map when destroyed. Its values have gone, hence the new revision
  // below.
  other.forget();
  other.valuesRevision = nextRevision();
}

Preferences& Preferences::operator=(Preferences&& other) {
  if (this != &other) {
    // The values about to be replaced may still be unwritten, so they get their last try before
    // the file and storage change hands.
    writeBeforeGoing();
    file = std::move(other.file);
    storage = std::move(other.storage);
    ranges = std::move(other.ranges);
    setAside = std::move(other.setAside);
    setAsideText = std::move(other.setAsideText);
    values = std::move(other.values);
    valuesRevision = nextRevision();
    writeFailing = other.writeFailing;
    other.forget();
    other.valuesRevision = nextRevision();
  }
  return *this;
}

void Preferences::forget() {
  file.reset();
  storage.reset();
  setAsideText.reset();
  writeFailing = false;
}

void Preferences::writeBeforeGoing() {
  // A store whose last save succeeded writes nothing here. While writeFailing is set, save() does
  // not log a further failure, so this line is what reports the loss.
  if (writeFailing && !save()) {
    log("could not write " + origin() +
        " at exit either; the changes since its last write are lost");
  }
}

bool Preferences::hasKey(const std::string& key) const { return values.contains(key); }

int Preferences::getInt(const std::string& key, int defaultValue) const {
  const auto found = values.find(key);
  return found == values.end() ? defaultValue : found->second;
}

void Preferences::setInt(const std::string& key, int value) {
  // A key set to the value it already has causes no write and no new revision. A new key is a
  // change even when its value equals the default a reader would get.
  const auto [where, inserted] = values.try_emplace(key, value);
  if (!inserted && where->second == value) {
    return;
  }
  where->second = value;
  valuesRevision = nextRevision();
  changed();
}

void Preferences::deleteKey(const std::string& key) {
  if (values.erase(key) > 0) {
    valuesRevision = nextRevision();
    changed();
  }
}

// Batches nest by counting, and each keeps a reference, so the store must outlive them.
Preferences::Batch::Batch(Preferences& preferences) : preferences(preferences) {
  ++preferences.openBatches;
}

Preferences::Batch::~Batch() {
  // With two nested batches the count goes 1, 2, 1, 0: the inner end saves nothing and the outer
  // one saves once, if a value changed in between.
  if (--preferences.openBatches == 0 && preferences.changedInBatch) {
    preferences.changedInBatch = false;
    preferences.save();
  }
}

// One counter serves all stores of the process, which is why no two of them share a revision. It
// starts at 1.
std::uint64_t Preferences::nextRevision() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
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
    // A missing file leaves `file` set, so the first change creates it. Other errors drop the
    // path, and nothing is written over a file that could not be read.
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
  // Up to one byte more than the limit was asked for, so a file of exactly 1048576 bytes passes
  // and one of 1048577 is seen as too large.
  if (text.size() > kMaxFileSize) {
    moveAside(target, "is too large to be a preference file", "starting from an empty store");
    return;
  }
  const auto reject = [this, &target](const std::string& reason, const std::string& outcome) {
    moveAside(target, reason, outcome);
  };
  // The cleaned store goes over the file before the file as read is copied aside (by the save),
  // so that no instant is without one or the other.
  if (parse(text, reject)) {
    // If this save fails, the text stays here and the first later save that succeeds makes the
    // copy.
    setAsideText = text;
    save();
  }
}

std::string Preferences::origin() const {
  if (file) {
    return "preference file " + quotedPath(*file);
  }
  return storage ? storage->name : "the preference store";
}

// True means that the store was valid but lost some values, so the caller has to write it back
// cleaned. A rejected text returns false, since `reject` has already dealt with it.
bool Preferences::parse(const std::string& text,
                        const std::function<void(const std::string&, const std::string&)>& reject) {
  // The parser takes a NUL byte for the end of its input, and so would miss what follows it.
  if (text.find('\0') != std::string::npos) {
    reject("is not valid JSON (it holds a NUL byte)", "starting from an empty store");
    return false;
  }
  // With exceptions off, a syntax error comes back as a discarded value.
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
    std::string problem;
    // The type is checked before the range because get<int>() would silently narrow a larger
    // number. With a range of 0 to 3, the value 4 is dropped by the second test and 3 is kept.
    if (!isInt32(value)) {
      problem = "is not a 32-bit integer";
    } else if (const std::optional<Range> range = ranges ? ranges(key) : std::nullopt;
               range && (value.get<int>() < range->min || value.get<int>() > range->max)) {
      problem = "is not from " + std::to_string(range->min) + " to " + std::to_string(range->max);
    }
    if (problem.empty()) {
      values[key] = value.get<int>();
      valuesRevision = nextRevision();
    } else {
      log(origin() + ": key " + quoted(key, kShownCharacters) + " ignored: its value (" +
          describe(value) + ") " + problem);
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
  // The host has no file to rename, so the text itself is handed over.
  const auto reject = [this, &text](const std::string& reason, const std::string& outcome) {
    if (storage->keepAside) {
      storage->keepAside(*text);
    }
    log(origin() + " " + reason + "; " + outcome);
  };
  if (text->size() > kMaxFileSize) {
    reject("is too large to be a preference store", "starting from an empty store");
    return;
  }
  // Unlike in load(), the text as read is handed over before the save, because the save replaces
  // the host's only copy.
  if (parse(*text, reject)) {
    reject("held values that cannot be used", "keeping the other keys");
    save();
  }
}

void Preferences::keepInMemory(const std::string& why) {
  // The message comes before the reset because origin() takes its name from `file`. Afterwards
  // save() finds nowhere to write and reports success.
  log(origin() + " " + why + "; it is left untouched and the store stays in memory for this run");
  file.reset();
}

void Preferences::moveAside(const fs::path& target, const std::string& reason,
                            const std::string& outcome) {
  const fs::path aside = freeAsideName(target);
  std::error_code ec;
  if (fileStepAllowed(FileStep::Rename)) {
    fs::rename(target, aside, ec);
  } else {
    ec = std::error_code(errno, std::system_category());
  }
  if (ec) {
    log(origin() + " " + reason + "; it could not be moved aside (" + ec.message() + "), " +
        outcome);
    return;
  }
  // The path is recorded only once the move has succeeded. `file` stays set, so the next change
  // writes a new file under the old name.
  setAside = aside;
  log(origin() + " " + reason + "; moved aside to " + quotedPath(aside) + ", " + outcome);
}

void Preferences::copyAside(const fs::path& target) {
  // Taken out before the copy is tried, so the copy is attempted once, whatever its result.
  const std::string text = std::move(*setAsideText);
  setAsideText.reset();
  const fs::path aside = freeAsideName(target);
  // The temporary file is named for the target, not for the copy, so that removeStaleTemps finds
  // it at a later load if this process is killed here.
  const std::string failure = replaceFileAtomically(tempPathFor(target), aside, text);
  const std::string done =
      origin() + " held values that cannot be used; the other keys are kept and written back";
  if (!failure.empty()) {
    log(done + ", but the file as read could not be copied aside (" + failure + ")");
    return;
  }
  setAside = aside;
  log(done + ", and the file as read is copied aside to " + quotedPath(aside));
}

bool Preferences::save() {
  // A store in memory has nothing that could fail, so setInt and the destructor need no special
  // case for it.
  if (!file && !storage) {
    return true;
  }
  const json doc(values);
  // Keys given to setInt may hold invalid UTF-8, on which dump() throws by default; the replace
  // handler substitutes those bytes instead.
  const std::string text = doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
  const std::string kept =
      "; the change is kept in memory and written at the next change, or at exit";
  if (storage) {
    // A host without a write function counts as one that refuses.
    const bool written = storage->write && storage->write(text);
    if (!written && !writeFailing) {
      log("could not write " + origin() + kept);
    }
    writeFailing = !written;
    return written;
  }
  std::error_code ec;
  // The link is followed again at every save, so the file it names now is replaced and the link
  // itself stays.
  const fs::path target = followLinks(*file, ec);
  const std::string failure = ec ? "cannot follow the link: " + ec.message()
                                 : replaceFileAtomically(tempPathFor(target), target, text);
  if (failure.empty()) {
    writeFailing = false;
    // Only now is the cleaned store in place, so the copy of the file as read can follow.
    if (setAsideText) {
      copyAside(target);
    }
    return true;
  }
  // Log once per run of failures, not at every change of a read-only store.
  if (!writeFailing) {
    log("could not write " + origin() + " (" + failure + ")" + kept);
  }
  writeFailing = true;
  return false;
}

}  // namespace platform
