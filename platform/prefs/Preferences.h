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
// writing nothing in that run. A file that was read and is not a JSON object is
// renamed aside (`<name>.corrupt-<time>[-n]`, never over an earlier one) and the
// store starts empty; a value that is not a 32-bit integer is dropped with a log
// line naming its key while the other keys are kept (the file as read is set aside
// too and the cleaned store written at once). A failing write logs and keeps the
// value in memory. Nothing here throws.
//
// A store may instead be kept by its host as one text (the browser's local storage): it is read
// once when made and written whole on every change, with the same checks of what was read; a
// text that is not a valid store is handed to `keepAside` and the store starts empty.
//
// Changes made while a Batch lives are written together when the outermost batch ends, in one
// write of the whole store: a crash leaves all of them or none.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Preferences {
 public:
  // In-memory store: nothing is read or written.
  Preferences() = default;
  // File-backed store, loaded from `file` at once. A missing file is an empty store.
  explicit Preferences(std::filesystem::path file);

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
  explicit Preferences(Storage storage);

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

  std::vector<std::string> keys() const;  // sorted
  const std::map<std::string, int>& contents() const { return values; }

  bool isPersistent() const { return file.has_value() || storage.has_value(); }
  // The file path; empty for an in-memory store.
  std::filesystem::path path() const { return file.value_or(std::filesystem::path{}); }
  // Where the last unusable file was moved by loading, if it was.
  const std::optional<std::filesystem::path>& setAsidePath() const { return setAside; }

 private:
  void load();
  void loadStorage();
  // Takes the values of a text that was read; `reject` is told when it is not a valid store
  // (reason, outcome) and true is returned when values were dropped from it.
  bool parse(const std::string& text,
             const std::function<void(const std::string&, const std::string&)>& reject);
  void keepInMemory(const std::string& why);
  void moveAside(const std::filesystem::path& target, const std::string& reason,
                 const std::string& outcome);
  bool save();
  // Saves now, or when the outermost batch ends.
  void changed();

  std::optional<std::filesystem::path> file;
  std::optional<Storage> storage;
  std::optional<std::filesystem::path> setAside;
  std::map<std::string, int> values;
  bool writeFailing = false;
  int openBatches = 0;
  bool changedInBatch = false;
};

}  // namespace platform
