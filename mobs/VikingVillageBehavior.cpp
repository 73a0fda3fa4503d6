/*
 * Fills a viking village with units and watches over them until none is left. Init picks the unit
 * counts by rarity and starts a coroutine that walks the Groups table and places the units through
 * PlaceUnit, which collects them in characterBehaviors. That list decides the village's life: the
 * state turns Active when spawning ends, and DeActive when OnUpdate or ReconcileCharacterList
 * finds the list empty. LoadScene refills the list from a saved record instead of spawning groups,
 * and ForceCleanupVillage removes the listed units at once.
 */
#include "mobs/VikingVillageBehavior.h"

#include <cmath>
#include <numbers>

#include "characters/CharacterBehavior.h"
#include "core/log/BattleManagerLog.h"
#include "core/ports/ICharacterHealth.h"
#include "core/utils/Numeric.h"
#include "data/model/GameConst.h"
#include "data/records/Card.h"
#include "data/records/DataHubQueries.h"
#include "mobs/MobBehavior.h"
#include "mobs/MobSceneRecord.h"
#include "mobs/VikingVillageManager.h"
#include "net/NetworkPoolManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/replication/NetworkServer.h"

namespace BM = KDR::DataModels::BaseModels;

namespace {

void VikingLog(BM::GameLogType type, const std::string& text) { BattleManagerLog::Log(type, text); }

std::string PointText(platform::Vector2 p) {
  return std::string("(") + KDR::Numeric::ToText(p.x) + ", " + KDR::Numeric::ToText(p.y) + ")";
}

// An unknown card gives an empty name, which PlaceUnit and ForceCleanupVillage both read as "no
// pool".
std::string CardPool(int32_t cardId) {
  const std::shared_ptr<BM::Card> card = BM::FindCard(cardId);
  return card ? card->GetName(0).str() : std::string();
}

// Network destroy while a server runs, else a plain one.
void DestroyUnitObject(platform::GameObject& object) {
  if (platform::NetworkServer::active())
    platform::NetworkServer::Destroy(&object);
  else
    platform::Destroy(&object);
}

}  // namespace

const std::array<VikingVillageBehavior::Group, 12>& VikingVillageBehavior::Groups() {
  using V = VikingVillageBehavior;
  // A row holds the card, the counter member to read, whether the units are spread by
  // SpawnAroundCO (true) or SpawnCO (false), then the radius, the thickness and the log name.
  // Counters are member pointers, so one static table serves every village. The row order is the
  // spawn order and also the column order of the counts in SetCounts: moving a row here means
  // moving its column there.
  static const std::array<Group, 12> groups{{
      {GameConst::VIKING_MAIN_BUILDING, &V::numberMain, false, 0, 0, "Main"},
      {GameConst::VIKING_LEADER, &V::numberLeader, false, 2, 0, "Leader"},
      {GameConst::VIKING_STORAGE_BUILDING, &V::numberStorage, true, 5, 2, "Storage"},
      {GameConst::VIKING_WARRIOR, &V::numberWarrior, true, 5, 3, "Warrior"},
      {GameConst::VIKING_ARCHER_TOWER, &V::numberArcherTower, true, 9, 3, "ArcherTower"},
      {GameConst::VIKING_MAGE, &V::numberMage, false, 3, 0, "Mage"},
      {GameConst::VIKING_PRIEST, &V::numberPriest, false, 5, 0, "Priest"},
      {GameConst::VIKING_KNIGHT, &V::numberKnight, false, 5, 0, "Knight"},
      {GameConst::VIKING_MAIN_FURY, &V::numberMainEpic, false, 0, 0, "Main Fury"},
      {GameConst::VIKING_LEADER_FURY, &V::numberLeaderEpic, false, 0, 0, "Leader Fury"},
      {GameConst::VIKING_MAIN_TITAN, &V::numberMainLegend, false, 0, 0, "Main Titan"},
      {GameConst::VIKING_LEADER_TITAN, &V::numberLeaderLegend, false, 0, 0, "Leader Titan"},
  }};
  return groups;
}

