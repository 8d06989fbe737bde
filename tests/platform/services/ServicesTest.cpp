/*
 * Pins down how the address opener and the advert providers behave towards their callers. An
 * advert is prepared, becomes ready, is shown and is closed: show needs a ready advert and uses it
 * up, and closing notifies the listener given to setClosedCallback. NoAdProvider has nothing to
 * put on screen, so its show notifies at once. RecordingAdProvider lets a test hold back the
 * loading or the closing and keeps the prepare and show calls it received.
 */
#include <memory>

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/services/AdvertService.h"
#include "platform/services/NoAdProvider.h"
#include "platform/services/RecordingAdProvider.h"
#include "platform/services/UrlOpener.h"

namespace platform {
namespace {

TEST(UrlOpenerTest, TheRecordingOpenerKeepsEveryAddressInOrder) {
  RecordingUrlOpener opener;
  UrlOpener& asked = opener;
  asked.open("https://example.org/developer");
  asked.open("https://example.org/app");
  asked.open("https://example.org/developer");
  EXPECT_EQ(opener.opened(),
            (std::vector<std::string>{"https://example.org/developer", "https://example.org/app",
                                      "https://example.org/developer"}));
}

TEST(AdvertServiceTest, TheFactoryChoosesTheProviderBySettingAndFallsBackToNone) {
  LogCapture log;
  log.quiet = true;
  EXPECT_NE(dynamic_cast<NoAdProvider*>(makeAdvertService("none").get()), nullptr);
  EXPECT_NE(dynamic_cast<RecordingAdProvider*>(makeAdvertService("recording").get()), nullptr);
  EXPECT_TRUE(log.lines().empty());

  EXPECT_NE(dynamic_cast<NoAdProvider*>(makeAdvertService("some-network").get()), nullptr);
  EXPECT_NE(dynamic_cast<NoAdProvider*>(makeAdvertService("").get()), nullptr);
  // Two fallbacks give two lines, while the known names above gave none.
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_TRUE(log.contains("unknown provider \"some-network\""));
}

TEST(AdvertServiceTest, WithoutAdvertsAShowIsClosedAtOnce) {
  NoAdProvider none;
  int closed = 0;
  none.show();  // no listener yet: nothing happens
  none.setClosedCallback([&] { ++closed; });
  none.prepare("unit-1");
  EXPECT_TRUE(none.isReady());
  none.show();
  EXPECT_EQ(closed, 1);
}

TEST(AdvertServiceTest, TheRecordingProviderShowsUntilTheAdvertIsClosed) {
  RecordingAdProvider ads;
  int closed = 0;
  ads.setClosedCallback([&] { ++closed; });

  ads.show();  // nothing prepared: nothing shown
  ads.prepare("unit-1");
  EXPECT_TRUE(ads.isReady());
  ads.show();
  EXPECT_TRUE(ads.isShowing());
  EXPECT_FALSE(ads.isReady());
  EXPECT_EQ(closed, 0);
  ads.closeAdvert();
  EXPECT_FALSE(ads.isShowing());
  EXPECT_EQ(closed, 1);
  ads.closeAdvert();  // nothing on screen: no second notification
  EXPECT_EQ(closed, 1);

  ads.show();  // the closed advert was discarded
  EXPECT_EQ(ads.shownCount(), 1);
  // A show is recorded even when nothing was ready; the last field says whether an advert came on
  // screen. closeAdvert leaves no entry.
  EXPECT_EQ(ads.calls(), (std::vector<AdCall>{{AdCallKind::Show, "", false},
                                              {AdCallKind::Prepare, "unit-1", false},
                                              {AdCallKind::Show, "", true},
                                              {AdCallKind::Show, "", false}}));
}

TEST(AdvertServiceTest, ASlowAdvertIsNotShownBeforeItHasLoaded) {
  RecordingAdProvider ads;
  ads.loadsAtOnce = false;
  ads.prepare("unit-1");
  EXPECT_FALSE(ads.isReady());
  // A show before loading ends is dropped, not queued: the advert is still ready after
  // finishLoading and needs a show of its own.
  ads.show();
  EXPECT_FALSE(ads.isShowing());
  ads.finishLoading();
  EXPECT_TRUE(ads.isReady());
  ads.show();
  EXPECT_TRUE(ads.isShowing());
}

TEST(AdvertServiceTest, TheClosedListenerMayPrepareTheNextAdvert) {
  RecordingAdProvider ads;
  ads.closesAtOnce = true;
  // With closesAtOnce the listener runs inside show(), so the provider must have let go of unit-1
  // before it notifies; clearing its state afterwards would throw away unit-2.
  ads.setClosedCallback([&] { ads.prepare("unit-2"); });
  ads.prepare("unit-1");
  ads.show();
  EXPECT_FALSE(ads.isShowing());
  EXPECT_TRUE(ads.isReady());
  ASSERT_EQ(ads.calls().size(), 3u);
  EXPECT_EQ(ads.calls()[2], (AdCall{AdCallKind::Prepare, "unit-2", false}));
}

TEST(AdvertServiceTest, AnAdvertPreparedWhileOneIsOnScreenSurvivesItsClosing) {
  RecordingAdProvider ads;
  ads.prepare("unit-1");
  ads.show();
  // The advert on screen and the prepared one are held apart, even under the same unit name, so
  // closing the first leaves the second ready.
  ads.prepare("unit-1");
  ads.closeAdvert();
  EXPECT_TRUE(ads.isReady());
  ads.show();
  EXPECT_EQ(ads.shownCount(), 2);
}

}  // namespace
}  // namespace platform
