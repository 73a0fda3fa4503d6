/*
 * Handles a player's requests about clan buildings on the server, and passes the answers to the
 * clan manager on the client. Each command first fills a BuildingAsk through one of the two
 * loaders, then checks rights, state and price, and only then changes the shared clan and building
 * records. Changes are queued on the hub with the Save calls, and the success answer waits in
 * WhenStored until the write is known to have worked. Refusals are logged and answered at once.
 * ServeBuildingCalls ties the command and answer names to these functions, so it has to run before
 * a call can arrive.
 */
#include "clans/BuildingCommands.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "clans/BuildingRules.h"
#include "clans/BuildingSyncBehavior.h"
#include "core/log/BattleManagerLog.h"
#include "core/ports/ICharacterHealth.h"
#include "core/time/DataUtilsTime.h"
#include "data/model/GameConst.h"
#include "data/ports/IClientClanManager.h"
#include "data/ports/IDataHub.h"
#include "data/records/Card.h"
#include "data/records/CharacterData.h"
#include "data/records/ChatRecords.h"
#include "data/records/Clan.h"
#include "data/records/GameDataConfig.h"
#include "data/records/ItemPrices.h"
#include "data/static/DataHolder.h"
#include "items/containers/CharacterBuffs.h"
#include "net/ports/IChatService.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkTime.h"

namespace BM = KDR::DataModels::BaseModels;
namespace DU = KDR::DataModel::Utils::DataUtils;
using BM::ErrorCode;
using BM::GameLogType;

