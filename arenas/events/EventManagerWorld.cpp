// The world actions of the events on the server: the bosses at random places of the centre land,
// the season's boss, the orc villages and the orc revenge waves, and the event NPCs of the scene.
// Mobs come from the mob manager's pools by template name; without a mob manager nothing is
// spawned and the log says so.
#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

#include "arenas/events/EventManager.h"
#include "characters/CharacterBehavior.h"
#include "core/log/BattleManagerLog.h"
#include "core/scene/SceneUtilsRandom.h"
#include "core/utils/EnumNames.h"
#include "data/download/TextResource.h"
#include "data/ports/IDataHub.h"
#include "data/records/Card.h"
#include "data/records/Clan.h"
#include "data/records/DataHubQueries.h"
#include "data/records/MapRecords.h"
#include "data/records/SeasonRecords.h"
#include "data/records/ServerConfig.h"
#include "mobs/MobBehavior.h"
#include "mobs/MovementAbilities.h"
#include "mobs/NpcBehavior.h"
#include "net/GameSynDataBehavior.h"
#include "net/NetworkPoolManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/records/Json.h"
#include "platform/replication/NetworkServer.h"
#include "platform/savefile/DeploymentSettings.h"
#include "world/generation/RuntimeLandData.h"
#include "world/manager/WorldManager.h"
#include "world/ports/IMobManager.h"

namespace {

namespace BMWorld = KDR::DataModels::BaseModels;
using WorldLogType = BMWorld::GameLogType;

// Every message of these world actions goes through here, so the log type alone tells a refusal
// (Warning, Error) from a normal event (GameEvent, GameInit).
void WorldLog(WorldLogType type, const std::string& text) { BattleManagerLog::Log(type, text); }

std::string WholeText(float v) { return std::to_string(static_cast<int32_t>(std::lround(v))); }

// Sends nothing when no hub is registered. The spawn methods call this last, so the lack of a hub
// costs the players' notice but not the boss.
void NotifyAllAt(int32_t dialog, const std::string& text) {
  if (BMWorld::IDataHub* hub = platform::Service<BMWorld::IDataHub>::Get())
    hub->SendServerNotificationToAll("", dialog, text);
}

// Null both when no world manager exists and when it has no land of that name; callers must test
// the result before reading the land's configuration.
const RuntimeLandData* CenterLand() {
  const WorldManager* world = WorldManager::Existing();
  return world ? world->GetLandData(std::string_view("CenterLand")) : nullptr;
}

// Null entries are passed over, so the result can be smaller than the list. It becomes the divisor
// that spreads the villages over the windows, which is why ExcuteEventOrcRevenge stops on zero.
int32_t CustomWindowCount(const GameEventData& gameEvent) {
  int32_t count = 0;
  for (const auto& time : gameEvent.gameEventTimes)
    if (time && time->timeType == BMWorld::GameEventTimeType::Custom) ++count;
  return count;
}

// A missing hub or an unset season counts as season 0, which leaves the season 2 filter in
// SpawnAllNPCs inactive.
int32_t CurrentSeason() {
  const BMWorld::IDataHub* hub = platform::Service<BMWorld::IDataHub>::Get();
  return hub ? hub->GetServerSeason().value_or(0) : 0;
}

// The season of the server's configuration, which the orc clans are named by when the hub makes
// them; the server's own season (its age in months) names none of them.
int32_t ConfiguredSeason() {
  // Without a hub or a configuration the season is 0, and the clan names built from it end in
  // "_0".
  const BMWorld::IDataHub* hub = platform::Service<BMWorld::IDataHub>::Get();
  const auto config = hub ? hub->GetServerConfig() : nullptr;
  return config ? config->seasonId : 0;
}

}  // namespace

// Event types without an entry have no boss of this kind, and callers must compare the lookup with
// end(). The Noel entry is read by NoelRoutine, where the warden is part of the escort and not the
// boss itself. The map is built once on first use and handed out by reference.
const std::map<BMWorld::SeasonEventType, std::string>& EventManager::seasonBossName() {
  using T = BMWorld::SeasonEventType;
  static const std::map<T, std::string> names{{T::FullMoon, "Moonlit Warden"},      {T::Halloween, "Nightmare Warden"},
                                              {T::Thanksgiving, "Highnoon Warden"}, {T::Noel, "Blizzard Warden"},
                                              {T::NewYear, "Golden Steed Warden"},  {T::Birthday, "Birthday Warden"},
                                              {T::EasterFestival, "Wolfie Warden"}};
  return names;
}

