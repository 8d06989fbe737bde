/*
 * Maps a provider name from the settings to a newly made advert service owned by the caller.
 */
#include "platform/services/AdvertService.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/services/NoAdProvider.h"
#include "platform/services/RecordingAdProvider.h"

namespace platform {

std::unique_ptr<AdvertService> makeAdvertService(std::string_view providerName) {
  if (providerName == "recording") {
    return std::make_unique<RecordingAdProvider>();
  }
  // An unknown name is only logged, so the result is never null.
  if (providerName != "none") {
    debugLog("adverts: unknown provider \"" + std::string(providerName) + "\"; using \"none\"");
  }
  return std::make_unique<NoAdProvider>();
}

}  // namespace platform
