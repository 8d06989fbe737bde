#pragma once
// The advert component on the game manager's scene object: the game's way to the advertising
// service. The game asks it to prepare an interstitial at every hand's start and to show one when
// a new game starts or a match ends; it never waits for an advert.

#include <string>

#include "platform/scene/Component.h"

namespace platform {
class AdvertService;
}

namespace game {

class AdvertComponent : public platform::Component {
 public:
  AdvertComponent(platform::AdvertService* service, std::string unitId);
  ~AdvertComponent() override;

  // A closed advert is dropped and the next one prepared.
  void onCreate() override;

  // Creates an interstitial for the advert unit and starts loading it.
  void prepareInterstitial();
  // Shows the prepared advert once it has loaded; otherwise prepares a new one and says so in the
  // log, and nothing is shown.
  void showInterstitial();

  const std::string& unitId() const { return unit; }

 private:
  platform::AdvertService* service;
  std::string unit;
};

}  // namespace game