// Logs both kinds of failure, no manager and no mob, so callers only test for null and add no
// warning of their own.
platform::Ref<MobBehavior> EventManager::SpawnFromPool(const std::string& templateName, platform::Vector2 position) {
  IMobManager* mobs = platform::Service<IMobManager>::Get();
  if (!mobs) {
    WorldLog(WorldLogType::Warning, "[EventManager] No mob manager runs: " + templateName + " is not spawned");
    return nullptr;
  }
  platform::Ref<MobBehavior> mob = mobs->SpawnMonster(templateName, position, 0);
  if (!mob) WorldLog(WorldLogType::Warning, "[EventManager] No pool gave " + templateName + ": it is not spawned");
  return mob;
}

// Maps an action to its spawn method. The record is found by address, so a copy of a record
// matches nothing: the orc revenge and the season boss then do nothing, while the other actions
// run regardless. The shared pointer taken here also keeps the record alive during the call.
void EventManager::RunWorldAction(WorldAction action, const GameEventData& gameEvent) {
  // The start actions hand the record they run on; the season boss and the wave change its state.
  std::shared_ptr<GameEventData> record;
  for (const auto& r : gameEvents_)
    if (r.get() == &gameEvent) record = r;
  switch (action) {
    case WorldAction::RedTRex: SpawnRedTRex(); return;
    case WorldAction::OrcVillages: SpawnOrcVillage(); return;
    case WorldAction::UndeadTRex: SpawnUndeadTRex(); return;
    case WorldAction::PoisonSlimeKing: SpawnPoisonSlimeKing(); return;
    case WorldAction::MerchandiseBear: SpawnHunting(); return;
    case WorldAction::OrcRevenge:
      if (record) ExcuteEventOrcRevenge(*record);
      return;
    case WorldAction::SeasonEventBoss:
      if (record) ExcuteSeasonEventBoss(*record);
      return;
  }
}

// Publishes where each tracked boss stands. A boss that is missing, inactive or dead is published
// as the default vector, so readers have to take that value as "no boss".
void EventManager::SyncBossPositions(GameSynDataBehavior& world) const {
  const auto place = [](const platform::Ref<MobBehavior>& held) {
    const MobBehavior* mob = held.get();
    // Holding a reference is not enough: the mob may be inactive in its pool or already at zero
    // health, and its last position would then still be shown.
    if (!mob || !mob->gameObject().activeInHierarchy() || mob->GetHealth() < 1) return platform::Vector2{};
    const platform::Vector3 at = mob->transform().position();
    return platform::Vector2{at.x, at.y};
  };
  world.redTRexPos.Set(place(redTRex));
  world.undeadTRexPos.Set(place(undeadTRex));
  world.poisonSlimeKingPos.Set(place(poisonSlimeKing));
  world.seasonEventBossPos.Set(place(seasonEventBoss));
  world.merchandiseBearPos.Set(place(merchandiseBear));
}

// Draws a whole-numbered point in a square around the origin, spawns there and then tells the
// players. Returns false without notice if there is no land, no room or no mob.
bool EventManager::SpawnRedTRex() {
  const RuntimeLandData* land = CenterLand();
  if (!land) return false;
  // Only the x radii are used, for both axes. With a village radius of 100 and a grass radius of
  // 200, r is 300 and each coordinate falls between -300 and 299, as the upper bound of a
  // whole-number draw is exclusive.
  const int32_t r = land->Config().ZoneMainVillage().SizeRadius.x + land->Config().ZoneGrass().SizeRadius.x;
  if (r <= 0) {
    WorldLog(WorldLogType::Warning, "[EventManager] Red TRex not spawned: the centre land has no room");
    return false;
  }
  platform::RandomGenerator& random = engine().random();
  const int32_t x = random.Range(-r, r), y = random.Range(-r, r);
  // A failed spawn also clears the field, so SyncBossPositions then reports no Red TRex instead of
  // an earlier one.
  redTRex = SpawnFromPool("Red TRex", {static_cast<float>(x), static_cast<float>(y)});
  if (!redTRex) return false;
  WorldLog(WorldLogType::GameEvent, "Red TRex appear at (" + std::to_string(x) + "," + std::to_string(y) + ")");
  NotifyAllAt(137, " (" + std::to_string(x) + ", " + std::to_string(y) + ")");
  return true;
}

