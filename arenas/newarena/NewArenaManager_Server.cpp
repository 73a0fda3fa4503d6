/*
 * Creates arena objects from configuration records, keeps them by arena id, and passes kills,
 * deaths, saves and finished matches between them and the rest of the server. Calls come in
 * through the service bound in Awake, and the arenas report back through two callbacks,
 * onMatchFinished and onSaveDue. Start-up needs two steps in order: PreInstantiateAllNewArenas
 * fills allArenas_, then LoadNewArenas walks that map, restores stored states and hooks up saving.
 * An arena created later gets its save callback at creation, because loaded_ is set by then. Match
 * history sits in bounded queues per arena and is not part of the saved state.
 */
#include "arenas/newarena/NewArenaManager_Server.h"

#include <algorithm>

#include "arenas/events/EventManager.h"
#include "arenas/newarena/NewArena.h"
#include "characters/PlayerBehavior.h"
#include "core/log/BattleManagerLog.h"
#include "core/time/DataUtilsTime.h"
#include "data/ports/IDataHub.h"
#include "data/ports/IStoredArenas.h"
#include "data/records/NewArenaRuntimeSave.h"
#include "data/records/WorldRecords.h"
#include "data/static/DataHolder.h"
#include "mobs/MobBehavior.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/records/Json.h"
#include "platform/replication/NetworkServer.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::GameLogType;

namespace {

// The arena's changes go to the registry's store from now on.
void StoreChanges(NewArena& arena, NewArenaManager_Server& registry) {
  // The callback holds a Ref instead of a bare pointer, so an arena that outlives the manager
  // finds null here and skips the save.
  arena.onSaveDue = [self = platform::Ref<NewArenaManager_Server>(&registry)](NewArena& changed) {
    if (NewArenaManager_Server* manager = self.get()) manager->SaveNewArena(changed);
  };
}

}  // namespace

// A second manager in the scene leaves at the first line, so it neither replaces the registered
// instance nor binds the service. Its binding_ stays null, which makes the reset in OnDestroy
// harmless for it.
void NewArenaManager_Server::Awake() {
  if (Instance() && Instance() != this) return;
  SetInstance(this);
  binding_ = std::make_unique<platform::ServiceBinding<INewArenaManager>>(this);
}

void NewArenaManager_Server::OnDestroy() {
  binding_.reset();
  ClearInstanceIf(this);
}

// ---- arenas

bool NewArenaManager_Server::TryGetArena(int32_t arenaId, NewArena*& arena) const {
  // The out parameter is null on every failure. An id whose arena object has been destroyed counts
  // as not found, although its map entry is still there.
  arena = nullptr;
  auto it = allArenas_.find(arenaId);
  if (it != allArenas_.end()) arena = it->second.get();
  return arena != nullptr;
}

bool NewArenaManager_Server::Server_TryGetArena(int32_t arenaId) const {
  NewArena* arena = nullptr;
  return TryGetArena(arenaId, arena);
}

void NewArenaManager_Server::Server_OnKill(CharacterBehavior* killer, CharacterBehavior* victim, int32_t arenaId) {
  NewArena* arena = nullptr;
  // An unknown arena id or a missing character drops the kill silently.
  if (!killer || !victim || !TryGetArena(arenaId, arena)) return;
  const PlayerBehavior* killerPlayer = killer->AsPlayer();
  const PlayerBehavior* victimPlayer = victim->AsPlayer();
  // A player scores for killing an enemy player or one of the arena's own mobs.
  if (!killerPlayer) return;
  if (victimPlayer) return arena->LogicOnKill(killerPlayer->GetUserName(), victimPlayer->GetUserName());
  // Victims that are neither players nor mobs score nothing. Whether the mob belongs to this arena
  // is not checked here; the arena gets the mob itself to judge by.
  if (const auto* mob = victim->IsMobBehavior() ? dynamic_cast<const MobBehavior*>(victim) : nullptr)
    arena->LogicOnKillMob(killerPlayer->GetUserName(), *mob);
}

