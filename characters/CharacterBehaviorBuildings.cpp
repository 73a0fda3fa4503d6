/*
 * Settles the outcome once a building has been destroyed. HandleKillBuiding logs the loss, then
 * picks one consequence by the victim's mobId: capture, diamond raid, intercepted caravan, tower
 * raid or looted storage. The object it runs on is the reporter, whose clan or inventory gains,
 * while the separate killer argument serves the logs. Clan records come from the data hub as
 * shared pointers, are changed in place and must then be passed to SaveClan. A capture also sends
 * the stored clan records to online members, which has to wait until the save has gone through.
 */
#include <cmath>
#include <string>

#include "characters/CharacterBehavior.h"
#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "characters/ports/ICharacterInventory.h"
#include "characters/ports/IMainBuildingSkill.h"
#include "characters/ports/IMerchandiseSkill.h"
#include "core/log/BattleManagerLog.h"
#include "core/log/LogTypes.h"
#include "core/time/DataUtilsTime.h"
#include "core/utils/EnumNames.h"
#include "core/utils/Numeric.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "data/records/Clan.h"
#include "data/records/ClanResponses.h"
#include "data/records/Equipment.h"
#include "data/records/GameDataConfig.h"
#include "data/records/MapRecords.h"
#include "data/records/ServerConfig.h"
#include "data/rules/CharacterHub.h"
#include "net/ports/IEventManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/records/Json.h"
#include "ui/ports/IFinalWarManager.h"
#include "world/generation/RuntimeLandData.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::LogAction;
using KDR::Numeric::FormatText;

