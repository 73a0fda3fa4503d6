#pragma once
// The server's registry of configuration-driven arenas: one arena object per available
// "NewArenaConfig" record, made at start-up, found by arena id for registration, kills, deaths and
// the hub's repair; each arena's stored runtime state, taken up at start; and the recent match
// history of every arena (in memory only, at most MAX_MATCH_HISTORY_COUNT records per arena, oldest
// first). One scene object per server; it binds
// INewArenaManager for its lifetime.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/records/NewArenaConfig.h"
#include "data/records/NewArenaRecords.h"
#include "net/ports/INewArenaManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/Object.h"
#include "platform/engine/Service.h"

namespace KDR::DataModels::BaseModels {
struct ArenaData;
struct NewArenaRuntimeSave;
}  // namespace KDR::DataModels::BaseModels
class NewArena;

class NewArenaManager_Server : public platform::Component,
                               public platform::SingleInstance<NewArenaManager_Server>,
                               public INewArenaManager {
 public:
  using NewArenaConfig = KDR::DataModels::BaseModels::NewArenaConfig;
  using NewArenaMatchHistory = KDR::DataModels::BaseModels::NewArenaMatchHistory;
  using History = std::vector<std::shared_ptr<NewArenaMatchHistory>>;
  using ArenaData = KDR::DataModels::BaseModels::ArenaData;
  using NewArenaRuntimeSave = KDR::DataModels::BaseModels::NewArenaRuntimeSave;

  static constexpr const char* NEW_ARENA_PREFAB_NAME = "NewArena";
  static constexpr std::size_t MAX_MATCH_HISTORY_COUNT = 10;

  // ---- arenas
  bool TryGetArena(int32_t arenaId, NewArena*& arena) const;
  // The longest remaining match time of the arenas (0 while none fights).
  float RemainingMatchSeconds() const;
  bool TryCreateArena(const std::shared_ptr<NewArenaConfig>& config, NewArena*& arena);
  bool TryAddArena(NewArena* arena);
  NewArena* GetOrCreateArena(const std::shared_ptr<NewArenaConfig>& config);
  NewArena* CreateOrOverride(const std::shared_ptr<NewArenaConfig>& config, bool closeIfExists);
  bool IsInsideAnyArenaSpace(std::string_view landId, std::string_view areaId, NewArena*& arena) const;
  void PreInstantiateAllNewArenas();
  std::vector<int32_t> ArenaIds() const;

  // ---- saved state: each arena's runtime state in the custom data of its stored arena record
  // ("NewArena_<arena id>", apart from the scheduled arenas' records)
  static std::string SavedRecordId(int32_t arenaId) { return "NewArena_" + std::to_string(arenaId); }
  std::shared_ptr<ArenaData> InitializeCachedArenaData(const NewArena& arena);
  void SaveNewArena(NewArena& arena);
  // Every arena takes up its stored state, and from then on stores its changes.
  void LoadNewArenas();
  bool RestoreArenaState(const NewArenaRuntimeSave& save, const std::shared_ptr<NewArenaConfig>& config,
                         const std::shared_ptr<ArenaData>& record);

  // ---- match history
  void Statistic_SaveMatchHistory(const std::shared_ptr<NewArenaMatchHistory>& record);
  std::shared_ptr<NewArenaMatchHistory> Statistic_GetMatchHistory(std::string_view matchId) const;
  History Statistic_GetAllMatchHistory() const;
  History Statistic_GetMatchHistoryByArenaId(int32_t arenaId) const;
  History Statistic_GetMatchHistoryByPlayer(std::string_view username) const;
  void Statistic_ClearMatchHistory() { matchHistoryQueues_.clear(); }
  void Statistic_ClearMatchHistoryByArenaId(int32_t arenaId) { matchHistoryQueues_.erase(arenaId); }
  void Statistic_LogAllMatchHistory() const;
  void Statistic_LogMatchHistoryByArenaId(int32_t arenaId) const;

  // ---- INewArenaManager
  void Server_PreInstantiateAllNewArenas() override { PreInstantiateAllNewArenas(); }
  void Server_LoadNewArenas() override { LoadNewArenas(); }
  bool Server_TryGetArena(int32_t arenaId) const override;
  void Server_OnKill(CharacterBehavior* killer, CharacterBehavior* victim, int32_t arenaId) override;
  void Server_OnDead(std::string_view username, int32_t arenaId) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::map<int32_t, platform::Ref<NewArena>> allArenas_;
  std::map<int32_t, std::deque<std::shared_ptr<NewArenaMatchHistory>>> matchHistoryQueues_;
  std::map<int32_t, std::shared_ptr<ArenaData>> cachedArenaData_;
  // Until the stored states are taken up, an arena's changes would overwrite them.
  bool loaded_ = false;
  std::unique_ptr<platform::ServiceBinding<INewArenaManager>> binding_;
};