void NewArenaManager_Server::Server_OnDead(std::string_view username, int32_t arenaId) {
  NewArena* arena = nullptr;
  if (TryGetArena(arenaId, arena)) arena->LogicDead(username);
}

// The event manager answers for every arena the server runs; the configuration-driven ones are
// this registry's.
float EventManager::GetNewArenaMaintenanceTime() const {
  const NewArenaManager_Server* registry = NewArenaManager_Server::Instance();
  return registry ? registry->RemainingMatchSeconds() : 0;
}

// Takes the maximum, not the sum: arenas with 40 and 95 seconds left give 95. Starting from 0 also
// means a negative remainder could not lower the result.
float NewArenaManager_Server::RemainingMatchSeconds() const {
  float seconds = 0;
  for (const auto& [id, held] : allArenas_)
    if (const NewArena* arena = held.get()) seconds = std::max(seconds, arena->GetRemainingMatchTime());
  return seconds;
}

// Builds the arena but does not register it; GetOrCreateArena does that through TryAddArena. On
// success the caller has a live scene object and must register or destroy it.
bool NewArenaManager_Server::TryCreateArena(const std::shared_ptr<NewArenaConfig>& config, NewArena*& arena) {
  arena = nullptr;
  if (!config) return false;
  platform::GameObject* object = NewArena::Template().create();
  arena = object ? object->GetComponent<NewArena>() : nullptr;
  if (!arena) return false;
  // The configuration and the callbacks are set before the network spawn, so the arena is already
  // set up when it is announced to clients.
  arena->SetConfig(config);
  arena->onMatchFinished = [self = platform::Ref<NewArenaManager_Server>(this)](const auto& record) {
    if (NewArenaManager_Server* manager = self.get()) manager->Statistic_SaveMatchHistory(record);
  };
  // Before the stored states are loaded the arena gets no save callback, since an early save would
  // replace the stored record with a fresh state. LoadNewArenas attaches it later.
  if (loaded_) StoreChanges(*arena, *this);
  if (platform::NetworkServer::active()) platform::NetworkServer::Spawn(object);
  return true;
}

// Returns false while a live arena holds the id, even when it is the very arena passed in. An
// entry whose object has been destroyed is reused.
bool NewArenaManager_Server::TryAddArena(NewArena* arena) {
  if (!arena || !arena->Config()) return false;
  auto [it, added] = allArenas_.try_emplace(arena->ArenaId(), arena);
  if (!added && !it->second.get()) {
    it->second = arena;  // the earlier arena is gone
    return true;
  }
  return added;
}

// An existing arena comes back as it is: the configuration passed in serves only as the source of
// the id and is not applied to it. Use CreateOrOverride to change the configuration of a running
// arena.
NewArena* NewArenaManager_Server::GetOrCreateArena(const std::shared_ptr<NewArenaConfig>& config) {
  if (!config) return nullptr;
  NewArena* arena = nullptr;
  if (TryGetArena(config->arenaId, arena)) return arena;
  if (!TryCreateArena(config, arena)) return nullptr;
  if (!TryAddArena(arena)) {
    // The new object is in no map at this point, so it is destroyed here or nothing would track
    // it.
    platform::Destroy(&arena->gameObject());
    return nullptr;
  }
  return arena;
}

// A null configuration returns before anything is touched, so the old arena survives a bad call.
// If the creation at the end fails, the old arena is already gone and the result is null.
NewArena* NewArenaManager_Server::CreateOrOverride(const std::shared_ptr<NewArenaConfig>& config, bool closeIfExists) {
  if (!config) return nullptr;
  NewArena* old = nullptr;
  if (TryGetArena(config->arenaId, old)) {
    if (closeIfExists) old->CloseArena();
    // The entry has to go before GetOrCreateArena runs, which would otherwise look up the id and
    // could hand back the arena being replaced.
    allArenas_.erase(config->arenaId);
    if (platform::NetworkServer::active()) platform::NetworkServer::UnSpawn(&old->gameObject());
    platform::Destroy(&old->gameObject());
  }
  return GetOrCreateArena(config);
}

