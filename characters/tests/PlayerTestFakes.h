/*
 * Lets a test steer a player's surroundings and read back what the player did to them. Each fake
 * derives from the port's Null class and overrides what the tests need, leaving the rest to that
 * base. The UI and notice fakes are bound as services for as long as they live and append text
 * lines to a log owned by the test, which `Logged` then searches. The others are components placed
 * on the character's objects; they write no log and keep public fields, which the test fills
 * beforehand or inspects afterwards.
 */
#pragma once
// Fakes of what the player object reaches through ports: the UI manager, the notice manager, the
// health, the body, the item containers and the auto-play component. Each writes what it is told to a call log.
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "characters/CharacterBehavior.h"
#include "characters/ports/ICharacterBody.h"
#include "characters/ports/ICharacterEquipments.h"
#include "characters/ports/ICharacterInventory.h"
#include "characters/ports/ICharacterItems.h"
#include "characters/testing/NullCharacterBody.h"
#include "characters/testing/NullCharacterEquipments.h"
#include "characters/testing/NullCharacterInventory.h"
#include "characters/testing/NullCharacterItems.h"
#include "core/ports/ICharacterHealth.h"
#include "core/testing/NullCharacterHealth.h"
#include "data/ports/ICharacterVisual.h"
#include "data/ports/INoticeManager.h"
#include "data/records/CharacterKinds.h"
#include "data/records/CharacterRecords.h"
#include "data/records/Equipment.h"
#include "data/records/Quest.h"
#include "data/records/Stat.h"
#include "data/testing/NullCharacterVisual.h"
#include "data/testing/NullNoticeManager.h"
#include "events/ports/IPlayerAuto.h"
#include "events/ports/IUIManager.h"
#include "events/testing/NullPlayerAuto.h"
#include "events/testing/NullUIManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"

namespace chartest {

using CallLog = std::vector<std::string>;

// Matches whole lines, so "ui.land" does not find "ui.land 3". Neither order nor repetition is
// checked: a line logged twice answers the same as once, and a test that cares must count for
// itself.
inline bool Logged(const CallLog& log, const std::string& line) {
  for (const std::string& l : log)
    if (l == line) return true;
  return false;
}

// Dialog n reads "d<n>"; a time text reads "t<whole seconds>".
class FakeUi : public NullUIManager {
 public:
  // The log is held by reference, so it must outlive the fake.
  explicit FakeUi(CallLog& log) : log_(log) {}
  IShopPanel* GetShopUI(KDR::DataModels::BaseModels::ShopId) override { return nullptr; }
  std::string GetDialog(int32_t dialogId) override { return "d" + std::to_string(dialogId); }
  void OnLocalPlayerLandTypeChange(KDR::DataModels::BaseModels::LandType landType) override {
    // Enums are logged as their numbers, so renumbering the enum changes the lines the tests
    // expect.
    log_.push_back("ui.land " + std::to_string(static_cast<int>(landType)));
  }
  // The cast drops the fraction, so 90.5 reads "t90". As a query it leaves no line in the log.
  std::string GetTimeText(float seconds) override { return "t" + std::to_string(static_cast<int>(seconds)); }
  void CloseUndeadTeleportWindow() override { log_.push_back("ui.closeUndeadTeleport"); }
  void OnRevive() override { log_.push_back("ui.revive"); }
  void ExitArenaWatchMode() override { log_.push_back("ui.exitWatch"); }
  void OnEnterVikingVillage() override { log_.push_back("ui.viking"); }
  void DisableNpcButton() override { log_.push_back("ui.npcButtonOff"); }
  void OnEnterNpc(KDR::DataModels::BaseModels::NpcType npcType) override {
    log_.push_back("ui.npc " + std::to_string(static_cast<int>(npcType)));
  }
  // The component passed in is not recorded: the log tells that a trap was entered, not which one.
  void OnEnterTrap(platform::Component*) override { log_.push_back("ui.trap"); }
  void OnExitTrap(platform::Component*) override { log_.push_back("ui.trapOff"); }
  void OnEnterBlessingTower(platform::Component*) override { log_.push_back("ui.blessing"); }
  void OnExitBlessingTower() override { log_.push_back("ui.blessingOff"); }
  void DisplayTimeRegenReviveClan(float seconds, const std::string& last) override {
    // The seconds are cut to a whole number and the time text is added unchanged: 90.5 with "x"
    // logs "ui.reviveClanTime 90 x".
    log_.push_back("ui.reviveClanTime " + std::to_string(static_cast<int>(seconds)) + " " + last);
  }