// Gives a random point beyond the undead zone, or nothing if there is no land or no space left.
// The text passed in serves the warning only. Both coordinates must clear the inner zones, so the
// point lies in one of four corner blocks and never straight above or beside the village.
std::optional<platform::Vector2> EventManager::UndeadRingPosition(const char* what) {
  const RuntimeLandData* land = CenterLand();
  if (!land) return std::nullopt;
  const ILandConfig& config = land->Config();
  const platform::Vector2Int main = config.ZoneMainVillage().SizeRadius, grass = config.ZoneGrass().SizeRadius,
                             undead = config.ZoneUndead().SizeRadius, outer = config.LandRadiusWithoutSea();
  // The sums are 64-bit so that large radii cannot overflow. With radii of 100, 200 and 300 the
  // lower bound is 100 + 200 + 300 + 50 = 650; an outer radius of 1000 then gives draws from 650
  // to 999, and one of 650 or less is refused.
  const int64_t lowX = int64_t{main.x} + grass.x + undead.x + 50, lowY = int64_t{main.y} + grass.y + undead.y + 50;
  // A small land leaves no ring beyond the undead zone: refuse rather than draw from an empty range.
  if (lowX >= outer.x || lowY >= outer.y) {
    WorldLog(WorldLogType::Warning, std::string("[EventManager] ") + what +
                                        " not spawned: the centre land has no ring beyond its undead zone");
    return std::nullopt;
  }
  platform::RandomGenerator& random = engine().random();
  // Narrowing back to 32 bits loses nothing here, because the check above has shown the lower
  // bound to be below the 32-bit outer radius.
  float x = static_cast<float>(random.Range(static_cast<int32_t>(lowX), outer.x));
  float y = static_cast<float>(random.Range(static_cast<int32_t>(lowY), outer.y));
  // The draws above are positive; one coin toss per axis picks the sign, which makes the four
  // corners equally likely.
  if (random.Range(0, 2) == 1) x = -x;
  if (random.Range(0, 2) == 1) y = -y;
  return platform::Vector2{x, y};
}

// Refuses during the final war and also without a hub, since the war state is then unknown. The
// tournament only swaps the template: the place, the log line and the notice stay the same.
bool EventManager::SpawnUndeadTRex() {
  const BMWorld::IDataHub* hub = platform::Service<BMWorld::IDataHub>::Get();
  if (!hub || hub->IsFinalWar()) return false;
  const std::string name = hub->IsTournament() ? "Undead TRex Tournament" : "Undead TRex";
  const auto at = UndeadRingPosition("Undead TRex");
  if (!at) return false;
  undeadTRex = SpawnFromPool(name, *at);
  if (!undeadTRex) return false;
  WorldLog(WorldLogType::GameEvent, "TRex Undead appear at (" + WholeText(at->x) + "," + WholeText(at->y) + ")");
  NotifyAllAt(230, " (" + WholeText(at->x) + ", " + WholeText(at->y) + ")");
  return true;
}

// Shares the ring of the Undead TRex but asks the hub nothing, so neither the final war nor a
// tournament changes it.
bool EventManager::SpawnPoisonSlimeKing() {
  const auto at = UndeadRingPosition("Poison Slime King");
  if (!at) return false;
  poisonSlimeKing = SpawnFromPool("Poison Slime King", *at);
  if (!poisonSlimeKing) return false;
  WorldLog(WorldLogType::GameEvent, "Poison Slime King appear at (" + WholeText(at->x) + "," + WholeText(at->y) + ")");
  NotifyAllAt(1444, " (" + WholeText(at->x) + ", " + WholeText(at->y) + ")");
  return true;
}

// Returns the place of the bear, or nothing when it was not spawned. Unlike the TRex, its notice
// carries no coordinates, so the log line is where the place can be read.
std::optional<platform::Vector2> EventManager::SpawnHunting() {
  const RuntimeLandData* land = CenterLand();
  if (!land) return std::nullopt;
  const int32_t r = land->Config().ZoneMainVillage().SizeRadius.x + land->Config().ZoneGrass().SizeRadius.x;
  if (r <= 0) return std::nullopt;
  // Only y is random and it is not negative; x is fixed at the edge of the grass. With r = 300 the
  // bear stands at (300, 0) to (300, 299).
  const int32_t y = engine().random().Range(0, r);
  const platform::Vector2 at{static_cast<float>(r), static_cast<float>(y)};
  merchandiseBear = SpawnFromPool("Merchandise Bear", at);
  if (!merchandiseBear) return std::nullopt;
  WorldLog(WorldLogType::GameEvent,
           "Merchandise bear appear at (" + std::to_string(r) + "," + std::to_string(y) + ") - ");
  NotifyAllAt(432, "");
  return at;
}

// Starts the boss that fits the configured season event. With no hub, no configuration or the type
// None it returns before touching the record, so the event keeps its state.
void EventManager::ExcuteSeasonEventBoss(GameEventData& gameEvent) {
  using T = BMWorld::SeasonEventType;
  BMWorld::IDataHub* hub = platform::Service<BMWorld::IDataHub>::Get();
  const auto config = hub ? hub->GetGameDataConfig() : nullptr;
  const T type = config ? config->seasonEventType : T::None;
  if (type == T::None) return;
  // The state is set and saved before the type is looked at, so the event counts as in progress
  // even when its type has no boss or the pool gives none.
  SetState(gameEvent, GameEventState::InProgress);
  if (hub)
    for (const auto& r : gameEvents_)
      if (r.get() == &gameEvent) hub->SaveGameEventData(r);
  // These types are logged and end here; the event has still been marked as in progress above.
  if (type == T::Gate || type == T::Tournament) {
    WorldLog(WorldLogType::GameEvent, "Season Event not support " + std::string(KDR::EnumName(type)));
    return;
  }
  // Has to come before the table lookup: Noel has an entry there too, and the lookup would spawn
  // the warden without its caravan.
  if (type == T::Noel) {
    ExcuteSeasonEventBossNoel();
    return;
  }
  auto boss = seasonBossName().find(type);
  if (boss == seasonBossName().end()) return;
  const platform::Vector2 at = KDR::Scene::SceneUtils::GetRandomPosition({0, 0}, 100, 50);
  seasonEventBoss = SpawnFromPool(boss->second, at);
  if (seasonEventBoss)
    WorldLog(WorldLogType::GameEvent, "Season boss event appear at (" + WholeText(at.x) + "," + WholeText(at.y) + ")");
}

