#pragma once
// The clan war (arena 1): clans register, paid from the clan's diamonds by a leader or co-leader;
// the members of two matched clans stand in rows facing each other across the arena. A queued
// clan that cancels before its match gets its diamonds back.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "arenas/arena/ArenaBehavior.h"
#include "data/model/GameConst.h"
#include "data/records/Clan.h"
#include "platform/engine/Object.h"

class MobBehavior;

class ClanWarArenaBehavior : public ArenaBehavior {
 public:
  static constexpr int32_t MaxClanTrophyMatchMakingDifference = 50;
  int32_t minMember = 5;
  int32_t totemNumberPerClan = 2;
  int32_t numberRow = 6;
  float yPading = 2.0f;
  int32_t orcTrophy = 100;
  int32_t trophyDiffTeam1 = 0;
  int32_t trophyDiffTeam2 = 0;
  static constexpr int32_t kMaxOrcsPerSide = 5;
  float orcSpacing = 2.0f;
  // The land the totems and orcs are spawned in (the arena's own).
  std::string landName{GameConst::CENTER_LAND_NAME};

  ArenaResponse TryRegister(PlayerBehavior* player) override;
  ArenaResponse Register(PlayerBehavior* player) override;
  CurrencyData GetRegisterCost() const override;
  ArenaResponse TryUnRegister(PlayerBehavior* player) override;
  ArenaResponse UnRegister(PlayerBehavior* player) override;
  bool ArenaTeamContain(std::string_view clanId) const override;
  void ResetData() override;
  void OnDeactive() override;
  void OnInit() override;
  BriefPtr MakeQueueEntry(std::string_view clanId) const override;
  bool LogicFindMatch() override;
  int32_t GetTrophyTeam(int32_t teamId) const override;
  int32_t GetWinArenaCoinReward(int32_t winnerTrophy) const override;
  int32_t GetLoseArenaCoinReward(int32_t winnerTrophy) const override;
  platform::Vector2 GetTeleportPosition(int32_t teamID, int32_t memberIndex, int32_t totalMember) const override;
  bool CompleteArenaTeleport(PlayerBehavior* player) override;

  // 0..50 from the configuration's `clanTrophyMatchMaking` (0 without one).
  int32_t GetBaseClanTrophyMatchMakingDifference() const;
  int32_t ClanMatchmakingDifference() const { return currentClanTrophyMatchMaking_; }
  int32_t GetOpponentByClanTrophy(int32_t index, int32_t trophyTarget) const;
  TeamPtr CreateTeam(const KDR::DataModels::BaseModels::ClanData& clanData, int32_t teamId) const;
  platform::Vector2 GetTotemPos(int32_t teamId, int32_t totemIndex, int32_t totalTotems) const;
  platform::Vector2 GetOrcPos(int32_t teamId, int32_t index, int32_t total, float spacing) const;
  int32_t GetClanMemberRegister(std::string_view clanId) const;
  // The side's totems, and the orcs of a side whose clan trails: one per full `orcTrophy` of
  // `trophyDiff`, at most kMaxOrcsPerSide.
  void SpawnTotem(int32_t teamId);
  void SpawnOrc(int32_t trophyDiff, int32_t teamId);
  int32_t OrcCount(int32_t trophyDiff) const;
  void DeSpawnTotems();
  void DespawnOrc();
  const std::map<int32_t, std::vector<platform::Ref<MobBehavior>>>& Totems() const { return totems_; }
  const std::vector<platform::Ref<MobBehavior>>& Orcs() const { return orcs_; }
  void NotifyClanRequirement(PlayerBehavior* player, std::string_view notification) const {
    NotifyArenaRequirement(player, notification);
  }
  // What each queued clan paid, given back when it cancels before its match.
  const std::map<std::string, int32_t, std::less<>>& ChargedClans() const { return charged_; }

 protected:
  void OnPreparationStartMatch() override;
  void OnPreparationEndMatch() override;
  void OnResumeMatch() override;

 private:
  platform::Ref<MobBehavior> SpawnSideMob(int32_t cardId, platform::Vector2 at, int32_t teamId);
  void Despawn(std::vector<platform::Ref<MobBehavior>>& mobs) const;
  // The clan's diamonds less the cost, all or nothing; false (nothing changes) when short.
  bool ChargeClan(KDR::DataModels::BaseModels::ClanData& clan, int32_t amount) const;
  int32_t currentClanTrophyMatchMaking_ = 0;
  std::map<std::string, int32_t, std::less<>> charged_;
  std::map<int32_t, std::vector<platform::Ref<MobBehavior>>> totems_;
  std::vector<platform::Ref<MobBehavior>> orcs_;
};
