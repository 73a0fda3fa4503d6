/*
 * Carries a clan storage action from the client wrapper that sends a command, through the server
 * body that checks and applies it, to the reply body that refreshes the client's windows. The four
 * item moves share two helpers, one for each direction, with the container kind as a parameter;
 * these log a refusal and send no reply themselves, while the permission and lock commands answer
 * the owner on success and on refusal. Each server path first loads the caller or the storage and
 * then reads hub, clan and building from that record, so loading must stay ahead of the other
 * checks. Success replies wait until the clan change is stored. ServeClanStorageCalls ties the
 * names to their bodies in the same registry that the wrappers ask for signatures.
 */
#include "clans/protocol/ClanStorageCommands.h"

#include <string>
#include <string_view>
#include <utility>

#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "characters/ports/ICharacterItems.h"
#include "clans/protocol/ClanCommandSupport.h"
#include "clans/protocol/ClanStorageSteps.h"
#include "clans/rules/ClanPetStableHelper.h"
#include "clans/rules/ClanStorageRules.h"
#include "core/log/BattleManagerLog.h"
#include "data/ports/IClientClanManager.h"
#include "data/ports/IDataHub.h"
#include "data/records/Card.h"
#include "data/records/CharacterData.h"
#include "data/records/ChatRecords.h"
#include "data/records/Clan.h"
#include "data/records/GameDataConfig.h"
#include "data/static/DataHolder.h"
#include "events/IngameNotifyManager.h"
#include "events/ports/IUIManager.h"
#include "net/ports/IChatService.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkClient.h"
#include "ui/ports/IBuildingWindow.h"
#include "ui/ports/IClanWindow.h"

