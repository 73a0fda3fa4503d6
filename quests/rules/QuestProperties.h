#pragma once
// The quest rules' snapshot of one character: the counters, currencies, items, place and stats that
// a quest goal is checked against. The client fills it from the local player (ClientMapping); the
// server from the character's stored record and, while the player is online, the counters its
// player object keeps (ServerMapping), so both sides read the same counters.
//
// A snapshot is valid until the next mapping: callers map once and then run their checks.
#include <cstdint>
#include <memory>
#include <string>

#include "data/records/Equipment.h"
#include "data/records/Stat.h"
#include "data/records/WorldTypes.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {
struct CharacterData;
}  // namespace KDR::DataModels::BaseModels
class PlayerBehavior;

namespace KDR::QuestModule {

class QuestProperties {
 public:
  using Equipments = platform::List<std::shared_ptr<::KDR::DataModels::BaseModels::Equipment>>;

  int32_t killMobNumber = 0;
  int32_t killBossNumber = 0;
  int32_t killPlayerNumber = 0;
  int32_t gold = 0;
  int32_t diamond = 0;
  int32_t shard = 0;
  int32_t arenaCoin = 0;
  int32_t achievementQuestPoint = 0;
  int32_t seasonQMShop = 0;
  int32_t seasonIapValue = 0;
  int32_t arenaCount = 0;
  int32_t clanArenaCount = 0;
  int32_t teamBattleArenaCount = 0;
  int32_t killPlayerInTeamBattle = 0;
  int32_t trophy = 0;
  int32_t questScore = 0;
  int32_t craftNumber = 0;
  int32_t chestNumber = 0;
  int32_t numberLoginOnSeason = 0;
  int32_t todayHitMap = 0;
  int32_t mergeNumber = 0;
  int32_t miraPurchaseNumber = 0;
  int32_t dailyQuestPoint = 0;
  int32_t loginPoint = 0;
  int32_t cyclicQuestPoint = 0;
  int32_t clanDailyQuestPoint = 0;
  int32_t questProgress = 0;
  int32_t killMobFireCraftNumber = 0;
  bool isVip = false;
  Equipments inventory;
  Equipments equipments;
  Equipments ingredients;
  ::KDR::DataModels::BaseModels::RuntimeAreaType runtimAreaType = ::KDR::DataModels::BaseModels::RuntimeAreaType::Zone;
  ::KDR::DataModels::BaseModels::RuntimeZoneType runtimeZoneType = ::KDR::DataModels::BaseModels::RuntimeZoneType::None;
  std::string equipIdToCheck;
  std::string clanId;
  // Shared with the character it was mapped from (never a copy).
  std::shared_ptr<::KDR::DataModels::BaseModels::StatData> statData =
      std::make_shared<::KDR::DataModels::BaseModels::StatData>();
  std::string username;
  std::string startSeasonDay;

  // Counters 0, VIP off, new empty item lists, area Zone and zone None, the texts empty, a new
  // empty stat sheet (no longer the character's).
  void ResetParams();
  // The local player of the running client, as the session holds it; nothing is filled without one
  // (the snapshot then stays reset).
  void ClientMapping();
  // The stored record; `live` (the player object, when the player is online) supplies the counters
  // it keeps during a session, its place and its stat sheet. Offline, the sheet is computed from the
  // worn items of the record.
  void ServerMapping(const ::KDR::DataModels::BaseModels::CharacterData& characterData, PlayerBehavior* live);

  // The data hub's server kind; false without a hub.
  bool IsTournament() const;
  // The season's start as the hub's configuration gives it, else `startSeasonDay`.
  std::string GetStartSeasonDay() const;
  // Replaces the sheet with one holding only the level-scaled stats of the worn items of type All.
  // Never on a snapshot sharing the character's own sheet: it gets a sheet of its own first.
  void CalculatorStat();
};

}  // namespace KDR::QuestModule
