// The event manager's scheduled arenas: made on the server at start, listed on the clients as the
// server sends them, and the kill handling's way into them.
#include <algorithm>
#include <cmath>

#include "arenas/arena/ArenaBehavior.h"
#include "arenas/arena/ClanWarArenaBehavior.h"
#include "arenas/events/EventManager.h"
#include "characters/CharacterBehavior.h"
#include "characters/PlayerBehavior.h"
#include "core/log/BattleManagerLog.h"
#include "data/ports/IStoredArenas.h"
#include "data/static/DataHolder.h"
#include "net/GameSynDataBehavior.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkServer.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::GameLogType;

// Makes one object for a table record of the clan war or PvP kind and passes over records of other
// kinds. A record whose id GetArena already finds is skipped, so a second call does not double an
// arena that is still held.
void EventManager::CreateArenaData() {
  auto table = BM::DataHolder::Instance().GetDatas<BM::Arena>("");
  for (const auto& record : table) {
    if (!record || GetArena(record->id)) continue;
    const bool clanWar = record->arenaType == BM::ArenaType::ClanWar;
    if (!clanWar && record->arenaType != BM::ArenaType::PvP) continue;
    platform::GameObject* object = (clanWar ? ArenaBehavior::ClanWarTemplate() : ArenaBehavior::Template()).create();
    auto* arena = object ? object->GetComponent<ArenaBehavior>() : nullptr;
    if (!arena) continue;
    object->transform().SetPosition(platform::Vector3{record->centerX, record->centerY, 0});
    // A running arena takes up its stored state (its queue and state); otherwise a fresh record.
    const std::string id = std::to_string(record->id);
    const IStoredArenas* stored = platform::Service<IStoredArenas>::Get();
    std::shared_ptr<BM::ArenaData> data = stored ? stored->GetStoredArena(id) : nullptr;
    if (!data) data = std::make_shared<BM::ArenaData>();
    // The id is written on a stored record too, so the data handed to Init carries the table's id
    // whichever way it was obtained.
    data->id = platform::Str(id);
    arena->Init(data, record->id);
    // Init comes before the spawn, so the object has its record and id when it is handed to the
    // network. Without an active server the arena is still listed, only not spawned.
    if (platform::NetworkServer::active()) platform::NetworkServer::Spawn(object);
    arenas_.emplace_back(arena);
    BattleManagerLog::Log(GameLogType::Info, "[EventManager] arena " + std::to_string(record->id) + " created");
  }
}

void EventManager::SyncArenaTimes(GameSynDataBehavior& world) const {
  // The first arena of each kind; none hides its widget (-1), a match under way shows its seconds
  // left, and 0 lets the clients read the time from the event schedule.
  const auto sync = [&](BM::ArenaType type, platform::SyncVar<platform::Vector2>& position,
                        platform::SyncVar<int32_t>& seconds) {
    for (const ArenaBehavior* arena : Arenas())
      if (arena->arenaType() == static_cast<int32_t>(type)) {
        position.Set(arena->position());
        // Rounding up shows 0.2 seconds left as 1, so 0 is written only when no match time
        // remains. The clamp keeps a negative remainder from being mistaken for the -1 of a
        // missing arena.
        seconds.Set(static_cast<int32_t>(std::ceil(std::max(0.0f, arena->RemainingMatchSeconds()))));
        return;
      }
    seconds.Set(-1);
  };
  sync(BM::ArenaType::PvP, world.arenaPos0, world.arenaTime0);
  sync(BM::ArenaType::ClanWar, world.arenaPos1, world.arenaTime1);
}

// The longest remaining match decides: 40 and 95 seconds give 95. With no arena, or none with time
// left, the answer is 0.
float EventManager::GetArenaMaintenanceTime() const {
  float seconds = 0;
  for (const ArenaBehavior* arena : Arenas()) seconds = std::max(seconds, arena->RemainingMatchSeconds());
  return seconds;
}

// A held reference can be empty once its object is gone, so it is tested before its id is read.
ArenaBehavior* EventManager::GetArena(int32_t arenaId) const {
  for (const auto& held : arenas_)
    if (ArenaBehavior* arena = held.get(); arena && arena->arenaId.Value() == arenaId) return arena;
  return nullptr;
}

