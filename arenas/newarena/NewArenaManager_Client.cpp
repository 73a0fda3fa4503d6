/*
 * Keeps the arenas and proxies started on this client by arena id and answers lookups from game
 * code and, through INewArenaManagerClient, from the UI. Entries are references that read as null
 * once their object is gone, so lookups check them and most drop the dead ones. The service
 * methods call the static functions, which use the same registry, so both routes give the same
 * answers.
 */
#include "arenas/newarena/NewArenaManager_Client.h"

#include <algorithm>
#include <map>
#include <memory>

#include "arenas/newarena/NewArena.h"
#include "arenas/newarena/NewArenaProxy.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/Service.h"
#include "ui/ports/INewArenaManagerClient.h"

namespace {

struct ClientArenaRegistry final : INewArenaManagerClient {
  std::map<int32_t, platform::Ref<NewArena>> allArenas;
  // Kept in order of registration: the front live entry is the primary proxy, so reordering a list
  // would change which one raises events.
  std::map<int32_t, std::vector<platform::Ref<NewArenaProxy>>> allListProxies;
  std::unique_ptr<platform::ServiceBinding<INewArenaManagerClient>> binding;

  void Serve() {
    // Binds the service on the first registration only; later calls keep the existing binding.
    if (!binding) binding = std::make_unique<platform::ServiceBinding<INewArenaManagerClient>>(this);
  }
  // The list without the proxies that are gone.
  std::vector<platform::Ref<NewArenaProxy>>* Proxies(int32_t arenaId) {
    auto it = allListProxies.find(arenaId);
    if (it == allListProxies.end()) return nullptr;
    // Pruning comes first so that the front entry is live, and an emptied list is erased, so a
    // non-null result has at least one proxy.
    std::erase_if(it->second, [](const auto& proxy) { return proxy.get() == nullptr; });
    if (it->second.empty()) {
      allListProxies.erase(it);
      return nullptr;
    }
    return &it->second;
  }

  const IArenaProxy* TryGetProxy(int32_t arenaId) const override {
    NewArenaProxy* proxy = nullptr;
    return NewArenaManager_Client::TryGetProxy(arenaId, proxy) ? proxy : nullptr;
  }
  const KDR::DataModels::BaseModels::NewArenaConfig* GetArenaConfig(int32_t arenaId) const override {
    NewArena* arena = nullptr;
    return NewArenaManager_Client::TryGetArena(arenaId, arena) ? arena->Config() : nullptr;
  }
  std::vector<int32_t> GetArenaIds() const override { return NewArenaManager_Client::GetArenaIds(); }
  bool TryGetArena(int32_t arenaId, std::string& landName) const override {
    const auto* config = GetArenaConfig(arenaId);
    // On false, landName keeps whatever the caller had in it.
    if (!config) return false;
    landName = config->landName.str();
    return true;
  }
};

ClientArenaRegistry& ClientArenas() {
  static const platform::ContextLocal<ClientArenaRegistry> registry;
  return registry.Get();
}

}  // namespace

void NewArenaManager_Client::RegisterArena(NewArena* arena) {
  if (!arena) return;
  ClientArenaRegistry& registry = ClientArenas();
  registry.Serve();
  // The key comes from the configuration, so that must be set before registering: an arena without
  // one is filed under -1.
  registry.allArenas[arena->ArenaId()] = platform::Ref<NewArena>(arena);
}

void NewArenaManager_Client::UnregisterArena(NewArena* arena) {
  if (!arena) return;
  auto& arenas = ClientArenas().allArenas;
  auto it = arenas.find(arena->ArenaId());
  // Erases only its own or a dead entry. If arena B has replaced A under id 5, a late unregister
  // of A leaves B in place.
  if (it != arenas.end() && (it->second.get() == arena || !it->second.get())) arenas.erase(it);
}

bool NewArenaManager_Client::TryGetArena(int32_t arenaId, NewArena*& arena) {
  arena = nullptr;
  auto& arenas = ClientArenas().allArenas;
  auto it = arenas.find(arenaId);
  if (it == arenas.end()) return false;
  arena = it->second.get();
  // The pointer is already null here, so dropping the dead entry does not affect the result.
  if (!arena) arenas.erase(it);
  return arena != nullptr;
}

std::vector<int32_t> NewArenaManager_Client::GetArenaIds() {
  std::vector<int32_t> ids;
  for (const auto& [id, arena] : ClientArenas().allArenas)
    if (arena.get()) ids.push_back(id);
  return ids;
}

void NewArenaManager_Client::RegisterProxy(NewArenaProxy* proxy) {
  if (!proxy) return;
  ClientArenaRegistry& registry = ClientArenas();
  registry.Serve();
  auto& list = registry.allListProxies[proxy->GetArenaId()];
  // Registering a proxy twice keeps its first place, so the primary does not change.
  if (std::none_of(list.begin(), list.end(), [&](const auto& held) { return held.get() == proxy; }))
    list.emplace_back(proxy);
}

void NewArenaManager_Client::UnregisterProxy(NewArenaProxy* proxy) {
  if (!proxy) return;
  auto& lists = ClientArenas().allListProxies;
  auto it = lists.find(proxy->GetArenaId());
  if (it == lists.end()) return;
  // Also clears dead entries. With P1 and P2 registered in that order, removing P1 makes P2 the
  // primary.
  std::erase_if(it->second, [&](const auto& held) { return held.get() == proxy || held.get() == nullptr; });
  if (it->second.empty()) lists.erase(it);
}

bool NewArenaManager_Client::TryGetProxy(int32_t arenaId, NewArenaProxy*& proxy) {
  proxy = nullptr;
  auto* list = ClientArenas().Proxies(arenaId);
  if (!list) return false;
  proxy = list->front().get();
  return proxy != nullptr;
}

bool NewArenaManager_Client::IsPrimaryProxy(const NewArenaProxy* proxy) {
  if (!proxy) return false;
  NewArenaProxy* first = nullptr;
  return TryGetProxy(proxy->GetArenaId(), first) && first == proxy;
}
