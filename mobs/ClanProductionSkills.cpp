/*
 * Lets clan buildings produce gold, diamonds, ingredients and trophies over time, and keeps a
 * building's royalty within its limits. Update feeds the frame time to Step, which advances a
 * timer through ClanProduction::Tick and, on the server, calls the skill's production method when
 * a period has passed. Production looks up the owner's clan through the data hub, changes the live
 * object or record, and then saves it. A missing owner, clan or hub makes that cycle produce
 * nothing, and the timer starts over regardless.
 */
#include "mobs/ClanProductionSkills.h"

#include <algorithm>
#include <string>

#include "characters/PlayerBehavior.h"
#include "characters/ports/IBuildingSyncRoyalty.h"
#include "characters/ports/ICharacterItems.h"
#include "core/log/BattleManagerLog.h"
#include "core/log/LogTypes.h"
#include "core/utils/Numeric.h"
#include "data/model/CurrencyData.h"
#include "data/model/GameConst.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "data/records/Clan.h"
#include "data/records/Equipment.h"
#include "data/rules/CharacterHub.h"
#include "platform/engine/Random.h"
#include "platform/engine/Service.h"
#include "platform/engine/Time.h"
#include "world/manager/WorldManager.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::GameLogType;
using BM::StatType;

namespace {

BM::IDataHub* ProductionHub() { return platform::Service<BM::IDataHub>::Get(); }

// The clan's storage building on this server: the live object of its building with the storage
// card; null without one.
PlayerBehavior* ClanStore(BM::IDataHub& hub, const BM::ClanData& clan) {
  for (const platform::Str& id : clan.clanBuildings) {
    const std::shared_ptr<BM::CharacterData> record = hub.GetCharacterData(id.str());
    // The first record with the storage card settles the search: if its live object is not found
    // here, the answer is null and no later building is tried.
    if (record && record->cardId == GameConst::STORAGE_BUILDING_ID)
      return dynamic_cast<PlayerBehavior*>(hub.FindPlayerBehavior(id.str()));
  }
  return nullptr;
}

// The owner's clan record; null without an owner, a clan name, a hub or a record.
std::shared_ptr<BM::ClanData> OwnerClan(const CharacterBehavior* owner) {
  if (!owner || owner->clanId->empty()) return nullptr;
  BM::IDataHub* hub = ProductionHub();
  return hub ? hub->GetClanData(owner->clanId.Value().str()) : nullptr;
}

}  // namespace

namespace ClanProduction {

// The timers add up seconds, so a hit speed of 0 gives 36,000 seconds or 10 hours, and a hit speed
// of 1 halves that. The trophy period is twice as long.
float MinerPeriod(float hitSpeed) { return 36000.0f / (hitSpeed + 1.0f); }
float TrophyPeriod(float hitSpeed) { return 72000.0f / (hitSpeed + 1.0f); }

bool Tick(float& time, float period, float deltaTime) {
  // The period must be exceeded, not just reached, and the call that notices it adds no time. With
  // a period of 10 and steps of 4 the time goes 4, 8, 12, and the fourth call resets it to 0 and
  // returns true. The surplus of 2 is dropped.
  if (time > period) {
    time = 0;
    return true;
  }
  time += deltaTime;
  return false;
}

BM::RareType IngredientRarity(int32_t roll) {
  // Each bound is exclusive. Over rolls from 0 to 9999 this gives 20 per cent Common, 40 Rare, 35
  // Epic and 5 Legendary.
  if (roll < 2000) return BM::RareType::Common;
  if (roll < 6000) return BM::RareType::Rare;
  if (roll < 9500) return BM::RareType::Epic;
  return BM::RareType::Legendary;
}

// A negative balance counts as 0, so -3 becomes 20 while 5 becomes 25.
int32_t DiamondsAfterPeriod(int32_t diamond) { return KDR::Numeric::WrapAdd(std::max(diamond, 0), 20); }

}  // namespace ClanProduction

// ---- the shared timer