namespace ClanStorageCommands {
namespace {

namespace BM = KDR::DataModels::BaseModels;
using BM::ErrorCode;
using ClanCommandSupport::ClanCaller;

// The pet stable tab of the building window.
constexpr int32_t kPetStableTab = 2;
// The lowest VIP level that may store an ingredient not priced in gold.
constexpr int32_t kIngredientVipLevel = 4;

// Turns a short method name into the full signature the registry holds for it. Commands and
// replies both go through here, so a name passed in has to be one the registry knows.
std::string_view StorageSignature(std::string_view method) {
  return PlayerCallRegistry::RequirePlayerSignature(method);
}

using ClanStorageSteps::IsFree;
using ClanStorageSteps::LoadStorage;
using ClanStorageSteps::LogRefusal;
using ClanStorageSteps::MayUseStorage;
using ClanStorageSteps::MoveWhole;
using ClanStorageSteps::PostClanLineOnceStored;
using ClanStorageSteps::StateIn;
using ClanStorageSteps::StorageAsk;
using ClanStorageSteps::StorageSlots;

// What the card rules allow into the clan storage.
ErrorCode CheckStorable(const BM::Equipment& item, ItemContainerKind kind, const BM::CharacterData& character) {
  const auto card = BM::DataHolder::Instance().GetData<BM::Card>(item.itemId);
  // The card may be null here; for inventory items that case is left to CanSendToClanStorage,
  // while the ingredient path below refuses it.
  if (kind == ItemContainerKind::Inventory) return item.CanSendToClanStorage(card.get());
  if (!card) return ErrorCode::ItemTypeMismatch;
  // Only the first cost entry decides. A card with no cost, or with a null first entry, counts as
  // not priced in gold and so needs the VIP level.
  const bool gold = !card->cost.empty() && card->cost[0] && card->cost[0]->GetCurrencyType() == BM::CurrencyID::Gold;
  // With the limit at 4, a VIP 3 character may store a gold-priced ingredient but is refused any
  // other, and a VIP 4 character may store both.
  if (!gold && character.GetVipLevel() < kIngredientVipLevel) return ErrorCode::DontHavePermissionToDoAction;
  return ErrorCode::Success;
}

// Deposits one item. All checks run before MoveWhole, so an early refusal leaves both containers
// as they were. The same kind selects the container on the player and on the building, so an item
// can't change kind on its way.
void MoveToStorage(PlayerBehavior& player, const Str& buildingId, const Str& itemId, int32_t apiToken,
                   ItemContainerKind kind, std::string_view command) {
  StorageAsk ask;
  // Holds ask by reference, so a refusal logs whatever caller name has been loaded by then, even
  // when LoadStorage itself fails.
  const auto refuse = [&](ErrorCode code, std::string_view why, std::string_view subject = {}) {
    LogRefusal(command, ask.caller.name, code, why, subject);
  };
  // The false keeps the pet stable out as a target: this command deposits into the clan storage
  // only.
  if (ErrorCode code = LoadStorage(player, apiToken, command, buildingId, false, ask); code != ErrorCode::Success)
    return refuse(code, "building", buildingId.str());
  if (!MayUseStorage(ask, player)) return refuse(ErrorCode::DontHavePermissionToDoAction, "no storage access");
  ICharacterItems* bag = player.GetItemContainer(kind);
  ICharacterItems* store = ask.object->GetItemContainer(kind);
  const std::string id = itemId.str();
  // An empty id is never looked up; it ends as a null item and gets the same refusal as an unknown
  // one.
  const auto item = bag && !id.empty() ? bag->FindEquipment(id) : nullptr;
  if (!item || !store) return refuse(ErrorCode::InvalidParams, "no item", id);
  if (!IsFree(*item)) return refuse(ErrorCode::InvalidState, "locked or trading:", id);
  if (ErrorCode code = CheckStorable(*item, kind, *ask.caller.character); code != ErrorCode::Success)
    return refuse(code, "may not be stored:", id);
  // Ids must stay unique within a container, since FindEquipment is the only way the commands here
  // pick an item.
  if (store->FindEquipment(id)) return refuse(ErrorCode::InvalidState, "the storage holds", id);
  // The count is taken before the item goes in, hence >=. With 56 slots, 55 stored items let one
  // more in and 56 refuse it.
  if (store->ItemCount() >= StorageSlots(*ask.building, kind)) return refuse(ErrorCode::InvalidState, "storage full");
  // Copied before the move, so that the chat line describes the item as it was in the bag,
  // whatever the move does to the shared instance. The copy ends with this call, so the pointer
  // passed below must not be kept.
  const BM::Equipment stored = *item;
  if (!MoveWhole(*bag, *store, item, StateIn(kind))) return refuse(ErrorCode::UnknownError, "the storage refused");
  PostClanLineOnceStored(*ask.caller.hub, player, ask.caller.name, BM::ChatID::MoveItemToStorage, &stored,
                         ask.caller.character->characterName.str());
}

// Withdraws one item, mirroring MoveToStorage with source and target swapped. No card or VIP check
// applies on the way out, and the free room is asked of the player instead of the building.
void TakeFromStorage(PlayerBehavior& player, const Str& buildingId, const Str& itemId, int32_t apiToken,
                     ItemContainerKind kind, std::string_view command) {
  StorageAsk ask;
  const auto refuse = [&](ErrorCode code, std::string_view why, std::string_view subject = {}) {
    LogRefusal(command, ask.caller.name, code, why, subject);
  };
  // Pets leave the stable by this command too.
  const bool fromInventory = kind == ItemContainerKind::Inventory;
  // Only the inventory kind lets the pet stable through, because pets are kept as equipment; an
  // ingredient withdrawal must name the storage itself.
  if (ErrorCode code = LoadStorage(player, apiToken, command, buildingId, fromInventory, ask);
      code != ErrorCode::Success)
    return refuse(code, "building", buildingId.str());
  if (!MayUseStorage(ask, player)) return refuse(ErrorCode::DontHavePermissionToDoAction, "no storage access");
  // Decides three things below: that only pets may leave, which chat id is used, and whether the
  // line carries its own text.
  const bool stable = ask.building->cardId == ClanStorageRules::kPetStableMobId;
  ICharacterItems* store = ask.object->GetItemContainer(kind);
  ICharacterItems* bag = player.GetItemContainer(kind);
  const std::string id = itemId.str();
  const auto item = store && !id.empty() ? store->FindEquipment(id) : nullptr;
  if (!item || !bag) return refuse(ErrorCode::InvalidParams, "no stored item", id);
  if (stable && !ClanPetStableHelper::IsPet(item.get())) return refuse(ErrorCode::ItemTypeMismatch, "not a pet");
  // Checked on the stored item itself, so a lock set through CmdLockItemOnStorage holds against
  // every member, including the one who set it, until it is lifted.
  if (item->state == BM::EquipmentState::Lock) return refuse(ErrorCode::InvalidState, "locked:", id);
  // Equipment and ingredients have separate slot limits, so a full inventory does not stop an
  // ingredient from being taken.
  const bool full = fromInventory ? player.HasNoInventorySlot() : player.HasNoIngredientSlot();
  if (full) return refuse(ErrorCode::InvalidState, "the bag is full");
  if (bag->FindEquipment(id)) return refuse(ErrorCode::InvalidState, "the bag holds", id);
  // As for a deposit, the chat line gets a copy made before the move.
  const BM::Equipment taken = *item;
  if (!MoveWhole(*store, *bag, item, StateIn(kind))) return refuse(ErrorCode::UnknownError, "the bag refused");
  const std::string actor = ask.caller.character->characterName.str();
  PostClanLineOnceStored(*ask.caller.hub, player, ask.caller.name,
                         stable ? BM::ChatID::TakePetFromPetStable : BM::ChatID::TakeItemFromStorage, &taken, actor,
                         stable ? actor + " took a pet from the pet stable" : std::string());
}

// May be null, so the reply bodies test it before looking for a window.
IUIManager* Ui() { return platform::Service<IUIManager>::Get(); }

}  // namespace

// ---- client: the request wrappers

void RequestChangeStoragePermission(PlayerBehavior& player, const std::string& member, bool grant, int32_t apiToken) {
  // The first text names this wrapper, the second the command to run. The values after them follow
  // the parameter order of CmdChangeStoragePermission after the player, and must change together
  // with it.
  player.SendRequest(
      "System.Void PlayerBehavior::RequestChangeStoragePermission(System.String,System.Boolean,"
      "System.Int32)",
      StorageSignature("CmdChangeStoragePermission"), Str(member), grant, apiToken);
}

void RequestMoveEquipmentToBuilding(PlayerBehavior& player, const std::string& buildingId, const std::string& itemId,
                                    int32_t apiToken) {
  player.SendRequest(
      "System.Void PlayerBehavior::RequestMoveEquipmentToBuilding(System.String,System.String,System.Int32)",
      StorageSignature("CmdMoveEquipmentToBuilding"), Str(buildingId), Str(itemId), apiToken);
}

void RequestTakeEquipmentFromBuilding(PlayerBehavior& player, const std::string& buildingId, const std::string& itemId,
                                      int32_t apiToken) {
  player.SendRequest(
      "System.Void PlayerBehavior::RequestTakeEquipmentFromBuilding(System.String,System.String,System.Int32)",
      StorageSignature("CmdTakeEquipmentFromBuilding"), Str(buildingId), Str(itemId), apiToken);
}

// Differs from the equipment wrapper in the command it names, which makes the server search the
// ingredient containers alone. The id of a piece of equipment sent this way is refused as not
// found.
void RequestMoveIngredientToBuilding(PlayerBehavior& player, const std::string& buildingId, const std::string& itemId,
                                     int32_t apiToken) {
  player.SendRequest(
      "System.Void PlayerBehavior::RequestMoveIngredientToBuilding(System.String,System.String,System.Int32)",
      StorageSignature("CmdMoveIngredientToBuilding"), Str(buildingId), Str(itemId), apiToken);
}

void RequestTakeIngredientFromBuilding(PlayerBehavior& player, const std::string& buildingId, const std::string& itemId,
                                       int32_t apiToken) {
  player.SendRequest(
      "System.Void PlayerBehavior::RequestTakeIngredientFromBuilding(System.String,System.String,System.Int32)",
      StorageSignature("CmdTakeIngredientFromBuilding"), Str(buildingId), Str(itemId), apiToken);
}

void RequestLockItemOnStorage(PlayerBehavior& player, const std::string& buildingId, const std::string& itemId,
                              bool lock, int32_t apiToken) {
  if (!platform::NetworkClient::isConnected()) return;
  // The hash below is taken from this full signature, not from the short name, so both values sent
  // come from one text.
  const std::string_view command = StorageSignature("CmdLockItemOnStorage");
  // Channel 0: the player object's reliable channel, as every request of it.
  player.SendCommand(command, platform::Fnv1a32(command), 0, true, Str(buildingId), Str(itemId), lock, apiToken);
}

// ---- server

void CmdChangeStoragePermission(PlayerBehavior& player, Str member, bool grant, int32_t apiToken) {
  constexpr std::string_view command = "CmdChangeStoragePermission";
  ClanCaller caller;
  const std::string name = member.str();
  // A refusal also reports the member's permission as it stands. The clan is still null when
  // loading the caller failed, and the name may match no member; both cases report false.
  const auto refuse = [&](ErrorCode code, std::string_view why, std::string_view subject = {}) {
    LogRefusal(command, caller.name, code, why, subject);
    const auto entry = caller.clan ? caller.clan->GetClanMember(name) : nullptr;
    player.SendToOwner(StorageSignature("RpcLeaderChangeStoragePermissionCallback"), false, member,
                       entry ? entry->storePermission : false);
  };
  if (!ClanCommandSupport::LoadCaller(player, apiToken, command, caller)) return refuse(ErrorCode::InvalidParams, "");
  if (!caller.clan) return refuse(ErrorCode::ClanNotJoin, "no clan");
  // The right to grant belongs to the sender's role, so it is asked with the caller's name, not
  // the member's.
  if (!caller.clan->CanGiveStorePermission(caller.name)) return refuse(ErrorCode::DontHavePermissionToDoAction, "role");
  const auto entry = caller.clan->GetClanMember(name);
  if (!entry) return refuse(ErrorCode::InvalidParams, "no member:", name);
  // The leader's permission comes with the lead and is not the moderators' to withdraw.
  if (caller.clan->IsLeader(name)) return refuse(ErrorCode::DontHavePermissionToDoAction, "the leader's permission");
  // Set on the clan's own member entry before SaveClanData, so that the saved record includes it.
  entry->storePermission = grant;
  caller.hub->SaveClanData(*caller.clan);
  BM::IDataHub* hub = caller.hub;
  // The callbacks may run after this body has returned, so they capture copies and the hub pointer
  // instead of the local caller, and use the player handed to them.
  ClanCommandSupport::OnceClanChangeStored(
      *hub, player,
      [hub, member, name, grant](PlayerBehavior& p) {
        p.SendToOwner(StorageSignature("RpcLeaderChangeStoragePermissionCallback"), true, member, grant);
        // The member is looked up when the change is stored, not when the command arrives. A
        // member who is offline then gets no message, but the permission is saved all the same.
        if (PlayerBehavior* concerned = ClanCommandSupport::OnlinePlayer(*hub, name))
          concerned->SendToOwner(StorageSignature("RpcChangeStoragePermission"), true, grant);
      },
      [member, grant](PlayerBehavior& p) {
        p.SendToOwner(StorageSignature("RpcLeaderChangeStoragePermissionCallback"), false, member, !grant);
      });
}

void CmdMoveEquipmentToBuilding(PlayerBehavior& player, Str buildingId, Str itemId, int32_t apiToken) {
  MoveToStorage(player, buildingId, itemId, apiToken, ItemContainerKind::Inventory, "CmdMoveEquipmentToBuilding");
}

void CmdTakeEquipmentFromBuilding(PlayerBehavior& player, Str buildingId, Str itemId, int32_t apiToken) {
  TakeFromStorage(player, buildingId, itemId, apiToken, ItemContainerKind::Inventory, "CmdTakeEquipmentFromBuilding");
}

void CmdMoveIngredientToBuilding(PlayerBehavior& player, Str buildingId, Str itemId, int32_t apiToken) {
  MoveToStorage(player, buildingId, itemId, apiToken, ItemContainerKind::Ingredient, "CmdMoveIngredientToBuilding");
}

void CmdTakeIngredientFromBuilding(PlayerBehavior& player, Str buildingId, Str itemId, int32_t apiToken) {
  TakeFromStorage(player, buildingId, itemId, apiToken, ItemContainerKind::Ingredient, "CmdTakeIngredientFromBuilding");
}

// Locks or unlocks a stored item in place. The right comes from the clan role through
// CanLockItemOnStorage; the storage permission is not asked for.
void CmdLockItemOnStorage(PlayerBehavior& player, Str buildingId, Str itemId, bool lock, int32_t apiToken) {
  constexpr std::string_view command = "CmdLockItemOnStorage";
  StorageAsk ask;
  const auto refuse = [&](ErrorCode code, std::string_view why, std::string_view subject = {}) {
    LogRefusal(command, ask.caller.name, code, why, subject);
    // The reply repeats both ids and the requested lock, so the client can match it to the
    // building it is showing.
    player.SendToOwner(StorageSignature("RpcLockItemOnStorage"), false, buildingId, itemId, lock);
  };
  // The true admits the pet stable as well as the storage. Success here is also what allows
  // ask.caller.clan to be used without a null check below.
  if (ErrorCode code = LoadStorage(player, apiToken, command, buildingId, true, ask); code != ErrorCode::Success)
    return refuse(code, "building", buildingId.str());
  if (!ask.caller.clan->CanLockItemOnStorage(ask.caller.name))
    return refuse(ErrorCode::DontHavePermissionToDoAction, "role");
  const std::string id = itemId.str();
  ICharacterItems* store = nullptr;
  ICharacterItems::EquipmentPtr item;
  ItemContainerKind kind = ItemContainerKind::Inventory;
  // The request doesn't say which kind the item is, so both containers are searched. Inventory
  // comes first and wins if an id were in both; the kind found is kept for the unlock state.
  for (ItemContainerKind k : {ItemContainerKind::Inventory, ItemContainerKind::Ingredient}) {
    ICharacterItems* container = ask.object->GetItemContainer(k);
    if (auto found = container && !id.empty() ? container->FindEquipment(id) : nullptr) {
      store = container;
      item = std::move(found);
      kind = k;
      break;
    }
  }
  if (!item) return refuse(ErrorCode::InvalidParams, "no stored item", id);
  // In the stable only the pets are locked; the eggs belong to its own commands.
  if (ask.building->cardId == ClanStorageRules::kPetStableMobId && !ClanPetStableHelper::IsPet(item.get()))
    return refuse(ErrorCode::ItemTypeMismatch, "not a pet");
  // The change is made on a copy and handed over by ResetEquipment, so the stored item is not
  // altered if the container refuses.
  auto changed = std::make_shared<BM::Equipment>(*item);
  // Unlocking doesn't restore a remembered state: the item gets the normal state of the container
  // it was found in.
  changed->state = lock ? BM::EquipmentState::Lock : StateIn(kind);
  if (!store->ResetEquipment(changed)) return refuse(ErrorCode::UnknownError, "the storage refused");
  ClanCommandSupport::OnceClanChangeStored(
      *ask.caller.hub, player,
      [buildingId, itemId, lock](PlayerBehavior& p) {
        p.SendToOwner(StorageSignature("RpcLockItemOnStorage"), true, buildingId, itemId, lock);
      },
      [buildingId, itemId, lock](PlayerBehavior& p) {
        p.SendToOwner(StorageSignature("RpcLockItemOnStorage"), false, buildingId, itemId, lock);
      });
}

// ---- client: the reply bodies

void RpcChangeStoragePermission(PlayerBehavior&, platform::RemoteClient*, bool success, bool grant) {
  if (!success) return;
  // Done before any window is touched, so the local permission is updated even without a UI, and a
  // storage tab reloaded below is built with the new value.
  if (IClientClanManager* manager = platform::Service<IClientClanManager>::Get())
    manager->SetLocalStorePermission(grant);
  IUIManager* ui = Ui();
  if (!ui) return;
  // An open building window shows the change by reloading its tab, so the toast is left for when
  // that window is closed or absent.
  if (IBuildingWindow* window = ui->FindViewWith<IBuildingWindow>(); window && window->IsBuildingWindowOpen())
    return window->LoadTabStorage();
  if (IngameNotifyManager* notices = IngameNotifyManager::Instance())
    notices->OnToastView(grant ? kPermissionGrantedDialog : kPermissionWithdrawnDialog);
}

// Runs for the player who made the change, while RpcChangeStoragePermission goes to the member
// concerned. With the clan window closed nothing is updated here.
void RpcLeaderChangeStoragePermissionCallback(PlayerBehavior&, platform::RemoteClient*, bool success, Str member,
                                              bool hasPermission) {
  if (!success) return;
  IUIManager* ui = Ui();
  if (IClanWindow* window = ui ? ui->FindViewWith<IClanWindow>() : nullptr; window && window->IsClanWindowOpen())
    window->LeaderChangeStoragePermissionCallback(member.str(), hasPermission);
}

void RpcLockItemOnStorage(PlayerBehavior&, platform::RemoteClient*, bool success, Str buildingId, Str itemId,
                          bool lock) {
  if (!success) return;
  IUIManager* ui = Ui();
  IBuildingWindow* window = ui ? ui->FindViewWith<IBuildingWindow>() : nullptr;
  // The reply arrives some time after the request, and the player may have closed the window
  // meanwhile; HasBuildingInfo must hold before the target building is read.
  if (!window || !window->IsBuildingWindowOpen() || !window->HasBuildingInfo()) return;
  // The window may by now show another building. The empty test keeps an unset target from
  // matching an empty id in the reply.
  if (window->TargetBuildingUserName().empty() || window->TargetBuildingUserName() != buildingId.str()) return;
  // A lock in the storage tab shows through the replicated item.
  if (window->ShownTab() == kPetStableTab) window->OnLockPetResult(itemId.str(), lock);
}

void ServeClanStorageCalls() {
  // The initialiser of a function-local static runs once even with several threads, so repeated
  // calls register nothing twice.
  static const bool served = [] {
    // The text must equal the short name passed to StorageSignature for the same call. A new
    // command or reply needs a line here as well as its body.
    PlayerCallRegistry::Serve("CmdChangeStoragePermission", &CmdChangeStoragePermission);
    PlayerCallRegistry::Serve("CmdMoveEquipmentToBuilding", &CmdMoveEquipmentToBuilding);
    PlayerCallRegistry::Serve("CmdTakeEquipmentFromBuilding", &CmdTakeEquipmentFromBuilding);
    PlayerCallRegistry::Serve("CmdMoveIngredientToBuilding", &CmdMoveIngredientToBuilding);
    PlayerCallRegistry::Serve("CmdTakeIngredientFromBuilding", &CmdTakeIngredientFromBuilding);
    PlayerCallRegistry::Serve("CmdLockItemOnStorage", &CmdLockItemOnStorage);
    PlayerCallRegistry::Serve("RpcChangeStoragePermission", &RpcChangeStoragePermission);
    PlayerCallRegistry::Serve("RpcLeaderChangeStoragePermissionCallback", &RpcLeaderChangeStoragePermissionCallback);
    PlayerCallRegistry::Serve("RpcLockItemOnStorage", &RpcLockItemOnStorage);
    return true;
  }();
  (void)served;
}

}  // namespace ClanStorageCommands
