/*
 * Gathers bursts of slot reload requests for the inventory and ingredient windows into single
 * reloads at the end of a frame, spaced by a throttle. A request only raises pending flags and
 * starts a coroutine if none is running; the coroutine loops until no request is pending. The two
 * windows follow the same scheme but share no flags or timestamps, so neither delays the other.
 */
#include "characters/PlayerBehavior.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/Service.h"
#include "platform/engine/Time.h"
#include "platform/replication/SideGuards.h"
#include "ui/ports/IIngredientWindow.h"
#include "ui/ports/IInventoryWindow.h"

namespace {

constexpr std::string_view kRequestInventory = "System.Void PlayerBehavior::RequestInventorySlotReload(System.Boolean)";
constexpr std::string_view kRequestIngredient =
    "System.Void PlayerBehavior::RequestIngredientSlotReload(System.Boolean)";
constexpr std::string_view kFlushInventory =
    "System.Collections.IEnumerator PlayerBehavior::CoFlushInventorySlotReload()";
constexpr std::string_view kFlushIngredient =
    "System.Collections.IEnumerator PlayerBehavior::CoFlushIngredientSlotReload()";

IUIManager* Ui() { return platform::Service<IUIManager>::Get(); }

}  // namespace

void PlayerBehavior::RequestInventorySlotReload(bool force) {
  if (!platform::GuardClient(kRequestInventory) || !isLocalPlayer() || !Ui()) return;
  pendingInventorySlotReload = true;
  // Force accumulates: a later unforced request must not cancel a forced one still waiting.
  pendingInventorySlotReloadForce = pendingInventorySlotReloadForce || force;
  // A routine already running tests the pending flag again after each pass, so it picks this
  // request up itself.
  if (!inventorySlotReloadRoutineRunning) StartCoroutine(CoFlushInventorySlotReload());
}

void PlayerBehavior::RequestIngredientSlotReload(bool force) {
  if (!platform::GuardClient(kRequestIngredient) || !isLocalPlayer() || !Ui()) return;
  pendingIngredientSlotReload = true;
  pendingIngredientSlotReloadForce = pendingIngredientSlotReloadForce || force;
  if (!ingredientSlotReloadRoutineRunning) StartCoroutine(CoFlushIngredientSlotReload());
}

platform::Routine PlayerBehavior::CoFlushInventorySlotReload() {
  if (!platform::GuardClient(kFlushInventory)) co_return;
  inventorySlotReloadRoutineRunning = true;
  while (pendingInventorySlotReload) {
    // Unscaled time keeps the throttle running when game time is slowed or paused. With a throttle
    // of 0.5 and a reload 0.2 seconds ago, the wait is 0.3.
    const float since = platform::Time::unscaledTime() - lastInventorySlotReloadTime;
    if (!pendingInventorySlotReloadForce && since < InventorySlotReloadThrottleSeconds)
      co_yield platform::WaitForSecondsRealtime{InventorySlotReloadThrottleSeconds - since};
    co_yield platform::WaitForEndOfFrame{};
    // Every request made up to now is served by this reload, those of this frame included.
    pendingInventorySlotReload = pendingInventorySlotReloadForce = false;
    // The player may have stopped being the local one during the waits. The flags are already
    // cleared, so the loop ends unless a new request came in.
    if (!isLocalPlayer()) continue;
    if (IUIManager* ui = Ui()) {
      if (IInventoryWindow* window = ui->FindViewWith<IInventoryWindow>()) window->ReloadSlot();
      // Stamped even when no window was found, so the next unforced request is throttled all the
      // same.
      lastInventorySlotReloadTime = platform::Time::unscaledTime();
    }
  }
  // Nothing yields between the failed loop test and this line, so a request on this thread is
  // either seen by the loop or starts a new routine.
  inventorySlotReloadRoutineRunning = false;
}

platform::Routine PlayerBehavior::CoFlushIngredientSlotReload() {
  if (!platform::GuardClient(kFlushIngredient)) co_return;
  ingredientSlotReloadRoutineRunning = true;
  while (pendingIngredientSlotReload) {
    const float since = platform::Time::unscaledTime() - lastIngredientSlotReloadTime;
    if (!pendingIngredientSlotReloadForce && since < IngredientSlotReloadThrottleSeconds)
      co_yield platform::WaitForSecondsRealtime{IngredientSlotReloadThrottleSeconds - since};
    co_yield platform::WaitForEndOfFrame{};
    // Every request made up to now is served by this reload, those of this frame included.
    pendingIngredientSlotReload = pendingIngredientSlotReloadForce = false;
    if (!isLocalPlayer()) continue;
    if (IUIManager* ui = Ui()) {
      if (IIngredientWindow* window = ui->FindViewWith<IIngredientWindow>()) window->OnIngredientSlotChange();
      lastIngredientSlotReloadTime = platform::Time::unscaledTime();
    }
  }
  ingredientSlotReloadRoutineRunning = false;
}
