/*
 * Builds bare items and cards, runs a server and up to two clients, and turns window calls and bus
 * events into plain text lines a test can compare. ItemsWorld owns the network world, the player
 * pointers and one call log; Join has to come before JoinOther, since it starts the server. When
 * asked, Join also makes a Windows registry on client a, which starts empty: a test adds the
 * windows it wants, and each writes to the shared log. Heard is separate, with lines of its own,
 * and hears events only between Listen and Forget.
 */
#pragma once
// The item containers' test worlds: a server and two clients over the loopback transport whose
// player objects are the game's (PlayerItemParts::PlayerTemplate); a server template that fills a
// player's containers before it spawns; stand-ins for the windows the containers call, which write
// what they are told to a call log; a bus listener; cards in a catalogue of their own.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/replication/tests/ReplicationTestSupport.h"

#include "characters/PlayerBehavior.h"
#include "data/records/Card.h"
#include "data/records/Equipment.h"
#include "data/static/DataHolder.h"
#include "data/tests/RecordServicesTestSupport.h"
#include "events/CharacterEvents.h"
#include "events/EventDispatcher.h"
#include "events/ports/IUIManager.h"
#include "events/testing/NullUIManager.h"
#include "items/containers/CharacterBuffs.h"
#include "items/containers/CharacterCollection.h"
#include "items/containers/CharacterEffects.h"
#include "items/containers/CharacterEquipments.h"
#include "items/containers/CharacterHealth.h"
#include "items/containers/CharacterIngredient.h"
#include "items/containers/CharacterInventory.h"
#include "items/containers/CharacterTitleEquipment.h"
#include "items/containers/PlayerItemParts.h"
#include "platform/engine/Service.h"
#include "ui/BaseView.h"
#include "ui/ports/ICharacterInfoWindow.h"
#include "ui/ports/ICollectionWindow.h"
#include "ui/ports/IHUDView.h"
#include "ui/ports/IInventoryWindow.h"
#include "ui/ports/IItemWindow.h"
#include "ui/ports/IMergeIngredientWindow.h"
#include "ui/testing/NullCharacterInfoWindow.h"
#include "ui/testing/NullCollectionWindow.h"
#include "ui/testing/NullHudPlayerEvents.h"
#include "ui/testing/NullInventoryWindow.h"
#include "ui/testing/NullItemWindow.h"
#include "ui/testing/NullMergeIngredientWindow.h"

