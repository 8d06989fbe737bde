#pragma once
// The test provider: does what a real one would, without a network or a
// screen, and records every call. A prepared advert loads at once unless
// `loadsAtOnce` is false (then finishLoading() completes it); a shown advert
// stays on screen until closeAdvert(), or closes at once when `closesAtOnce`.

#include <string>
#include <vector>

#include "platform/services/AdvertService.h"

namespace platform {

enum class AdCallKind { Prepare, Show };

struct AdCall {
  AdCallKind kind = AdCallKind::Prepare;
  std::string unitId;  // for Prepare
  bool shown = false;  // for Show: whether an advert was on screen afterwards
  bool operator==(const AdCall&) const = default;
};

class RecordingAdProvider : public AdvertService {
 public:
  void prepare(std::string_view unitId) override;
  bool isReady() const override { return loaded; }
  void show() override;

  // Completes the loading of the prepared advert.
  void finishLoading();
  // The player closes the advert on screen: the closed notification is sent.
  void closeAdvert();

  bool isShowing() const { return onScreen; }
  int shownCount() const { return shows; }
  const std::vector<AdCall>& calls() const { return record; }

  bool loadsAtOnce = true;
  bool closesAtOnce = false;

 private:
  std::vector<AdCall> record;
  bool prepared = false;
  bool loaded = false;
  bool onScreen = false;
  int shows = 0;
};

}  // namespace platform
