/*
 * Village building calls travel in pairs here: a client wrapper sends a request, the Cmd body
 * checks it against the hub's records, and an Rpc body handles the answer on the client. Both
 * server changes follow the same path, which is to load the caller, run the checks, act, and let
 * OnceClanChangeStored send the final answer. Refusals are logged and answered at once, except
 * where no caller could be loaded from the connection or another clan's list was asked for, which
 * send nothing. None of the calls can be dispatched from here until ServeVillageBuildingCalls has
 * registered them.
 */
#include "clans/protocol/VillageBuildingCommands.h"

#include <cmath>
#include <string>
#include <utility>

#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "characters/ports/IMerchandiseSkill.h"
#include "clans/BuildingCommands.h"
#include "clans/protocol/ClanCommandSupport.h"
#include "core/log/BattleManagerLog.h"
#include "data/model/GameConst.h"
#include "data/ports/IClanBuildingPlacement.h"
#include "data/ports/IDataHub.h"
#include "data/records/Card.h"
#include "data/records/CharacterData.h"
#include "data/records/Clan.h"
#include "data/static/DataHolder.h"
#include "events/ClanEvents.h"
#include "events/IngameNotifyManager.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/Service.h"
#include "session/ClientManager.h"
#include "ui/ports/IClanWindow.h"
#include "ui/ports/IHUDView.h"