namespace itemstest {

using namespace rt;
namespace BM = KDR::DataModels::BaseModels;
using BM::EquipmentState;
using BM::EquipmentType;
using EquipmentPtr = std::shared_ptr<BM::Equipment>;
using CallLog = std::vector<std::string>;

// Whole lines are compared, so "item.remove a" does not count "item.remove ab". Each match adds 1
// and an empty log gives 0.
inline int Count(const CallLog& log, const std::string& line) {
  int n = 0;
  for (const std::string& l : log) n += l == line;
  return n;
}

// An item of that card and type with a fixed id.
inline EquipmentPtr Item(const std::string& id, int32_t itemId = 1, EquipmentType type = EquipmentType::Weapons,
                         EquipmentState state = EquipmentState::Inventory) {
  // Fields not set here keep the record's defaults. Ids are not checked for uniqueness: two calls
  // with one id give two separate objects that share it.
  auto e = std::make_shared<BM::Equipment>();
  e->id = id;
  e->itemId = itemId;
  e->equipmentType = type;
  e->state = state;
  return e;
}

// A card of that type whose craft outputs are `outputs`.
inline std::shared_ptr<BM::Card> CardOf(int32_t id, EquipmentType type, std::vector<int32_t> outputs = {}) {
  // Outputs keep their order and duplicates. The card is only built here; the caller puts it in a
  // catalogue.
  auto card = std::make_shared<BM::Card>();
  card->id = id;
  card->equipmentType = type;
  for (int32_t o : outputs) card->craftOutputIds.push_back(o);
  return card;
}

// ---- the windows

// A window that writes what it is told; open unless told otherwise.
class LoggingWindow : public BaseView {
 public:
  // Not owned. Windows::Add sets it; while it is null, Write drops the line.
  CallLog* log = nullptr;
  void Write(const std::string& line) {
    if (log) log->push_back(line);
  }
  // A null item is written as "-", so a call with no item still leaves a line, such as
  // "item.remove -".
  static std::string IdOf(const EquipmentPtr& e) { return e ? e->id.str() : std::string("-"); }
};

// The two empty overrides leave no trace, so a test that compares the whole log need not expect
// them.
class InventoryWindow : public LoggingWindow, public NullInventoryWindow {
 public:
  void OnCharacterSet() override {}
  void SetDragDropEnabled(bool) override {}
  void ReloadSlot() override { Write("inventory.slots"); }
  // Writes the count and the last item's id: items a, b and c give "inventory.load 3 c", an empty
  // list "inventory.load 0 -". The emptiness test must come first, because back() on an empty
  // vector is undefined.
  void LoadData(const std::vector<EquipmentPtr>& items, int32_t) override {
    Write("inventory.load " + std::to_string(items.size()) + " " + (items.empty() ? "-" : IdOf(items.back())));
  }
  void Reload() override { Write("inventory.reload"); }
  void UpdateItem(const EquipmentPtr& e) override { Write("inventory.update " + IdOf(e)); }
  void UITweenAddEquipment(const EquipmentPtr& e) override { Write("inventory.tween " + IdOf(e)); }
  void RunAnimationLoot(const EquipmentPtr& e) override { Write("inventory.loot " + IdOf(e)); }
  void CopyDataToAnimatonLayer() override { Write("inventory.layer"); }
  void SpawnIngredientUI(const EquipmentPtr& e) override { Write("inventory.ingredient " + IdOf(e)); }
};

class ItemWindow : public LoggingWindow, public NullItemWindow {
 public:
  void OnRemoveEquipment(const EquipmentPtr& e) override { Write("item.remove " + IdOf(e)); }
  void ReloadIfViewing(const EquipmentPtr& e) override { Write("item.reload " + IdOf(e)); }
};

class CollectionWindow : public LoggingWindow, public NullCollectionWindow {
 public:
  void Reload() override { Write("collection.reload"); }
  void SwitchTab(const EquipmentPtr& e) override { Write("collection.tab " + IdOf(e)); }
  void OnEquipmentChange(const EquipmentPtr& e) override { Write("collection.change " + IdOf(e)); }
};

class MergeWindow : public LoggingWindow, public NullMergeIngredientWindow {
 public:
  void RequestMergeIngredientCallback(const std::string& id) override { Write("merge.callback " + id); }
};

class CharacterInfoWindow : public LoggingWindow, public NullCharacterInfoWindow {
 public:
  void ReloadAll(const EquipmentPtr& e) override { Write("info.all " + IdOf(e)); }
  void ReloadEquipment() override { Write("info.bag"); }
  void OnIngredientChanged(const EquipmentPtr& e) override { Write("info.ingredient " + IdOf(e)); }
};

class HudWindow : public LoggingWindow, public NullHudPlayerEvents {
 public:
  void OnPlayerDead() override {}
  void IncreaseCurrency(int32_t, int32_t, int32_t) override {}
  void NotifyMenuPanel(int32_t, bool) override {}
  // Buffs and effects are read without a null check, unlike items, which go through IdOf; callers
  // must pass a real one.
  void OnAddBuff(const BuffPtr& b) override { Write("hud.buff " + std::to_string(b->buffId)); }
  void OnSetBuff(const BuffPtr& b) override { Write("hud.setBuff " + std::to_string(b->buffId)); }
  void RemoveBuff(int32_t id) override { Write("hud.removeBuff " + std::to_string(id)); }
  void ClearBuff() override { Write("hud.clearBuffs"); }
  void OnAddEffect(const EffectPtr& e) override { Write("hud.effect " + std::to_string(e->effectId)); }
  void ClearEffect() override { Write("hud.clearEffects"); }
};

// The view registry of one client: the windows above, each on an object of its own.
class Windows : public NullUIManager {
 public:
  // Keeps a reference, so the log has to outlive the registry.
  explicit Windows(CallLog& log) : log_(log) {}
  template <class W>
  W* Add() {
    // The object is created in whichever engine is current, so call this inside the owning
    // client's In.
    W* window = platform::GameObject::Create("window")->AddComponent<W>();
    window->log = &log_;
    // A test for a closed window changes this on the returned pointer after Add.
    window->viewState = ViewState::Open;
    views_.push_back(window);
    return window;
  }
  IShopPanel* GetShopUI(BM::ShopId) override { return nullptr; }
  std::string GetDialog(int32_t) override { return {}; }
  // Written by the registry itself, into the same log as the windows, so its place among their
  // lines is kept.
  void CallbackAutoMergeIngredientCO(const std::string& id) override { log_.push_back("merge.followUp " + id); }