namespace {

// These are the mobId values HandleKillBuiding branches on; a building with another mobId is
// logged and has no further effect. kPetStable shares the storage path but gets an extra step for
// eggs there.
constexpr int32_t kMainBuilding = 126, kDiamondMiner = 183, kMerchandise = 218, kBuffTower = 374, kStorage = 171,
                  kPetStable = 2368;

// Looked up anew at each use and may be null, so callers test the result before using it.
BM::IDataHub* Hub() { return platform::Service<BM::IDataHub>::Get(); }

// Null stands for no hub or an empty name as well as for a failed lookup, so a building or
// character without a clan needs no separate test, just the null check.
std::shared_ptr<BM::ClanData> Clan(std::string_view name) {
  BM::IDataHub* hub = Hub();
  return hub && !name.empty() ? hub->GetClanData(name) : nullptr;
}

// Once the capture is stored, every online member of the clan receives its record again (the
// village gained or lost).
void SendCapturedClanWhenStored(BM::IDataHub& hub, const std::string& clanName) {
  // The callback may run after the caller has returned, so it captures the name by value and
  // fetches hub and clan again instead of holding references. If the store failed or the clan is
  // gone, nothing is sent.
  hub.WhenStored([clanName](bool stored) {
    BM::IDataHub* now = Hub();
    auto clan = stored && now ? now->GetClanData(clanName) : nullptr;
    if (!clan) return;
    for (const auto& member : clan->clanMembers) {
      // Members who are offline, or whose object is not a PlayerBehavior, yield null here and are
      // skipped.
      auto* online =
          member ? dynamic_cast<PlayerBehavior*>(now->FindPlayerBehavior(member->playerName.str())) : nullptr;
      if (!online) continue;
      auto response = std::make_shared<BM::ClanResponse>();
      response->ResponseType = BM::ClanResponseType::Get;
      // Each reply carries its own copy of the clan record, so assigning fields of the shared
      // record later does not alter a reply already built.
      response->ClanData = std::make_shared<BM::ClanData>(*clan);
      online->SendToOwner(PlayerCallRegistry::RequirePlayerSignature("RpcGetClanData"), response);
    }
  });
}

// Without a hub this does nothing, and the change stays in the in-memory record.
void SaveClan(BM::ClanData& clan) {
  if (BM::IDataHub* hub = Hub()) hub->SaveClanData(clan);
}

// Falls back to 0 when there is no server config. The value becomes part of orc clan names and
// building keys, so both must be built from the same season to match stored names.
int32_t SeasonId(const BM::IDataHub& hub) {
  const std::shared_ptr<BM::ServerConfig> config = hub.GetServerConfig();
  return config ? config->seasonId : 0;
}

// A missing hub counts as no tournament, which leaves buff tower raids enabled.
bool IsTournament() {
  const BM::IDataHub* hub = Hub();
  return hub && hub->IsTournament();
}

// A share of a clan's diamonds, the nearest whole number with halves to the even one.
int32_t DiamondShare(int32_t diamond, double part) {
  // For example, 25 diamonds at 0.1 give 2.5 and round to 2, while 35 give 3.5 and round to 4.
  return static_cast<int32_t>(KDR::Numeric::RoundHalfEven(static_cast<double>(diamond) * part));
}

// The owning clan pays `d`; the raiding clan receives half of it.
void TransferDiamonds(BM::ClanData& attacker, BM::ClanData& owner, int32_t d, std::string_view event) {
  // With d = 100 the owner loses 100 and the attacker gains 50; the other half goes to nobody.
  // Both balances change in memory alone, so the caller has to save both clans afterwards.
  owner.diamond = KDR::Numeric::WrapSub(owner.diamond, d);
  const int32_t half = KDR::Numeric::Div(d, 2);
  attacker.diamond = KDR::Numeric::WrapAdd(attacker.diamond, half);
  BM::LogClan(attacker, LogAction::ClanDiamond,
              FormatText("Event:{0}|Opponent:{1}|Change:+{2}|NewDiamond:{3}",
                         {std::string(event), owner.clanName.str(), half, attacker.diamond}),
              {}, std::to_string(half), {});
  // The owner's entry records the full amount as a negative number, whereas the attacker's records
  // the half it received. Both are written after the balances change, so NewDiamond is the
  // resulting balance.
  BM::LogClan(owner, LogAction::ClanDiamond,
              FormatText("Event:{0}|Opponent:{1}|Change:-{2}|NewDiamond:{3}",
                         {std::string(event), attacker.clanName.str(), d, owner.diamond}),
              {}, std::to_string(KDR::Numeric::WrapNeg(d)), {});
}

// Village id "7" in season 3 gives "Orc7_3". CaptureMainBuilding compares this with the owner's
// name to tell whether the village is still held by its orcs.
std::string OrcClanName(const BM::VillageData& village, int32_t seasonId) {
  return "Orc" + village.id.str() + "_" + std::to_string(seasonId);
}

}  // namespace

// Both pointers must be non-null. The owning clan's log entry is skipped for an unowned building,
// but the victim's own entry is written in every case.
void CharacterBehavior::HandleKillBuiding(CharacterBehavior* killer, PlayerBehavior* victim) {
  // The building's power is the input of a clan raid award whose rule is not settled; nothing here
  // reads it.
  if (auto owner = Clan(victim->clanId.Value().str()))
    BM::LogClan(*owner, LogAction::ClanDestroyBuilding,
                FormatText("BuildingId:{0}|DestroyedBy:{1}|KillerName:{2}",
                           {victim->mobId, killer->userName.Value().str(), killer->characterName.Value().str()}),
                {}, "1", {});
  const platform::Vector2 at = victim->Position2D();
  victim->Log(LogAction::BuildingDestroyed,
              FormatText("BuildingType={0};Killer={1};KillerType={2};ClanId={3}",
                         {victim->mobId, killer->characterName.Value().str(), KDR::EnumName(killer->characterType),
                          victim->clanId.Value().str()}),
              FormatText("Location=({0:F1},{1:F1})", {at.x, at.y}), {});

  // This tests the reporter's clan, not the killer's. Caravans and storages are dispatched without
  // it, because ending a caravan or looting a storage does not depend on having a clan.
  const bool reporterHasClan = !clanId.Value().empty();
  switch (victim->mobId) {
    case kMainBuilding:
      if (reporterHasClan) CaptureMainBuilding(killer, victim);
      return;
    case kDiamondMiner:
      if (reporterHasClan) RaidDiamondMiner(victim);
      return;
    case kMerchandise: InterceptMerchandise(victim); return;
    case kBuffTower:
      if (reporterHasClan && !IsTournament()) RaidBuffTower(victim);
      return;
    case kStorage:
    case kPetStable: LootStorage(killer, victim); return;
    default: return;
  }
}

