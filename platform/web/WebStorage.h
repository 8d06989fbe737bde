#pragma once
// The preference store in the browser's local storage: the whole store under one key, written on
// every change, so a tab closed at any moment loses nothing. A text under the key that is not a
// valid store is kept under `<key>.corrupt`. Where the page may not use local storage (a private
// window of some browsers), writes fail and the store plays from memory.
//
// A kept text (the hand journal) lives the same way under a key of its own, set aside under
// `<key>.corrupt` (over the one set aside before).

#include <memory>
#include <string>

#include "platform/prefs/KeptText.h"
#include "platform/prefs/Preferences.h"

namespace platform {

Preferences::Storage localStorageNamed(const std::string& key);
std::unique_ptr<KeptText> keptInLocalStorage(const std::string& key);

}  // namespace platform