void VikingVillageBehavior::SetCounts(RareType rareType) {
  // -1 keeps the template's count.
  struct Row {
    RareType rare;
    std::array<int32_t, 12> counts;  // in the order of Groups()
  };
  // A count of 0 would clear a group, while -1 leaves its counter alone. Epic, for example, sets 4
  // storages, 2 warriors, 4 towers, 2 mages, 2 priests, 2 knights and one Fury main and leader,
  // and leaves the plain main and leader and both Titans as the template has them. A rarity
  // without a row changes nothing.
  static constexpr std::array<Row, 4> rows{{
      // main, leader, storage, warrior, tower, mage, priest, knight, fury main/leader, titan main/leader
      {RareType::Common, {1, 1, 2, 4, 3, 2, -1, -1, -1, -1, -1, -1}},
      {RareType::Rare, {1, 1, 4, 6, 4, 3, -1, -1, -1, -1, -1, -1}},
      {RareType::Epic, {-1, -1, 4, 2, 4, 2, 2, 2, 1, 1, -1, -1}},
      {RareType::Legendary, {-1, -1, 5, 8, 5, 4, 1, 1, 1, 1, -1, -1}},
  }};
  for (const Row& row : rows) {
    if (row.rare != rareType) continue;
    for (std::size_t i = 0; i < Groups().size(); ++i)
      if (row.counts[i] >= 0) this->*(Groups()[i].count) = row.counts[i];
  }
}

void VikingVillageBehavior::Init(std::shared_ptr<VillageData> site, std::string_view clanId, RareType rareType) {
  (void)clanId;
  villageData = std::move(site);
  // The state stays None while the coroutine spawns, which keeps OnUpdate from judging a
  // half-filled village to be empty. The counts are set first because InitCO reads them as it
  // reaches each group.
  state = State::None;
  SetCounts(rareType);
  StartCoroutine(InitCO());
}

platform::Vector2 VikingVillageBehavior::Center() const {
  if (!villageData) return {};
  return {static_cast<float>(villageData->centerPosX), static_cast<float>(villageData->centerPosY)};
}

platform::Routine VikingVillageBehavior::InitCO() {
  for (const Group& group : Groups()) {
    const int32_t count = this->*(group.count);
    if (group.ring)
      co_yield SpawnAroundCO(group.cardId, count, group.radius, group.thickness, std::string(group.logName));
    else
      co_yield SpawnCO(group.cardId, count, group.radius, group.thickness, std::string(group.logName));
  }
  // Reached after the last group, even if no unit could be placed; the next OnUpdate then finds
  // nobody alive and sets DeActive.
  state = State::Active;
}

platform::Routine VikingVillageBehavior::SpawnCO(int32_t cardId, int32_t count, float radius, float thickness,
                                                 std::string logName) {
  for (int32_t i = 0; i < count; ++i) {
    const float angle = platform::Random::Range(0.0f, 2 * std::numbers::pi_v<float>);
    // The distance lies between radius - thickness and radius. The groups that come here have
    // thickness 0, so they stand exactly on the circle: the Leader, with radius 2 and an angle of
    // a quarter turn, lands at (c.x, c.y + 2), and Main, with radius 0, on the centre.
    const float distance = platform::Random::Range(radius - thickness, radius);
    const platform::Vector2 c = Center();
    PlaceUnit(cardId, {c.x + distance * std::cos(angle), c.y + distance * std::sin(angle)}, logName);
    // Pauses after each unit, so a large group is spread over several steps of the coroutine. The
    // log name is a string by value because the coroutine's frame must keep it across these
    // pauses.
    co_yield nullptr;
  }
}