// Runs in a fixed order: weaken the building, apply the tournament penalty, hand over the village
// if the conditions hold, move diamonds, save, then notify. A kill that does not capture still
// goes through the other steps that apply.
void CharacterBehavior::CaptureMainBuilding(CharacterBehavior* killer, PlayerBehavior* building) {
  BM::IDataHub* hub = Hub();
  RuntimeLandData* land = building->GetRuntimeLandData();
  const platform::Vector2 at = building->Position2D();
  // The village is looked up by grid cell, so the building's position is rounded to whole
  // coordinates first.
  const platform::Vector2Int cell{KDR::Numeric::RoundToInt(at.x), KDR::Numeric::RoundToInt(at.y)};
  const std::shared_ptr<BM::VillageData> village = land ? land->GetOrcVillageData(cell) : nullptr;
  const std::shared_ptr<BM::ClanData> attacker = Clan(clanId.Value().str());
  // Leaves before anything is changed, so a clan that fails IsUserClan neither captures the
  // village nor lowers the building's royalty.
  if (!hub || !village || !attacker || !IsUserClan(attacker->clanName.str())) return;

  const std::shared_ptr<BM::ClanData> owner = Clan(building->clanId.Value().str());
  // Copied before the record is touched, because the tournament step overwrites the trophy and its
  // log needs the difference: from 40 down to 1 is logged as -39.
  const int32_t ownerTrophy = owner ? owner->trophy : 0;
  const std::string previousOwner = building->clanId.Value().str();
  const std::string orcClan = OrcClanName(*village, SeasonId(*hub));
  const bool tournament = hub->IsTournament();

  IMainBuildingSkill* royalty = building->gameObject().GetComponentInChildren<IMainBuildingSkill>();
  if (royalty)
    royalty->Sub(5);
  else
    BattleManagerLog::Log(BM::GameLogType::Error,
                          "[CharacterBehavior] ReductRoyalty error. MainBuildingSkill not found");

  // The non-zero test keeps a clan already at 0 from being lifted back to 1. If the village is
  // captured as well, the owner drops from 1 to 0 further down.
  if (tournament && owner && ownerTrophy != 0) {
    owner->trophy = 1;
    SaveClan(*owner);
    // The top-clan ranking is rechecked by the leaderboards when they read the saved clan.
    BM::LogClan(
        *owner, LogAction::ClanTrophy,
        FormatText("Event:TournamentMainBuildingDestroyed|Opponent:{0}|NewTrophy:{1}", {attacker->clanName.str(), 1}),
        {}, std::to_string(1 - ownerTrophy), {});
  }

  // Without a loaded config the minimum comes from a default-constructed GameDataConfig, so the
  // score requirement still applies.
  const std::shared_ptr<const BM::GameDataConfig> config = hub->GetGameDataConfig();
  const int32_t minimumScore = config ? config->minimumVillageScore : BM::GameDataConfig().minimumVillageScore;
  // Both parts are needed: a clan with a village id but no listed buildings does not count as
  // holding a village and may capture one.
  const bool holdsVillage = !attacker->villageId.empty() && !attacker->clanBuildings.empty();
  // The score limit is inclusive, so with a minimum of 500 a score of 500 qualifies. The role is
  // the reporter's own: a kill reported by a plain Member does not capture, however strong the
  // clan. A positive kill boss number on the building also blocks the capture.
  const bool captures = !holdsVillage && attacker->score >= minimumScore && GetMemberRole() != MemberRole::Member &&
                        building->GetKillBossNumber() <= 0;
  if (captures) {
    if (owner) {
      if (owner->clanName.str() == orcClan)
        if (IEventManager* events = platform::Service<IEventManager>::Get())
          events->DisableOrcInVillage(village->id.str());
      // Id, slot and building list are cleared together so the old owner no longer counts as
      // holding a village. Its diamonds stay untouched until the transfer below, which saves the
      // record again.
      owner->villageId = "";
      owner->clanSlot = 0;
      owner->clanBuildings.clear();
      if (tournament) owner->trophy = 0;
      SaveClan(*owner);
      BM::LogClan(*owner, LogAction::ClanVillageLost,
                  "VillageId:" + village->id.str() + "|LostTo:" + attacker->clanName.str(), {}, "1", {});
    }
    // The list is emptied and then rebuilt from the village's buildings, so leftovers from an
    // earlier village cannot remain in it.
    attacker->clanBuildings.clear();
    attacker->villageId = village->id;
    if (royalty) royalty->Add(hub->GetMaxRoyalty());
    const int32_t season = SeasonId(*hub);
    const int32_t serverIndex = hub->serverIndex();
    for (const auto& [key, villageBuilding] : village->villageBuildings) {
      if (!villageBuilding) continue;
      // Building objects are found by a composed name: season 3, building id "b4" and server 2
      // give "3_b4_2". A building with no live PlayerBehavior under that name is skipped and does
      // not enter the clan's list.
      const std::string name =
          std::to_string(season) + "_" + villageBuilding->id.str() + "_" + std::to_string(serverIndex);
      auto* member = dynamic_cast<PlayerBehavior*>(hub->FindPlayerBehavior(name));
      if (!member) continue;
      attacker->clanBuildings.push_back(member->userName.Value());
      member->NetworkclanId(attacker->clanName);
      // The stored record changes hands with the object, so the capture outlives a restart.
      if (auto record = hub->GetCharacterData(member->userName.Value().str())) record->clanId = attacker->clanName;
      member->ForceInvokeEnterArea();
      // Must come before the state is set to Idle, since afterwards the Dead test could no longer
      // succeed. It clears the flag left by the death that has just been undone.
      if (member->characterState == CharacterState::Dead) member->trophyDeathSettled = false;
      member->SetCharacterState(CharacterState::Idle);
      member->NetworkpreparationSafeTime(0);
      member->UpdateLandData(true);
      // The clan slot from the building's equipped items waits for the equipment container.
      SavePlayerObject(member);
    }
    attacker->villageDate = Str(KDR::DataModel::Utils::DataUtils::TimeToString(hub->LocalNow()));
    if (IFinalWarManager* war = platform::Service<IFinalWarManager>::Get())
      war->OnVillageCaptured(village->id.str(), attacker->clanName.str());
    // The members' clan windows learn of the capture from the clan replies of the clan subsystem.
    BM::LogClan(*attacker, LogAction::ClanCaptureVillage,
                "VillageId:" + village->id.str() + "|CapturedBy:" + userName.Value().str() +
                    "|Character:" + characterName.Value().str(),
                {}, "1", {});
  }

  // The village id is set both after a fresh capture and for a clan that already had a village, so
  // either one takes diamonds; a clan still without a village takes none. The village's orc clan
  // does not pay. An owner with 1000 diamonds pays 100, and the attacker receives 50.
  if (!attacker->villageId.empty() && owner && owner->clanName.str() != orcClan) {
    TransferDiamonds(*attacker, *owner, DiamondShare(owner->diamond, 0.1), "VillageCapture");
    SaveClan(*owner);
  }
  // Saved once, after both the handover and the transfer, so the stored record contains the two
  // changes together.
  SaveClan(*attacker);
  // Registered after the saves because the notices are meant to carry stored data. Without a
  // capture no village changed hands, so none are sent.
  if (captures) {
    SendCapturedClanWhenStored(*hub, attacker->clanName.str());
    // The name check keeps members from getting the same record twice when owner and attacker are
    // one clan.
    if (owner && owner->clanName.str() != attacker->clanName.str())
      SendCapturedClanWhenStored(*hub, owner->clanName.str());
  }
  (void)killer, (void)previousOwner;
  // The capture announcement waits for the game-logic object's port.
}

