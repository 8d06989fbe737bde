#include "platform/web/WebStorage.h"

#include <cstdlib>
#include <optional>

#include <emscripten/emscripten.h>

// JavaScript below, which the C++ formatter would break.
// clang-format off
// The text under `key`, in memory from malloc that the caller frees; null when there is none.
EM_JS(char*, gin_storage_read, (const char* key), {
  try {
    var text = window.localStorage.getItem(UTF8ToString(key));
    if (text === null) return 0;
    var size = lengthBytesUTF8(text) + 1;
    var copy = _malloc(size);
    stringToUTF8(text, copy, size);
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

// clang-format on

namespace platform {

Preferences::Storage localStorageNamed(const std::string& key) {
  Preferences::Storage storage;
  storage.name = "local storage \"" + key + "\"";
  storage.read = [key]() -> std::optional<std::string> {
    char* text = gin_storage_read(key.c_str());
    if (text == nullptr) {
      return std::nullopt;
    }
    std::string copy(text);
    std::free(text);
    return copy;
  };
  storage.write = [key](const std::string& text) {
    return gin_storage_write(key.c_str(), text.c_str()) != 0;
  };
  storage.keepAside = [key](const std::string& text) {
    gin_storage_write((key + ".corrupt").c_str(), text.c_str());
  };
  return storage;
}

}  // namespace platform