bool NewArenaManager_Server::IsInsideAnyArenaSpace(std::string_view landId, std::string_view areaId,
                                                   NewArena*& arena) const {
  arena = nullptr;
  for (const auto& [id, held] : allArenas_)
    if (NewArena* candidate = held.get(); candidate && candidate->IsInsideArenaSpace(landId, areaId)) {
      // The map is ordered by id, so where several arenas claim the space the lowest id wins.
      arena = candidate;
      return true;
    }
  return false;
}

// Can run again without duplicates, because an id that already has a live arena is just looked up.
// One failed arena is logged and the loop goes on with the rest.
void NewArenaManager_Server::PreInstantiateAllNewArenas() {
  const auto configs = BM::DataHolder::Instance().GetDatas<NewArenaConfig>();
  if (!configs) return;
  for (const auto& config : *configs) {
    if (!config || !config->isAvailable) continue;
    if (!GetOrCreateArena(config))
      BattleManagerLog::Log(GameLogType::Warning, "[NewArenaManager_Server] Failed to create or get arena " +
                                                      std::to_string(config->arenaId) + " during load");
  }
}

// Ids come out in ascending order, without those whose arena object is gone.
std::vector<int32_t> NewArenaManager_Server::ArenaIds() const {
  std::vector<int32_t> ids;
  for (const auto& [id, arena] : allArenas_)
    if (arena.get()) ids.push_back(id);
  return ids;
}

// ---- match history

void NewArenaManager_Server::Statistic_SaveMatchHistory(const std::shared_ptr<NewArenaMatchHistory>& record) {
  // A record without a match id could not be found by Statistic_GetMatchHistory, so it is not
  // kept.
  if (!record || record->matchId.IsNull() || record->matchId.empty()) return;
  auto& queue = matchHistoryQueues_[record->arenaId];
  while (queue.size() >= MAX_MATCH_HISTORY_COUNT) queue.pop_front();
  // Room was made first, so the queue never exceeds the limit: with 10 records held, the oldest
  // leaves and the new one becomes the tenth.
  queue.push_back(record);
}

std::shared_ptr<NewArenaManager_Server::NewArenaMatchHistory> NewArenaManager_Server::Statistic_GetMatchHistory(
    std::string_view matchId) const {
  for (const auto& [arenaId, queue] : matchHistoryQueues_)
    for (const auto& record : queue)
      if (record->matchId.str() == matchId) return record;
  return nullptr;
}

// Records are grouped by ascending arena id and run oldest first within each arena, so the whole
// list is not in time order.
NewArenaManager_Server::History NewArenaManager_Server::Statistic_GetAllMatchHistory() const {
  History out;
  for (const auto& [arenaId, queue] : matchHistoryQueues_) out.insert(out.end(), queue.begin(), queue.end());
  return out;
}

NewArenaManager_Server::History NewArenaManager_Server::Statistic_GetMatchHistoryByArenaId(int32_t arenaId) const {
  auto it = matchHistoryQueues_.find(arenaId);
  if (it == matchHistoryQueues_.end()) return {};
  return History(it->second.begin(), it->second.end());
}

NewArenaManager_Server::History NewArenaManager_Server::Statistic_GetMatchHistoryByPlayer(
    std::string_view username) const {
  History out;
  // Stops at the first matching player, and the outer loop asks once per record, so a match is
  // listed once even if the name occurs in it twice. Null teams and players are skipped.
  const auto fought = [&](const NewArenaMatchHistory& record) {
    if (record.teams.IsNull()) return false;
    for (const auto& team : record.teams) {
      if (!team || team->players.IsNull()) continue;
      for (const auto& player : team->players)
        if (player && player->username.str() == username) return true;
    }
    return false;
  };
  for (const auto& [arenaId, queue] : matchHistoryQueues_)
    for (const auto& record : queue)
      if (fought(*record)) out.push_back(record);
  return out;
}