// Returns at once; the escort appears later, when the engine resumes the routine.
void EventManager::ExcuteSeasonEventBossNoel() { StartCoroutine(NoelRoutine()); }

// Spawns the caravan in one of the four corners at 140 from the origin on both axes, waits half a
// second, then spawns the escort at the same corner. Caravan and escort all head for the gathering
// point near the centre.
platform::Routine EventManager::NoelRoutine() {
  platform::RandomGenerator& random = engine().random();
  const platform::Vector2 corner{random.Range(0, 2) == 1 ? 140.0f : -140.0f,
                                 random.Range(0, 2) == 1 ? 140.0f : -140.0f};
  const platform::Vector3 gathering{-10, -10, 0};
  seasonEventBoss = SpawnFromPool("Merchandise Noel", corner);
  if (MobBehavior* noel = seasonEventBoss.get()) {
    // Home and movement target are both moved to the gathering point; with only the spawn corner
    // known, the caravan would have no reason to leave it. The ability, where the mob has one,
    // holds its own target and needs the same point.
    noel->originalPos = gathering;
    noel->targetMovement = gathering;
    if (auto* staticPos = noel->FindAbility<KDR::Ability::StaticPosAbility>())
      staticPos->targetPos = {gathering.x, gathering.y};
    WorldLog(WorldLogType::GameEvent,
             "Season boss event appear at (" + WholeText(corner.x) + "," + WholeText(corner.y) + ")");
  }
  // The routine is suspended here and the world moves on, so the caravan may be dead or gone
  // afterwards. That is why it is read from the field again below and the earlier pointer is not
  // reused.
  co_yield platform::WaitForSeconds{0.5f};
  auto warden = seasonBossName().find(BMWorld::SeasonEventType::Noel);
  if (warden == seasonBossName().end()) co_return;
  // Four mobs in all: the warden and three of the same small template. The list may name a
  // template more than once, since each entry is one spawn.
  std::vector<std::string> escort{warden->second, "Blizzard Tiny", "Blizzard Tiny", "Blizzard Tiny"};
  for (const std::string& name : escort) {
    MobBehavior* mob = SpawnFromPool(name, corner).get();
    // One escort mob that cannot be spawned does not stop the others.
    if (!mob) continue;
    mob->originalPos = gathering;
    mob->targetMovement = gathering;
    // The escort keeps beside the caravan of the season; one spawned after the caravan is gone
    // has nothing to guard and walks to the gathering point alone.
    MobBehavior* noel = seasonEventBoss.get();
    if (auto* guard = mob->FindAbility<KDR::Ability::GuardianMovementAbility>(); guard && noel) {
      // Object and behaviour are set together and must refer to the same mob.
      guard->targetObject = &noel->gameObject();
      guard->target = noel;
    }
  }
}

// Shares the villages out over the windows: village n is attacked in window n modulo the window
// count. With 7 villages and 3 windows, day 1 gives villages 1 and 4, and days 0 to 2 together
// cover each village once. A day outside 0 to windows - 1 gives an empty list.
std::vector<std::size_t> EventManager::OrcRevengeVillages(std::size_t villageCount, int32_t dayNumber,
                                                          int32_t customWindows) {
  std::vector<std::size_t> attacked;
  // Guards the modulo below against zero, and against a negative count that would turn into a huge
  // unsigned one.
  if (customWindows <= 0) return attacked;
  for (std::size_t n = 0; n < villageCount; ++n)
    if (static_cast<int64_t>(dayNumber) == static_cast<int64_t>(n % static_cast<std::size_t>(customWindows)))
      attacked.push_back(n);
  return attacked;
}