namespace VillageBuildingCommands {
namespace {

namespace BM = KDR::DataModels::BaseModels;
using BM::ErrorCode;
using ClanCommandSupport::ClanCaller;

// A failed caravan start shows this dialog.
constexpr int32_t kMerchandiseFailedDialog = 269;

// Requests and replies name a call by its short method name, and the registry supplies the
// signature that goes on the wire. A renamed call must therefore change here and in
// ServeVillageBuildingCalls together.
std::string_view VillageSignature(std::string_view method) {
  return PlayerCallRegistry::RequirePlayerSignature(method);
}

void LogVillageRefusal(std::string_view command, const std::string& name, ErrorCode code, std::string_view why) {
  BattleManagerLog::Log(BM::GameLogType::Info, "[VillageBuildingCommands] " + std::string(command) + " refused for '" +
                                                   name + "' (" + std::string(KDR::EnumName(code)) +
                                                   "): " + std::string(why));
}

// Refusals and the final result of CmdCreateBuilding both leave through this one reply, so the
// client reads the outcome from the code alone.
void SendCreateReply(PlayerBehavior& player, ErrorCode code) {
  CreateBuildingResponse response;
  response.ErrorCode = code;
  player.SendToOwner(VillageSignature("RpcCreateBuildingCallback"), response);
}

// The reason a placement is refused before the hub is asked; Success when it may be tried.
ErrorCode CheckPlacement(const ClanCaller& caller, int32_t cardId, const std::string& villageId,
                         std::shared_ptr<BM::CurrencyData>& price) {
  // This check must stay first, since the ones below dereference the clan.
  if (!caller.clan) return ErrorCode::ClanNotJoin;
  if (!caller.clan->CanBuild(caller.name)) return ErrorCode::DontHavePermissionToDoAction;
  // The empty test is needed on its own: without it a clan that has no village would match a
  // request with an empty village id.
  if (caller.clan->villageId.empty() || caller.clan->villageId.str() != villageId) return ErrorCode::InvalidClan;
  // The main building comes with the village; only the other building cards are placed.
  const auto card = BM::DataHolder::Instance().GetData<BM::Card>(cardId);
  // The null test comes first because an unknown card id yields no card to read a type from.
  if (!card || card->equipmentType != BM::EquipmentType::Building || cardId == GameConst::MAIN_BUILDING_ID)
    return ErrorCode::ItemTypeMismatch;
  // Reaching the maximum already refuses: with a maximum of 5, a count of 4 passes and a count of
  // 5 does not.
  if (caller.clan->GetBuildingNumber() >= caller.clan->GetMaxBuilding()) return ErrorCode::InvalidState;
  // Only the first cost entry is used as the price. A card with no cost, or with a null first
  // entry, leaves the price null, which the caller treats as nothing to charge.
  price = !card->cost.empty() && card->cost[0] ? card->cost[0] : nullptr;
  // A price of zero skips the funds check, so a clan without that currency can still place the
  // building.
  if (price && price->value != 0 && !BM::HaveEnoughClanCurrencyData(caller.clan.get(), price.get()))
    return ErrorCode::InsufficientClanMoney;
  return ErrorCode::Success;
}

// Ids are compared exactly, and a clan with no buildings answers false for any id.
bool ClanListsBuilding(const BM::ClanData& clan, std::string_view id) {
  for (const auto& listed : clan.clanBuildings)
    if (listed.str() == id) return true;
  return false;
}

}  // namespace

// ---- client: the request wrappers

void RequestGetClanBuildings(PlayerBehavior& player, const std::string& clanName) {
  player.SendRequest("System.Void PlayerBehavior::RequestGetClanBuildings(System.String)",
                     VillageSignature("CmdGetGetClanBuildings"), Str(clanName));
}

void RequestCreateBuilding(PlayerBehavior& player, int32_t cardId, const std::string& villageId, int32_t x, int32_t y,
                           int32_t apiToken) {
  // The arguments go out in the parameter order of CmdCreateBuilding, token last, so a change to
  // either list must be made in both.
  player.SendRequest(
      "System.Void PlayerBehavior::RequestCreateBuilding(System.Int32,System.String,System.Int32,System.Int32,"
      "System.Int32)",
      VillageSignature("CmdCreateBuilding"), cardId, Str(villageId), x, y, apiToken);
}

void RequestStartMerchandise(PlayerBehavior& player, const std::string& buildingId) {
  player.SendRequest("System.Void PlayerBehavior::RequestStartMerchandise(System.String)",
                     VillageSignature("CmdStartMerchandise"), Str(buildingId));
}

// ---- server

void CmdGetGetClanBuildings(PlayerBehavior& player, Str clanName) {
  ClanCaller caller;
  if (!ClanCommandSupport::LoadConnectionCaller(player, "CmdGetGetClanBuildings", caller)) return;
  // Another clan's list would show its buildings to an outsider: nothing is sent.
  if (!ClanCommandSupport::NamesOwnClan(caller, clanName.str()))
    return ClanCommandSupport::LogClanRefusal("CmdGetGetClanBuildings", caller.name, "not the caller's clan");
  // The loop below dereferences the clan, so it relies on NamesOwnClan having turned away a caller
  // without one.
  BuildingBriefList buildings;
  for (const auto& id : caller.clan->clanBuildings) {
    const auto record = caller.hub->GetCharacterData(id.str());
    // A listed id with no record, or with a record that is not a building, is skipped, so the
    // reply can be shorter than the clan's list.
    if (!record || record->characterType != BM::CharacterType::Building) continue;
    buildings.push_back(std::make_shared<BM::CharacterBrief>(*record, nullptr));
  }
  // A clan with no usable records still gets an answer, an empty list, whereas a refused call gets
  // none.
  player.SendToOwner(VillageSignature("RpcGetClanBuildings"), buildings);
}

void CmdCreateBuilding(PlayerBehavior& player, int32_t cardId, Str villageId, int32_t x, int32_t y, int32_t apiToken) {
  constexpr std::string_view command = "CmdCreateBuilding";
  ClanCaller caller;
  if (!ClanCommandSupport::LoadCaller(player, apiToken, command, caller)) {
    LogVillageRefusal(command, caller.name, ErrorCode::InvalidParams, "no sender");
    return SendCreateReply(player, ErrorCode::InvalidParams);
  }
  std::shared_ptr<BM::CurrencyData> price;
  // The check also hands back the card's price, and the charge further down uses that same object,
  // so the amount checked is the amount taken.
  if (ErrorCode code = CheckPlacement(caller, cardId, villageId.str(), price); code != ErrorCode::Success) {
    LogVillageRefusal(command, caller.name, code, "card " + std::to_string(cardId));
    return SendCreateReply(player, code);
  }
  IClanBuildingPlacement* placement = platform::Service<IClanBuildingPlacement>::Get();
  if (!placement) {
    LogVillageRefusal(command, caller.name, ErrorCode::InvalidState, "no building placement runs here");
    return SendCreateReply(player, ErrorCode::InvalidState);
  }
  // Placement comes before the charge, so a cell that is refused costs the clan nothing.
  const auto building = placement->PlaceClanBuilding(*caller.clan, cardId, x, y);
  if (!building) {
    LogVillageRefusal(command, caller.name, ErrorCode::InvalidPosition,
                      "cell " + std::to_string(x) + "_" + std::to_string(y));
    return SendCreateReply(player, ErrorCode::InvalidPosition);
  }
  // Affordability was checked above and nothing ran in between: the charge cannot fail here.
  if (price) BuildingCommands::ChargeClan(*caller.clan, *price);
  // The save follows the charge, so the record handed to the hub already holds the reduced funds.
  caller.hub->SaveClanData(*caller.clan);
  // The client hears Success only once the change is stored, and UnknownError if storing fails.
  // The callbacks capture nothing and work on the player they are given, so they do not depend on
  // this call's locals.
  ClanCommandSupport::OnceClanChangeStored(
      *caller.hub, player, [](PlayerBehavior& p) { SendCreateReply(p, ErrorCode::Success); },
      [](PlayerBehavior& p) { SendCreateReply(p, ErrorCode::UnknownError); });
}

void CmdStartMerchandise(PlayerBehavior& player, Str buildingId) {
  constexpr std::string_view command = "CmdStartMerchandise";
  ClanCaller caller;
  if (!ClanCommandSupport::LoadConnectionCaller(player, command, caller)) return;
  // The lambda captures locals by reference and is used only inside this call. It returns nothing,
  // which lets each check log, answer false and leave in one statement.
  const auto refuse = [&](ErrorCode code, std::string_view why) {
    LogVillageRefusal(command, caller.name, code, why);
    player.SendToOwner(VillageSignature("RpcStartMerchandise"), false);
  };
  if (!caller.clan) return refuse(ErrorCode::ClanNotJoin, "no clan");
  if (!caller.clan->CanStartMerchandise(caller.name)) return refuse(ErrorCode::DontHavePermissionToDoAction, "role");
  const std::string id = buildingId.str();
  // The record is fetched only for an id the clan lists. Another clan's caravan therefore yields
  // null here and is refused like an id that does not exist.
  const auto record = ClanListsBuilding(*caller.clan, id) ? caller.hub->GetCharacterData(id) : nullptr;
  if (!record || record->characterType != BM::CharacterType::Building || record->cardId != kMerchandiseCardId)
    return refuse(ErrorCode::BuildingNotFound, "not the clan's caravan");
  auto* building = dynamic_cast<PlayerBehavior*>(caller.hub->FindPlayerBehavior(id));
  // Null is carried along the chain, so the single check below covers a missing object, an object
  // of another type and one without the skill.
  IMerchandiseSkill* caravan = building ? IMerchandiseSkill::Of(building->gameObject()) : nullptr;
  if (!caravan) return refuse(ErrorCode::BuildingNotFound, "the caravan has no object with its skill");
  // The skill refuses a dead caravan and a start outside the merchandise event; one already on its
  // way (the event sets it out by itself) answers as started.
  if (!caravan->TryStartRun() && !caravan->IsRunning())
    return refuse(ErrorCode::InvalidState, "the caravan cannot set out now");
  // The caravan is under way by now, but the true answer still waits until the clan's change is
  // stored.
  ClanCommandSupport::OnceClanChangeStored(
      *caller.hub, player, [](PlayerBehavior& p) { p.SendToOwner(VillageSignature("RpcStartMerchandise"), true); },
      [](PlayerBehavior& p) { p.SendToOwner(VillageSignature("RpcStartMerchandise"), false); });
}

// ---- client: the reply bodies

void RpcGetClanBuildings(PlayerBehavior&, platform::RemoteClient*, BuildingBriefList buildings) {
  // Without a UI service or an open clan window the list is dropped, as there is nothing to fill.
  IUIManager* ui = platform::Service<IUIManager>::Get();
  if (IClanWindow* window = ui ? ui->FindViewWith<IClanWindow>() : nullptr)
    window->RequestGetClanBuildingCallback(buildings);
}

void RpcCreateBuildingCallback(PlayerBehavior&, platform::RemoteClient*, CreateBuildingResponse response) {
  // Every code is passed on, refusals included, so whoever handles the raised event has to read
  // ErrorCode before treating the building as placed.
  PlayerBehaviorRaise::RpcCreateBuildingCallback(response);
}

void RpcStartMerchandise(PlayerBehavior&, platform::RemoteClient*, bool success) {
  // Success shows nothing here; only a false answer brings up the dialog.
  if (success) return;
  if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) notices->Notify(kMerchandiseFailedDialog);
}