 protected:
  // The type and name asked for are ignored: each view is offered to the cast in the order added,
  // and the first that fits wins. A window that was never added gives null, which is how a test
  // plays a missing window.
  void* FindViewAs(std::type_index, Cast as, std::string_view) override {
    for (platform::Component* view : views_)
      if (void* found = as(*view)) return found;
    return nullptr;
  }

 private:
  CallLog& log_;
  std::vector<platform::Component*> views_;
  // Declared last, so it is destroyed first: the registry stops being the bound IUIManager before
  // its view list goes.
  platform::ServiceBinding<IUIManager> binding_{this};
};

// ---- the bus

// The currency, removal and quest events it hears, as lines.
class Heard {
 public:
  // Kept apart from the windows' log, so the order between a bus event and a window call is not
  // recorded.
  CallLog lines;
  void OnCurrency(CharacterInventoryEvents::CurrencyEventData e) {
    lines.push_back("currency " + std::to_string(static_cast<int>(e.CurrencyID)) + " " + std::to_string(e.NewValue));
  }
  // A current amount of 150 after a gain of 50 in currency 1 reads "received 150 +50 #1".
  void OnReceived(CharacterInventoryEvents::OnReceiveCurrencyEvent e) {
    lines.push_back("received " + std::to_string(e.current) + " +" + std::to_string(e.increase) + " #" +
                    std::to_string(e.currencyID));
  }
  // The operation is written as its enum number, after the slot and the id.
  void OnItem(CharacterItemsEvents::EvenItemData e) {
    lines.push_back("item " + std::to_string(e.FinalSlot) + " " + LoggingWindow::IdOf(e.LocalEquipment) + " " +
                    std::to_string(static_cast<int>(e.Op)));
  }
  void OnQuest(CharacterItemsEvents::QuestRelevantItemChangedEvent e) {
    lines.push_back("quest " + LoggingWindow::IdOf(e.Equipment));
  }
  void OnHeal(CharacterHealthEvents::OnAddHealthValue e) { lines.push_back("heal " + std::to_string(e.Value)); }
  // The handlers point at this object, so it must stay where it is until Forget; no destructor
  // unregisters them.
  void Listen() {
    EventDispatcher::Register(GAME_EVENT_HANDLER(this, &Heard::OnCurrency));
    EventDispatcher::Register(GAME_EVENT_HANDLER(this, &Heard::OnReceived));
    EventDispatcher::Register(GAME_EVENT_HANDLER(this, &Heard::OnItem));
    EventDispatcher::Register(GAME_EVENT_HANDLER(this, &Heard::OnQuest));
    EventDispatcher::Register(GAME_EVENT_HANDLER(this, &Heard::OnHeal));
  }
  // Has to name the same handlers as Listen; one added there needs its line here too.
  void Forget() {
    EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &Heard::OnCurrency));
    EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &Heard::OnReceived));
    EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &Heard::OnItem));
    EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &Heard::OnQuest));
    EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &Heard::OnHeal));
  }
};

// ---- a server and its clients

