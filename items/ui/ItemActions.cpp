/*
 * Runs the checks and prompts that come before an item request goes out. Steps that wait for a
 * dialog or the PIN continue in callbacks, which carry copies of what they need and read the pass
 * code only when sending. Session values are fetched on each call and fall back to 0, false or
 * empty text without a session.
 */
#include "items/ui/ItemActions.h"

#include "characters/PlayerBehavior.h"
#include "data/ports/INoticeManager.h"
#include "data/records/Equipment.h"
#include "events/ports/ISession.h"
#include "items/actions/ItemCommands.h"
#include "items/ui/ItemWidgetServices.h"
#include "platform/engine/Service.h"
#include "ui/BaseView.h"
#include "ui/UIManager.h"
#include "ui/ports/IPinWindow.h"

namespace ItemActions {

namespace {

ISession* ItemActionSession() { return platform::Service<ISession>::Get(); }

// Cancelling does nothing, and without a notice manager onOk is not run either.
void ItemActionConfirm(int dialog, std::function<void()> onOk) {
  if (INoticeManager* n = platform::Service<INoticeManager>::Get())
    n->Notify(UIManager::GetDialog(dialog), std::move(onOk), [] {});
}

}  // namespace

int32_t ApiToken() {
  ISession* s = ItemActionSession();
  return s ? s->GetApiToken() : 0;
}

bool HasWalletCode() {
  ISession* s = ItemActionSession();
  return s && s->isHaveDataWalletPassCode();
}

std::string CachedPassCode() {
  ISession* s = ItemActionSession();
  return s ? s->walletPassCode() : std::string();
}

bool CanUnEquip(const KDR::DataModels::BaseModels::Equipment& item) {
  PlayerBehavior* player = ItemWidgetServices::LocalPlayer();
  if (!player) return false;
  bool inventoryFull = false, ingredientFull = false;
  if (player->CanUnEquipEquipment(&item, inventoryFull, ingredientFull)) return true;
  // The ingredient bag takes precedence: if both are full only notice 27 appears. Any other
  // refusal gives notice 26.
  if (ingredientFull) {
    ItemWidgetServices::Notice(27);
    if (UIManager* m = ItemWidgetServices::Manager()) m->OnIngredientView();
  } else {
    ItemWidgetServices::Notice(26);
  }
  return false;
}

void CheckPin(std::function<void()> onSuccess, platform::Component* pinWindow) {
  // A null pointer or a component of another kind fails the cast and leads to the manager's own
  // PIN check.
  if (auto* pin = dynamic_cast<IPinWindow*>(pinWindow)) {
    if (auto* view = dynamic_cast<BaseView*>(pinWindow)) view->Load();
    pin->SetPendingSuccess(std::move(onSuccess));
    return;
  }
  if (UIManager* m = ItemWidgetServices::Manager()) m->CheckPin(std::move(onSuccess));
}

void WithPassCode(std::function<void(const std::string&)> send, platform::Component* pinWindow) {
  if (HasWalletCode() && CachedPassCode().empty()) {
    // The code is read again inside the callback; a value captured here would still be the empty
    // one from before the PIN.
    CheckPin([send] { send(CachedPassCode()); }, pinWindow);
    return;
  }
  send(HasWalletCode() ? CachedPassCode() : std::string());
}

void SendUseWithCachedCode(const std::string& equipmentId) {
  PlayerBehavior* player = ItemWidgetServices::LocalPlayer();
  if (!player || equipmentId.empty()) return;
  // Read now, not when the action was set up: the PIN window fills the cache just before.
  ItemCommands::RequestUseItem(*player, equipmentId, ApiToken(), HasWalletCode() ? CachedPassCode() : std::string());
}

void UseSkin(const std::string& equipmentId, const SkinUse& hooks) {
  EquipmentPtr item = ItemWidgetServices::LiveEquipment(equipmentId);
  if (!item) return;
  if (item->isLock) {
    ItemWidgetServices::Notice(272);
    if (hooks.shakeLock) hooks.shakeLock();
    return;
  }
  bool wornCrafted = false;
  if (ILocalPlayer* local = UIManager::LocalPlayer()) {
    auto worn = local->GetWornEquipment(item->equipmentType);
    // Decided before any prompt and captured by value, so a change of worn gear while the PIN
    // window is open does not alter the question.
    wornCrafted = worn && !worn->madeBy.empty();
  }
  // Copied because the caller's string may be gone by the time a dialog is answered.
  std::string id = equipmentId;
  auto send = [id] { SendUseWithCachedCode(id); };
  if (HasWalletCode() && CachedPassCode().empty()) {
    // After the PIN, the same confirmation as without one before a crafted item is replaced.
    CheckPin(
        [send, wornCrafted] {
          if (wornCrafted) {
            ItemActionConfirm(301, send);
          } else {
            send();
          }
        },
        hooks.pinWindow);
    // Runs as soon as the PIN has been requested, without waiting for its outcome.
    if (hooks.closeWindow) hooks.closeWindow();
    return;
  }
  if (wornCrafted) {
    ItemActionConfirm(301, send);
  } else {
    send();
  }
}

}  // namespace ItemActions