 protected:
  // Every view lookup comes back empty, so code run against this fake must cope with a null view.
  void* FindViewAs(std::type_index, Cast, std::string_view) override { return nullptr; }

 private:
  CallLog& log_;
  platform::ServiceBinding<IUIManager> binding_{this};
};

class FakeNotices : public NullNoticeManager {
 public:
  explicit FakeNotices(CallLog& log) : log_(log) {}
  // Neither callback is kept or run, so whatever waits for the player's answer does not happen
  // under this fake.
  void Notify(const std::string& message, std::function<void()>, std::function<void()>) override {
    log_.push_back("notice " + message);
  }
  // Error codes leave no line, so a test cannot see them through the log.
  void NotifyErrorCode(KDR::DataModels::BaseModels::ErrorCode, std::function<void()>) override {}
  void Toast(const std::string& message) override { log_.push_back("toast " + message); }
  void ShowMiddleNotice(const std::string& text) override { log_.push_back("middle " + text); }

 private:
  CallLog& log_;
  platform::ServiceBinding<INoticeManager> binding_{this};
};

// The health of a character as its health component keeps it, without its replication: each side
// holds its own.
class FakeHealth : public platform::Component, public NullCharacterHealth {
 public:
  // Starts alive and full; a test that needs a dead character sets `value` to 0 itself.
  int32_t value = 100, maxValue = 100;
  int32_t GetValue() const override { return value; }
  int32_t GetMaxValue() const override { return maxValue; }
  // Stores the number as given, without clamping to zero or to the maximum, so a test sees exactly
  // what the caller computed.
  void SetValue(int32_t v) override { value = v; }
  // Takes the maximum from the Health stat, cut to a whole number: 250.9 gives 250. Without a
  // character or its stat data the old maximum stays. The current value is not touched, so it can
  // be above a lowered maximum: 100 of 80.
  void OnUpdateStats() override {
    const auto* character = GetComponent<CharacterBehavior>();
    if (character && character->statData)
      maxValue =
          static_cast<int32_t>(character->statData->GetStat(KDR::DataModels::BaseModels::StatType::Health)->value);
  }
};

// A body on a child object: its position is the child's, its state is held here.
class FakeBody : public platform::Component, public NullCharacterBody {
 public:
  // The flags are independent: clearing `animator` does not clear `animatorActive`, so a test sets
  // each one its case depends on.
  bool inView = true, active = true, animator = true, animatorActive = true;
  std::vector<std::string> played;
  float animationSpeed = 1;
  int32_t sortingOrder = 0;
  int nameRefreshes = 0;
  platform::Color nameColor = platform::Color::white();
  // Blue, unlike the white that `nameColor` starts with, so a test can tell whether the player's
  // own colour was applied.
  platform::Color ownNameColor{0, 0, 1, 1};
  std::map<Icon, bool> icons;
  bool outline = false;
  // Null until `AddBody` fills it; a body added directly has no visual root.
  platform::Transform* root = nullptr;