namespace {

void LogMatchRecord(const BM::NewArenaMatchHistory& record) {
  std::string line = "[NewArenaManager_Server] match " + record.matchId.str() + " arena " +
                     std::to_string(record.arenaId) + " " + record.startTimeUtc.str() + " -> " +
                     record.endTimeUtc.str() + " teams " + std::to_string(record.totalTeams) + " players " +
                     std::to_string(record.totalPlayers) + " kills " + std::to_string(record.totalKills);
  line += record.hasWinner ? " winner " + record.highestScoreTeamId.str() : std::string(" draw");
  BattleManagerLog::Log(GameLogType::Info, line);
}

}  // namespace

void NewArenaManager_Server::Statistic_LogAllMatchHistory() const {
  for (const auto& record : Statistic_GetAllMatchHistory()) LogMatchRecord(*record);
}

void NewArenaManager_Server::Statistic_LogMatchHistoryByArenaId(int32_t arenaId) const {
  for (const auto& record : Statistic_GetMatchHistoryByArenaId(arenaId)) LogMatchRecord(*record);
}

// ---- saved state

std::shared_ptr<BM::ArenaData> NewArenaManager_Server::InitializeCachedArenaData(const NewArena& arena) {
  // The lookup inserts a null entry for a new id, which is then filled through the reference.
  // Arena 7 gets the record id "NewArena_7".
  auto& record = cachedArenaData_[arena.ArenaId()];
  if (!record) {
    record = std::make_shared<BM::ArenaData>();
    record->id = platform::Str(SavedRecordId(arena.ArenaId()));
    record->arenaId = arena.ArenaId();
  }
  return record;
}

// The cached record is updated in place, so a record taken from the store keeps its other fields
// when it is saved again. Without a hub the method returns before changing the record.
void NewArenaManager_Server::SaveNewArena(NewArena& arena) {
  if (!arena.Config()) return;
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (!hub) return;
  const std::shared_ptr<BM::ArenaData> record = InitializeCachedArenaData(arena);
  record->customData = platform::Str(platform::ToJsonText(*arena.SaveData_MapRuntimeDataToSave()));
  record->lastSave = platform::Str(KDR::DataModel::Utils::DataUtils::TimeToString(NewArena::UtcNow()));
  hub->SaveArena(record);
}

void NewArenaManager_Server::LoadNewArenas() {
  const IStoredArenas* stored = platform::Service<IStoredArenas>::Get();
  if (!stored)
    BattleManagerLog::Log(GameLogType::Warning, "[NewArenaManager_Server] No store: the arenas start afresh");
  for (const auto& [id, held] : allArenas_) {
    NewArena* arena = held.get();
    if (!arena || !arena->Config()) continue;
    // Without a store each record is null, but the loop still runs so that saving gets attached.
    std::shared_ptr<BM::ArenaData> record = stored ? stored->GetStoredArena(SavedRecordId(id)) : nullptr;
    if (record && record->arenaId == id && !record->customData.empty()) {
      const auto save = platform::FromJsonText<NewArenaRuntimeSave>(record->customData.str());
      // The record is cached even if its text cannot be read, so the next save reuses that record
      // and overwrites the unreadable state.
      cachedArenaData_[id] = record;
      if (!save)
        BattleManagerLog::Log(GameLogType::Error, "[NewArenaManager_Server] The stored state of arena " +
                                                      std::to_string(id) + " does not read; it starts afresh");
      else
        RestoreArenaState(*save, arena->config.Value(), record);
    }
    // Attached after the restore, so on the first load changes made while restoring do not trigger
    // a save through this callback.
    StoreChanges(*arena, *this);
  }
  loaded_ = true;
}

// Works only for an arena that is already registered, and caches the record before restoring so
// that later saves write to it.
bool NewArenaManager_Server::RestoreArenaState(const NewArenaRuntimeSave& save,
                                               const std::shared_ptr<NewArenaConfig>& config,
                                               const std::shared_ptr<BM::ArenaData>& record) {
  NewArena* arena = nullptr;
  if (!config || !TryGetArena(config->arenaId, arena)) return false;
  if (record) cachedArenaData_[config->arenaId] = record;
  return arena->RestoreFromData(save);
}
