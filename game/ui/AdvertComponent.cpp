/*
 * Keeps an interstitial on hand through a service it does not own: closing one prepares the next,
 * and a show request that comes before loading has finished starts a new preparation instead. With
 * a null service these calls do nothing.
 */
#include "game/ui/AdvertComponent.h"

#include <utility>

#include "platform/log/Log.h"
#include "platform/services/AdvertService.h"

namespace game {

AdvertComponent::AdvertComponent(platform::AdvertService* service, std::string unitId)
    : service(service), unit(std::move(unitId)) {}

// The service outlives the scene; it must not call back into a component that is gone.
AdvertComponent::~AdvertComponent() {
  if (service != nullptr) {
    service->setClosedCallback({});
  }
}

void AdvertComponent::onCreate() {
  if (service != nullptr) {
    // The callback holds a bare this, so it is valid only while the component lives.
    service->setClosedCallback([this] { prepareInterstitial(); });
  }
}

void AdvertComponent::prepareInterstitial() {
  if (service != nullptr) {
    service->prepare(unit);
  }
}

void AdvertComponent::showInterstitial() {
  if (service == nullptr) {
    return;
  }
  if (service->isReady()) {
    service->show();
  } else {
    platform::debugLog("the interstitial advert has not loaded yet; preparing a new one");
    prepareInterstitial();
  }
}

}  // namespace game