  bool IsInView() const override { return inView; }
  bool IsActive() const override { return active; }
  platform::Vector3 Position() const override { return transform().position(); }
  // Moves the object this component sits on, which is a child when made by `AddBody`, and not the
  // owner.
  void SetPosition(platform::Vector3 position) override { transform().SetPosition(position); }
  platform::Transform* VisualRoot() override { return root; }
  bool HasAnimator() const override { return animator; }
  bool IsAnimatorActive() const override { return animatorActive; }
  // The "#" keeps an animation played by hash apart from one played by name: hash 42 is recorded
  // as "#42".
  void PlayAnimation(int32_t stateHash) override { played.push_back("#" + std::to_string(stateHash)); }
  void PlayAnimation(std::string_view stateName) override { played.push_back(std::string(stateName)); }
  void SetAnimationSpeed(float speed) override { animationSpeed = speed; }
  int32_t SortingOrder() const override { return sortingOrder; }
  void SetSortingOrder(int32_t order) override { sortingOrder = order; }
  void RefreshName() override { ++nameRefreshes; }
  platform::Color PlayerNameColor() const override { return ownNameColor; }
  void SetNameColor(platform::Color color) override { nameColor = color; }
  void SetIcon(Icon icon, bool shown) override { icons[icon] = shown; }
  void SetOutline(bool enabled) override { outline = enabled; }
  // An icon that was never set and one set to false both answer false; look into `icons` to tell
  // them apart. The lookup uses `find` so that asking adds no entry.
  bool Shown(Icon icon) const {
    auto it = icons.find(icon);
    return it != icons.end() && it->second;
  }
};

// Adds a body on a child of `owner`, with a visual root under it.
inline FakeBody* AddBody(platform::GameObject* owner) {
  // The body goes on its own child object so that its position can differ from the owner's.
  platform::GameObject* go = platform::GameObject::Create("Body", owner);
  FakeBody* body = go->AddComponent<FakeBody>();
  body->root = &platform::GameObject::Create("Root", go)->transform();
  return body;
}

// Holds items the way a container does: in order, found, removed and replaced by id.
template <class Port>
class ItemStore : public Port {
 public:
  using EquipmentPtr = ICharacterItems::EquipmentPtr;
  // Public so that a test can fill it directly. It must hold no null pointers, since the search by
  // id reads through each item it passes.
  std::vector<EquipmentPtr> items;
  // Returns a copy of the list: adding to or erasing from the result leaves the container as it
  // was.
  std::vector<EquipmentPtr> GetEquipments() const override { return items; }
  bool RemoveEquipment(std::string_view id) override {
    auto it = Find(id);
    if (it == items.end()) return false;
    // Takes out the first match only; a second item with the same id stays.
    items.erase(it);
    return true;
  }
  // Puts the new item in the old one's place, so the order holds: replacing b in a, b, c keeps it
  // second. An unknown id is refused and nothing is added. The item must not be null, as its id is
  // read first.
  bool ResetEquipment(EquipmentPtr equipment) override {
    auto it = Find(equipment->id.str());
    if (it == items.end()) return false;
    *it = std::move(equipment);
    return true;
  }
  bool Holds(std::string_view id) const {
    return std::any_of(items.begin(), items.end(),
                       [&](const EquipmentPtr& e) { return std::string_view(e->id.str()) == id; });
  }

 private:
  // Scans from the front, so with duplicate ids the earliest item is the one removed or replaced.
  // Returns `items.end()` when none matches, which callers must test before using the result.
  typename std::vector<EquipmentPtr>::iterator Find(std::string_view id) {
    return std::find_if(items.begin(), items.end(),
                        [&](const EquipmentPtr& e) { return std::string_view(e->id.str()) == id; });
  }
};

// An ingredient, collection or title container.
class FakeItems : public platform::Component, public ItemStore<NullCharacterItems> {
 public:
  // The kind has no default and cannot change later, so it must be given when the component is
  // added.
  explicit FakeItems(ItemContainerKind kind) : kind_(kind) {}
  ItemContainerKind ContainerKind() const override { return kind_; }