// Leaves out emptied references, so callers can use the pointers without a null check. The list is
// a snapshot and should not be kept across frames.
std::vector<ArenaBehavior*> EventManager::Arenas() const {
  std::vector<ArenaBehavior*> out;
  for (const auto& held : arenas_)
    if (ArenaBehavior* arena = held.get()) out.push_back(arena);
  return out;
}

// Adding an arena that is already listed changes nothing, so a repeated call cannot make it show
// twice.
void EventManager::AddArenaBehaviorLocal(ArenaBehavior* arena) {
  if (!arena) return;
  for (const auto& held : arenaBehaviorsLocal_)
    if (held.get() == arena) return;
  arenaBehaviorsLocal_.emplace_back(arena);
}

// Besides the given arena this sweeps out references whose object is gone; passing null does only
// the sweep.
void EventManager::RemoveArenaBehaviorLocal(ArenaBehavior* arena) {
  std::erase_if(arenaBehaviorsLocal_, [&](const auto& held) { return !held.get() || held.get() == arena; });
}

std::vector<IEventManager::ArenaTiming> EventManager::LocalArenas(DateTime now) const {
  std::vector<ArenaTiming> out;
  for (const auto& ref : arenaBehaviorsLocal_) {
    const ArenaBehavior* arena = ref.get();
    if (!arena) continue;
    ArenaTiming timing;
    // An arena without a configuration is still listed, with start day 0.
    timing.startDay = arena->arenaConfig ? arena->arenaConfig->startDay : 0;
    timing.nextStart = arena->GetDateTimeUntilNextGameEvent(now);
    out.push_back(timing);
  }
  return out;
}

IArenaLocal* EventManager::GetArenaBehaviorLocal(int32_t arenaId) {
  for (const auto& held : arenaBehaviorsLocal_)
    if (ArenaBehavior* arena = held.get(); arena && arena->arenaId.Value() == arenaId) return arena;
  return nullptr;
}

// No value means that the arena is not listed on this client, which differs from a listed arena
// whose team list is empty.
std::optional<platform::List<std::shared_ptr<BM::ArenaTeamData>>> EventManager::GetArenaTeamDatasLocal(
    int32_t arenaId) const {
  for (const auto& held : arenaBehaviorsLocal_)
    if (ArenaBehavior* arena = held.get(); arena && arena->arenaId.Value() == arenaId)
      return platform::List<std::shared_ptr<BM::ArenaTeamData>>(arena->GetArenaTeamDatasLocal());
  return std::nullopt;
}

bool EventManager::ArenaHasTeamData(int32_t arenaId, std::string_view characterId) const {
  const ArenaBehavior* arena = GetArena(arenaId);
  return arena && arena->TeamDatasContain(characterId);
}

// A kill with an arena id that is not held is ignored.
void EventManager::OnKillInArena(CharacterBehavior* killer, CharacterBehavior* victim, int32_t arenaId) {
  if (ArenaBehavior* arena = GetArena(arenaId)) arena->OnKill(killer, victim);
}

bool EventManager::IsWaitingForArena(std::string_view username) const {
  if (username.empty()) return false;
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const auto* player = hub ? dynamic_cast<const PlayerBehavior*>(hub->FindPlayerBehavior(username)) : nullptr;
  for (const auto& held : arenas_) {
    const ArenaBehavior* arena = held.get();
    if (!arena) continue;
    int32_t index = -1;
    const bool clanWar = dynamic_cast<const ClanWarArenaBehavior*>(arena) != nullptr;
    // Clan wars queue by clan id, the other arenas by username. When the player is not found the
    // clan key stays empty, so clan wars are passed over while the username queues are still
    // searched.
    const std::string key = clanWar ? (player ? player->clanId.Value().str() : std::string()) : std::string(username);
    if (key.empty() || !arena->RegisterContain(key, index)) continue;
    // A clan's member waits only while standing at the arena, and is free once its match begins.
    if (arena->TeamDatasContain(username)) continue;
    // Only the clan war asks for presence in the zone, because the clan's registration covers
    // members who may be elsewhere.
    if (clanWar && !arena->PlayerInMyRegisterZone(username)) continue;
    return true;
  }
  return false;
}
