// The ad entry: the offer with tickets or a loaded ad, and every path of the ad button.
#include <gtest/gtest.h>

#include "HUDFeatureTestSupport.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/ObjectPool.h"
#include "ui/ports/IAdFlyer.h"
#include "ui/testing/NullAdFlyer.h"

namespace hud_ad_entry_test {

using namespace hudfeaturetest;

// A flyer that remembers where it was sent.
class RecordingAdFlyer : public platform::Component, public NullAdFlyer {
 public:
  bool sent = false;
  platform::Vector3 target;
  // Only records the call and reports no landing, so a test has to play the landing itself by
  // calling ActiveAd.
  void SetUpAd(platform::Vector3 adTargetLocal) override {
    sent = true;
    target = adTargetLocal;
  }
  // Adds a fresh component and takes nothing over from the source. `sent` therefore starts out
  // false on the copy, and a true value proves that this very copy was launched.
  static Component* Copy(const Component&, platform::GameObject& to, platform::CloneMap&) {
    return to.AddComponent<RecordingAdFlyer>();
  }
};
// The constant exists for its initialiser, which registers the copy function before the first test
// runs, so that a clone of the template carries the recorder too.
[[maybe_unused]] const bool kRecordingAdFlyerCopies =
    platform::ComponentCopies::Register(typeid(RecordingAdFlyer), &RecordingAdFlyer::Copy);

class HUDAdEntryTest : public HUDFeatureTest {
 protected:
  HUDAdEntryTest() {
    platform::GameObject* root = MakeObject("Ad");
    host = root->AddComponent<UIElementHost>();
    button = MakeObject("AdButton", root)->AddComponent<platform::Button>();
    host->AddButton(button, UIElementType::Ad);
    time = MakeText("Time", root);
    host->AddText(time, UIElementType::Time);
    skip = MakeText("Skip", root);
    host->AddText(skip, UIElementType::SkipNumber);
    view->adEntry.adUi = host;
    // Needs adUi from the line above. Every test starts with the entry hidden, so a visible entry
    // is the work of the calls under test.
    view->adEntry.HideAdEntry();
  }
  // True only if both widgets are on. The ticket count is left out because it stays hidden when an
  // ad is offered without tickets.
  bool EntryShown() const { return button->gameObject().activeSelf() && time->gameObject().activeSelf(); }