// Marks the event as in progress, picks the villages and leaves the spawning to OrcRevengeRoutine.
// True means that the routine was started, which is also the case when no village is due and no
// orc will appear.
bool EventManager::ExcuteEventOrcRevenge(GameEventData& gameEvent) {
  std::shared_ptr<GameEventData> record;
  for (const auto& r : gameEvents_)
    if (r.get() == &gameEvent) record = r;
  SetState(gameEvent, GameEventState::InProgress);
  // The state is saved before the windows are counted, so a record without a custom window is
  // stored as in progress as well.
  if (BMWorld::IDataHub* hub = platform::Service<BMWorld::IDataHub>::Get(); hub && record)
    hub->SaveGameEventData(record);
  const int32_t windows = CustomWindowCount(gameEvent);
  if (windows == 0) {
    WorldLog(WorldLogType::Warning, "[EventManager][OrcRevenge] no active time found");
    return false;
  }
  const WorldManager* world = WorldManager::Existing();
  const std::size_t villages = world ? world->GetAllOrcVillageDatas().size() : 0;
  // The day is fixed now, before the routine waits, so the whole wave belongs to the window that
  // was open at the start.
  const int32_t day = GetEventDayNumber(gameEvent, EventClock::EventNow());
  StartCoroutine(OrcRevengeRoutine(record, OrcRevengeVillages(villages, day, windows)));
  return true;
}

// Both arguments are taken by value because the routine outlives the call that starts it;
// references would dangle after the first wait.
platform::Routine EventManager::OrcRevengeRoutine(std::shared_ptr<GameEventData> gameEvent,
                                                  std::vector<std::size_t> attacked) {
  (void)gameEvent;
  co_yield platform::WaitForSeconds{0.1f};
  platform::RandomGenerator& random = engine().random();
  // The sizes are drawn once and hold for each attacked village of this wave. The upper bounds are
  // exclusive, so a village meets 1 or 2 of each ogre and 8 to 11 of each orc, 18 to 26 mobs in
  // total.
  const std::pair<const char*, int32_t> wave[] = {{"Ogre Shaman", random.Range(1, 3)},
                                                  {"Ogre Warrior", random.Range(1, 3)},
                                                  {"Axe Orc", random.Range(8, 12)},
                                                  {"Wooden Stick Orc", random.Range(8, 12)}};
  constexpr float radius = 20.0f;
  const WorldManager* world = WorldManager::Existing();
  // The list is read anew after the wait and may differ from the one the indexes were chosen from,
  // hence the bounds and null checks below. The local copy keeps the village data alive across the
  // later waits.
  const auto villages = world ? world->GetAllOrcVillageDatas() : std::vector<std::shared_ptr<BMWorld::VillageData>>{};
  for (std::size_t index : attacked) {
    if (index >= villages.size() || !villages[index]) continue;
    const BMWorld::VillageData& village = *villages[index];
    // The village's main building is the one stored under the village's own id. It is the goal of
    // the attack, so without it the village is skipped and the wave goes on to the next.
    auto building = village.villageBuildings.find(village.id.str());
    if (building == village.villageBuildings.end() || !building->second) {
      WorldLog(WorldLogType::Warning,
               "[EventManager][OrcRevenge] village " + village.id.str() + " has no building of its own: skipped");
      continue;
    }
    const platform::Vector3 target{static_cast<float>(building->second->posX),
                                   static_cast<float>(building->second->posY), 0};
    const platform::Vector2 centre{static_cast<float>(village.centerPosX), static_cast<float>(village.centerPosY)};
    WorldLog(WorldLogType::GameEvent,
             "Spawn Orc Revenge at (" + WholeText(centre.x) + ", " + WholeText(centre.y) + ")");
    for (const auto& [name, count] : wave) {
      for (int32_t i = 0; i < count; ++i) {
        // Draws from the square of 20 around the centre until the point lies at least 10 away. (6,
        // 7) has length 9.2 and is drawn again; (8, 7) has 10.6 and stays. About four draws in
        // five pass, so the loop ends quickly.
        platform::Vector2 offset;
        do {
          offset = {random.Range(-radius, radius), random.Range(-radius, radius)};
        } while (std::sqrt(offset.x * offset.x + offset.y * offset.y) < 10.0f);
        if (MobBehavior* orc = SpawnFromPool(name, {centre.x + offset.x, centre.y + offset.y}).get()) {
          // The attackers share one clan id, which differs from the "Orc<village>_<season>" names
          // of the village guards.
          orc->NetworkclanId(platform::Str("Orc Revenge"));
          // Home is the building and not the spawn point, which gives the orc its goal.
          orc->originalPos = target;
        }
        // One orc per frame spreads the cost of the wave; a failed spawn uses up its frame too.
        co_yield platform::WaitForEndOfFrame{};
      }
    }
    co_yield platform::WaitForSeconds{2.0f};
  }
  WorldLog(WorldLogType::GameEvent, "Event Manager Orc Revenge Complete");
}

// Village "12" in season 3 gives "Orc12_3". SpawnOrcVillage finds the clan by this name and
// CheckOrcInVillage decides by it whether orcs still hold the village, so the format must match
// the names the clans are stored under.
std::string EventManager::OrcClanName(std::string_view villageId, int32_t seasonId) {
  return "Orc" + std::string(villageId) + "_" + std::to_string(seasonId);
}