// Both clans must exist and the reporter's must pass IsUserClan. The share is 5 percent: an owner
// with 1000 diamonds pays 50, and the attacker gets 25.
void CharacterBehavior::RaidDiamondMiner(PlayerBehavior* building) {
  const auto attacker = Clan(clanId.Value().str());
  const auto owner = Clan(building->clanId.Value().str());
  if (!attacker || !owner || !IsUserClan(clanId.Value().str())) return;
  TransferDiamonds(*attacker, *owner, DiamondShare(owner->diamond, 0.05), "DiamondMinerRaid");
  SaveClan(*attacker);
  SaveClan(*owner);
}

void CharacterBehavior::InterceptMerchandise(PlayerBehavior* caravan) {
  IMerchandiseSkill* skill = caravan->gameObject().GetComponentInChildren<IMerchandiseSkill>();
  // A caravan that has already arrived can no longer be intercepted, so its death changes nothing
  // here.
  if (!skill || skill->HasReachedDestination()) return;
  skill->OnDead();
  caravan->AddChestNumber(1);
  // The clan is looked up after the caravan has been stopped and its chest number raised, so a
  // reporter without a clan still ends the trip but earns no reward.
  const auto attacker = Clan(clanId.Value().str());
  if (!attacker) return;
  // The clan is rewarded while the craft number is at least the chest number: with a craft number
  // of 3, a chest number of 3 pays and 4 does not.
  if (caravan->GetCraftNumber() >= caravan->GetChestNumber()) {
    const BM::IDataHub* hub = Hub();
    const auto config = hub ? hub->GetGameDataConfig() : nullptr;
    const int32_t reward =
        config ? config->clanMerchandiseDiamondReward : BM::GameDataConfig().clanMerchandiseDiamondReward;
    // Half the configured reward is added to diamonds and the same half to score, so a reward of
    // 100 gives 50 of each.
    const int32_t b = KDR::Numeric::Div(reward, 2);
    attacker->diamond = KDR::Numeric::WrapAdd(attacker->diamond, b);
    attacker->score = KDR::Numeric::WrapAdd(attacker->score, b);
    const std::string opponent = caravan->clanId.Value().str();
    BM::LogClan(*attacker, LogAction::ClanDiamond,
                FormatText("Event:MerchandiseIntercept|Opponent:{0}|Character:{1}|Change:+{2}|NewDiamond:{3}",
                           {opponent, characterName.Value().str(), b, attacker->diamond}),
                {}, std::to_string(b), {});
    BM::LogClan(*attacker, LogAction::ClanScore,
                FormatText("Event:MerchandiseIntercept|Opponent:{0}|Character:{1}|Change:+{2}|NewScore:{3}",
                           {opponent, characterName.Value().str(), b, attacker->score}),
                {}, std::to_string(b), {});
    SaveClan(*attacker);
  }
  // Members of the factions (the clans no player founded) earn the interception as their own
  // trophies: a faction's diamonds and score buy its members nothing.
  if (IsNpcClan(attacker->clanName.str())) {
    // This does not depend on the craft and chest comparison above, so a faction member gets the 5
    // trophies even when the clan reward was withheld. They go to the reporter's own account and
    // leave the clan record unchanged, so no save follows.
    if (BM::IDataHub* hub = Hub())
      hub->AddCurrencyData(userName.Value().str(), BM::CurrencyData(5, BM::CurrencyID::PlayerTrophy), false, true);
    BM::LogClan(*attacker, LogAction::ClanTrophy,
                "Event:MerchandiseIntercept|Opponent:" + caravan->clanId.Value().str() +
                    "|Character:" + characterName.Value().str(),
                {}, "5", {});
  }
}

