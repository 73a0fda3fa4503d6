/*
 * Drives the HUD's status widgets with faked game state and checks what the player would see: info
 * texts, timers, currency counters and the skill cooldown. A typical test builds an element, wires
 * widgets into its public fields, calls Initialize, changes the shared hub, session or player
 * fakes, then calls Refresh and reads back texts, active flags or states. Changed fakes reach the
 * widgets through Refresh or an event call such as OnArtifactChanged. Coins and the greyed skill
 * button also depend on elapsed time, which Run advances. Logged counts accumulate within a test,
 * so a message's second occurrence is expected as 2.
 */
#include <gtest/gtest.h>

#include <string>

#include "HUDTestSupport.h"
#include "core/time/DataUtilsTime.h"
#include "hud/framework/HUDCooldownElement.h"
#include "hud/framework/HUDCurrencyElement.h"
#include "hud/framework/HUDEventElement.h"
#include "hud/framework/HUDInfoElement.h"
#include "hud/framework/HUDProtectionElement.h"
#include "platform/engine/ObjectPool.h"
#include "ui/UIElementType.h"
#include "ui/UIManager.h"
#include "ui/widgets/CurrencyUI.h"

namespace hud_status_display_test {

using Id = HUDElementId;
using S = HUDElementState;
namespace BM = KDR::DataModels::BaseModels;
namespace DataUtils = KDR::DataModel::Utils::DataUtils;

// Supplies the text widgets and info elements that several tests need. The tests hold created
// objects as plain pointers and do not delete them.
class HUDStatusDisplayTest : public hudtest::HUDTest {
 protected:
  platform::Text* MakeText(platform::GameObject* parent) {
    return platform::GameObject::Create("Text", parent)->AddComponent<platform::Text>();
  }
  // The type has to be set before Initialize, which writes it to the log (type=Ping). The id is
  // Info_Ping whatever type is asked for, so infoType alone selects what Refresh writes.
  HUDInfoElement* MakeInfo(HUDInfoElement::InfoDisplayType type) {
    auto* info = MakeElement<HUDInfoElement>(Id::Info_Ping);
    info->infoType = type;
    info->displayText = MakeText(&info->gameObject());
    info->Initialize();
    return info;
  }
  static std::string TextOf(const platform::Ref<platform::Text>& text) { return text->text(); }
};

TEST_F(HUDStatusDisplayTest, PingGrowsHalfAsFastPast200AndIsColouredByTheFigure) {
  struct Case {
    double rtt;
    int32_t shown;
    platform::Color color;
  };
  // Up to 200 ms the figure is the round trip in whole milliseconds, cut rather than rounded:
  // 0.1499 s gives 149. Above that only half of the excess counts, so 0.5 s gives 200 + 300 / 2 =
  // 350 and 1.25 s gives 200 + 1050 / 2 = 725. The pair 149 and 150 pins the edge where green
  // turns to white.
  const Case cases[] = {
      {0.125, 125, {0, 1, 0, 1}},
      {0.1499, 149, {0, 1, 0, 1}},
      {0.15, 150, {1, 1, 1, 1}},
      {0.25, 225, {1, 1, 1, 1}},
      {0.5, 350, {1, 235.0f / 255, 4.0f / 255, 1}},
      {1.25, 725, {1, 0, 0, 1}},
      {0, 0, {0, 1, 0, 1}},
  };
  for (const Case& c : cases) {
    const auto reading = HUDInfoElement::ReadPing(c.rtt);
    EXPECT_EQ(reading.shownMs, c.shown) << c.rtt;
    EXPECT_EQ(reading.color, c.color) << c.rtt;
  }
  HUDInfoElement* ping = MakeInfo(HUDInfoElement::InfoDisplayType::Ping);
  // No round trip time has been set up here, so the element shows zero, with the unit appended to
  // the bare figure.
  ping->Refresh();
  EXPECT_EQ(TextOf(ping->displayText), "0ms");
  EXPECT_EQ(Logged("[HUD][Info] Info element 'Info_Ping' initialized (type=Ping)"), 1u);
}

TEST_F(HUDStatusDisplayTest, RegionClockShowsServerTimeAndItsRegion) {
  HUDInfoElement* clock = MakeInfo(HUDInfoElement::InfoDisplayType::RegionTime);
  hub.now = platform::DateTime(2024, 3, 5, 12, 4, 9);
  // The offset is subtracted from the hub's time: 12:04:09 with offset 7 gives 05:04:09, and with
  // offset -2 below it gives 14:04:09. Turning the sign round would break both expectations.
  hub.offsetHours = 7;
  clock->Refresh();
  // As long as the session has no region, the bracket holds question marks and the clock still
  // runs.
  EXPECT_EQ(TextOf(clock->displayText), "[??] 05:04:09");
  session.region = "Asia";
  hub.offsetHours = -2;
  clock->Refresh();
  EXPECT_EQ(TextOf(clock->displayText), "[Asia] 14:04:09");
}

TEST_F(HUDStatusDisplayTest, MapPositionRoundsHalvesToEven) {
  HUDInfoElement* position = MakeInfo(HUDInfoElement::InfoDisplayType::MapPosition);
  // Starts hidden so that the check after the loop proves Refresh itself switches the object on.
  position->gameObject().SetActive(false);
  struct Case {
    platform::Vector2 at;
    const char* text;
  };
  // Exact halves go to the even neighbour: 12.5 becomes 12, -3.5 becomes -4 and 1.5 becomes 2. The
  // -0.5 case must also print as 0, without the minus sign of a negative zero.
  const Case cases[] = {{{12.5f, -3.5f}, "12,-4"}, {{0.4f, 2.6f}, "0,3"}, {{-0.5f, 1.5f}, "0,2"}};
  for (const Case& c : cases) {
    session.bodyPosition = c.at;
    position->Refresh();
    EXPECT_EQ(TextOf(position->displayText), c.text);
  }
  EXPECT_TRUE(position->gameObject().activeSelf());
  // Without a player the position is not read: the new value {1, 1} is ignored and the text of the
  // last loop case stays.
  session.player = nullptr;
  session.bodyPosition = {1, 1};
  position->Refresh();
  EXPECT_EQ(TextOf(position->displayText), "0,2");
}

TEST_F(HUDStatusDisplayTest, QuitCountdownIsClampedToTheQuitTime) {
  HUDInfoElement* quit = MakeInfo(HUDInfoElement::InfoDisplayType::QuitProgress);
  auto parent = platform::GameObject::Create("QuitParent");
  quit->parentObject = parent;
  hub.config = std::make_shared<BM::GameDataConfig>();
  hub.config->maxTimeQuit = 10;
  // The expected line is built from the same dialog entries the element uses, so the test does not
  // depend on their wording. The space belongs only between the first entry and the number.
  const std::string before = UIManager::GetDialog(97) + " ", after = UIManager::GetDialog(98);
  struct Case {
    float timeQuit;
    const char* left;
  };
  // The text shows the time left, 10 minus quitTime, held between 0 and 10. So 3.5 leaves 6.5 and
  // shows 6, 12 would leave -2 and shows 0, and -4 would leave 14 and shows 10.
  const Case cases[] = {{3.5f, "6"}, {12, "0"}, {-4, "10"}, {0, "10"}};
  player.quitting = true;
  for (const Case& c : cases) {
    player.quitTime = c.timeQuit;
    quit->Refresh();
    EXPECT_EQ(TextOf(quit->displayText), before + c.left + after) << c.timeQuit;
    EXPECT_TRUE(parent->activeSelf());
  }
  player.quitting = false;
  quit->Refresh();
  EXPECT_FALSE(parent->activeSelf());
  // Without the game configuration there is nothing to count against.
  hub.config = nullptr;
  player.quitting = true;
  quit->Refresh();
  EXPECT_FALSE(parent->activeSelf());
}

TEST_F(HUDStatusDisplayTest, ProtectionTimerHidesWithoutProtectionAndInTheBeginnerLand) {
  auto* protection = MakeElement<HUDProtectionElement>(Id::Protection_Timer);
  auto* host = platform::GameObject::Create("ProtectionUI")->AddComponent<UIElementHost>();
  platform::Text* time = MakeText(&host->gameObject());
  auto* timerParent = platform::GameObject::Create("Parent", &host->gameObject());
  host->AddText(time, UIElementType::Time);
  host->AddSceneObject(timerParent, UIElementType::Parent);
  protection->protectionUI = host;
  protection->endProtectionButton = platform::GameObject::Create("End")->AddComponent<platform::Button>();
  protection->endProtectionButtonMinimize = platform::GameObject::Create("EndMini")->AddComponent<platform::Button>();
  protection->Initialize();
  EXPECT_EQ(protection->ElementType(), HUDElementType::InfoDisplay);

  struct Case {
    float seconds;
    bool beginner;
    const char* text;  // null: hidden
  };
  // Fractions of a second are dropped, so 3725.9 s is 1 h, 2 min and 5 s. Hours do not roll over
  // into days: 360000 s reads 100:00:00. The 3725 s case has time left and is hidden by the
  // beginner land alone, while zero and negative times hide on their own.
  const Case cases[] = {{3725.9f, false, "01:02:05"}, {59, false, "00:00:59"}, {3725, true, nullptr},
                        {0, false, nullptr},          {-5, false, nullptr},    {360000, false, "100:00:00"}};
  for (const Case& c : cases) {
    player.protection = c.seconds;
    player.beginnerLand = c.beginner;
    // Clears the text so that a visible case cannot pass on what an earlier one wrote.
    time->SetText("");
    protection->Refresh();
    // The timer and both end buttons must switch together; a button left on without a timer would
    // offer to end protection that is not there.
    EXPECT_EQ(timerParent->activeSelf(), c.text != nullptr) << c.seconds;
    EXPECT_EQ(protection->endProtectionButton->gameObject().activeSelf(), c.text != nullptr);
    EXPECT_EQ(protection->endProtectionButtonMinimize->gameObject().activeSelf(), c.text != nullptr);
    if (c.text) {
      EXPECT_EQ(time->text(), c.text);
    }
  }
  protection->EnableProtection();
  EXPECT_TRUE(protection->endProtectionButton->gameObject().activeSelf());
  EXPECT_EQ(Logged("[HUD][Protection] Protection enabled"), 1u);
}

TEST_F(HUDStatusDisplayTest, EventTimerShowsItsLastTimeAndHidesWithoutData) {
  auto* event = MakeElement<HUDEventElement>(Id::Event_GoldX2);
  auto* parent = platform::GameObject::Create("EventParent");
  event->parentObject = parent;
  event->textTop = MakeText(parent);
  event->textBottom = MakeText(parent);
  event->Initialize();
  EXPECT_EQ(event->ElementType(), HUDElementType::EventDisplay);
  const std::string minutes = " " + UIManager::GetDialog(1101);

  struct Case {
    float left;
    const char* text;  // null: hidden
  };
  // Minutes are whole minutes plus one, so a running event does not read 0: 59.5 s gives 0 + 1 and
  // exactly 60 s gives 1 + 1. At 0 s the parent is hidden, and the text is not checked.
  const Case timerOnly[] = {{59.5f, "1"}, {60, "2"}, {0.2f, "1"}, {0, nullptr}};
  for (const Case& c : timerOnly) {
    event->SetTimerData(c.left);
    event->Refresh();
    EXPECT_EQ(parent->activeSelf(), c.text != nullptr) << c.left;
    if (c.text) {
      EXPECT_EQ(event->TextBottom()->text(), c.text + minutes);
    }
  }

  event->displayMode = HUDEventElement::EventDisplayMode::PositionAndTimer;
  // A position of {0, 0} counts as no position: the top text stays empty while the timer still
  // runs, now as minutes and seconds (65 s is 01:05).
  event->SetPositionData(65, {0, 0});
  event->Refresh();
  EXPECT_TRUE(parent->activeSelf());
  EXPECT_EQ(event->TextBottom()->text(), "01:05");
  EXPECT_EQ(event->TextTop()->text(), "");
  // Coordinates round halves to even, as on the map position: 2.5 becomes 2 and -7.5 becomes -8.
  event->SetPositionData(30, {2.5f, -7.5f});
  event->Refresh();
  EXPECT_EQ(event->TextTop()->text(), "2,-8");
  EXPECT_EQ(event->TextBottom()->text(), "00:30");

  // The beginner land and a war land hide it whatever the data.
  for (auto setUp : {+[](hudtest::FakePlayer& p) { p.beginnerLand = true; },
                     +[](hudtest::FakePlayer& p) { p.landKind = LandKind::War; }}) {
    // A fresh player keeps the two conditions apart, and the parent is switched on again so that
    // Refresh has to hide it. The 30 s of event data are still set.
    player = hudtest::FakePlayer();
    setUp(player);
    parent->SetActive(true);
    event->Refresh();
    EXPECT_FALSE(parent->activeSelf());
  }
  // Back to an ordinary player, so the cleared data is the only reason left to hide.
  player = hudtest::FakePlayer();
  event->ClearData();
  parent->SetActive(true);
  event->Refresh();
  EXPECT_FALSE(parent->activeSelf());
}

TEST_F(HUDStatusDisplayTest, CurrencyCounterHidesAtZeroExceptGold) {
  struct Case {
    BM::CurrencyID currency;
    int32_t amount;
    S expected;
  };
  // Gold at 0 stays on while Diamond and Shard at 0 go off. The element id is the same in all
  // cases, so the result follows currencyId and the amount.
  const Case cases[] = {{BM::CurrencyID::Gold, 0, S::On},
                        {BM::CurrencyID::Diamond, 0, S::Off},
                        {BM::CurrencyID::Diamond, 3, S::On},
                        {BM::CurrencyID::Shard, 0, S::Off},
                        {BM::CurrencyID::ArenaCoin, 7, S::On}};
  for (const Case& c : cases) {
    auto* counter = MakeElement<HUDCurrencyElement>(Id::Currency_Gold);
    counter->currencyId = c.currency;
    counter->currentValueText = MakeText(&counter->gameObject());
    counter->Initialize();
    player.currencies[c.currency] = c.amount;
    counter->Refresh();
    EXPECT_EQ(counter->CurrentState(), c.expected) << KDR::EnumName(c.currency) << " " << c.amount;
    if (c.expected == S::On) {
      EXPECT_EQ(counter->CurrentValueText()->text(), std::to_string(c.amount));
    }
  }
}

// A gain of nothing flies no coin, so nothing would bring the real figure back.
TEST_F(HUDStatusDisplayTest, CurrencyGainOfNothingKeepsTheRealFigure) {
  auto* counter = MakeElement<HUDCurrencyElement>(Id::Currency_Gold);
  counter->currentValueText = MakeText(&counter->gameObject());
  counter->valueLocalText = MakeText(&counter->gameObject());
  counter->Initialize();
  EXPECT_TRUE(counter->CurrentValueText()->gameObject().activeSelf());
  EXPECT_FALSE(counter->valueLocalText->gameObject().activeSelf());
  // Starting an animation swaps the real figure for the local one, and the last coin to land swaps
  // them back. With no coin in flight that second swap would not come, so zero and negative gains
  // must leave both texts alone.
  for (int32_t increase : {0, -5}) {
    counter->SpawnCurrencyAnimation(100, increase);
    EXPECT_TRUE(counter->CurrentValueText()->gameObject().activeSelf()) << increase;
    EXPECT_FALSE(counter->valueLocalText->gameObject().activeSelf()) << increase;
    EXPECT_EQ(counter->CoinsInFlight(), 0);
  }
  // Coins that cannot be taken from a pool do not leave the real figure hidden either.
  counter->poolName = "NoSuchPool";
  counter->SpawnCurrencyAnimation(100, 3);
  EXPECT_TRUE(counter->CurrentValueText()->gameObject().activeSelf());
}

TEST_F(HUDStatusDisplayTest, CoinsCountTheLocalFigureUpAndTheLastBringsTheRealOneBack) {
  // The pool name has to match in three places: here, on the coin and on the counter. A counter
  // naming an unknown pool gets no coins.
  ASSERT_TRUE(platform::ObjectPools::Current().CreatePool("Coins", [] {
    auto* coin = platform::GameObject::Create("Coin");
    coin->AddComponent<CurrencyObject>()->poolName = "Coins";
    return coin;
  }));
  auto* counter = MakeElement<HUDCurrencyElement>(Id::Currency_Gold);
  counter->currentValueText = MakeText(&counter->gameObject());
  counter->valueLocalText = MakeText(&counter->gameObject());
  counter->iconTarget = platform::GameObject::Create("Icon");
  counter->poolName = "Coins";
  counter->Initialize();

  counter->SpawnCurrencyAnimation(100, 3);
  EXPECT_EQ(counter->CoinsInFlight(), 3);
  EXPECT_FALSE(counter->CurrentValueText()->gameObject().activeSelf());
  EXPECT_EQ(counter->valueLocalText->text(), "100");
  // Coins leave 0.1 s apart and fly 0.5 s: they land at 0.5, 0.6 and 0.7 s.
  Run(0.55f);
  EXPECT_EQ(counter->valueLocalText->text(), "101");
  Run(0.1f);
  EXPECT_EQ(counter->valueLocalText->text(), "102");
  EXPECT_FALSE(counter->CurrentValueText()->gameObject().activeSelf());
  // At 0.75 s the third coin has landed, 100 + 3 is reached and the two texts swap back. The
  // checks sit 0.05 s after a landing, clear of frame rounding.
  Run(0.1f);
  EXPECT_EQ(counter->valueLocalText->text(), "103");
  EXPECT_EQ(counter->CoinsInFlight(), 0);
  EXPECT_TRUE(counter->CurrentValueText()->gameObject().activeSelf());
  EXPECT_FALSE(counter->valueLocalText->gameObject().activeSelf());

  Run(0.4f);
  EXPECT_FLOAT_EQ(counter->IconTarget()->transform().localScale().x, 1);  // the pulse is over

  // The number of coins is capped: a gain of 40 sends out 15, as the log line confirms.
  counter->SpawnCurrencyAnimation(0, 40);
  EXPECT_EQ(counter->CoinsInFlight(), HUDCurrencyElement::kMaxCoins);
  EXPECT_EQ(Logged("Spawned 15 currency animations for 'Currency_Gold'"), 1u);
}

TEST_F(HUDStatusDisplayTest, CooldownTextShowsHoursMinutesOrSeconds) {
  struct Case {
    double seconds;
    const char* text;
  };
  // The two largest units are shown, cut and without padding: 125 s is 2m5, and 3725 s is 1h2 with
  // its 5 s dropped. Hours run past a day, so 90000 s is 25h0.
  const Case cases[] = {{45, "45"},      {59.9, "59"},  {60, "1m0"},   {125, "2m5"},   {700, "11m40"},
                        {3599, "59m59"}, {3600, "1h0"}, {3725, "1h2"}, {90000, "25h0"}};
  for (const Case& c : cases)
    EXPECT_EQ(HUDCooldownElement::CooldownText(platform::TimeSpan::FromSeconds(c.seconds)), c.text) << c.seconds;
}

TEST_F(HUDStatusDisplayTest, CooldownCountsToTheReadyStateOnce) {
  auto* cooldown = MakeElement<HUDCooldownElement>(Id::ArtifactSkill);
  // Both sides get a full set of widgets because one Refresh has to write the normal and the mini
  // view alike.
  for (HUDCooldownElement::Side* side : {&cooldown->normal, &cooldown->mini}) {
    side->artifactParent = platform::GameObject::Create("Parent");
    side->cooldownImage = platform::GameObject::Create("Fill")->AddComponent<platform::Image>();
    side->cooldownTime = MakeText(nullptr);
    side->artifactButton = platform::GameObject::Create("Button")->AddComponent<platform::Button>();
  }
  cooldown->Initialize();
  EXPECT_FALSE(cooldown->normal.artifactParent->activeSelf());

  // Nothing stored for the full length: the fill stays full.
  player.nextSkill = DataUtils::TimeToString(hub.now.AddSeconds(125));
  cooldown->Refresh();
  EXPECT_EQ(cooldown->normal.cooldownTime->text(), "2m5");
  EXPECT_EQ(cooldown->mini.cooldownTime->text(), "2m5");
  EXPECT_FLOAT_EQ(cooldown->normal.cooldownImage->fillAmount(), 1);
  EXPECT_FALSE(cooldown->IsCooldownComplete());

  // The fill is the time left over the stored full length: 125 / 250 = 0.5.
  cooldown->SetLocalCooldown(250);
  EXPECT_FLOAT_EQ(cooldown->GetLocalCooldown(), 250);
  cooldown->Refresh();
  EXPECT_NEAR(cooldown->mini.cooldownImage->fillAmount(), 0.5f, 1e-3f);

  // An empty next-use time means the skill is ready, so the text empties, the fill drops to 0 and
  // the button can be pressed.
  player.nextSkill.clear();
  cooldown->Refresh();
  EXPECT_TRUE(cooldown->IsCooldownComplete());
  EXPECT_EQ(cooldown->normal.cooldownTime->text(), "");
  EXPECT_FLOAT_EQ(cooldown->normal.cooldownImage->fillAmount(), 0);
  EXPECT_TRUE(cooldown->normal.artifactButton->interactable());
  EXPECT_FLOAT_EQ(cooldown->GetLocalCooldown(), 0);  // the ready state stores 0
  // A further refresh in the ready state must not log again, which is why the count stays at 1.
  cooldown->Refresh();
  EXPECT_EQ(Logged("[HUD][Cooldown] Skill ready"), 1u);

  // A time already past shows the ready state as well.
  player.nextSkill = DataUtils::TimeToString(hub.now.AddSeconds(-5));
  // Using the skill greys the button and leaves the ready state, so reaching it again logs a
  // second time. The 0.25 s run outlasts the greyed spell.
  cooldown->OnSkillUsed();
  EXPECT_FALSE(cooldown->normal.artifactButton->interactable());
  Run(0.25f);
  cooldown->Refresh();
  EXPECT_EQ(Logged("[HUD][Cooldown] Skill ready"), 2u);
}

TEST_F(HUDStatusDisplayTest, CooldownFollowsTheWornArtifact) {
  auto* cooldown = MakeElement<HUDCooldownElement>(Id::ArtifactSkill);
  // Only some widgets are wired, so the element also has to work without fill images, time texts
  // and a normal button.
  cooldown->normal.artifactParent = platform::GameObject::Create("Parent");
  cooldown->mini.artifactParent = platform::GameObject::Create("ParentMini");
  cooldown->mini.artifactButton = platform::GameObject::Create("ButtonMini")->AddComponent<platform::Button>();
  cooldown->Initialize();
  cooldown->OnArtifactChanged();
  EXPECT_FALSE(cooldown->normal.artifactParent->activeSelf());
  EXPECT_EQ(Logged("No artifact equipped, hiding cooldown UI"), 1u);
  player.artifact = std::make_shared<BM::Equipment>();
  cooldown->OnArtifactChanged();
  EXPECT_TRUE(cooldown->normal.artifactParent->activeSelf());
  EXPECT_TRUE(cooldown->mini.artifactParent->activeSelf());
  EXPECT_EQ(Logged("Artifact changed, updating UI"), 1u);
  // Greyed for 0.2 s, then the next refresh shows the ready state (no next use is known).
  EXPECT_FALSE(cooldown->mini.artifactButton->interactable());
  Run(0.25f);
  cooldown->Refresh();
  EXPECT_TRUE(cooldown->mini.artifactButton->interactable());
  EXPECT_TRUE(cooldown->IsCooldownComplete());

  // Taking the artifact off hides both sides again, straight from the change call and without a
  // Refresh.
  player.artifact = nullptr;
  cooldown->OnArtifactChanged();
  EXPECT_FALSE(cooldown->normal.artifactParent->activeSelf());
  EXPECT_FALSE(cooldown->mini.artifactParent->activeSelf());
}

}  // namespace hud_status_display_test