// Lists the keys under which SpawnOrcVillage files the guards of one village: the king, the
// leaders, then the orcs. The two must be changed together, because DisableOrcInVillage finds
// guards through this list and would leave any other key standing.
std::vector<std::string> EventManager::OrcKeys(std::string_view villageId, int32_t villageSize) {
  const std::string id(villageId);
  std::vector<std::string> keys{"Orc King_" + id};
  for (int32_t j = 0; j < maxOrcLeader; ++j) keys.push_back("Orc Leader_" + id + "_" + std::to_string(j));
  // A negative size counts as zero. With size 2 there are maxOrc + 2 orcs, numbered from 0 to
  // maxOrc + 1.
  const int32_t orcCount = maxOrc + std::max(villageSize, 0);
  for (int32_t i = 0; i < orcCount; ++i) keys.push_back("Orc_" + id + "_" + std::to_string(i));
  return keys;
}

// Guards are the default: unset, empty and "1" all mean yes, and only an exact "0" turns them off.
// Any other text, even "0" with a blank, is logged as an error and keeps the guards.
bool EventManager::VillageGuardsFromSettings() {
  const auto value = platform::DeploymentSetting(std::string(kVillageGuardsSetting));
  if (!value || value->empty() || *value == "1") return true;
  if (*value == "0") return false;
  WorldLog(WorldLogType::Error,
           std::string(kVillageGuardsSetting) + "=\"" + *value + "\" is not 0 or 1: the orc villages stand guarded");
  return true;
}

// Places king, leaders and orcs in each village that its orc clan of the configured season still
// holds, and enters them as members of that clan.
void EventManager::SpawnOrcVillage() {
  BMWorld::IDataHub* hub = platform::Service<BMWorld::IDataHub>::Get();
  const WorldManager* world = WorldManager::Existing();
  if (!hub || !world) return;
  if (!VillageGuardsFromSettings()) {
    // The orc clans still hold their villages and halls; only the guards stay away.
    WorldLog(WorldLogType::GameInit, "Orc villages stand unguarded (" + std::string(kVillageGuardsSetting) + "=0)");
    return;
  }
  const int32_t season = ConfiguredSeason();
  platform::RandomGenerator& random = engine().random();
  for (const auto& village : world->GetAllOrcVillageDatas()) {
    if (!village) continue;
    const std::string id = village->id.str();
    std::shared_ptr<BMWorld::ClanData> clan = hub->GetClanData(OrcClanName(id, season));
    // A clan that is missing or is recorded at another village gets no guards here, so a village
    // that players have taken stays free of orcs.
    if (!clan || clan->villageId.str() != id) continue;
    const platform::Vector2 centre{static_cast<float>(village->centerPosX), static_cast<float>(village->centerPosY)};
    bool membersChanged = false;
    // Spawns one guard and registers it. A spread of 0 puts it exactly on the centre; otherwise
    // each axis is shifted by up to the spread. If the pool gives nothing, neither the map nor the
    // clan is changed.
    auto place = [&](const std::string& templateName, const std::string& key, float spread, BMWorld::MemberRole role) {
      const platform::Vector2 at = spread > 0 ? platform::Vector2{centre.x + random.Range(-spread, spread),
                                                                  centre.y + random.Range(-spread, spread)}
                                              : centre;
      platform::Ref<MobBehavior> mob = SpawnFromPool(templateName, at);
      if (!mob) return;
      mob->NetworkclanId(clan->clanName);
      // One key serves as object name, as map key and as member name, which ties the mob to its
      // clan entry.
      mob->gameObject().SetName(key);
      orcs.insert_or_assign(key, mob);
      // The members are stored with the clan, so after an earlier run the name is usually there
      // already. Adding it only when absent prevents duplicates and spares the save.
      const bool known = std::any_of(clan->clanMembers.begin(), clan->clanMembers.end(),
                                     [&](const auto& m) { return m && m->playerName.str() == key; });
      if (!known) {
        clan->clanMembers.push_back(std::make_shared<BMWorld::ClanMember>(key, role));
        membersChanged = true;
      }
    };
    place("Orc King", "Orc King_" + id, 0, BMWorld::MemberRole::Leader);
    WorldLog(WorldLogType::GameInit, "Add Orc King at " + id);
    for (int32_t j = 0; j < maxOrcLeader; ++j) {
      place("Orc Leader", "Orc Leader_" + id + "_" + std::to_string(j), 5, BMWorld::MemberRole::Member);
      WorldLog(WorldLogType::GameEvent, "Add Orc Leader at " + id + "_" + std::to_string(j));
    }
    // The same count as in OrcKeys; a difference would leave orcs that cannot be found again by
    // key.
    const int32_t orcCount = maxOrc + std::max(village->size, 0);
    for (int32_t i = 0; i < orcCount; ++i) {
      place("Orc", "Orc_" + id + "_" + std::to_string(i), 8, BMWorld::MemberRole::Member);
      WorldLog(WorldLogType::GameEvent, "Add Orc at " + id + "_" + std::to_string(i));
    }
    // One save per village after all its guards, and none when the member list stayed the same.
    if (membersChanged) hub->SaveClanData(*clan);
  }
}

