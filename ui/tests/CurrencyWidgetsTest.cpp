/*
 * Checks the widgets that show currency amounts, together with the helpers that shorten numbers,
 * display a cost and wait in a coroutine. Two sources of amounts are kept apart: labels and costs
 * follow balances announced by raised currency events, while the simple panel and the maxima read
 * the fake character behind the bound session. The fixture builds an engine, an icon database and
 * that session for each test, and takes them down in the opposite order. Widgets react when they
 * are enabled, when an event is raised, or when a test ticks the engine, so the order of those
 * steps decides what each text shows.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "events/EventDispatcher.h"
#include "events/ports/ISession.h"
#include "events/testing/NullLocalPlayer.h"
#include "events/testing/NullSession.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/Service.h"
#include "ui/BaseView.h"
#include "ui/KDRCoroutines.h"
#include "ui/UIExtension.h"
#include "ui/assets/UIRes.h"
#include "ui/widgets/CurrencyUI.h"

using KDR::DataModels::BaseModels::CurrencyData;
using KDR::DataModels::BaseModels::CurrencyID;
using KDR::Manager::Client::ClientCurrencyManager;

namespace currency_widgets_test {

using namespace platform;

// The session's character, the source of the maxima and of the inventory amounts.
class Maxima : public NullLocalPlayer {
 public:
  int32_t revive = 5;
  // Read through GetCurrency only. Raising a currency event leaves these fields alone, so a test
  // that needs them must set them itself.
  int32_t gold = 0, diamond = 0, shard = 0, arenaCoin = 0;
  bool isInitialized() const override { return true; }
  int32_t ClientGetMaxReviveClan() const override { return revive; }
  // The fraction is deliberate: the label test expects "0/3", which tells dropping the fraction
  // from rounding to 4.
  float GetTotalAutomationTileValue() const override { return 3.5f; }
  int32_t GetCurrency(CurrencyID id) const override {
    switch (id) {
      case CurrencyID::Gold: return gold;
      case CurrencyID::Diamond: return diamond;
      case CurrencyID::Shard: return shard;
      case CurrencyID::ArenaCoin: return arenaCoin;
      default: return 0;
    }
  }
};

class MaximaSession : public NullSession {
 public:
  explicit MaximaSession(ILocalPlayer* c) : character(c) {}
  // Returns the public pointer as it is, null included, so that a test can take the character away
  // and put it back between two frames. The session does not own it.
  ILocalPlayer* myCharacter() override { return character; }
  ILocalPlayer* character;
};

// A fresh context with a database that knows the gold icon and colour.
class CurrencyWidgetsTest : public ::testing::Test {
 protected:
  // The engine and its scope are member initialisers because the body already creates a sprite and
  // fills the resource database.
  CurrencyWidgetsTest() : engine_(EngineOptions{"currency-ui", true, -1}), scope_(engine_) {
    gold_ = Sprite::CreateEmpty("gold", {8, 8});
    auto db = std::make_shared<UIResourceDatabase>();
    db->currencyIcons.Icons = List<GenericUIElement<CurrencyID, SpriteRef>>{{"gold", CurrencyID::Gold, gold_}};
    db->currencyColors.Icons = List<GenericUIElement<CurrencyID, Color>>{{"gold", CurrencyID::Gold, Color{1, 1, 0, 1}}};
    UIRes::SetDB(db);
    // Held in an optional so that the destructor can end the binding at a chosen moment, before
    // the engine is shut down.
    sessionBinding_.emplace(&session_);
  }
  ~CurrencyWidgetsTest() override {
    // Members are destroyed only after this body has run, so without the explicit reset the
    // session would still be bound during Shutdown.
    sessionBinding_.reset();
    engine_.Shutdown();
  }

  // A currency label: a registry with an icon and a label, the widget on the same object.
  CurrencyUI* Label(CurrencyID id, bool suffix = false) {
    // The object stays inactive while it is put together. Activation comes last, when the icon,
    // the label, currencyID and useSuffixValue are in place, so the widget starts with its final
    // settings.
    GameObject* go = GameObject::Create("currency");
    go->SetActive(false);
    auto* host = go->AddComponent<UIElementHost>();
    host->AddText(GameObject::Create("label", go)->AddComponent<Text>(), UIElementType::Label);
    host->AddImage(GameObject::Create("icon", go)->AddComponent<Image>(), UIElementType::Icon);
    auto* ui = go->AddComponent<CurrencyUI>();
    ui->currencyID = id;
    ui->useSuffixValue = suffix;
    go->SetActive(true);
    return ui;
  }
  // Announces a new total, not a difference: 15300 followed by 20 reads "20". The fake character's
  // own amounts do not change.
  static void Change(CurrencyID id, int32_t v) {
    EventDispatcher::Raise(CharacterInventoryEvents::CurrencyEventData{id, v});
  }

  // Declaration order matters, since destruction runs backwards: the binding goes before the
  // session it points at, the session before the character, and the engine last.
  Engine engine_;
  EngineScope scope_;
  SpriteRef gold_;
  Maxima maxima_;
  MaximaSession session_{&maxima_};
  std::optional<ServiceBinding<ISession>> sessionBinding_;
};

// Two labels share one currency and a third shows another, so a single change proves that both
// gold labels are refreshed and the diamond label is left alone.
TEST_F(CurrencyWidgetsTest, ALabelShowsItsCurrencyFromTheWatchedBalances) {
  CurrencyUI* plain = Label(CurrencyID::Gold);
  CurrencyUI* shortForm = Label(CurrencyID::Gold, true);
  CurrencyUI* diamond = Label(CurrencyID::Diamond);
  ASSERT_TRUE(plain->text());
  // No balance has been announced yet, and an unknown balance reads as "0" rather than as an empty
  // text.
  EXPECT_EQ(plain->text()->text(), "0");
  EXPECT_EQ(plain->text()->color(), (Color{1, 1, 0, 1}));
  auto* host = plain->GetComponent<UIElementHost>();
  EXPECT_EQ(host->FindImage(UIElementType::Icon)->sprite(), gold_);
  EXPECT_EQ(plain->currencyManager(), ClientCurrencyManager::Existing());

  Change(CurrencyID::Gold, 15300);
  EXPECT_EQ(plain->text()->text(), "15300");
  // 15300 / 1000 gives 15.3, written here with a point. UIExtension::BigValue writes a comma
  // instead, so the two short forms are not interchangeable.
  EXPECT_EQ(shortForm->text()->text(), "15.3k");
  EXPECT_EQ(diamond->text()->text(), "0");

  // Disabled: not refreshed; enabled again: the current amount at once.
  plain->gameObject().SetActive(false);
  // Disabling lets go of the manager, yet the manager goes on recording: the 20 raised next is
  // missed by the label and found again when it is enabled.
  EXPECT_EQ(plain->currencyManager(), nullptr);
  Change(CurrencyID::Gold, 20);
  EXPECT_EQ(plain->text()->text(), "15300");
  plain->gameObject().SetActive(true);
  EXPECT_EQ(plain->text()->text(), "20");
}

// The maximum is read anew when a change arrives. Setting revive to 6 raises nothing by itself;
// the following change to 3 picks it up and gives "3/6".
TEST_F(CurrencyWidgetsTest, AmountsOverAMaximumReadTheMaximumAtEachChange) {
  CurrencyUI* revive = Label(CurrencyID::ReviveClan);
  CurrencyUI* tiles = Label(CurrencyID::AutomationTile);
  Change(CurrencyID::ReviveClan, 2);
  EXPECT_EQ(revive->text()->text(), "2/5");
  maxima_.revive = 6;
  Change(CurrencyID::ReviveClan, 3);
  EXPECT_EQ(revive->text()->text(), "3/6");
  // This label never received an event, so it shows the zero balance over the maximum of 3.5
  // without its fraction.
  EXPECT_EQ(tiles->text()->text(), "0/3");
}

TEST_F(CurrencyWidgetsTest, AnAnnouncementLabelAtZeroKeepsItsTextWithoutWindows) {
  CurrencyUI* label = Label(CurrencyID::Announcement);
  Change(CurrencyID::Announcement, 4);
  EXPECT_EQ(label->text()->text(), "4");
  // Capturing starts after the change to 4, so the line found below can only come from the change
  // to zero.
  LogCapture log;
  Change(CurrencyID::Announcement, 0);
  EXPECT_EQ(label->text()->text(), "4");
  EXPECT_TRUE(log.Contains("running in headless mode?"));
}

// Unlike the labels, the panel needs no event: it polls the session's character on each tick and
// writes into the texts registered in textElements.
TEST_F(CurrencyWidgetsTest, TheSimplePanelCopiesFourInventoryAmountsEveryFrame) {
  auto* panel = GameObject::Create("panel")->AddComponent<UiCurrencyComponent>();
  Text* gold = GameObject::Create("gold")->AddComponent<Text>();
  Text* arena = GameObject::Create("arena")->AddComponent<Text>();
  panel->textElements.push_back({gold, UIElementType::Gold, 0});
  panel->textElements.push_back({arena, UIElementType::ArenaPoint, 0});
  gold->SetText("-");
  // A session without a character must leave the texts as they are, so the "-" survives the tick
  // instead of turning into "0".
  session_.character = nullptr;
  engine_.Tick(0.016f);
  EXPECT_EQ(gold->text(), "-");  // no local player object yet
  maxima_.gold = 120;
  maxima_.diamond = 3;
  maxima_.shard = 4;
  maxima_.arenaCoin = 77;
  session_.character = &maxima_;
  engine_.Tick(0.016f);
  EXPECT_EQ(gold->text(), "120");
  EXPECT_EQ(arena->text(), "77");
  // Diamond and shard have amounts but no registered text, so the tick above also proved that a
  // missing text is skipped.
  EXPECT_EQ(panel->FindText(UIElementType::Diamond, 0), nullptr);
}

TEST_F(CurrencyWidgetsTest, AFlyingCoinGoesBackToItsPool) {
  // The factory gives each coin the name of the pool it belongs to; poolName has to match the name
  // passed to CreatePool.
  ASSERT_TRUE(ObjectPools::Current().CreatePool("Coins", [] {
    GameObject* go = GameObject::Create("coin");
    auto* coin = go->AddComponent<CurrencyObject>();
    coin->poolName = "Coins";
    coin->Duration = 0.1f;
    return go;
  }));
  GameObject* go = ObjectPools::Current().Get("Coins");
  ASSERT_TRUE(go);
  int done = 0;
  go->GetComponent<CurrencyObject>()->Init(0.05f, {3, 4, 0}, [&] { ++done; });
  GameObject* second = ObjectPools::Current().Get("Coins");
  second->GetComponent<CurrencyObject>()->Init(0, {1, 1, 0}, nullptr);  // no callback: still returns
  // 20 ticks of 0.016 s make 0.32 s, well beyond the 0.05 passed to Init plus the Duration of 0.1.
  // The callback must still have run just once.
  for (int i = 0; i < 20; ++i) engine_.Tick(0.016f);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(go->transform().position(), (Vector3{3, 4, 0}));
  EXPECT_TRUE(ObjectPools::Current().Find("Coins")->IsFree(go));
  EXPECT_TRUE(ObjectPools::Current().Find("Coins")->IsFree(second));
}

// The digit is cut, not rounded: 45678 is 45 thousands and a remainder of 678, whose hundreds
// digit 6 gives "45,6k". A zero digit is dropped with its comma, so 45078 gives "45k". Cutting
// also keeps 9999 at "9,9k" instead of "10k". The plus flag puts "+ " in front.
TEST(UIExtensionTest, BigValueKeepsOneHundredsDigit) {
  struct Case {
    float value;
    bool plus;
    const char* text;
  } cases[] = {{45678, false, "45,6k"},  {45078, false, "45k"},     {9999, false, "9,9k"}, {10000, false, "10k"},
               {10500, true, "+ 10,5k"}, {999999, false, "999,9k"}, {1000, false, "1k"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(UIExtension::BigValue(c.value, c.plus), c.text);
  }
}

// The levels sit on both sides of each step: tier 1 starts at 13, tier 2 at 22 and tier 3 at 27,
// with no upper end. The leading space is part of the returned text.
TEST(UIExtensionTest, BuildingTiersByTotalLevel) {
  struct Case {
    int level;
    const char* tier;
  } cases[] = {{0, " 0"}, {12, " 0"}, {13, " 1"}, {21, " 1"}, {22, " 2"}, {26, " 2"}, {27, " 3"}, {99, " 3"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_STREQ(UIExtension::BuildingTier(c.level), c.tier);
  }
}

TEST_F(CurrencyWidgetsTest, ACostShowsItsAmountAndEnablesTheButtonWhenThePlayerCanPay) {
  Text* text = GameObject::Create("cost")->AddComponent<Text>();
  Image* icon = GameObject::Create("icon")->AddComponent<Image>();
  GameObject* buttonObject = GameObject::Create("buy");
  auto* button = buttonObject->AddComponent<Button>();
  auto* block = buttonObject->AddComponent<BlockInteractable>();
  // DisplayCost is handed the blocker, not the button; the button's state is reached through this
  // link.
  block->selectable = button;

  ClientCurrencyManager::Instance();  // balances are watched from the manager's creation on
  Change(CurrencyID::Gold, 9999);
  CurrencyData cost(9999, CurrencyID::Gold);
  UIExtension::DisplayCost(&cost, text, icon, block, false);
  // Written in full, while 10000 below becomes "10k". BigValue would turn 9999 into "9,9k", so
  // DisplayCost decides by itself when to shorten.
  EXPECT_EQ(text->text(), "9999");
  EXPECT_EQ(icon->sprite(), gold_);
  EXPECT_TRUE(button->interactable());  // holding exactly the cost

  // One more than the 9999 held, so the button goes off. The null icon shows that a cost can be
  // displayed without one.
  cost.value = 10000;
  UIExtension::DisplayCost(&cost, text, nullptr, block, false);
  EXPECT_EQ(text->text(), "10k");
  EXPECT_FALSE(button->interactable());

  UIExtension::DisplayCost(nullptr, text, icon, block, false);  // nothing
  EXPECT_EQ(text->text(), "10k");
}

TEST_F(CurrencyWidgetsTest, WaitForNothingResumesInTheSameFrame) {
  auto* host = GameObject::Create("routines")->AddComponent<UIElementHost>();
  int stage = 0;
  // The stage is passed as a parameter, not captured. A coroutine keeps its parameters in its own
  // frame, but captures live in the lambda object, which is gone after this statement while the
  // routine still has to resume.
  host->StartCoroutine([](int& s) -> Routine {
    co_yield KDRCoroutines::WaitFor(0);
    s = 1;
    co_yield KDRCoroutines::WaitForFrames(2);
    s = 2;
  }(stage));
  // No tick has happened yet: a wait of zero goes straight on inside StartCoroutine. The wait for
  // two frames then holds through the first tick and ends in the second.
  EXPECT_EQ(stage, 1);
  engine_.Tick(0.016f);
  EXPECT_EQ(stage, 1);
  engine_.Tick(0.016f);
  EXPECT_EQ(stage, 2);
}

}  // namespace currency_widgets_test
