/*
 * Exercises the currency manager end to end inside a small engine that each test builds and shuts
 * down. A test obtains the manager, binds recording widgets to it and raises currency events; the
 * manager stores the new value and pushes it to the bound widgets, whose recorded loads are then
 * compared. The maxima take another path, read through a fake session and an in-memory data hub
 * that the manager finds without being handed them. The manager has to exist before an event is
 * raised, since it is the one subscriber that turns events into values.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/records/GameDataConfig.h"
#include "data/rules/CharacterHub.h"
#include "data/testing/InMemoryDataHub.h"
#include "events/ClientCurrencyManager.h"
#include "events/EventDispatcher.h"
#include "events/ports/ISession.h"
#include "events/testing/NullLocalPlayer.h"
#include "events/testing/NullSession.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"

using KDR::DataModels::BaseModels::CurrencyData;
using KDR::DataModels::BaseModels::CurrencyID;
using KDR::Manager::Client::ClientCurrencyManager;
using KDR::Manager::Client::CurrencyListener;
using CurrencyEvent = CharacterInventoryEvents::CurrencyEventData;

namespace client_currency_manager_test {

using namespace platform;

// Keeps each loaded value in order instead of drawing it, so a test can tell a repeated load from
// a single one and see what was loaded first.
class RecordingWidget : public CurrencyListener {
 public:
  std::vector<int32_t> loads;
  void Load(int32_t newValue) override { loads.push_back(newValue); }
};

// The session's character, the source of the maxima.
class FakeMaxima : public NullLocalPlayer {
 public:
  bool ready = true;
  int32_t revive = 5;
  float tiles = 2.9f;
  bool isInitialized() const override { return ready; }
  int32_t ClientGetMaxReviveClan() const override { return revive; }
  float GetTotalAutomationTileValue() const override { return tiles; }
};

class FakeSession : public NullSession {
 public:
  // Borrowed pointer. It stays null until a test sets it, and the character it points to must
  // outlive its use through the session.
  ILocalPlayer* character = nullptr;
  ILocalPlayer* myCharacter() override { return character; }
  bool IsClientConnected() const override { return true; }

 private:
  // Publishes this object as the ISession service for as long as the fake lives. The tests never
  // pass the session to the manager, so this binding is the only link between them.
  platform::ServiceBinding<ISession> binding_{this};
};

class ClientCurrencyManagerTest : public ::testing::Test {
 protected:
  ClientCurrencyManagerTest() : engine_(EngineOptions{"currency", true, -1}), scope_(engine_) {}
  // Runs before the members are destroyed, so the engine shuts down while scope_ still exists.
  ~ClientCurrencyManagerTest() override { engine_.Shutdown(); }
  // The currency id is set before the widget is returned, because binding files the widget under
  // that id. The component belongs to its game object, so tests must not delete the pointer.
  RecordingWidget* Widget(CurrencyID id) {
    auto* w = GameObject::Create("widget")->AddComponent<RecordingWidget>();
    w->currencyID = id;
    return w;
  }
  static void Change(CurrencyID id, int32_t value) { EventDispatcher::Raise(CurrencyEvent{id, value}); }

  // Must be declared before scope_, which is constructed from it; members are also destroyed in
  // reverse, so the scope ends first.
  Engine engine_;
  EngineScope scope_;
};

TEST_F(ClientCurrencyManagerTest, AChangeReachesTheWidgetsOfThatCurrencyOnly) {
  ClientCurrencyManager* m = ClientCurrencyManager::Instance();
  ASSERT_TRUE(m);
  EXPECT_EQ(m->gameObject().name(), "ClientCurrencyManager");
  EXPECT_EQ(ClientCurrencyManager::Instance(), m);
  // The count and the position of QMCoin are both pinned, so adding or reordering watched
  // currencies has to be matched here.
  ASSERT_EQ(m->Observers().size(), 15u);
  EXPECT_EQ(m->Observers()[10].currencyID(), CurrencyID::QMCoin);

  RecordingWidget* gold1 = Widget(CurrencyID::Gold);
  RecordingWidget* gold2 = Widget(CurrencyID::Gold);
  RecordingWidget* diamond = Widget(CurrencyID::Diamond);
  RecordingWidget* unwatched = Widget(CurrencyID::QuestScore);
  for (auto* w : {gold1, gold2, diamond, unwatched}) m->AddCurrencyListerner(w);
  EXPECT_EQ(gold1->currencyManager(), m);
  EXPECT_EQ(gold1->loads, (std::vector<int32_t>{0}));  // loaded at once on binding
  EXPECT_TRUE(unwatched->loads.empty());               // bound but not loaded

  Change(CurrencyID::Gold, 150);
  EXPECT_EQ(m->GetCurrencyValue(CurrencyID::Gold), 150);
  // Only the id inside the CurrencyData selects the value; its own amount, 999, plays no part in
  // the answer of 150.
  EXPECT_EQ(m->GetCurrencyValue(CurrencyData(999, CurrencyID::Gold)), 150);
  EXPECT_EQ(gold1->loads, (std::vector<int32_t>{0, 150}));
  EXPECT_EQ(gold2->loads, (std::vector<int32_t>{0, 150}));
  EXPECT_EQ(diamond->loads, (std::vector<int32_t>{0}));

  RecordingWidget* late = Widget(CurrencyID::Gold);
  m->AddCurrencyListerner(late);
  // A widget bound late gets the current value once, 150, and not the earlier 0.
  EXPECT_EQ(late->loads, (std::vector<int32_t>{150}));

  // A widget destroyed while bound is skipped.
  DestroyImmediate(&gold2->gameObject());
  Change(CurrencyID::Gold, 151);
  EXPECT_EQ(gold1->loads.back(), 151);
}

TEST_F(ClientCurrencyManagerTest, UnwatchedChangesAreLoggedAndDropped) {
  ClientCurrencyManager* m = ClientCurrencyManager::Instance();
  // The capture has to exist before the event is raised, or the message would be missed.
  LogCapture log;
  Change(CurrencyID::QuestScore, 9);
  EXPECT_TRUE(log.Contains("QuestScore not found. Observer trigger fail"));
  EXPECT_EQ(m->GetCurrencyValue(CurrencyID::QuestScore), 0);
  // A dropped change must not land in some other currency's observer either.
  for (const auto& o : m->Observers()) EXPECT_EQ(o.Value(), 0);
}

TEST_F(ClientCurrencyManagerTest, ResetPushesZeroToEveryWidget) {
  ClientCurrencyManager* m = ClientCurrencyManager::Instance();
  RecordingWidget* gold = Widget(CurrencyID::Gold);
  RecordingWidget* qm = Widget(CurrencyID::QMCoin);
  m->AddCurrencyListerner(gold);
  m->AddCurrencyListerner(qm);
  Change(CurrencyID::Gold, 10);
  Change(CurrencyID::QMCoin, 20);
  m->ResetAllObservers();
  EXPECT_EQ(gold->loads.back(), 0);
  EXPECT_EQ(qm->loads.back(), 0);
  for (CurrencyID id : ClientCurrencyManager::kWatched) EXPECT_EQ(m->GetCurrencyValue(id), 0);
}

TEST_F(ClientCurrencyManagerTest, BindingTwiceLoadsTwiceAndRemoveTakesOneBindingAway) {
  ClientCurrencyManager* m = ClientCurrencyManager::Instance();
  RecordingWidget* w = Widget(CurrencyID::Shard);
  m->AddCurrencyListerner(w);
  // The manager does not filter duplicates: two bindings of one widget turn a single change to 3
  // into the loads {3, 3}.
  m->AddCurrencyListerner(w);
  w->loads.clear();
  Change(CurrencyID::Shard, 3);
  EXPECT_EQ(w->loads, (std::vector<int32_t>{3, 3}));
  // One call drops one of the two bindings. The widget's back pointer is cleared at once, although
  // the remaining binding still delivers the next change, 4. A null currencyManager() therefore
  // does not prove that a widget is unbound.
  m->Remove(w);
  EXPECT_EQ(w->currencyManager(), nullptr);
  EXPECT_EQ(m->ListenerCount(), 1u);
  w->loads.clear();
  Change(CurrencyID::Shard, 4);
  EXPECT_EQ(w->loads, (std::vector<int32_t>{4}));
  // Null is accepted by both calls; the test passes here simply by not crashing.
  m->AddCurrencyListerner(nullptr);
  m->Remove(nullptr);
}

TEST_F(ClientCurrencyManagerTest, MaximaFollowTheirSourcesAndKeepTheLastKnownValue) {
  ClientCurrencyManager* m = ClientCurrencyManager::Instance();
  // With no session and no data hub bound yet, there is no last known value, so each maximum is 0.
  EXPECT_EQ(m->GetMaxReviveClan(), 0);
  EXPECT_EQ(m->GetMaxAutomationTile(), 0);
  EXPECT_EQ(m->GetMaxNumberRollSkinCosmetic(), 0);

  FakeMaxima maxima;
  FakeSession session;
  session.character = &maxima;
  // Like the session, the hub is only constructed, never passed on; its existence is enough for
  // the manager to read 7 from the config.
  KDR::DataModels::BaseModels::InMemoryDataHub hub;
  auto config = std::make_shared<KDR::DataModels::BaseModels::GameDataConfig>();
  config->MaxNumberRollSkinCosmeticInDay = 7;
  hub.gameDataConfig = config;
  EXPECT_EQ(m->GetMaxReviveClan(), 5);
  EXPECT_EQ(m->GetMaxAutomationTile(), 2);  // 2.9 truncated
  EXPECT_EQ(m->GetMaxNumberRollSkinCosmetic(), 7);

  maxima.ready = false;  // character not initialised: the last known values
  // The new 9 must stay invisible while the character is not ready, so the getter still answers 5
  // from its earlier read.
  maxima.revive = 9;
  hub.gameDataConfig = nullptr;
  EXPECT_EQ(m->GetMaxReviveClan(), 5);
  EXPECT_EQ(m->GetMaxAutomationTile(), 2);
  EXPECT_EQ(m->GetMaxNumberRollSkinCosmetic(), 7);
}

TEST_F(ClientCurrencyManagerTest, ASceneManagerAndInstanceMakeOneSubscriber) {
  // The component is added before Instance() is first called, so Instance() has to adopt it rather
  // than create a second manager.
  auto* placed = GameObject::Create("Managers")->AddComponent<ClientCurrencyManager>();
  EXPECT_EQ(ClientCurrencyManager::Instance(), placed);
  EXPECT_EQ(EventDispatcher::HandlerCount<CurrencyEvent>(), 1u);

  GameObject* other = GameObject::Create("More managers");
  other->AddComponent<ClientCurrencyManager>();
  engine_.Tick(0.016f);
  EXPECT_EQ(other->GetComponent<ClientCurrencyManager>(), nullptr);  // removed itself, object kept
  EXPECT_FALSE(other->IsDestroyed());
  EXPECT_EQ(EventDispatcher::HandlerCount<CurrencyEvent>(), 1u);

  RecordingWidget* w = Widget(CurrencyID::Gold);
  placed->AddCurrencyListerner(w);
  DestroyImmediate(&placed->gameObject());
  EXPECT_EQ(EventDispatcher::HandlerCount<CurrencyEvent>(), 0u);
  // Existing() only looks and may return null, whereas Instance() below creates a new manager,
  // which subscribes again.
  EXPECT_EQ(ClientCurrencyManager::Existing(), nullptr);
  EXPECT_EQ(w->currencyManager(), nullptr);
  ClientCurrencyManager* fresh = ClientCurrencyManager::Instance();
  EXPECT_NE(fresh, nullptr);
  EXPECT_EQ(EventDispatcher::HandlerCount<CurrencyEvent>(), 1u);
}

}  // namespace client_currency_manager_test
