/*
 * Passes each replicated change of an ingredient container on to the client's windows. Every list
 * handler runs the base handler first and then a chain of small steps, each of which checks for
 * itself whether it applies, so a step that stops early does not hold back the next. Most steps
 * need the local player's container and a window registry. The clan storage is the exception: it
 * is told before, or without, the local player test, so containers of other characters can refresh
 * it too.
 */
#include "items/containers/CharacterIngredient.h"

#include "characters/CharacterBehavior.h"
#include "characters/PlayerBehavior.h"
#include "events/ClientWindows.h"
#include "events/ports/IPlayerAuto.h"
#include "items/containers/ContainerViews.h"
#include "platform/replication/SideGuards.h"
#include "ui/ports/IBuildingWindow.h"
#include "ui/ports/ICharacterInfoWindow.h"
#include "ui/ports/ICraftWindow.h"
#include "ui/ports/IIngredientWindow.h"
#include "ui/ports/IInventoryWindow.h"
#include "ui/ports/IItemWindow.h"
#include "ui/ports/IMergeIngredientWindow.h"
#include "ui/ports/ISeasonEventWindow.h"
#include "ui/ports/IWalletWindow.h"

namespace BM = KDR::DataModels::BaseModels;

namespace {

// The argument part shared by the names of the handlers that take an item.
constexpr std::string_view kEquipmentArg = "(KDR.DataModels.BaseModels.Equipment)";

bool IngredientClientGuard(std::string_view operation) {
  return platform::GuardClient("System.Void CharacterIngredient::" + std::string(operation) +
                               std::string(kEquipmentArg));
}

}  // namespace

// Both conditions must hold before a step may touch the local player's windows.
bool CharacterIngredient::LocalWithRegistry() const { return isLocalPlayer() && ContainerViews::Registry(); }

void CharacterIngredient::OnAddItemList(const EquipmentPtr& equipment) {
  CharacterItems::OnAddItemList(equipment);
  // This general refresh goes first; the steps after it deal with the added item itself.
  ReloadUI(equipment);
  ReloadIngredientSlotUI();
  OnLocalPlayerAddItemList(equipment);
  NotifyMyCharacterInfoView(equipment);
}

void CharacterIngredient::OnRemoveItemList(const EquipmentPtr& equipment) {
  CharacterItems::OnRemoveItemList(equipment);
  ReloadUI(equipment);
  // The season event window hears of a removal twice: the general refresh has already told it that
  // something changed, and this call names the item.
  OnRemoveItem(equipment);
  ReloadIngredientSlotUI();
  OnLocalPlayerRemoveItemList(equipment);
  NotifyMyCharacterInfoView(equipment);
}

// Unlike an add or a removal, this does not run the general refresh. The clan storage is told
// directly, and the local player step gives the windows the changed item instead.
void CharacterIngredient::OnSetItemList(const EquipmentPtr& equipment) {
  CharacterItems::OnSetItemList(equipment);
  OnMyClanStorageSetItemList(equipment);
  ReloadIngredientSlotUI();
  OnLocalPlayerSetItemList(equipment);
  NotifyMyCharacterInfoView(equipment);
}

void CharacterIngredient::OnClearItemList(const EquipmentPtr& equipment) {
  CharacterItems::OnClearItemList(equipment);
  // A clear concerns no single item, so null is passed on, and the steps for one added or removed
  // item are not run.
  ReloadUI(nullptr);
  ReloadIngredientSlotUI();
  NotifyMyCharacterInfoView(nullptr);
}

void CharacterIngredient::ReloadUI(const EquipmentPtr& equipment) {
  if (!IngredientClientGuard("ReloadUI") || !ContainerViews::Registry()) return;
  // Asked before the local player test, since the storage's container need not be the local
  // player's. When the notice reports true, the windows below are not touched.
  if (CharacterBehavior* character = characterBehavior.get();
      character && ContainerViews::NotifyClanStorage(*character))
    return;
  if (!isLocalPlayer()) return;
  // The item is null here after a clear.
  if (ICraftWindow* craft = ContainerViews::Find<ICraftWindow>()) craft->TryReload(equipment);
  if (IMergeIngredientWindow* merge = ContainerViews::FindOpen<IMergeIngredientWindow>())
    merge->OnPlayerIngredientChange();
  if (ICyclicQuestWindow* quest = ContainerViews::FindOpen<ICyclicQuestWindow>()) quest->OnPlayerIngredientChange();
  if (IWalletWindow* wallet = ContainerViews::FindOpen<IWalletWindow>()) wallet->OnPlayerIngredientChange();
  if (IBuildingWindow* building = ContainerViews::FindOpen<IBuildingWindow>()) building->ReloadPlayer();
  if (ISeasonEventWindow* events = ContainerViews::FindOpen<ISeasonEventWindow>()) events->OnPlayerIngredientChange();
}