void RpcSendPositionMerchandise(PlayerBehavior&, platform::RemoteClient*, platform::Vector2 position) {
  // One NaN or infinite coordinate is enough to drop the update, and the HUD then keeps what it
  // last showed.
  if (!std::isfinite(position.x) || !std::isfinite(position.y)) return;
  IUIManager* ui = platform::Service<IUIManager>::Get();
  if (IHudWorld* hud = ui ? ui->FindViewWith<IHudWorld>() : nullptr) hud->DisplayMerchandise(position.x, position.y);
}

void RpcOnFinishMerchandise(PlayerBehavior&, platform::RemoteClient*) {
  // Every caravan this client holds, of any clan, starts its next walk animation from where it is.
  if (ClientManager* session = ClientManager::Instance())
    for (const auto& entry : session->localPlayerBehaviors)
      if (auto* caravan = dynamic_cast<PlayerBehavior*>(entry.object.get());
          caravan && caravan->characterType == BM::CharacterType::Building && caravan->IsMerchandiseBuilding())
        caravan->SyncVisualLastPosition(caravan->transform().position());
  // The widget is hidden even when there is no client session, because this step does not depend
  // on the loop above.
  IUIManager* ui = platform::Service<IUIManager>::Get();
  if (IHudWorld* hud = ui ? ui->FindViewWith<IHudWorld>() : nullptr) hud->DisableMerchandise();
}