void TimedProductionSkill::OnUpdateStats() {
  const float hitSpeed = OwnerStat(StatType::HitSpeed);
  // Only the period changes; time already gathered stays, so a higher hit speed can complete the
  // current cycle at the next step.
  maxTimeUpdate = PeriodFor(hitSpeed);
  timeRate = hitSpeed + 1;
}

void TimedProductionSkill::Step(float deltaTime) {
  // A dead building keeps its gathered time but gains none.
  if (!IsAlive()) return;
  // Tick stands first so that the timer also runs and resets on clients; only the server goes on
  // to produce.
  if (ClanProduction::Tick(timeUpdate, maxTimeUpdate, deltaTime) && isServer()) Produce();
}

void TimedProductionSkill::Update() { Step(platform::Time::deltaTime()); }

// ---- gold

void GoldMinerSkill::AddGoldToClanMembers() {
  const CharacterBehavior* owner = characterBehavior.get();
  if (goldPerMember < 1) return;
  const std::shared_ptr<BM::ClanData> clan = OwnerClan(owner);
  BM::IDataHub* hub = ProductionHub();
  if (!clan || !hub) return;
  // A copy: crediting a member may change the clan's list.
  const auto members = clan->clanMembers;
  for (const auto& member : members) {
    if (!member || member->playerName.empty()) continue;
    const std::string name = member->playerName.str();
    hub->AddCurrencyData(name, BM::CurrencyData(goldPerMember, BM::CurrencyID::Gold), false, true);
    // The gold has been credited by now. A member with a live object is saved through it, and the
    // stored record is written only for the others.
    if (auto* online = dynamic_cast<CharacterBehavior*>(hub->FindPlayerBehavior(name)))
      CharacterBehavior::SavePlayerObject(online);
    else if (auto record = hub->GetCharacterData(name))
      hub->SaveCharacterData(*record);
  }
}

// ---- diamonds

void DiamondMinerSkill::AddDiamonds() {
  const std::shared_ptr<BM::ClanData> clan = OwnerClan(characterBehavior.get());
  BM::IDataHub* hub = ProductionHub();
  if (!clan || !hub) return;
  clan->diamond = ClanProduction::DiamondsAfterPeriod(clan->diamond);
  hub->SaveClanData(*clan);
}

// ---- ingredients

void IngredientMinerSkill::AddIngredients() {
  const CharacterBehavior* owner = characterBehavior.get();
  BM::IDataHub* hub = ProductionHub();
  const std::shared_ptr<BM::ClanData> clan = OwnerClan(owner);
  PlayerBehavior* store = clan && hub ? ClanStore(*hub, *clan) : nullptr;
  if (!store) return;
  ICharacterItems* ingredients = store->GetItemContainer(ItemContainerKind::Ingredient);
  // With a full store this cycle's ingredient is lost, since the timer has already restarted.
  if (!ingredients || ingredients->ItemCount() >= store->GetFinalIngredientSlot()) return;
  const int32_t roll = platform::Random::Range(0, 10000);
  const RuntimeLandData* land = WorldManager::Instance()->GetLandData(GameConst::CENTER_LAND_NAME);
  const platform::Vector3 at = transform().position();
  // The ingredient depends on where the building stands in the centre land. An unavailable land
  // gives -1 and ends in the same warning as a place without ingredients.
  const int32_t itemId = land ? hub->GetIngredientId(at.x, at.y, *land) : -1;
  if (itemId < 0) {
    // A land without an ingredient list there: nothing to make, and no item of id -1 in the store.
    std::string line = "[IngredientMinerSkill] no ingredient at (";
    line.append(std::to_string(at.x)).append(",").append(std::to_string(at.y)).append(") for clan ");
    line.append(owner->clanId.Value().str()).append(": skipped");
    BattleManagerLog::Log(GameLogType::Warning, line);
    return;
  }
  auto equipment = std::make_shared<BM::Equipment>(itemId, ClanProduction::IngredientRarity(roll), false);
  // The item enters the store locked, and the store is saved only after it has been added.
  equipment->state = BM::EquipmentState::Lock;
  ingredients->AddEquipment(equipment);
  CharacterBehavior::SavePlayerObject(store);
}

