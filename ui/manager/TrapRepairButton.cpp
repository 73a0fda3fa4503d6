/*
 * Keeps the HUD's repair button in step with the trap the player could repair. Entering or leaving
 * a trap, a click and a reply set nextRefresh to 0 and go through UpdateTrapRepairButton, which
 * picks the target again and redraws the button. A click marks the request as pending until the
 * reply or a timeout, and meanwhile further clicks send nothing. The trap list and the pending
 * state live in the chooser.
 */
#include "ui/manager/TrapRepairButton.h"

#include "data/ports/INoticeManager.h"
#include "events/IngameNotifyManager.h"
#include "events/ports/ISession.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Service.h"
#include "ui/UIManager.h"
#include "ui/ports/IHUDView.h"
#include "ui/ports/IWorldPlacementController.h"

namespace {
// Without a player the name is empty, and Enter refuses an empty name.
std::string LocalUser() {
  ILocalPlayer* player = UIManager::LocalPlayer();
  return player ? player->userName() : std::string();
}
}  // namespace

void TrapRepairButton::OnEnterTrap(platform::Component* trap) {
  // Only a newly listed trap forces a refresh; a repeated enter or a trap of another owner changes
  // nothing.
  if (trapRepair.Enter(trap, LocalUser())) {
    trapRepair.nextRefresh = 0;
    UpdateTrapRepairButton();
  }
}

void TrapRepairButton::OnExitTrap(platform::Component* trap) {
  trapRepair.Exit(trap);
  trapRepair.nextRefresh = 0;
  UpdateTrapRepairButton();
}

void TrapRepairButton::ClearTrapRepairInteraction() {
  trapRepair.Clear();
  if (IHudContextButtons* hud = m_.FindViewWith<IHudContextButtons>()) hud->SetRepairButton(false, false, {}, 0);
}

void TrapRepairButton::UpdateTrapRepairButton() {
  const float now = platform::Time::unscaledTime();
  // Callers get past the interval by setting nextRefresh to 0. After a refresh at 5.0 the next
  // unforced one runs at about 5.1. Before start-up is complete nextRefresh stays as it was, so a
  // forced refresh is not used up.
  if (!m_.InitializedComplete() || now < trapRepair.nextRefresh) return;
  trapRepair.nextRefresh = now + TrapRepairChooser::kRefreshInterval;
  // A reply that never comes must not block the button for good: a click at 20.0 is released by
  // the first refresh from 30.0 on.
  if (trapRepair.pending && now >= trapRepair.pendingUntil) trapRepair.pending = false;
  trapRepair.current = nullptr;
  ISession* session = platform::Service<ISession>::Get();
  ILocalPlayer* player = UIManager::LocalPlayer();
  if (!session || !session->IsClientConnected() || !player) {
    // Clearing also forgets the listed traps, so after a reconnect they have to be entered again.
    ClearTrapRepairInteraction();
    return;
  }
  BaseView* hudView = m_.FindBaseViewWith<IHudWindow>();
  IWorldPlacementController* placement = platform::Service<IWorldPlacementController>::Get();
  // current was emptied above, so a dead or inactive player, a closed HUD or a running placement
  // leaves no target and the button is hidden below.
  if (player->health() >= 1 && player->isActive() && hudView && hudView->IsOpen() &&
      !(placement && placement->IsPlacing()))
    trapRepair.current = trapRepair.Choose(player->position(), player->userName());
  if (IHudContextButtons* hud = m_.FindViewWith<IHudContextButtons>()) {
    auto* trap = dynamic_cast<ITrap*>(trapRepair.current.get());
    hud->SetRepairButton(trap != nullptr, trapRepair.pending, trap ? trap->trapId() : std::string(),
                         trap ? trap->repairDeadline() : 0);
  }
}

void TrapRepairButton::OnRepairTrap() {
  // Choose afresh, so that the request goes to the trap that is nearest now and not to one picked
  // earlier in the interval.
  trapRepair.nextRefresh = 0;
  UpdateTrapRepairButton();
  auto* trap = dynamic_cast<ITrap*>(trapRepair.current.get());
  if (trapRepair.pending || !trap || !UIManager::LocalPlayer()) return;
  trapRepair.pending = true;
  trapRepair.pendingUntil = platform::Time::unscaledTime() + TrapRepairChooser::kPendingSeconds;
  const std::string id = trap->trapId();
  // The refresh above drew the button as free and started a new interval, so the pending look is
  // set here at once.
  if (IHudContextButtons* hud = m_.FindViewWith<IHudContextButtons>())
    hud->SetRepairButton(true, true, id, trap->repairDeadline());
  m_.SetLastTimeClick();
  ISession* session = platform::Service<ISession>::Get();
  if (ILocalPlayer* player = UIManager::LocalPlayer())
    player->RequestRepairTrap(id, session ? session->GetApiToken() : 0);
}

void TrapRepairButton::OnRepairTrapResult(TrapRepairResult result) {
  // Must fall before the refresh, which passes the flag on to the button.
  trapRepair.pending = false;
  trapRepair.nextRefresh = 0;
  UpdateTrapRepairButton();
  if (result == TrapRepairResult::Success) return;
  std::string_view text = "Trap repair is currently unavailable.";
  switch (result) {
    case TrapRepairResult::NotOwner: text = "Only the Trap owner can repair it."; break;
    case TrapRepairResult::NotRepairable:
      text = "This Trap is not awaiting repair, has expired, or has no repairs left.";
      break;
    case TrapRepairResult::OutOfRange: text = "Move into the Trap's interaction range to repair."; break;
    case TrapRepairResult::InsufficientDiamond: text = "Repair requires 10 Diamond."; break;
    // Other results keep the general text set above.
    default: break;
  }
  // The middle notice of the game's notice manager; a view's notice port first, where one is bound.
  if (INoticeManager* notice = platform::Service<INoticeManager>::Get())
    notice->ShowMiddleNotice(std::string(text));
  else if (IngameNotifyManager* notices = IngameNotifyManager::Instance())
    notices->OnMiddleNotify(std::string(text));
}
