#include "arenas/newarena/NewArenaManager_Client.h"

#include <map>

#include "arenas/newarena/NewArena.h"
#include "platform/engine/ContextLocal.h"

namespace {

struct ClientArenaRegistry {
  std::map<int32_t, platform::Ref<NewArena>> allArenas;
};

ClientArenaRegistry& ClientArenas() {
  static const platform::ContextLocal<ClientArenaRegistry> registry;
  return registry.Get();
}

}  // namespace

void NewArenaManager_Client::RegisterArena(NewArena* arena) {
  if (!arena) return;
  ClientArenas().allArenas[arena->ArenaId()] = platform::Ref<NewArena>(arena);
}

void NewArenaManager_Client::UnregisterArena(NewArena* arena) {
  if (!arena) return;
  auto& arenas = ClientArenas().allArenas;
  auto it = arenas.find(arena->ArenaId());
  if (it != arenas.end() && (it->second.get() == arena || !it->second.get())) arenas.erase(it);
}

bool NewArenaManager_Client::TryGetArena(int32_t arenaId, NewArena*& arena) {
  arena = nullptr;
  auto& arenas = ClientArenas().allArenas;
  auto it = arenas.find(arenaId);
  if (it == arenas.end()) return false;
  arena = it->second.get();
  if (!arena) arenas.erase(it);
  return arena != nullptr;
}

std::vector<int32_t> NewArenaManager_Client::GetArenaIds() {
  std::vector<int32_t> ids;
  for (const auto& [id, arena] : ClientArenas().allArenas)
    if (arena.get()) ids.push_back(id);
  return ids;
}