// ---- trophy

void BuffTrophySkill::AddTrophy() {
  CharacterBehavior* owner = characterBehavior.get();
  BM::IDataHub* hub = ProductionHub();
  if (!owner || owner->clanId->empty() || !owner->AsPlayer() || !hub) return;
  // The building's passive counter is the chest number of its own record.
  const std::string buildingId = owner->userName.Value().str();
  const std::shared_ptr<BM::CharacterData> record = hub->GetCharacterData(buildingId);
  if (!record) return;
  // Counts this period, treating a negative stored number as 0, so the first one always makes it
  // 1.
  record->chestNumber = std::max(record->chestNumber, 0) + 1;
  if (record->chestNumber >= kPeriodsPerTrophy) {
    if (const std::shared_ptr<BM::ClanData> clan = OwnerClan(owner)) {
      // The count is compared before and after the credit, so the clan log gets an entry only if
      // the trophy number really changed.
      const int32_t before = clan->trophy;
      hub->AddCurrencyData(buildingId, BM::CurrencyData(1, BM::CurrencyID::ClanTrophy), false, true);
      if (clan->trophy != before)
        BM::LogClan(*clan, BM::LogAction::ClanTrophy,
                    std::string("Event:BuffTowerPassive|Source:")
                        .append(buildingId)
                        .append("|NewTrophy:")
                        .append(std::to_string(clan->trophy)),
                    {}, "1", {});
    }
    // The counter restarts even when no clan record was found, in which case the trophy is not
    // granted.
    record->chestNumber = 0;
  }
  // Saved each period, not only when a trophy is due, so that partial progress is kept in the
  // record.
  hub->SaveCharacterData(*record);
}

// ---- forge

void BlackSmithSkill::Step(float deltaTime) {
  if (!IsAlive()) return;
  // The forge has its own timer fields but follows the same rule: both sides count, the server
  // alone acts.
  if (ClanProduction::Tick(timeCraft, maxTimeCraft, deltaTime) && isServer()) AddEquipment();
}

void BlackSmithSkill::Update() { Step(platform::Time::deltaTime()); }

void BlackSmithSkill::AddEquipment() {
  const CharacterBehavior* owner = characterBehavior.get();
  if (!owner || owner->clanId->empty()) return;
  // The forge's own production is not settled yet: the cycle is counted and makes nothing.
  ++completedCycles_;
}

// ---- royalty

int32_t MainBuildingSkill::Royalty() const {
  const CharacterBehavior* owner = characterBehavior.get();
  const IBuildingSyncRoyalty* royalty = owner ? owner->GetComponent<IBuildingSyncRoyalty>() : nullptr;
  return royalty ? royalty->GetRoyalty() : 0;
}

void MainBuildingSkill::Add(int32_t value) { Change(value); }
// Widening before the negation matters: the lowest 32-bit value has no positive counterpart in 32
// bits.
void MainBuildingSkill::Sub(int32_t value) { Change(-static_cast<int64_t>(value)); }

void MainBuildingSkill::Change(int64_t delta) {
  CharacterBehavior* owner = characterBehavior.get();
  IBuildingSyncRoyalty* royalty = owner ? owner->GetComponent<IBuildingSyncRoyalty>() : nullptr;
  if (!royalty) return;
  const BM::IDataHub* hub = ProductionHub();
  // Without a hub the limit is 20. A negative limit is raised to 0, because std::clamp needs its
  // upper bound not to lie below the lower one.
  const int64_t max = std::max(0, hub ? hub->GetMaxRoyalty() : 20);
  // The sum is made in 64 bits so it cannot overflow before being clamped. With a limit of 20, a
  // royalty of 18 plus 5 becomes 20, and 18 minus 30 becomes 0.
  const int64_t next = std::clamp(static_cast<int64_t>(royalty->GetRoyalty()) + delta, int64_t{0}, max);
  royalty->SetRoyalty(static_cast<int32_t>(next));
}
