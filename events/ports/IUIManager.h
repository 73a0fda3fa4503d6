#pragma once
// The UI manager (`UIManager`, ui/) as the client managers and the notice manager reach it: windows
// by the interface they implement (and their object name), the shop panels, the dialog texts and
// the player's language.
// Reached through platform::Service<IUIManager>::Get(); null on a client without UI (the batch
// client, the server, tests): the callers then show nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "data/records/CharacterKinds.h"
#include "data/records/ShopRecords.h"
#include "platform/engine/EngineForward.h"

class IShopPanel;

namespace KDR::DataModels::BaseModels {
enum class NpcType : int32_t;
struct Card;
}  // namespace KDR::DataModels::BaseModels

class IUIManager {
 public:
  virtual ~IUIManager() = default;

  // The first view that implements I, with that scene-object name when one is given; null when
  // there is none.
  template <class I>
  I* FindViewWith(std::string_view name = {}) {
    return static_cast<I*>(FindViewAs(typeid(I), &As<I>, name));
  }
  // The first registered panel of that shop; null when there is none.
  virtual IShopPanel* GetShopUI(KDR::DataModels::BaseModels::ShopId shopId) = 0;
  // The name of dialog `dialogId` in the current language; "" when there is none.
  virtual std::string GetDialog(int32_t dialogId) = 0;
  // The bonus text of a VIP bonus type (a VipBonusType value); "" when it has none.
  virtual std::string GetVipBonusDialog(int32_t vipBonusType) = 0;
  // The name and description of dialog `dialogId`, and of the card of mob `mobId`, in the current
  // language; empty texts when there is none.
  virtual std::pair<std::string, std::string> GetFullDialog(int32_t dialogId) = 0;
  virtual std::pair<std::string, std::string> GetFullDialogMob(int32_t mobId) = 0;
  // The card of an item id (the client's card table); null when there is none.
  virtual std::shared_ptr<KDR::DataModels::BaseModels::Card> GetCard(int32_t itemId) const = 0;
  // The player's current language position (`UIManager.languageId`).
  virtual int32_t languageId() const = 0;
  // Applies the screen orientation's default camera size (11 in portrait, else 5).
  virtual void SetUpScreenOrientation() = 0;
  // Holds the on-screen joystick in use (by the joystick setting) at (x, y).
  virtual void SetJoystickValues(float x, float y) = 0;

  // ---- what the player object tells the UI (characters/)
  // The local player now stands in a land of that type: the session keeps it and the HUD follows.
  virtual void OnLocalPlayerLandTypeChange(KDR::DataModels::BaseModels::LandType landType) = 0;
  // A countdown text of the whole seconds, [HH:]MM:SS.
  virtual std::string GetTimeText(float seconds) = 0;
  // Closes the undead land's teleport window when it is open.
  virtual void CloseUndeadTeleportWindow() = 0;
  // The local player was revived: the HUD leaves its minimised mode.
  virtual void OnRevive() = 0;
  // A merge finished with the merge window closed: the merged item is shown in the reward pop-up once
  // it has reached the local player's items (10 s at most).
  virtual void CallbackAutoMergeIngredientCO(const std::string& equipmentId) = 0;
  // The HUD leaves its in-match mode and the camera the arena's watch mode.
  virtual void ExitArenaWatchMode() = 0;
  // The NPC button that summons the Viking boss, shown and hidden.
  virtual void OnEnterVikingVillage() = 0;
  // The loading overlay covers the screen.
  virtual bool IsLoadingShown() const = 0;
  // Opens a view found by FindViewWith; false when it is no view or stays closed.
  virtual bool OpenView(platform::Component& view) = 0;
  virtual void DisableNpcButton() = 0;
  // The local player touched an NPC of that type: its button or window (Trader, Guard and Craft
  // open nothing).
  virtual void OnEnterNpc(KDR::DataModels::BaseModels::NpcType npcType) = 0;
  // A trap (an ITrap component) touched, kept touching, or left.
  virtual void OnEnterTrap(platform::Component* trap) = 0;
  virtual void OnExitTrap(platform::Component* trap) = 0;
  // The clan's blessing tower (an IBlessingTower component) touched and left.
  virtual void OnEnterBlessingTower(platform::Component* building) = 0;
  virtual void OnExitBlessingTower() = 0;
  // The HUD's clan revive timer: seconds left and the time of the last raise of the limit.
  virtual void DisplayTimeRegenReviveClan(float seconds, const std::string& lastTimeAddRevive) = 0;

 protected:
  // A view is `as(view)` when that is not null. `type` names the interface asked for (fakes that
  // hold no views answer by it); the answer is what `as` gave, or an object of that type.
  using Cast = void* (*)(platform::Component& view);
  virtual void* FindViewAs(std::type_index type, Cast as, std::string_view name) = 0;

 private:
  template <class I>
  static void* As(platform::Component& view) {
    return dynamic_cast<I*>(&view);
  }
};
