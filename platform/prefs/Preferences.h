#pragma once
// The preference store: integer values under string keys, kept in one JSON
// file (an object of key -> integer) or, for tests, in memory only.
//
// Every change rewrites the whole file through a temporary file of its own in the
// same folder (`<name>.tmp-<pid>-<n>`: write, fsync, rename over the file, fsync the
// folder), so a crash at any instant leaves either the old file or the new one, and
// two programs saving one file never share a temporary file: the last save wins
// whole (stores are not merged). Loading removes the temporary files of processes
// that no longer run and leaves those of live ones. A path that is a symbolic link
// is read and saved through to the file it names; the link stays.
//
// A file that exists but cannot be read (no permission, not a regular file, a link
// loop) is left untouched: one log line says so and the store plays from memory,
// writing nothing in that run. A file that was read and is not one JSON object with
// nothing but blanks after it (a NUL byte is not a blank) is renamed aside
// (`<name>.corrupt-<time>[-n]`, never over an earlier one) and the store starts empty.
// A value that is not a 32-bit integer, or lies outside the range the store was given
// for its key, is dropped with a log line naming its key while the other keys are
// kept: the cleaned store is written over the file at once, and only then is the file
// as read copied aside, so a crash at any instant leaves the old file or the cleaned
// one. Log lines show what was read escaped and cut short.
//
// A failing write logs once and keeps the value in memory; the whole store is written
// again at the next change and, if still unwritten, once when the store goes. Nothing
// here throws.
//
// A store may instead be kept by its host as one text (the browser's local storage): it is read
// once when made and written whole on every change, with the same checks of what was read; a
// text that is not a valid store is handed to `keepAside` and the store starts empty.
//
// Changes made while a Batch lives are written together when the outermost batch ends, in one
// write of the whole store: a crash leaves all of them or none.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Preferences {
 public:
  // The values a key may hold, for the keys that have limits; a key without any may hold every
  // 32-bit integer. The limits hold for what is read, not for what is set.
  struct Range {
    int min;
    int max;
  };
  using Ranges = std::function<std::optional<Range>(const std::string& key)>;

  // In-memory store: nothing is read or written.
  Preferences() = default;
  // File-backed store, loaded from `file` at once. A missing file is an empty store.
  explicit Preferences(std::filesystem::path file, Ranges ranges = {});

  struct Storage {
    // Names the store in log lines.
    std::string name;
    // The whole store as last written; nothing when none was written yet.
    std::function<std::optional<std::string>()> read;
    // Replaces the whole store; false when the host refused it.
    std::function<bool(const std::string&)> write;
    // Keeps a text that was read and is not a valid store (may be empty: the text is dropped).
    std::function<void(const std::string&)> keepAside;
  };
  // Host-kept store, read at once.
  explicit Preferences(Storage storage, Ranges ranges = {});

  // A store whose last write failed writes itself once more as it goes.
  ~Preferences();
  Preferences(Preferences&& other);
  Preferences& operator=(Preferences&& other);
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  bool hasKey(const std::string& key) const;
  int getInt(const std::string& key, int defaultValue = 0) const;
  void setInt(const std::string& key, int value);
  void deleteKey(const std::string& key);

  class Batch {
   public:
    explicit Batch(Preferences& preferences);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    Preferences& preferences;
  };

  // Changes whenever a value is set, changed or removed, and differs between any two stores of the
  // process: a reader that remembers what it read may keep it while the revision stays.
  std::uint64_t revision() const { return valuesRevision; }

  std::vector<std::string> keys() const;  // sorted
  const std::map<std::string, int>& contents() const { return values; }

  bool isPersistent() const { return file.has_value() || storage.has_value(); }
  // The file path; empty for an in-memory store.
  std::filesystem::path path() const { return file.value_or(std::filesystem::path{}); }
  // Where loading moved or copied the file as read, when it could not be used whole.
  const std::optional<std::filesystem::path>& setAsidePath() const { return setAside; }

 private:
  void load();
  void loadStorage();
  // The store's name in log lines: the file, or the host's name for its storage.
  std::string origin() const;
  // Takes the values of a text that was read; `reject` is told when it is not a valid store
  // (reason, outcome) and true is returned when values were dropped from it.
  bool parse(const std::string& text,
             const std::function<void(const std::string&, const std::string&)>& reject);
  void keepInMemory(const std::string& why);
  void moveAside(const std::filesystem::path& target, const std::string& reason,
                 const std::string& outcome);
  // Keeps `setAsideText`, the file as read, beside the file once the cleaned store is written.
  void copyAside(const std::filesystem::path& target);
  bool save();
  // Saves now, or when the outermost batch ends.
  void changed();
  // Tries once more to write what the last write failed to, as the store goes.
  void writeBeforeGoing();
  // Leaves a store moved from in memory, with nothing to write.
  void forget();
  static std::uint64_t nextRevision();

  std::optional<std::filesystem::path> file;
  std::optional<Storage> storage;
  Ranges ranges;
  std::optional<std::filesystem::path> setAside;
  // The file as read, while the cleaned store that replaces it is still unwritten.
  std::optional<std::string> setAsideText;
  std::map<std::string, int> values;
  std::uint64_t valuesRevision = nextRevision();
  // The last write failed: what is in memory is not all written.
  bool writeFailing = false;
  int openBatches = 0;
  bool changedInBatch = false;
};

}  // namespace platform