// The server's players are made by the game's template, then `fill` (when set) puts items into
// them before they spawn; the clients' by the plain template.
class ItemsWorld : public ::testing::Test {
 protected:
  ItemsWorld() : world_([] { return std::make_shared<LoopbackTransport>(); }) {
    // The clients' template gets no fill, so items that fill added and a client shows came from
    // the server.
    for (Peer* p : {&world_.a, &world_.b}) p->manager->playerPrefab = PlayerItemParts::PlayerTemplate();
    platform::SpawnTemplate server = PlayerItemParts::PlayerTemplate();
    // The original maker is copied out before create is replaced; the new function calls this
    // copy.
    auto make = server.create;
    server.create = [this, make] {
      platform::GameObject* player = make();
      // Read at each spawn, not when the fixture is built, so a test can set fill in its body
      // before Join. It runs for every player the server makes, client b's included.
      if (fill) fill(*player);
      return player;
    };
    world_.server.manager->playerPrefab = server;
  }
  ~ItemsWorld() override {
    // The registry was made in client a's context and is dropped there too. Left to the member
    // destructors, it would go outside that context. Without windows the reset does nothing.
    world_.a.In([&] { windows_.reset(); });
  }

  // The server, then client a with its windows (when asked) bound before its player arrives.
  void Join(bool withWindows) {
    // A failed ASSERT leaves only this function, not the test that called it, so client_ and
    // server_ can still be null afterwards.
    ASSERT_TRUE(world_.StartServer());
    if (withWindows) world_.a.In([&] { windows_ = std::make_unique<Windows>(log_); });
    world_.StartClient(world_.a);
    ASSERT_TRUE(world_.TickUntil([&] { return LocalOn(world_.a) != nullptr; }));
    client_ = LocalOn(world_.a);
    // Both peers know the player by the same netId, which links the client's copy to the server's.
    server_ = ServerCopy(client_->netId());
  }
  // Client b joins as well.
  void JoinOther() {
    world_.StartClient(world_.b);
    // Waits for b's own player and for a's copy of it. The null check comes first because CopyOnA
    // reads through the pointer.
    ASSERT_TRUE(world_.TickUntil([&] { return LocalOn(world_.b) != nullptr && CopyOnA(LocalOn(world_.b)); }));
    other_ = LocalOn(world_.b);
  }

  // Looks inside the peer's own context, where localPlayer is that peer's. Null until the player
  // has spawned, which the joins poll for.
  static PlayerBehavior* LocalOn(Peer& p) {
    return p.In([]() -> PlayerBehavior* {
      NetworkIdentity* local = NetworkClient::localPlayer();
      return local ? local->GetComponent<PlayerBehavior>() : nullptr;
    });
  }
  PlayerBehavior* ServerCopy(uint32_t netId) {
    return world_.server.In([netId]() -> PlayerBehavior* {
      NetworkIdentity* id = NetworkServer::FindSpawned(netId);
      return id ? id->GetComponent<PlayerBehavior>() : nullptr;
    });
  }
  // Client a's copy of another player.
  PlayerBehavior* CopyOnA(const PlayerBehavior* player) {
    // The id is read in b's context, where the player lives, and looked up in a's. Pass a player
    // of client b, not one of the server's copies.
    const uint32_t netId = world_.b.In([&] { return player->netId(); });
    return world_.a.In([netId]() -> PlayerBehavior* {
      NetworkIdentity* id = NetworkClient::FindSpawned(netId);
      return id ? id->GetComponent<PlayerBehavior>() : nullptr;
    });
  }
  template <class C>
  static C& Part(PlayerBehavior* player) {
    // The result is dereferenced unchecked, so C must be a component on the player's own object.
    return *player->GetComponent<C>();
  }

  std::function<void(platform::GameObject&)> fill;
  World world_;
  // Declared before windows_, which refers to it, so it is destroyed after it.
  CallLog log_;
  std::unique_ptr<Windows> windows_;
  // client_ and server_ are two copies of one player, client a's; other_ is b's player on b. All
  // are null until the joins set them, and the fixture does not own them.
  PlayerBehavior* client_ = nullptr;
  PlayerBehavior* server_ = nullptr;
  PlayerBehavior* other_ = nullptr;
};

}  // namespace itemstest