// Takes the guards of one village out of play: each is dropped from the map, stopped, removed from
// the network and given back to its pool. A village unknown to the hub is left alone, as its size
// is needed to build the keys.
void EventManager::DisableOrcInVillage(std::string_view villageId) {
  const BMWorld::IDataHub* hub = platform::Service<BMWorld::IDataHub>::Get();
  const auto village = hub ? hub->GetVillageData(std::string(villageId)) : nullptr;
  if (!village) return;
  NetworkPoolManager* pools = NetworkPoolManager::Instance();
  for (const std::string& key : OrcKeys(villageId, village->size)) {
    auto it = orcs.find(key);
    if (it == orcs.end()) continue;
    // The reference is copied out before the erase, which invalidates the iterator. The entry goes
    // even when the mob itself no longer exists.
    platform::Ref<MobBehavior> mob = it->second;
    orcs.erase(it);
    MobBehavior* orc = mob.get();
    if (!orc) continue;
    orc->SetHealth(0);
    orc->StopAllCoroutines();
    platform::GameObject* object = &orc->gameObject();
    // The object must leave the network before it goes back to the pool or is destroyed, so that
    // clients do not keep a guard the server has given up.
    platform::NetworkServer::UnSpawn(object);
    // The pool is addressed by the name on the mob's card. With no card or no pool manager there
    // is nowhere to return the object, so it is destroyed.
    const std::shared_ptr<BMWorld::Card> card = BMWorld::FindCard(orc->mobId);
    if (pools && card)
      pools->Return(card->GetName(0).str(), object);
    else
      platform::ObjectOps::Destroy(object);
  }
}

// Clears the guards from villages that are no longer held by their own orc clan of the configured
// season. In season 3, village "12" keeps its guards under "Orc12_3" but loses them under a player
// clan or under "Orc12_2". A village without a clan is not touched.
void EventManager::CheckOrcInVillage() {
  BMWorld::IDataHub* hub = platform::Service<BMWorld::IDataHub>::Get();
  if (!hub) return;
  const int32_t season = ConfiguredSeason();
  for (const auto& clan : hub->GetAllClanData()) {
    if (!clan || clan->villageId.empty()) continue;
    const std::string villageId = clan->villageId.str();
    if (clan->clanName.str() == OrcClanName(villageId, season)) continue;
    DisableOrcInVillage(villageId);
    WorldLog(WorldLogType::GameInit, "Remove orc village " + villageId);
  }
}

namespace {

// One spawner row of the NPC table.
struct NpcSpawnerRow {
  platform::Str npcName;
  float posX = 0;
  float posY = 0;
  BMWorld::LandType landType = BMWorld::LandType::CenterLand;
  platform::Str lockedAreaId;

  GAME_RECORD(NpcSpawnerRow, void, GAME_FIELD(npcName), GAME_FIELD(posX), GAME_FIELD(posY), GAME_FIELD(landType),
              GAME_FIELD(lockedAreaId))
};

// The land is read from a table and could hold any number. The test relies on CenterLand being the
// lowest and ShipLand the highest valid value; a land added outside that range would be refused
// until this changes.
bool KnownSpawnerLand(BMWorld::LandType land) {
  const auto value = static_cast<int32_t>(land);
  return value >= static_cast<int32_t>(BMWorld::LandType::CenterLand) &&
         value <= static_cast<int32_t>(BMWorld::LandType::ShipLand);
}

// The NPC of that template from its network pool; null when no NPC pool has the name.
platform::GameObject* NpcFromPool(const std::string& name, platform::Vector2 position) {
  NetworkPoolManager* pools = NetworkPoolManager::Instance();
  // Asking for the NPC component keeps a pool of ordinary mobs with the same name from being used.
  if (!pools || !pools->HasPoolComponent<NpcBehavior>(name)) return nullptr;
  return pools->Get(name, {position.x, position.y, 0}, platform::Quaternion::identity());
}

}  // namespace