namespace BuildingCommands {
namespace {

// What every building command needs on the hub: the sender, its clan and, for the building
// commands, the clan's building with its record and live object.
struct BuildingAsk {
  // Filled step by step by the loaders, so after a refusal the later members may still be null.
  // After LoadClanBuilding succeeds only `object` can be null: the record exists but no live
  // building was found for it.
  BM::IDataHub* hub = nullptr;
  std::string name;
  std::shared_ptr<BM::ClanData> clan;
  std::shared_ptr<BM::CharacterData> building;
  PlayerBehavior* object = nullptr;
};

// The reason in words goes only to the server's log; the client gets the error code at most.
void LogBuildingRefusal(std::string_view command, const std::string& name, ErrorCode code, std::string_view why) {
  BattleManagerLog::Log(GameLogType::Info, "[BuildingCommands] " + std::string(command) + " refused for '" + name +
                                               "' (" + std::string(KDR::EnumName(code)) + "): " + std::string(why));
}

// The sender and its clan; the error code of the refusal otherwise.
ErrorCode LoadSenderClan(PlayerBehavior& player, int32_t apiToken, std::string_view command, BuildingAsk& ask) {
  // The account comes from the server's own check of the token, not from a name the client sends.
  // An empty name ends the command here.
  ask.name = player.ServerAccountFor(apiToken, command);
  if (ask.name.empty()) return ErrorCode::InvalidParams;
  ask.hub = platform::Service<BM::IDataHub>::Get();
  if (!ask.hub) return ErrorCode::UnknownError;
  const auto character = ask.hub->GetCharacterData(ask.name);
  if (!character || character->clanId.empty()) return ErrorCode::ClanNotJoin;
  ask.clan = ask.hub->GetClanData(character->clanId.str());
  // A clan id in the character's record is not enough: the clan must list the sender as a member
  // too.
  if (!ask.clan || !ask.clan->GetClanMember(ask.name)) return ErrorCode::ClanNotJoin;
  return ErrorCode::Success;
}

// An empty id is refused before the search, so it cannot match an empty entry in the clan's list.
bool ClanOwnsBuilding(const BM::ClanData& clan, std::string_view buildingId) {
  return !buildingId.empty() && std::any_of(clan.clanBuildings.begin(), clan.clanBuildings.end(),
                                            [&](const platform::Str& id) { return id.str() == buildingId; });
}

// The sender's clan owns the building and the hub holds its record.
ErrorCode LoadClanBuilding(PlayerBehavior& player, int32_t apiToken, std::string_view command, const Str& buildingId,
                           BuildingAsk& ask) {
  if (ErrorCode code = LoadSenderClan(player, apiToken, command, ask); code != ErrorCode::Success) return code;
  const std::string id = buildingId.str();
  // Ownership is checked before the building's record is looked up, so another clan's building and
  // an id that does not exist get the same answer.
  if (!ClanOwnsBuilding(*ask.clan, id)) return ErrorCode::BuildingNotFound;
  ask.building = ask.hub->GetCharacterData(id);
  // Players and buildings are fetched through the same hub call, so the type has to be checked
  // before the record is treated as a building.
  if (!ask.building || ask.building->characterType != BM::CharacterType::Building) return ErrorCode::BuildingNotFound;
  // May stay null, which is no error: the commands then work on the record alone.
  ask.object = dynamic_cast<PlayerBehavior*>(ask.hub->FindPlayerBehavior(id));
  return ErrorCode::Success;
}

// The live object's health comes before the record's, which may lag behind the fight.
// `ask.building` must be loaded, since it is read when there is no object.
float BuildingHealth(const BuildingAsk& ask) {
  return ask.object ? ask.object->GetHealth() : static_cast<float>(ask.building->health);
}

// Returns a pointer into the clan itself, so writing through it changes the balance directly.
// Currencies a clan does not hold give null, and callers must check for that.
int32_t* ClanCurrencyField(BM::ClanData& clan, int32_t currencyId) {
  switch (static_cast<BM::CurrencyID>(currencyId)) {
    case BM::CurrencyID::ClanDiamond: return &clan.diamond;
    case BM::CurrencyID::ClanTrophy: return &clan.trophy;
    case BM::CurrencyID::ClanScore: return &clan.score;
    case BM::CurrencyID::ClanDailyQuestPoint: return &clan.clanDailyQuestPoint;
    default: return nullptr;
  }
}

// Gives default settings when the hub has no config, so the commands can read it without a null
// check.
std::shared_ptr<const BM::GameDataConfig> BuildingConfig(const BM::IDataHub& hub) {
  auto config = hub.GetGameDataConfig();
  return config ? config : std::make_shared<const BM::GameDataConfig>();
}

// Counts only the card's first cost, and gives 0 when the card or that cost is missing. The
// halving drops the remainder: a cost of 25 gives 12.
int32_t HalfFirstCardCost(int32_t cardId) {
  auto card = BM::DataHolder::Instance().GetData<BM::Card>(cardId);
  if (!card || card->cost.empty() || !card->cost[0]) return 0;
  return card->cost[0]->value / 2;
}

// Adds up in 64 bits and cuts the sum to the 32-bit range at the end, so many costly parts cannot
// wrap round to a negative value.
int32_t PartsValue(const BM::CharacterData& building) {
  int64_t sum = 0;
  for (const auto& part : building.equipments)
    if (part) sum += BM::ItemPrices::GetSellCost(*part).value;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

// A building other than the main building: half its card's first cost plus its parts' value.
int32_t OtherBuildingDestroyValue(const BM::CharacterData& building) {
  // A card that costs 100 with parts worth 40 gives 50 + 40 = 90.
  return HalfFirstCardCost(building.cardId) + PartsValue(building);
}

// The main building: every building of the clan the hub holds, the others with half their card.
int32_t MainBuildingDestroyValue(BM::IDataHub& hub, const BM::ClanData& clan) {
  // With main building parts worth 30, and a second building with a card of 100 and parts worth
  // 20, the sum is 30 + 20 + 50 = 100. The main building's own card adds nothing.
  int64_t sum = 0;
  for (const auto& id : clan.clanBuildings) {
    const auto record = hub.GetCharacterData(id.str());
    // An id without a record is skipped, so it adds neither parts nor card.
    if (!record) continue;
    sum += PartsValue(*record);
    if (record->cardId != BuildingRules::kMainBuildingMobId) sum += HalfFirstCardCost(record->cardId);
  }
  return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

// Sets only the fields every answer shares; callers add the parts, level or diamonds they need.
BuildingResponse BuildingReply(BM::BuildingResponseType type, ErrorCode code, const std::string& id) {
  BuildingResponse response;
  response.Type = type;
  response.ErrorCode = code;
  response.Id = Str(id);
  return response;
}

// The name has to be one PlayerCallRegistry knows, because the call's signature is looked up by
// it.
void SendBuildingReply(PlayerBehavior& player, std::string_view rpc, const BuildingResponse& response) {
  player.SendToOwner(PlayerCallRegistry::RequirePlayerSignature(rpc), response);
}

// Answers `response` once the queued records are stored, or its failure when the write failed.
void ReplyWhenStored(BM::IDataHub& hub, PlayerBehavior& player, std::string_view rpc, BuildingResponse response) {
  // The answer can come later than the command, so the callback holds its own copies of the name
  // and the response, and a Ref in place of the reference to the player. If the player's object is
  // gone by then, the answer is dropped.
  hub.WhenStored(
      [ref = platform::Ref<PlayerBehavior>(&player), rpc = std::string(rpc), response = std::move(response)](bool ok) {
        PlayerBehavior* p = ref.get();
        if (!p) return;
        // The captured response is const inside the callback, so the failure is written into a
        // copy.
        BuildingResponse sent = response;
        if (!ok) {
          sent.ErrorCode = ErrorCode::UnknownError;
          // A failed write must not show the client parts that were never stored.
          sent.Equipments = nullptr;
        }
        SendBuildingReply(*p, rpc, sent);
      });
}

// The client learns only yes or no, unlike the other building commands, which send an error code.
void SendProtectReply(PlayerBehavior& player, std::string_view rpc, bool success) {
  player.SendToOwner(PlayerCallRegistry::RequirePlayerSignature(rpc), success);
}

// Answers a stored protection change, and on success tells the clan by its system line (start or
// end of the protection, naming the member who set it).
void ProtectChangeWhenStored(BM::IDataHub& hub, PlayerBehavior& player, std::string_view rpc, BM::ChatID kind,
                             std::string sender) {
  // Built now, so the line carries the name the member has at the time of the command. `rpc` is
  // captured as a view and read later, so callers must pass text that outlives the callback, such
  // as the literals used below.
  auto line = std::make_shared<BM::ChatData>();
  line->ChatId = kind;
  const auto record = hub.GetCharacterData(sender);
  // Without a record the account name stands in for the character's name.
  line->SenderCharacterName = record ? record->characterName : platform::Str(sender);
  hub.WhenStored([ref = platform::Ref<PlayerBehavior>(&player), rpc, line, sender = std::move(sender)](bool ok) {
    // Only the answer depends on the player still being there; the clan gets its line even if the
    // member has left meanwhile.
    if (PlayerBehavior* p = ref.get()) SendProtectReply(*p, rpc, ok);
    if (!ok) return;
    IChatService* chat = platform::Service<IChatService>::Get();
    // A line that cannot be sent leaves only a warning; the stored protection is not undone.
    if (!chat || !chat->SendServerClanChat(line, sender)) {
      std::string warning = "[BuildingCommands] no clan chat line for ";
      warning += sender;
      BattleManagerLog::Log(GameLogType::Warning, warning);
    }
  });
}

// Queues the clan and the building and answers with the building's parts once stored.
void StoreBuildingChange(const BuildingAsk& ask, PlayerBehavior& player, BM::BuildingResponseType type,
                         std::string_view rpc) {
  // Both saves have to be queued before ReplyWhenStored is called, because its answer reports on
  // the records queued so far.
  ask.hub->SaveClanData(*ask.clan);
  ask.hub->SaveCharacterData(*ask.building);
  BuildingResponse r = BuildingReply(type, ErrorCode::Success, ask.building->id.str());
  r.Equipments = ask.building->equipments;
  r.ClanDiamond = ask.clan->diamond;
  ReplyWhenStored(*ask.hub, player, rpc, std::move(r));
}

// A refused building change: logged, and answered with its reason and the clan's diamonds.
void RefuseBuildingChange(PlayerBehavior& player, std::string_view command, std::string_view rpc,
                          BM::BuildingResponseType type, const std::string& id, const BuildingAsk& ask, ErrorCode code,
                          std::string_view why, int32_t seconds = 0) {
  LogBuildingRefusal(command, ask.name, code, why);
  BuildingResponse r = BuildingReply(type, code, id);
  // The Level field carries the seconds still to wait when a repair is on cooldown; other refusals
  // leave it at 0.
  r.Level = seconds;
  // An early refusal can come before a clan was loaded, and then no balance is sent.
  if (ask.clan) r.ClanDiamond = ask.clan->diamond;
  SendBuildingReply(player, rpc, r);
}

// The building object takes the record again (its containers and stats, its level with them).
void ReloadBuildingObject(const BuildingAsk& ask) {
  // Without a live object there is nothing to bring up to date, and the record alone carries the
  // change.
  if (ask.object) ask.object->LogicLoadCharacterData(ask.building, false);
}

}  // namespace

// Takes the cost from the clan's balance, or returns false and leaves the clan as it was. Only the
// record in memory changes, so the caller has to queue SaveClanData afterwards. Commands call it
// as their last check, because a refusal after it would leave the clan charged for nothing.
bool ChargeClan(BM::ClanData& clan, const BM::CurrencyData& cost) {
  // Something free succeeds before the currency is looked at, so it needs no valid currency id.
  if (cost.value == 0) return true;
  if (!BM::HaveEnoughClanCurrencyData(&clan, &cost)) return false;
  // The amount taken ignores the sign and is limited to the balance: a cost of 30 or -30 leaves 70
  // of 100, and a balance of 20 could fall to 0 but not below.
  int32_t* field = ClanCurrencyField(clan, cost.currencyId);
  if (!field) return false;
  *field -= static_cast<int32_t>(std::min<int64_t>(std::llabs(static_cast<int64_t>(cost.value)), *field));
  return true;
}

// Raises one part of a clan building by one level at the clan's expense. Whoever holds the upgrade
// right in the clan may do it, as long as the building stands and the part is below the configured
// last level.
void CmdUpgradeBuildingEquipment(PlayerBehavior& player, Str buildingId, Str partId, int32_t apiToken) {
  constexpr std::string_view kCommand = "CmdUpgradeBuildingEquipment";
  constexpr std::string_view kReply = "RpcUpgradeBuildingSuccess";
  // Binds the command, reply name and type once, so each check below only names its code and
  // reason.
  const auto refuse = [&](const BuildingAsk& ask, ErrorCode code, std::string_view why) {
    RefuseBuildingChange(player, kCommand, kReply, BM::BuildingResponseType::Upgrade, buildingId.str(), ask, code, why);
  };
  BuildingAsk ask;
  if (ErrorCode code = LoadClanBuilding(player, apiToken, kCommand, buildingId, ask); code != ErrorCode::Success)
    return refuse(ask, code, "no building of the sender's clan");
  if (!ask.clan->CanUpgrade(ask.name)) return refuse(ask, ErrorCode::DontHavePermissionToDoAction, "role");
  if (BuildingHealth(ask) < 1) return refuse(ask, ErrorCode::BuildingOnDead, "the building is destroyed");
  std::shared_ptr<BM::Equipment> part;
  // An empty part id matches nothing. The pointer is shared with the record, so raising
  // `part->level` later changes the building itself.
  for (const auto& p : ask.building->equipments)
    if (p && !partId.empty() && p->id.str() == partId.str()) part = p;
  if (!part) return refuse(ask, ErrorCode::DataNotExist, "no such part");
  const auto config = BuildingConfig(*ask.hub);
  if (part->level >= config->maxLevelBuilding) return refuse(ask, ErrorCode::LevelTooHigh, "part at its last level");
  // Priced at the part's present level, before the increase further down.
  const BM::CurrencyData cost = BM::ItemPrices::GetUpgradeCost(*part);
  if (!ChargeClan(*ask.clan, cost)) return refuse(ask, ErrorCode::InsufficientClanMoney, "the clan cannot pay");

  // The level goes up first, so that the live object is reloaded from the new value and the save
  // that follows stores the same one.
  ++part->level;
  ReloadBuildingObject(ask);
  StoreBuildingChange(ask, player, BM::BuildingResponseType::Upgrade, kReply);
}

// Restores a destroyed building to full health for clan diamonds. It asks for the same clan right
// as destroying one. The main building cannot be repaired.
void CmdRepairBuilding(PlayerBehavior& player, Str buildingId, int32_t apiToken) {
  constexpr std::string_view kCommand = "CmdRepairBuilding";
  constexpr std::string_view kReply = "RpcRepairBuildingCallback";
  const auto refuse = [&](const BuildingAsk& ask, ErrorCode code, std::string_view why, int32_t seconds = 0) {
    RefuseBuildingChange(player, kCommand, kReply, BM::BuildingResponseType::Repair, buildingId.str(), ask, code, why,
                         seconds);
  };
  BuildingAsk ask;
  if (ErrorCode code = LoadClanBuilding(player, apiToken, kCommand, buildingId, ask); code != ErrorCode::Success)
    return refuse(ask, code, "no building of the sender's clan");
  if (!ask.clan->CanDestroy(ask.name)) return refuse(ask, ErrorCode::DontHavePermissionToDoAction, "role");
  if (ask.building->cardId == BuildingRules::kMainBuildingMobId)
    return refuse(ask, ErrorCode::CantRepairMainBuilding, "the main building");
  if (BuildingHealth(ask) > 0) return refuse(ask, ErrorCode::CantRepairBuildingAlive, "the building stands");
  const auto config = BuildingConfig(*ask.hub);
  // The time of the last repair is kept on the live object's sync component and not in the record,
  // so without that component there is no cooldown to check.
  BuildingSyncBehavior* sync = ask.object ? ask.object->GetComponent<BuildingSyncBehavior>() : nullptr;
  const double now = platform::NetworkTime::time();
  if (sync && sync->repairedAt) {
    // With a repair at 1000, a wait of 600 seconds and the time now 1599.5, 0.5 seconds are left.
    // Rounding up tells the client 1; cutting it off would say 0 for a repair that is still
    // refused.
    const double left = *sync->repairedAt + config->secondsBeforeRepairBuilding - now;
    if (left > 0) return refuse(ask, ErrorCode::RepairOnCooldown, "cooldown", static_cast<int32_t>(std::ceil(left)));
  }
  // The price starts from the same value that destroying the building would refund, reduced
  // through the configured divisor.
  const int32_t price =
      BuildingRules::RepairValue(OtherBuildingDestroyValue(*ask.building), config->repairBuildingDestroyCostDivisor);
  if (!ChargeClan(*ask.clan, BM::CurrencyData(price, BM::CurrencyID::ClanDiamond)))
    return refuse(ask, ErrorCode::InsufficientClanMoney, "the clan cannot pay");

  if (ask.object) {
    // Health is filled before it is read back, so the record is saved with the full value and not
    // with that of the ruin.
    if (auto* health = ask.object->GetComponent<ICharacterHealth>()) health->SetFull();
    ask.building->health = static_cast<int32_t>(ask.object->GetHealth());
  }
  // The cooldown starts only once the repair is paid for; a refused attempt does not lengthen the
  // wait.
  if (sync) sync->repairedAt = now;
  StoreBuildingChange(ask, player, BM::BuildingResponseType::Repair, kReply);
}

// Removes a building and refunds its value to the clan in diamonds. Destroying the main building
// removes every building of the clan and clears its village. The client gets the clan's data as
// the answer, both on refusal and on success.
void CmdDestroyBuilding(PlayerBehavior& player, Str buildingId, int32_t apiToken) {
  constexpr std::string_view kCommand = "CmdDestroyBuilding";
  // Used for the refusals, which are sent at once. The final answer is built separately below,
  // since it has to wait for the write.
  const auto answer = [&](BuildingAsk& ask, ErrorCode code, std::string_view why) {
    if (code != ErrorCode::Success) LogBuildingRefusal(kCommand, ask.name, code, why);
    auto response = std::make_shared<ClanResponse>();
    response->ResponseType = BM::ClanResponseType::Update;
    response->ErrorCode = code;
    response->ClanData = ask.clan;
    player.SendToOwner(PlayerCallRegistry::RequirePlayerSignature("RpcGetClanData"), response);
  };
  BuildingAsk ask;
  if (ErrorCode code = LoadClanBuilding(player, apiToken, kCommand, buildingId, ask); code != ErrorCode::Success)
    return answer(ask, code, "no building of the sender's clan");
  if (!ask.clan->CanDestroy(ask.name)) return answer(ask, ErrorCode::DontHavePermissionToDoAction, "role");
  // Decides how far the command reaches: one building, or the whole village with its id and date.
  const bool main = ask.building->cardId == BuildingRules::kMainBuildingMobId;
  // A tournament bars only the main building here; the others can still be destroyed.
  if (main && ask.hub->IsTournament()) return answer(ask, ErrorCode::DontHavePermissionToDoAction, "tournament");
  if (BuildingRules::IsAreaClash(buildingId.str()))
    return answer(ask, ErrorCode::DontHavePermissionToDoAction, "area-clash building");
  if (BuildingHealth(ask) < 1) return answer(ask, ErrorCode::BuildingOnDead, "the building is destroyed");
  const auto config = BuildingConfig(*ask.hub);
  // A village date that does not read refuses: it must never count as "just now" or "long ago".
  if (!BuildingRules::VillageOldEnough(ask.clan->villageDate.str(), ask.hub->CurrentTime(),
                                       config->hoursBeforeDestroyBuilding))
    return answer(ask, ErrorCode::RequestOnCooldown, "the village is too young or its date does not read");
  // Protection does not hold a building back during a tournament, so it is looked at only outside
  // one.
  if (!ask.hub->IsTournament() && ask.clan->IsProtected(ask.hub->CurrentTime()))
    return answer(ask, ErrorCode::InvalidState, "the village is protected");

  // Worked out before anything is removed, while the clan's list and the building records are
  // still complete.
  const int32_t refund =
      main ? MainBuildingDestroyValue(*ask.hub, *ask.clan) : OtherBuildingDestroyValue(*ask.building);
  // The ids are copied out, so the loop below does not walk the clan's own list while buildings
  // are being removed. For a main building M and others A and B, the order M, A, B becomes A, B,
  // M.
  std::vector<std::string> removed;
  if (main)
    for (const auto& id : ask.clan->clanBuildings) removed.push_back(id.str());
  else
    removed.push_back(buildingId.str());
  // The main building goes last, with the village.
  std::stable_partition(removed.begin(), removed.end(), [&](const std::string& id) { return id != buildingId.str(); });
  for (const std::string& id : removed)
    if (!ask.hub->RemoveClanBuilding(*ask.clan, id))
      return answer(ask, ErrorCode::UnknownError, "the hub cannot remove the building");
  if (main) {
    ask.clan->villageId = "";
    ask.clan->villageDate = "";
  }
  // A negative value counts as 0, so destroying a building never costs the clan diamonds.
  ask.clan->diamond += std::max(0, refund);
  ask.hub->SaveClanData(*ask.clan);
  // The callback keeps the clan alive through its shared pointer and reaches the player through a
  // Ref, as either could otherwise be gone when the write finishes.
  ask.hub->WhenStored([ref = platform::Ref<PlayerBehavior>(&player), clan = ask.clan](bool ok) {
    PlayerBehavior* p = ref.get();
    if (!p) return;
    auto response = std::make_shared<ClanResponse>();
    response->ResponseType = BM::ClanResponseType::Update;
    response->ErrorCode = ok ? ErrorCode::Success : ErrorCode::UnknownError;
    response->ClanData = clan;
    p->SendToOwner(PlayerCallRegistry::RequirePlayerSignature("RpcGetClanData"), response);
  });
}

// Buys the clan a period of protection. The checks run from the member's right through the server
// kind and clan level to the running protection, and the payment comes last.
void CmdProtectClan(PlayerBehavior& player, int32_t apiToken) {
  constexpr std::string_view kCommand = "CmdProtectClan";
  const auto refuse = [&](const BuildingAsk& ask, ErrorCode code, std::string_view why) {
    LogBuildingRefusal(kCommand, ask.name, code, why);
    SendProtectReply(player, "RpcProtectClan", false);
  };
  BuildingAsk ask;
  if (ErrorCode code = LoadSenderClan(player, apiToken, kCommand, ask); code != ErrorCode::Success)
    return refuse(ask, code, "no clan");
  if (!ask.clan->CanSetProtect(ask.name)) return refuse(ask, ErrorCode::DontHavePermissionToDoAction, "role");
  if (ask.hub->IsTournamentServer()) return refuse(ask, ErrorCode::InvalidState, "tournament");
  if (ask.clan->GetClanLevel() < BuildingRules::kProtectionMinClanLevel)
    return refuse(ask, ErrorCode::LevelTooLow, "clan level");
  const platform::DateTime now = ask.hub->CurrentTime();
  // A second purchase during a running protection is refused, so protections cannot be stacked and
  // the clan is not charged twice.
  if (ask.clan->IsProtected(now)) return refuse(ask, ErrorCode::InvalidState, "already protected");
  // The cost is read before the protection count goes up, so the purchase itself does not affect
  // its own price.
  if (!ChargeClan(*ask.clan, BM::CurrencyData(ask.clan->GetProtectionCost(), BM::CurrencyID::ClanDiamond)))
    return refuse(ask, ErrorCode::InsufficientClanMoney, "the clan cannot pay");
  ++ask.clan->protectionNumber;
  // The end of the protection is stored as text, counted from the same `now` that the check above
  // used.
  ask.clan->protectionTime = DU::TimeToString(now.AddHours(kProtectionHours));
  ask.hub->SaveClanData(*ask.clan);
  ProtectChangeWhenStored(*ask.hub, player, "RpcProtectClan", BM::ChatID::StartProtect, ask.name);
}

// Ends a running protection early. Nothing is paid back, and the count of protections stays as it
// is.
void CmdEndProtectClan(PlayerBehavior& player, int32_t apiToken) {
  constexpr std::string_view kCommand = "CmdEndProtectClan";
  const auto refuse = [&](const BuildingAsk& ask, ErrorCode code, std::string_view why) {
    LogBuildingRefusal(kCommand, ask.name, code, why);
    SendProtectReply(player, "RpcEndProtectClan", false);
  };
  BuildingAsk ask;
  if (ErrorCode code = LoadSenderClan(player, apiToken, kCommand, ask); code != ErrorCode::Success)
    return refuse(ask, code, "no clan");
  if (!ask.clan->CanSetProtect(ask.name)) return refuse(ask, ErrorCode::DontHavePermissionToDoAction, "role");
  const platform::DateTime now = ask.hub->CurrentTime();
  if (!ask.clan->IsProtected(now)) return refuse(ask, ErrorCode::InvalidState, "not protected");
  // The end is moved to the present moment and not cleared, so the field still holds a readable
  // date.
  ask.clan->protectionTime = DU::TimeToString(now);
  ask.hub->SaveClanData(*ask.clan);
  ProtectChangeWhenStored(*ask.hub, player, "RpcEndProtectClan", BM::ChatID::EndProtect, ask.name);
}

// Gives the player the blessing tower's buff for clan diamonds. Both the tower and the player must
// be alive, and the tower must have the part that carries the buff.
void CmdReceiveBlessingBuff(PlayerBehavior& player, Str buildingId, int32_t apiToken) {
  constexpr std::string_view kCommand = "CmdReceiveBlessingBuff";
  constexpr std::string_view kReply = "TargetReceiveBlessingBuffResult";
  const auto refuse = [&](const BuildingAsk& ask, ErrorCode code, std::string_view why) {
    LogBuildingRefusal(kCommand, ask.name, code, why);
    SendBuildingReply(player, kReply,
                      BuildingReply(BM::BuildingResponseType::ReceiveBlessingBuff, code, buildingId.str()));
  };
  BuildingAsk ask;
  if (ErrorCode code = LoadClanBuilding(player, apiToken, kCommand, buildingId, ask); code != ErrorCode::Success)
    return refuse(ask, code, "no building of the sender's clan");
  if (ask.building->cardId != GameConst::BLESSING_TOWER_ID) return refuse(ask, ErrorCode::BuildingNotFound, "no tower");
  if (BuildingHealth(ask) < 1) return refuse(ask, ErrorCode::CantReceiveBuffWhenBuildingDestroy, "tower destroyed");
  if (player.GetHealth() < 1) return refuse(ask, ErrorCode::CantReceiveBuffWhenDead, "the player is dead");
  std::shared_ptr<BM::Equipment> part;
  for (const auto& p : ask.building->equipments)
    if (p && p->itemId == GameConst::BLESSING_TOWER_BUFF) part = p;
  // The card is looked up only when the part was found; the check below then covers a missing
  // part, card or buff container with one answer.
  const auto card = part ? BM::DataHolder::Instance().GetData<BM::Card>(part->itemId) : nullptr;
  auto* buffs = player.GetComponent<CharacterBuffs>();
  if (!part || !card || !buffs) return refuse(ask, ErrorCode::BlessingBuffNotFound, "no buff part");
  // Checked before the payment, so a player who already holds the buff does not cost the clan
  // anything.
  if (buffs->HaveBuff(GameConst::BLESSING_TOWER_BUFF)) return refuse(ask, ErrorCode::BlessingBuffAlreadyExist, "held");
  const auto config = BuildingConfig(*ask.hub);
  if (!ChargeClan(*ask.clan, BM::CurrencyData(config->CostReceiveBlessingBuff, BM::CurrencyID::ClanDiamond)))
    return refuse(ask, ErrorCode::InsufficientClanMoney, "the clan cannot pay");

  // The buff lasts longer as the tower's part grows, from the shortest to the longest duration.
  const int32_t maxLevel = std::max(1, config->maxLevelBuilding);
  // A part of level 5 with a last level of 10 gives 0.5, so durations from 60 to 120 would make
  // the buff last 90. The clamp keeps a part above the last level at the longest duration.
  const float t = std::clamp(static_cast<float>(part->level) / static_cast<float>(maxLevel), 0.0f, 1.0f);
  auto buff = std::make_shared<BM::Buff>();
  buff->buffId = GameConst::BLESSING_TOWER_BUFF;
  buff->remaninngTime = static_cast<float>(config->MinBlessingBuffDuration) +
                        t * static_cast<float>(config->MaxBlessingBuffDuration - config->MinBlessingBuffDuration);
  // The stats come from the card and are the same at every level of the part; only the duration
  // grows.
  buff->stats = card->stats;
  buffs->AddBuff(buff);
  ask.hub->SaveClanData(*ask.clan);
  // The buff belongs to the player, so the sender's own record is queued along with the clan that
  // paid. The answer waits for both.
  if (auto record = ask.hub->GetCharacterData(ask.name)) ask.hub->SaveCharacterData(*record);
  BuildingResponse r =
      BuildingReply(BM::BuildingResponseType::ReceiveBlessingBuff, ErrorCode::Success, buildingId.str());
  r.ClanDiamond = ask.clan->diamond;
  ReplyWhenStored(*ask.hub, player, kReply, std::move(r));
}

namespace {

// Builds one building's entry for the part lists. The hub and clan in `ask` must be loaded. A
// building without a record still gets an entry, marked BuildingNotFound, so the client can tell
// which id failed.
BuildingResponse BuildingParts(const BuildingAsk& ask, const std::string& id) {
  BuildingResponse r = BuildingReply(BM::BuildingResponseType::Get, ErrorCode::Success, id);
  const auto record = ask.hub->GetCharacterData(id);
  if (!record) {
    r.ErrorCode = ErrorCode::BuildingNotFound;
    return r;
  }
  r.Equipments = record->equipments;
  // Here Level is the building's level taken from all its parts, not the waiting time it holds in
  // a repair refusal.
  r.Level = BuildingSyncBehavior::TotalLevel(record->equipments);
  r.ClanDiamond = ask.clan->diamond;
  return r;
}

void SendPartLists(PlayerBehavior& player, std::string_view rpc, GetBuildingEquipmentResponse response) {
  player.SendToOwner(PlayerCallRegistry::RequirePlayerSignature(rpc), response);
}

}  // namespace

// Answers with a list of exactly one entry. A refusal fills that entry with its error code, so the
// client can match it to the building it asked for.
void CmdGetClanBuildingEquipment(PlayerBehavior& player, int32_t apiToken, Str buildingId) {
  constexpr std::string_view kReply = "RpcGetClanBuildingEquipmentResult";
  BuildingAsk ask;
  GetBuildingEquipmentResponse response;
  response.datas = platform::List<BuildingResponse>();
  const ErrorCode code = LoadClanBuilding(player, apiToken, "CmdGetClanBuildingEquipment", buildingId, ask);
  if (code != ErrorCode::Success) {
    LogBuildingRefusal("CmdGetClanBuildingEquipment", ask.name, code, "no building of the sender's clan");
    response.datas.push_back(BuildingReply(BM::BuildingResponseType::Get, code, buildingId.str()));
  } else {
    response.datas.push_back(BuildingParts(ask, buildingId.str()));
  }
  SendPartLists(player, kReply, std::move(response));
}

// Answers with one entry for each id in the clan's list. A refusal sends an empty list, and its
// reason appears only in the log.
void CmdGetClanBuildingEquipments(PlayerBehavior& player, int32_t apiToken) {
  BuildingAsk ask;
  GetBuildingEquipmentResponse response;
  response.datas = platform::List<BuildingResponse>();
  if (ErrorCode code = LoadSenderClan(player, apiToken, "CmdGetClanBuildingEquipments", ask);
      code == ErrorCode::Success)
    for (const auto& id : ask.clan->clanBuildings) response.datas.push_back(BuildingParts(ask, id.str()));
  else
    LogBuildingRefusal("CmdGetClanBuildingEquipments", ask.name, code, "no clan");
  SendPartLists(player, "RpcGetClanBuildingEquipmentsResult", std::move(response));
}

// ---- client

namespace {

// Null when no clan manager is registered; the receivers below then drop the answer.
IClientClanManager* ClientClans() { return platform::Service<IClientClanManager>::Get(); }

}  // namespace

void ReceiveUpgradeBuilding(PlayerBehavior&, platform::RemoteClient*, BuildingResponse response) {
  if (IClientClanManager* clans = ClientClans()) clans->HandleBuildingResponse(response);
}

void ReceiveRepairBuilding(PlayerBehavior&, platform::RemoteClient*, BuildingResponse response) {
  if (IClientClanManager* clans = ClientClans()) clans->HandleBuildingResponse(response);
}

void ReceiveBlessingBuff(PlayerBehavior&, platform::RemoteClient*, BuildingResponse response) {
  if (IClientClanManager* clans = ClientClans()) clans->HandleBuildingResponse(response);
}

// Serves both list answers, for one building and for all, since they have the same form.
void ReceiveBuildingEquipment(PlayerBehavior&, platform::RemoteClient*, GetBuildingEquipmentResponse response) {
  if (IClientClanManager* clans = ClientClans()) clans->HandleGetClanBuildingEquipments(response);
}

// The second argument tells the manager which change was answered: false for the start of a
// protection, true for its end.
void ReceiveProtectClan(PlayerBehavior&, platform::RemoteClient*, bool success) {
  if (IClientClanManager* clans = ClientClans()) clans->HandleProtectClan(success, false);
}

void ReceiveEndProtectClan(PlayerBehavior&, platform::RemoteClient*, bool success) {
  if (IClientClanManager* clans = ClientClans()) clans->HandleProtectClan(success, true);
}

// The response arrives as a pointer and can be null, so it is checked before it is dereferenced.
// The answer to CmdDestroyBuilding comes in here.
void ReceiveClanData(PlayerBehavior&, platform::RemoteClient*, std::shared_ptr<ClanResponse> response) {
  IClientClanManager* clans = ClientClans();
  if (clans && response) clans->HandleClanResponse(*response);
}

// The static initialiser runs once per process, so later calls do nothing and no name is
// registered twice. The names must match those the commands send to, or an answer would find no
// receiver.
void ServeBuildingCalls() {
  static const bool served = [] {
    // The wire types come first, so they are known before a call that carries them can be served.
    BM::RegisterClanBuildingWireTypes();
    PlayerCallRegistry::Serve("CmdUpgradeBuildingEquipment", &CmdUpgradeBuildingEquipment);
    PlayerCallRegistry::Serve("CmdRepairBuilding", &CmdRepairBuilding);
    PlayerCallRegistry::Serve("CmdDestroyBuilding", &CmdDestroyBuilding);
    PlayerCallRegistry::Serve("CmdProtectClan", &CmdProtectClan);
    PlayerCallRegistry::Serve("CmdEndProtectClan", &CmdEndProtectClan);
    PlayerCallRegistry::Serve("CmdReceiveBlessingBuff", &CmdReceiveBlessingBuff);
    PlayerCallRegistry::Serve("CmdGetClanBuildingEquipment", &CmdGetClanBuildingEquipment);
    PlayerCallRegistry::Serve("CmdGetClanBuildingEquipments", &CmdGetClanBuildingEquipments);
    // From here on the entries are the client's receivers; the ones above are the server's
    // commands.
    PlayerCallRegistry::Serve("RpcUpgradeBuildingSuccess", &ReceiveUpgradeBuilding);
    PlayerCallRegistry::Serve("RpcRepairBuildingCallback", &ReceiveRepairBuilding);
    PlayerCallRegistry::Serve("TargetReceiveBlessingBuffResult", &ReceiveBlessingBuff);
    PlayerCallRegistry::Serve("RpcGetClanBuildingEquipmentResult", &ReceiveBuildingEquipment);
    PlayerCallRegistry::Serve("RpcGetClanBuildingEquipmentsResult", &ReceiveBuildingEquipment);
    PlayerCallRegistry::Serve("RpcProtectClan", &ReceiveProtectClan);
    PlayerCallRegistry::Serve("RpcEndProtectClan", &ReceiveEndProtectClan);
    PlayerCallRegistry::Serve("RpcGetClanData", &ReceiveClanData);
    return true;
  }();
  (void)served;
}

}  // namespace BuildingCommands
