#include "platform/web/WebStorage.h"

#include <cstdlib>
#include <optional>
#include <string_view>
#include <utility>

#include <emscripten/emscripten.h>

#include "platform/text/PrintableText.h"

// JavaScript below, which the C++ formatter would break.
// clang-format off
// The text under `key`, in memory from malloc that the caller frees, its size in bytes at `size`
// (a NUL inside it included); null when there is none.
EM_JS(char*, gin_storage_read, (const char* key, int* size), {
  try {
    var text = window.localStorage.getItem(UTF8ToString(key));
    if (text === null) return 0;
    var bytes = lengthBytesUTF8(text);
    var copy = _malloc(bytes + 1);
    stringToUTF8(text, copy, bytes + 1);
    HEAP32[size >> 2] = bytes;
    return copy;
  } catch (e) {
    return 0;
  }
});

EM_JS(int, gin_storage_write, (const char* key, const char* text), {
  try {
    window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
    return 1;
  } catch (e) {
    return 0;
  }
});

// The text under `from`, exactly as it is, under `to` as well.
EM_JS(void, gin_storage_copy, (const char* from, const char* to), {
  try {
    var text = window.localStorage.getItem(UTF8ToString(from));
    if (text !== null) window.localStorage.setItem(UTF8ToString(to), text);
  } catch (e) {
  }
});

EM_JS(void, gin_storage_remove, (const char* key), {
  try {
    window.localStorage.removeItem(UTF8ToString(key));
  } catch (e) {
  }
});

// clang-format on

namespace platform {

namespace {

std::optional<std::string> readKey(const std::string& key) {
  int size = 0;
  char* text = gin_storage_read(key.c_str(), &size);
  if (text == nullptr) {
    return std::nullopt;
  }
  std::string copy(text, static_cast<std::size_t>(size));
  std::free(text);
  return copy;
}

class KeptInLocalStorage final : public KeptText {
 public:
  explicit KeptInLocalStorage(std::string key) : key(std::move(key)) {}

  std::string name() const override { return "local storage " + quoted(key, 80); }
  std::optional<std::string> read() override { return readKey(key); }
  bool write(std::string_view text) override {
    return gin_storage_write(key.c_str(), std::string(text).c_str()) != 0;
  }
  void remove() override { gin_storage_remove(key.c_str()); }
  std::string setAside() override {
    const std::string aside = key + ".corrupt";
    gin_storage_copy(key.c_str(), aside.c_str());
    remove();
    return "local storage " + quoted(aside, 80);
  }

 private:
  std::string key;
};

}  // namespace

std::unique_ptr<KeptText> keptInLocalStorage(const std::string& key) {
  return std::make_unique<KeptInLocalStorage>(key);
}

Preferences::Storage localStorageNamed(const std::string& key) {
  Preferences::Storage storage;
  storage.name = "local storage " + quoted(key, 80);
  storage.read = [key]() -> std::optional<std::string> { return readKey(key); };
  storage.write = [key](const std::string& text) {
    return gin_storage_write(key.c_str(), text.c_str()) != 0;
  };
  // The text is set aside as it was read, just before: copied in the page, so that a NUL in it
  // does not cut it short.
  storage.keepAside = [key](const std::string&) {
    gin_storage_copy(key.c_str(), (key + ".corrupt").c_str());
  };
  return storage;
}

}  // namespace platform
