#pragma once
// One text kept whole through a crash: in a file, replaced through a temporary file as the
// preference file is (AtomicFile.h), so that a kill at any instant leaves the old text or the new;
// by the host (the browser's local storage, platform/web) under a key of its own; or in memory.
// Reading gives the text as last written, or nothing. A text its reader cannot use is set aside:
// kept where it is no longer read (a file beside it, `<name>.corrupt-<time>[-n]`, never over an
// earlier one). A failing read or write is logged once and leaves nothing kept; nothing here
// throws.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class KeptText {
 public:
  // Anything larger read back is not a text this game wrote.
  static constexpr std::size_t kMaxSize = 1 << 20;

  virtual ~KeptText() = default;

  // What the messages call it.
  virtual std::string name() const = 0;
  // The text as last written, nothing when there is none; at most a little over kMaxSize bytes.
  virtual std::optional<std::string> read() = 0;
  // Replaces the text whole; false when it could not.
  virtual bool write(std::string_view text) = 0;
  // No text is kept from now on.
  virtual void remove() = 0;
  // Moves the text where it is no longer read; returns where, for the message ("" when it could
  // not be kept: then it is removed).
  virtual std::string setAside() = 0;
};

class KeptFile final : public KeptText {
 public:
  explicit KeptFile(std::filesystem::path path) : file(std::move(path)) {}

  std::string name() const override;
  std::optional<std::string> read() override;
  bool write(std::string_view text) override;
  void remove() override;
  std::string setAside() override;

  const std::filesystem::path& path() const { return file; }

 private:
  // Logs what failed, once while it goes on failing.
  void failed(const std::string& what);

  std::filesystem::path file;
  bool failing = false;
};

class KeptInMemory final : public KeptText {
 public:
  std::string name() const override { return "the kept text"; }
  std::optional<std::string> read() override { return text; }
  bool write(std::string_view written) override;
  void remove() override { text.reset(); }
  std::string setAside() override;

  std::optional<std::string> text;
  // Every text set aside, oldest first.
  std::vector<std::string> setAsideTexts;
  // Every write, and the bytes written, for the figures.
  int writes = 0;
  std::size_t bytesWritten = 0;
};

}  // namespace platform