 private:
  ItemContainerKind kind_;
};

// Worn items (in `items`) and the complete collections.
class FakeEquipments : public platform::Component, public ItemStore<NullCharacterEquipments> {
 public:
  // Filled by the test alone; none of these lists is worked out from the worn `items`.
  std::vector<EquipmentPtr> emotes, collections, pets;
  std::vector<EquipmentPtr> GetEquippedItems() const override { return items; }
  std::vector<EquipmentPtr> GetEquipments() const override { return items; }
  // With two worn items of one type the earlier wins; null means that nothing of the type is worn.
  EquipmentPtr GetEquipped(KDR::DataModels::BaseModels::EquipmentType type) const override {
    for (const auto& e : items)
      if (e->equipmentType == type) return e;
    return nullptr;
  }
  std::vector<EquipmentPtr> CollectionsValidEmote() const override { return emotes; }
  std::vector<EquipmentPtr> CollectionsValid() const override { return collections; }
  std::vector<EquipmentPtr> CollectionsValidPet() const override { return pets; }
};

// Items and currency counters are kept apart: adding an item does not change a balance, and no
// currency appears among the items.
class FakeInventory : public platform::Component, public ItemStore<NullCharacterInventory> {
 public:
  EquipmentPtr GetEquipment(KDR::DataModels::BaseModels::EquipmentType type) const override {
    for (const auto& e : items)
      if (e->equipmentType == type) return e;
    return nullptr;
  }
  // Has no size limit and does not look for an equal id, so the same item can be held twice.
  void AddEquipment(EquipmentPtr equipment) override { items.push_back(std::move(equipment)); }
  // A currency not yet counted starts from 0 and becomes counted, even when 0 is added. There is
  // no lower bound: adding -5 to an absent one leaves -5.
  void AddCurrency(KDR::DataModels::BaseModels::CurrencyID id, int32_t value) override { balances[id] += value; }
  void SetCurrency(KDR::DataModels::BaseModels::CurrencyID id, int32_t value) override { balances[id] = value; }
  bool key = false;
  std::string summonItem;
  bool HasKey() const override { return key; }
  std::string GetSummonViking() const override { return summonItem; }
  // The counters the inventory keeps, by currency; a currency absent here is not counted.
  std::map<KDR::DataModels::BaseModels::CurrencyID, int32_t> balances;
  // An empty result means the currency is not counted, which differs from a balance of 0. The
  // lookup avoids `operator[]`, which would create the missing entry.
  std::optional<int32_t> GetCurrencyBalance(KDR::DataModels::BaseModels::CurrencyID id) const override {
    auto it = balances.find(id);
    if (it == balances.end()) return std::nullopt;
    return it->second;
  }
};

// The look of a character: the visuals it wears, none hidden.
class FakeLook : public platform::Component, public NullCharacterVisual {
 public:
  std::vector<std::shared_ptr<KDR::DataModels::BaseModels::EquipmentVisual>> worn;
  bool HasEquipment(KDR::DataModels::BaseModels::EquipmentType type) const override {
    // Null entries in `worn` are skipped, so a test may include them.
    return std::any_of(worn.begin(), worn.end(), [type](const auto& v) { return v && v->equipmentType == type; });
  }
  bool IsEquipmentHidden(KDR::DataModels::BaseModels::EquipmentType) const override { return false; }
  std::vector<std::shared_ptr<KDR::DataModels::BaseModels::EquipmentVisual>> EquipmentVisuals() const override {
    return worn;
  }
  // Appends without replacing: wearing the same type twice leaves both visuals in the list, in the
  // order they were put on.
  void Wear(KDR::DataModels::BaseModels::EquipmentType type, int32_t itemId) {
    auto v = std::make_shared<KDR::DataModels::BaseModels::EquipmentVisual>();
    v->equipmentType = type;
    v->itemId = itemId;
    worn.push_back(v);
  }
};

// An item of that type giving those stats.
inline std::shared_ptr<KDR::DataModels::BaseModels::Equipment> ItemWithStats(
    KDR::DataModels::BaseModels::EquipmentType type,
    const std::vector<std::pair<KDR::DataModels::BaseModels::StatType, float>>& stats) {
  // The id is left at its default. Items that go into one container together need ids set by the
  // test, or a search by id will stop at the first.
  auto e = std::make_shared<KDR::DataModels::BaseModels::Equipment>();
  e->equipmentType = type;
  for (auto [statType, value] : stats) {
    // Each pair gets a stat object of its own, in the given order; a type listed twice gives two
    // entries, not a sum.
    auto s = std::make_shared<KDR::DataModels::BaseModels::StatValue>();
    s->statType = statType;
    s->value = value;
    e->stats.push_back(s);
  }
  return e;
}

// Reports the auto-play state the test sets and does nothing by itself: no moving, farming or
// shielding follows from the flags.
class FakeAuto : public platform::Component, public NullPlayerAuto {
 public:
  // `hasTarget` and `target` are separate, so setting a position does not by itself report an
  // active farm target.
  bool autoMove = false, autoFarm = false, busy = false, hasTarget = false, shield = false;
  std::optional<platform::Vector2> target;
  bool IsAutoShieldActived() const override { return shield; }
  // Derived from the other two flags, so auto mode is switched on through `autoMove` or
  // `autoFarm`.
  bool IsAutoMode() const override { return autoMove || autoFarm; }
  bool IsAutoMove() const override { return autoMove; }
  bool IsAutoFarm() const override { return autoFarm; }
  bool HasActiveAutoFarmTarget() const override { return hasTarget; }
  bool IsBusyFarming() const override { return busy; }
  std::optional<platform::Vector2> AutoTargetPosition() const override { return target; }
};

}  // namespace chartest
