#pragma once
// The advertising service the game asks for full-screen interstitial adverts:
// prepare one for an advert unit, show it once it is ready, and hear when the
// player has closed it. The game never waits for an advert. Which provider
// serves is a setting: makeAdvertService("none" | "recording").

#include <functional>
#include <memory>
#include <string_view>

namespace platform {

class AdvertService {
 public:
  virtual ~AdvertService() = default;

  // Starts loading an interstitial for `unitId`, dropping any earlier one.
  virtual void prepare(std::string_view unitId) = 0;
  // Whether a prepared advert has loaded and can be shown.
  virtual bool isReady() const = 0;
  // Shows the ready advert; without one nothing is shown.
  virtual void show() = 0;

  // Called when a shown advert has been closed.
  void setClosedCallback(std::function<void()> callback) { onClosed = std::move(callback); }

 protected:
  void notifyClosed() {
    if (onClosed) {
      onClosed();
    }
  }

 private:
  std::function<void()> onClosed;
};

// "none" gives the NoAdProvider, "recording" the RecordingAdProvider; any
// other name logs a line and gives "none".
std::unique_ptr<AdvertService> makeAdvertService(std::string_view providerName);

}  // namespace platform