// Goes through the player object instead of reloading the slots here. It is run after adds,
// removals, changes and clears alike.
void CharacterIngredient::ReloadIngredientSlotUI() {
  if (!platform::GuardClient("System.Void CharacterIngredient::ReloadIngredientSlotUI()")) return;
  if (!LocalWithRegistry()) return;
  if (PlayerBehavior* player = Player()) player->RequestIngredientSlotReload(false);
}

void CharacterIngredient::OnLocalPlayerAddItemList(const EquipmentPtr& equipment) {
  if (!IngredientClientGuard("OnLocalPlayerAddItemList") || !LocalWithRegistry()) return;
  // Only an item in the ingredient state goes further; one in another state, or null, adds nothing
  // to these windows.
  if (!equipment || equipment->state != BM::EquipmentState::Ingredient) return;
  // Setting the owner again makes the open window list the ingredients anew.
  if (IIngredientWindow* ingredients = ContainerViews::FindOpen<IIngredientWindow>())
    ingredients->SetOwner(ContainerViews::LocalPlayer());
  if (IInventoryWindow* inventory = ContainerViews::Find<IInventoryWindow>()) inventory->SpawnIngredientUI(equipment);
  // A new ingredient may complete a merge, so auto play is asked to look again. A player without
  // that component is passed over.
  if (PlayerBehavior* player = Player())
    if (IPlayerAuto* autoPlay = player->GetComponent<IPlayerAuto>()) autoPlay->CheckCanAutoMergeIngredient();
}

// The item may be null, which is what a clear passes on.
void CharacterIngredient::NotifyMyCharacterInfoView(const EquipmentPtr& equipment) {
  if (!IngredientClientGuard("NotifyMyCharacterInfoView") || !LocalWithRegistry()) return;
  if (ICharacterInfoWindow* info = ContainerViews::Find<ICharacterInfoWindow>()) info->OnIngredientChanged(equipment);
}

void CharacterIngredient::OnRemoveItem(const EquipmentPtr& equipment) {
  if (!IngredientClientGuard("OnRemoveItem") || !LocalWithRegistry()) return;
  if (ISeasonEventWindow* events = ContainerViews::FindOpen<ISeasonEventWindow>())
    events->OnRemoveIngredient(equipment);
}

void CharacterIngredient::OnLocalPlayerRemoveItemList(const EquipmentPtr& equipment) {
  if (!IngredientClientGuard("OnLocalPlayerRemoveItemList") || !LocalWithRegistry()) return;
  if (IIngredientWindow* ingredients = ContainerViews::FindOpen<IIngredientWindow>())
    ingredients->SetOwner(ContainerViews::LocalPlayer());
  // The item window must let go of an item that the container no longer holds.
  ContainerViews::DropFromItemWindow(equipment);
  if (IBuildingWindow* building = ContainerViews::FindOpen<IBuildingWindow>())
    building->OnPlayerEquipmentRemoved(equipment);
}

// The item is not used, because the storage is told only which character changed. The notice's
// result is ignored too, so the caller's remaining steps run either way, unlike in the general
// refresh.
void CharacterIngredient::OnMyClanStorageSetItemList(const EquipmentPtr&) {
  if (!ContainerViews::Registry()) return;
  if (CharacterBehavior* character = characterBehavior.get()) ContainerViews::NotifyClanStorage(*character);
}

void CharacterIngredient::OnLocalPlayerSetItemList(const EquipmentPtr& equipment) {
  if (!IngredientClientGuard("OnLocalPlayerSetItemList") || !LocalWithRegistry()) return;
  // Fetched once here and handed to the ingredient window together with the item.
  ILocalPlayer* local = ContainerViews::LocalPlayer();
  if (IIngredientWindow* ingredients = ContainerViews::FindOpen<IIngredientWindow>())
    ingredients->OnSetIngredient(local, equipment);
  if (ICraftWindow* craft = ContainerViews::FindOpen<ICraftWindow>()) craft->OnSetIngredient(equipment);
  if (IMergeIngredientWindow* merge = ContainerViews::FindOpen<IMergeIngredientWindow>())
    merge->OnSetIngredient(equipment);
  // The quest window is looked up with `Find` here, while the general refresh uses `FindOpen` for
  // it.
  if (ICyclicQuestWindow* quest = ContainerViews::Find<ICyclicQuestWindow>()) quest->OnPlayerSetIngredient(equipment);
  if (IWalletWindow* wallet = ContainerViews::FindOpen<IWalletWindow>()) wallet->OnPlayerIngredientChange();
  // The building window gets both calls: a reload of the player's side, then the one item that
  // changed.
  if (IBuildingWindow* building = ContainerViews::FindOpen<IBuildingWindow>()) {
    building->ReloadPlayer();
    building->OnPlayerIngredientUpdated(equipment);
  }
  if (ISeasonEventWindow* events = ContainerViews::FindOpen<ISeasonEventWindow>()) events->OnSetIngredient(equipment);
}