platform::Routine VikingVillageBehavior::SpawnAroundCO(int32_t cardId, int32_t count, float radius, float thickness,
                                                       std::string logName) {
  // One seed is drawn for the whole group, so its positions are computed from the same seed and
  // differ by the index i.
  spawnSeed = VikingVillageManager::GetSpawnSeed();
  for (int32_t i = 0; i < count; ++i) {
    PlaceUnit(cardId, VikingVillageManager::CalculateSpawnPosition(Center(), radius, thickness, count, i, spawnSeed),
              logName);
    co_yield nullptr;
  }
}

bool VikingVillageBehavior::PlaceUnit(int32_t cardId, platform::Vector2 at, std::string_view logName) {
  const std::string pool = CardPool(cardId);
  NetworkPoolManager* pools = NetworkPoolManager::Instance();
  // A missing pool costs this unit alone: both spawn routines ignore the result and go on, so the
  // village merely ends up smaller.
  if (pool.empty() || !pools || !pools->HasPool(pool)) {
    VikingLog(BM::GameLogType::Warning, std::string("[VikingVillageBehavior] No pool for card ") +
                                            std::to_string(cardId) + " (" + std::string(logName) +
                                            "): the unit is not spawned");
    return false;
  }
  platform::GameObject* object = pools->Get(pool, {at.x, at.y, 0}, platform::Quaternion::identity());
  CharacterBehavior* unit = object ? object->GetComponent<CharacterBehavior>() : nullptr;
  if (!unit) {
    if (object) pools->Return(pool, object);
    return false;
  }
  // The clan is set before Spawn, so the unit already carries it when it enters the network.
  unit->NetworkclanId(platform::Str(std::string(kVikingClanId)));
  characterBehaviors.emplace_back(unit);
  platform::NetworkServer::Spawn(object);
  VikingLog(BM::GameLogType::Debug, std::string("Spawn ") + std::string(logName) + " at " + PointText(at));
  return true;
}

bool VikingVillageBehavior::IsGone(const CharacterBehavior* unit, bool checkLifetime) {
  if (!unit || !unit->gameObject().activeInHierarchy()) return true;
  if (unit->characterState == CharacterState::Dead || unit->GetHealth() < 1) return true;
  if (checkLifetime)
    if (const auto* mob = dynamic_cast<const MobBehavior*>(unit);
        mob && mob->isLiveTime && mob->liveTime > mob->maxLivetime)
      return true;
  return false;
}

void VikingVillageBehavior::OnUpdate() {
  if (state != State::Active) return;
  numberAlive = 0;
  // The survivors are gathered in a new list, in their old order, instead of being erased from the
  // list under the loop. Gone units are just dropped from the village's list; their objects are
  // not destroyed here.
  std::vector<platform::Ref<CharacterBehavior>> alive;
  for (const auto& ref : characterBehaviors) {
    if (IsGone(ref.get(), true)) {
      deathCharacterBehaviors.push_back(ref);
    } else {
      alive.push_back(ref);
      ++numberAlive;
    }
  }
  characterBehaviors = std::move(alive);
  deathCharacterBehaviors.clear();
  // DeActive ends the watch: the test at the top makes later updates return at once.
  if (numberAlive < 1) state = State::DeActive;
}

void VikingVillageBehavior::ReconcileCharacterList() {
  if (state != State::Active) return;
  // Walks from the back so that an erase shifts only units already checked. Lifetime is left out
  // here, so a mob past its time stays listed until OnUpdate drops it.
  for (std::size_t i = characterBehaviors.size(); i-- > 0;)
    if (IsGone(characterBehaviors[i].get(), false)) characterBehaviors.erase(characterBehaviors.begin() + i);
  if (characterBehaviors.empty()) state = State::DeActive;
}