void ServeVillageBuildingCalls() {
  // The static's initialiser does the registration, so repeated or concurrent calls run it once.
  // Were it to throw, the next call would try again from the start.
  static const bool served = [] {
    // The wire types are registered before the calls whose arguments and replies use them.
    // Commands and reply bodies are both served, whichever side this process plays.
    BM::RegisterClanBuildingWireTypes();
    PlayerCallRegistry::Serve("CmdGetGetClanBuildings", &CmdGetGetClanBuildings);
    PlayerCallRegistry::Serve("CmdCreateBuilding", &CmdCreateBuilding);
    PlayerCallRegistry::Serve("CmdStartMerchandise", &CmdStartMerchandise);
    PlayerCallRegistry::Serve("RpcGetClanBuildings", &RpcGetClanBuildings);
    PlayerCallRegistry::Serve("RpcCreateBuildingCallback", &RpcCreateBuildingCallback);
    PlayerCallRegistry::Serve("RpcStartMerchandise", &RpcStartMerchandise);
    PlayerCallRegistry::Serve("RpcSendPositionMerchandise", &RpcSendPositionMerchandise);
    PlayerCallRegistry::Serve("RpcOnFinishMerchandise", &RpcOnFinishMerchandise);
    return true;
  }();
  (void)served;
}

}  // namespace VillageBuildingCommands