void CharacterBehavior::RaidBuffTower(PlayerBehavior* building) {
  const auto attacker = Clan(clanId.Value().str());
  const auto owner = Clan(building->clanId.Value().str());
  if (!attacker || !owner || !IsUserClan(clanId.Value().str())) return;
  // Gives 1 or 0. The owner needs at least 1 trophy and the two clans may differ by at most 50:
  // 120 against 80 gives 1, 120 against 60 gives 0. One operand is widened to 64 bits so that the
  // subtraction cannot overflow.
  const int32_t gain = owner->trophy >= 1 && std::abs(static_cast<int64_t>(attacker->trophy) - owner->trophy) <= 50;
  BM::LogClan(*attacker, LogAction::ClanTrophy,
              FormatText("Event:BuffTowerRaid|Opponent:{0}|NewTrophy:{1}", {owner->clanName.str(), attacker->trophy}),
              {}, std::to_string(gain), {});
  BM::LogClan(*owner, LogAction::ClanTrophy,
              FormatText("Event:BuffTowerRaid|Opponent:{0}|NewTrophy:{1}", {attacker->clanName.str(), owner->trophy}),
              {}, std::to_string(-gain), {});
  SaveClan(*attacker);
  SaveClan(*owner);
}

void CharacterBehavior::LootStorage(CharacterBehavior* killer, PlayerBehavior* building) {
  // Only a player object can take the loot; a trap or a mob leaves the storage as it was, so no
  // item leaves it to vanish.
  PlayerBehavior* receiver = AsPlayer();
  if (!receiver) return;
  // The drops are taken once and reused for the loot, the building's loss and the clan log, so all
  // three describe the same set of items.
  const DeathDrops drops = building->GetDeathDrops();
  KillLoot loot = CalculateLoot(drops, building);
  // The building loses the full drops, while the receiver gets what CalculateLoot made of them;
  // the two need not be equal.
  building->LostEquipments(drops.equipments, drops.gold);
  // Eggs from a pet stable have their stats cleared before they are handed over, so the receiver
  // gets them without any. Other items, and eggs from an ordinary storage, keep theirs.
  if (building->mobId == kPetStable)
    for (const auto& e : loot.equipments)
      if (e && e->equipmentType == BM::EquipmentType::Egg) e->stats.clear();
  receiver->AddEquipmentsOnKill(loot.equipments, loot.currencies);

  if (auto clan = Clan(building->clanId.Value().str())) {
    std::string lost;
    for (const auto& e : drops.equipments) {
      if (!e) continue;
      if (!lost.empty()) lost += ",";
      // Builds a comma-separated list of item id, rarity number and level, such as
      // "12:3:5,40:1:2".
      lost += FormatText("{0}:{1}:{2}", {e->itemId, static_cast<int32_t>(e->rareType), e->level});
    }
    BM::LogClan(*clan, LogAction::ClanStorageLost,
                FormatText("Event:StorageDestroyed|LostEquip:{0}|LostGold:{1}|DestroyedBy:{2}",
                           {static_cast<int32_t>(drops.equipments.size()), drops.gold, killer->userName.Value().str()}),
                lost, std::to_string(drops.gold), {});
  }
  PlayerBehavior* killerPlayer = killer->AsPlayer();
  // The item entries go to the killer's log, and just when the killer is a real player character;
  // buildings are PlayerBehavior objects too, so the cast alone would not tell them apart.
  if (killerPlayer && killer->characterType == CharacterType::Player)
    for (const auto& e : loot.equipments) {
      // An item without a card is logged by its numeric item id instead of a name.
      const std::shared_ptr<BM::Card> card = e->GetCard();
      killerPlayer->Log(
          LogAction::ItemLootFromKill,
          FormatText(
              "Type:{0}|Item:{1}|Rare:{2}|Lv:{3}|From:{4}|Clan:{5})",
              {KDR::EnumName(e->equipmentType), card ? card->GetName(0).str() : std::to_string(e->itemId),
               KDR::EnumName(e->rareType), e->level, building->userName.Value().str(), building->clanId.Value().str()}),
          platform::ToJsonText(*e), {});
    }
}