// A text that does not parse gives an empty list, while a single bad row is dropped and the others
// are kept in table order.
std::vector<EventManager::NPCSpawner> EventManager::ParseNpcSpawners(std::string_view text) {
  platform::List<std::shared_ptr<NpcSpawnerRow>> rows;
  if (!platform::TryReadJsonText(text, rows)) {
    WorldLog(WorldLogType::Error, "[EventManager] The NPC spawner table does not read: no NPC is placed");
    return {};
  }
  std::vector<NPCSpawner> spawners;
  for (const auto& row : rows) {
    if (!row) continue;
    const std::string name = row->npcName.str();
    // Rejects what would do harm later: an empty name matches no template, overlong names and area
    // ids are bounded, and a position that is NaN or infinite cannot be placed.
    if (name.empty() || name.size() > kMaxNpcNameLength || !std::isfinite(row->posX) || !std::isfinite(row->posY) ||
        !KnownSpawnerLand(row->landType) || row->lockedAreaId.str().size() > kMaxNpcNameLength) {
      WorldLog(WorldLogType::Warning,
               "[EventManager] An NPC spawner row is left out: its name, place or land is "
               "not sound (row " +
                   std::to_string(spawners.size() + 1) + " of the table)");
      continue;
    }
    spawners.push_back({name, {row->posX, row->posY}, row->landType, row->lockedAreaId.str()});
  }
  return spawners;
}

// Fills the list once. A failed load is logged, not thrown, and leaves the list empty, so the next
// call tries again.
void EventManager::LoadNpcSpawners() {
  if (!nPCSpawners.empty()) return;
  std::optional<std::string> text;
  try {
    text = KDR::DataModels::LoadTextResource(kNpcSpawnerResource);
  } catch (const std::exception& e) {
    WorldLog(WorldLogType::Error, std::string("[EventManager] ") + e.what());
  }
  if (text) nPCSpawners = ParseNpcSpawners(*text);
}

// Takes the object from the factory if one is set, otherwise from the pool, prepares it and puts
// it on the network. Null means that no template was found.
platform::GameObject* EventManager::SpawnNPC(const std::string& name, platform::Vector2 position,
                                             BMWorld::LandType landType, const std::string& lockAreaId) {
  platform::GameObject* object = npcFactory ? npcFactory(name, position) : NpcFromPool(name, position);
  if (!object) {
    WorldLog(WorldLogType::Warning, "[EventManager] No template for the NPC " + name + ": not spawned");
    return nullptr;
  }
  // Set again here, so the place does not depend on whether the factory honoured the position it
  // was given.
  object->transform().SetPosition({position.x, position.y, 0});
  if (auto* character = object->GetComponent<CharacterBehavior>()) {
    character->SetLandType(landType);
    character->lockAreaId = platform::Str(lockAreaId);
  }
  if (auto* mob = object->GetComponent<MobBehavior>()) mob->originalPos = {position.x, position.y, 0};
  if (auto* npc = object->GetComponent<NpcBehavior>()) npc->originalPos = {position.x, position.y, 0};
  // Comes after place, land, locked area and home are set, so the NPC is complete when it is
  // announced to the clients.
  platform::NetworkServer::Spawn(object);
  WorldLog(WorldLogType::GameInit,
           "Spawn NPC " + name + " at pos (" + WholeText(position.x) + ", " + WholeText(position.y) + ")");
  return object;
}

// The first row with this name and land wins. (0, 0) stands for "not found" and looks the same as
// an NPC placed at the origin.
platform::Vector2 EventManager::GetNpcPosition(std::string_view npcName, BMWorld::LandType landType) const {
  for (const NPCSpawner& spawner : nPCSpawners)
    if (spawner.npcName == npcName && spawner.landType == landType) return spawner.pos;
  return {0, 0};
}

// Walks the list in table order, so LoadNpcSpawners has to run first. The returned names are those
// asked for, after the event name has been resolved.
std::vector<std::string> EventManager::SpawnAllNPCs() {
  std::vector<std::string> placed;
  const int32_t season = CurrentSeason();
  const BMWorld::IDataHub* hub = platform::Service<BMWorld::IDataHub>::Get();
  const auto config = hub ? hub->GetGameDataConfig() : nullptr;
  for (const NPCSpawner& spawner : nPCSpawners) {
    // These two NPCs appear only in seasons 0 and 1.
    if (season >= 2 && (spawner.npcName == "Malice" || spawner.npcName == "Luthor")) continue;
    std::string name = spawner.npcName;
    // "Event" is a placeholder for the NPC of the current season event: with the type Halloween it
    // becomes "Event Halloween". Without an event the row is skipped, and the final war borrows
    // the tournament's NPC.
    if (name == "Event") {
      BMWorld::SeasonEventType type = config ? config->seasonEventType : BMWorld::SeasonEventType::None;
      if (type == BMWorld::SeasonEventType::None) continue;
      if (type == BMWorld::SeasonEventType::FinalWar) type = BMWorld::SeasonEventType::Tournament;
      name = "Event " + std::string(KDR::EnumName(type));
    }
    SpawnNPC(name, spawner.pos, spawner.landType, spawner.lockedAreaId);
    placed.push_back(name);
  }
  WorldLog(WorldLogType::GameInit, "Event Manager complete spawn all NPCs");
  return placed;
}