void VikingVillageBehavior::ForceCleanupVillage(std::string_view reason) {
  for (std::size_t i = characterBehaviors.size(); i-- > 0;) {
    CharacterBehavior* unit = characterBehaviors[i].get();
    if (!unit) continue;
    platform::GameObject& object = unit->gameObject();
    auto* mob = dynamic_cast<MobBehavior*>(unit);
    // Units that are not mobs are destroyed outright; the pool path below needs the mob's mobId to
    // find the pool by card.
    if (!mob) {
      DestroyUnitObject(object);
      continue;
    }
    // Health goes to 0 and the mob's coroutines are stopped before the object changes hands, so no
    // routine of its former life runs on in the pool.
    if (auto* health = object.GetComponent<ICharacterHealth>()) health->SetValue(0);
    mob->StopAllCoroutines();
    const std::string pool = CardPool(mob->mobId);
    NetworkPoolManager* pools = NetworkPoolManager::Instance();
    // Going back to the pool needs a running server and an existing pool, and the object leaves
    // the network first. Otherwise it is destroyed, so a listed unit does not outlive the cleanup.
    if (!pool.empty() && platform::NetworkServer::active() && pools && pools->HasPool(pool)) {
      platform::NetworkServer::UnSpawn(&object);
      pools->Return(pool, &object);
    } else {
      DestroyUnitObject(object);
    }
  }
  characterBehaviors.clear();
  deathCharacterBehaviors.clear();
  numberAlive = 0;
  state = State::DeActive;
  VikingLog(BM::GameLogType::Debug,
            std::string("[VikingVillageBehavior] ForceCleanupVillage. Reason: ") + std::string(reason));
}

std::shared_ptr<VikingVillageBehavior::VikingVillageData> VikingVillageBehavior::GetVikingVillageData() const {
  auto record = std::make_shared<VikingVillageData>();
  record->state = state;
  record->posX = villageData ? villageData->centerPosX : 0;
  record->posY = villageData ? villageData->centerPosY : 0;
  record->villageData = villageData;
  // The cast gives null both for units that are not mobs and for lapsed references, so neither is
  // saved.
  for (const auto& ref : characterBehaviors)
    if (const auto* mob = dynamic_cast<const MobBehavior*>(ref.get()))
      record->mobData.push_back(MobSceneRecord::MobBehaviorToMobData(*mob));
  return record;
}

void VikingVillageBehavior::LoadScene(const VikingVillageData& record) {
  // The state is taken over as saved and InitCO is not started, so the village gets the saved mobs
  // and no fresh groups. If it was Active and no mob can be restored, the next OnUpdate sets
  // DeActive.
  state = record.state;
  villageData = record.villageData;
  for (const auto& saved : record.mobData) {
    if (!saved) continue;
    // A bad record is logged and skipped, and the rest still load.
    if (!BM::FindCard(saved->mobId)) {
      VikingLog(BM::GameLogType::Warning, std::string("[VikingVillageBehavior] Saved viking of unknown card ") +
                                              std::to_string(saved->mobId) + " skipped");
      continue;
    }
    platform::GameObject* object = MobSceneRecord::SpawnMobData(*saved);
    MobBehavior* mob = object ? MobSceneRecord::MobDataToMobBehavior(*saved, object) : nullptr;
    if (!mob) {
      VikingLog(BM::GameLogType::Warning, "[VikingVillageBehavior] Saved viking of card " +
                                              std::to_string(saved->mobId) + " could not be placed");
      continue;
    }
    characterBehaviors.emplace_back(mob);
    const platform::Vector3 at = object->transform().position();
    VikingLog(BM::GameLogType::Debug,
              KDR::Numeric::FormatText("Viking mob Data: {0} - Pos {1}",
                                       {mob->characterName.Value().str(), PointText({at.x, at.y})}));
  }
  const auto count = static_cast<int32_t>(characterBehaviors.size());
  VikingLog(BM::GameLogType::Debug,
            KDR::Numeric::FormatText(
                "Load Viking Village Behavior State {0} - Mob count {1} - State {2} - Position ({3},{4})",
                {state, count, state, record.posX, record.posY}));
}