  UIElementHost* host = nullptr;
  platform::Button* button = nullptr;
  platform::Text *time = nullptr, *skip = nullptr;
};

TEST_F(HUDAdEntryTest, TicketsShowTheCountdownAndThePressSpendsOneAtOnce) {
  session.tickets = 3;
  ads.time = 60;
  view->adEntry.SpawnAds();
  EXPECT_TRUE(EntryShown());
  EXPECT_EQ(skip->text(), "3");
  EXPECT_TRUE(skip->gameObject().activeSelf());
  // The countdown cuts off the fraction instead of rounding: 5.9 seconds read "00:05", not
  // "00:06".
  ads.time = 5.9f;
  view->adEntry.RefreshAdDisplay();
  EXPECT_EQ(time->text(), "00:05");

  view->adEntry.RequestAd();
  EXPECT_TRUE(notices.shown.empty());
  EXPECT_EQ(player.requests, std::vector<std::string>{"ad 7"});
  EXPECT_EQ(ads.time, -30);  // the next offer may come 30 s later
  // The widgets are checked one by one because a false EntryShown would already be satisfied by
  // one of them being hidden.
  EXPECT_FALSE(button->gameObject().activeSelf());
  EXPECT_FALSE(time->gameObject().activeSelf());
}

TEST_F(HUDAdEntryTest, WithAFlyerTheEntryShowsOnlyOnceTheFlyerLanded) {
  session.tickets = 1;
  platform::GameObject* parent = MakeObject("AdParent");
  platform::GameObject* tmpl = MakeObject("AdTemplate");
  tmpl->AddComponent<RecordingAdFlyer>();
  tmpl->SetActive(false);
  platform::GameObject* target = MakeObject("AdTarget");
  // The flyer is expected to get this local position: x 5 and y 6 are compared below.
  target->transform().SetLocalPosition({5, 6, 0});
  view->adEntry.adsTemplate = tmpl;
  view->adEntry.adsParent = parent;
  view->adEntry.adTarget = target;

  view->adEntry.SpawnAds();
  EXPECT_FALSE(EntryShown()) << "not before the landing";
  // The argument `true` includes inactive children in the search, so the flyer is found whether or
  // not its object is switched on.
  auto* flyer = parent->GetComponentInChildren<RecordingAdFlyer>(true);
  ASSERT_NE(flyer, nullptr) << "taken from the pool under the ads parent";
  EXPECT_TRUE(flyer->sent);
  EXPECT_FLOAT_EQ(flyer->target.x, 5);
  EXPECT_FLOAT_EQ(flyer->target.y, 6);
  EXPECT_TRUE(platform::ObjectPools::Current().HasPool(HUDAdEntry::kAdFlyerPool));
  // Stands in for the end of the flight; until this call the offer stays hidden even though the
  // flyer is already on its way.
  view->ActiveAd();
  EXPECT_TRUE(EntryShown());
}

TEST_F(HUDAdEntryTest, LoadedAdWithoutTicketsShowsNoCountAndTheOfferEndsAtZero) {
  ads.loaded = true;
  ads.time = 42;
  view->adEntry.SpawnAds();
  EXPECT_TRUE(EntryShown());
  EXPECT_FALSE(skip->gameObject().activeSelf());
  view->adEntry.RefreshAdDisplay();
  EXPECT_EQ(time->text(), "00:42");
  // Zero already ends the offer; the timer does not have to go below it.
  ads.time = 0;
  view->adEntry.RefreshAdDisplay();
  EXPECT_FALSE(EntryShown());
}

TEST_F(HUDAdEntryTest, EachCheckOfThePressGivesItsOwnNoticeAndStartsNothing) {
  struct Case {
    const char* name;
    bool restricted, hit, combat;
    int32_t state;
    std::string notice;
  };
  // Each row sets a single obstacle, so its notice can be traced to one check. A recent hit and
  // combat share the same dialog, and state 4 answers with a toast instead.
  const Case cases[] = {
      {"ad-restricted zone", true, false, false, 0, Dlg(365)},
      {"hit 10 s ago", false, true, false, 0, Dlg(505)},
      {"in combat", false, false, true, 0, Dlg(505)},
      {"opening a chest", false, false, false, 4, "toast " + Dlg(147)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    notices.shown.clear();
    player.requests.clear();
    // All four conditions are written in every row, so none is carried over from the row before.
    player.restricted = c.restricted;
    player.hitCooldown = c.hit;
    session.combat = c.combat;
    player.state = c.state;
    view->adEntry.RequestAd();
    EXPECT_EQ(notices.shown, std::vector<std::string>{c.notice});
    EXPECT_TRUE(player.requests.empty());
  }
}

TEST_F(HUDAdEntryTest, WithoutTicketsAHitPlayerIsNotOffered) {
  // The loaded ad and the 60 seconds would otherwise be enough for an offer, which leaves the
  // recent hit as the only reason for the hidden entry.
  player.hitCooldown = true;
  ads.loaded = true;
  ads.time = 60;
  view->adEntry.SpawnAds();
  EXPECT_FALSE(EntryShown());
  // Shown earlier: the refresh takes it away.
  button->gameObject().SetActive(true);
  time->gameObject().SetActive(true);
  view->adEntry.RefreshAdDisplay();
  EXPECT_FALSE(EntryShown());
}

TEST_F(HUDAdEntryTest, TheAdIsWatchedOnlyAfterTheConfirmation) {
  ads.loaded = true;
  ads.time = 30;
  view->adEntry.SpawnAds();
  view->adEntry.RequestAd();
  EXPECT_EQ(notices.shown, std::vector<std::string>{Dlg(46)});
  EXPECT_TRUE(player.requests.empty());
  // Up to here nothing has been requested. The stored confirmation has to exist before it is
  // called on the next line; only that call sends the request, resets the timer and hides the
  // entry.
  ASSERT_TRUE(notices.lastOk);
  notices.lastOk();
  EXPECT_EQ(player.requests, std::vector<std::string>{"ad 7"});
  EXPECT_EQ(ads.time, 0);  // the next offer may come 60 s later
  EXPECT_FALSE(EntryShown());
}

TEST_F(HUDAdEntryTest, WithoutALocalPlayerNothingShowsOrStarts) {
  session.player = nullptr;
  // Tickets and remaining time would bring up an offer, so the missing player alone keeps it away.
  // The press ends without even a notice.
  session.tickets = 2;
  ads.time = 60;
  view->adEntry.SpawnAds();
  EXPECT_FALSE(EntryShown());
  view->adEntry.RequestAd();
  EXPECT_TRUE(notices.shown.empty());
  EXPECT_TRUE(player.requests.empty());
}

}  // namespace hud_ad_entry_test
