#include "platform/services/RecordingAdProvider.h"

namespace platform {

void RecordingAdProvider::prepare(std::string_view unitId) {
  record.push_back({AdCallKind::Prepare, std::string(unitId), false});
  prepared = true;
  loaded = loadsAtOnce;
}

void RecordingAdProvider::show() {
  const bool willShow = isReady();
  record.push_back({AdCallKind::Show, {}, willShow});
  if (!willShow) {
    return;
  }
  // The advert leaves the queue for the screen; a prepare from now on loads the next one.
  prepared = false;
  loaded = false;
  onScreen = true;
  ++shows;
  if (closesAtOnce) {
    closeAdvert();
  }
}

void RecordingAdProvider::finishLoading() { loaded = prepared; }

void RecordingAdProvider::closeAdvert() {
  if (!onScreen) {
    return;
  }
  onScreen = false;
  notifyClosed();
}

}  // namespace platform
