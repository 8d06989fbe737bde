#pragma once
// The desktop provider: there are no adverts. It is always "ready" and a show
// reports the advert closed at once, so every caller goes straight on.

#include "platform/services/AdvertService.h"

namespace platform {

class NoAdProvider : public AdvertService {
 public:
  void prepare(std::string_view) override {}
  bool isReady() const override { return true; }
  void show() override { notifyClosed(); }
};

}  // namespace platform
