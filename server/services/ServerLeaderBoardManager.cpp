/*
 * Turns the hub's per-event score maps into ranked boards and hands out boxes by rank. The board
 * queries and the payout both go through Ranked with the same configured top count, so a place
 * shown on a board is the place that is paid as long as the scores stay unchanged. Events,
 * configurations and boxes come from the static data holder, scores and records from the hub; no
 * ranking is kept between calls. The hub reaches the payout through a callback, which the
 * registered instance installs when it wakes and removes when it is destroyed.
 */
#include "server/services/ServerLeaderBoardManager.h"

#include <algorithm>

#include "arenas/leaderboard/LeaderboardRanking.h"
#include "core/log/BattleManagerLog.h"
#include "data/model/BaseItem.h"
#include "data/records/CharacterData.h"
#include "data/records/CharacterRecords.h"
#include "data/records/Clan.h"
#include "data/records/ServerInfo.h"
#include "data/static/DataHolder.h"
#include "platform/engine/GameObject.h"
#include "server/datahub/BattleManager.h"
#include "server/services/LeaderboardRewardService.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::GameLogType;

void ServerLeaderBoardManager::Awake() {
  // Only the first instance gets in here and installs the callback. A duplicate skips the block
  // and destroys itself below, leaving the callback bound to the first one.
  if (!Instance()) {
    SetInstance(this);
    // The hub gives an ended event's rewards through it.
    BattleManager::LeaderboardRewards() = [self = platform::Ref<ServerLeaderBoardManager>(this)](
                                              int32_t gameEventConfigId, int32_t seasonId,
                                              std::string_view serverIndex) {
      // The reference is resolved at call time, so a callback whose manager is gone answers 0
      // boxes instead of using a dead object.
      ServerLeaderBoardManager* manager = self.get();
      return manager ? manager->DistributeRewardsByGameEvent(gameEventConfigId, seasonId, serverIndex) : 0;
    };
    return;
  }
  if (Instance() != this) platform::Destroy(this);
}

void ServerLeaderBoardManager::OnDestroy() {
  // Must run before ClearInstanceIf, since afterwards Instance() would no longer equal this object
  // and the callback would stay behind. For a duplicate the test fails and the live manager's
  // callback remains.
  if (Instance() == this) BattleManager::LeaderboardRewards() = nullptr;
  ClearInstanceIf(this);
}

void ServerLeaderBoardManager::Log(std::string_view value, GameLogType gameLogType) {
  BattleManagerLog::Log(gameLogType, "[ServerLeaderBoardManager] " + std::string(value));
}

bool ServerLeaderBoardManager::TryGetLeaderboardConfig(int32_t leaderboardConfigId,
                                                       std::shared_ptr<LeaderboardConfig>& config) const {
  config = BM::DataHolder::Instance().GetData<LeaderboardConfig>(leaderboardConfigId);
  return config != nullptr;
}

bool ServerLeaderBoardManager::TryGetGameEventAndConfig(int32_t gameEventConfigId,
                                                        std::shared_ptr<GameEvent>& gameEvent,
                                                        std::shared_ptr<LeaderboardConfig>& config) const {
  gameEvent = BM::DataHolder::Instance().GetData<GameEvent>(gameEventConfigId);
  // Reset first, so a caller that reuses its pointer does not keep an older configuration when the
  // event is not found.
  config = nullptr;
  return gameEvent && TryGetLeaderboardConfig(gameEvent->leaderboardConfigId, config);
}

// An unknown configuration id is neither a clan nor a player board, so false here does not prove
// the other type.
bool ServerLeaderBoardManager::IsClanLeaderboard(int32_t leaderboardConfigId) const {
  std::shared_ptr<LeaderboardConfig> config;
  return TryGetLeaderboardConfig(leaderboardConfigId, config) && config->leaderboardType == BM::LeaderboardType::Clan;
}

bool ServerLeaderBoardManager::IsPlayerLeaderboard(int32_t leaderboardConfigId) const {
  std::shared_ptr<LeaderboardConfig> config;
  return TryGetLeaderboardConfig(leaderboardConfigId, config) && config->leaderboardType == BM::LeaderboardType::Player;
}

bool ServerLeaderBoardManager::TryValidateRewardDistributionInputs(int32_t gameEventConfigId, int32_t,
                                                                   std::string_view) const {
  return gameEventConfigId >= 0;
}

std::vector<std::pair<std::string, int32_t>> ServerLeaderBoardManager::Ranked(int32_t gameEventConfigId,
                                                                              int32_t limit) const {
  std::vector<std::pair<std::string, int32_t>> out;
  BattleManager* hub = BattleManager::Instance();
  // No hub, a limit of 0 or less, or an event without scores gives an empty list, which callers
  // treat as an empty board.
  if (!hub || limit <= 0) return out;
  auto it = hub->leaderboardScores.find(gameEventConfigId);
  if (it == hub->leaderboardScores.end()) return out;
  return LeaderboardRanking::Rank({it->second.begin(), it->second.end()}, limit, {}).top;
}

std::vector<std::shared_ptr<BM::CharacterBrief>> ServerLeaderBoardManager::GetLeaderboard(
    const GameEvent& gameEvent) const {
  std::vector<std::shared_ptr<CharacterBrief>> out;
  BattleManager* hub = BattleManager::Instance();
  if (!hub) return out;
  for (const auto& [name, score] : Ranked(gameEvent.id, LeaderboardRewardService::GetConfigTopCount(gameEvent.id))) {
    auto brief = std::make_shared<CharacterBrief>();
    brief->id = name;
    // A ranked name without a stored record keeps its place and is listed with id and score only.
    if (auto record = hub->GetCharacterData(name)) {
      brief->characterName = record->characterName;
      brief->clanId = record->clanId;
      brief->cardId = record->cardId;
    }
    brief->trophy = score;
    out.push_back(brief);
  }
  return out;
}

std::vector<std::shared_ptr<BM::ClanDataBrief>> ServerLeaderBoardManager::GetClanLeaderboard(
    const GameEvent& gameEvent) const {
  std::vector<std::shared_ptr<ClanDataBrief>> out;
  BattleManager* hub = BattleManager::Instance();
  if (!hub) return out;
  for (const auto& [name, score] : Ranked(gameEvent.id, LeaderboardRewardService::GetConfigTopCount(gameEvent.id))) {
    auto brief = std::make_shared<ClanDataBrief>();
    brief->clanName = name;
    brief->score = score;
    if (auto clan = hub->GetClanData(name)) brief->numberMember = clan->GetNumberMember();
    out.push_back(brief);
  }
  return out;
}

int32_t ServerLeaderBoardManager::DistributeRewardsByGameEvent(int32_t gameEventConfigId, int32_t seasonId,
                                                               std::string_view serverIndex) {
  if (!TryValidateRewardDistributionInputs(gameEventConfigId, seasonId, serverIndex)) {
    Log("Invalid reward distribution inputs: gameEventConfigId " + std::to_string(gameEventConfigId),
        GameLogType::Error);
    return 0;
  }
  std::shared_ptr<GameEvent> gameEvent;
  std::shared_ptr<LeaderboardConfig> config;
  BattleManager* hub = BattleManager::Instance();
  if (!hub || !TryGetGameEventAndConfig(gameEventConfigId, gameEvent, config)) {
    Log("No game event or leaderboard configuration for " + std::to_string(gameEventConfigId), GameLogType::Error);
    return 0;
  }
  // -1 is passed on as the server id when the hub has no current server info.
  int32_t serverInfoId = -1;
  if (hub->currentServerInfo) serverInfoId = hub->currentServerInfo->id;
  const bool clanBoard = config->leaderboardType == BM::LeaderboardType::Clan;
  int32_t given = 0, rank = 0;
  for (const auto& [name, score] :
       Ranked(gameEventConfigId, LeaderboardRewardService::GetConfigTopCount(gameEventConfigId))) {
    // Counted before anything can skip the entry, so a rank whose box is missing does not move the
    // others up: if rank 2 has no box, the third entry still reads reward index 2.
    ++rank;
    // Entries are in rank order, so the first rank beyond the list ends the payout. With 3 reward
    // configurations and 10 ranked names, the loop stops at rank 4.
    if (static_cast<std::size_t>(rank) > config->rewardDataConfigs.size()) break;
    const auto& reward = config->rewardDataConfigs[static_cast<std::size_t>(rank - 1)];
    auto box = reward ? BM::DataHolder::Instance().GetData<BM::Box>(reward->GetBoxId(serverInfoId)) : nullptr;
    if (!box) continue;
    std::vector<std::string> receivers;
    if (clanBoard) {
      if (auto clan = hub->GetClanData(name))
        for (const auto& member : clan->clanMembers)
          if (member) receivers.push_back(member->playerName.str());
    } else {
      receivers.push_back(name);
    }
    // Counts boxes, not ranks: a clan of 5 members where GiveBox refuses one adds 4. A refusal
    // does not stop the remaining receivers.
    for (const auto& receiver : receivers)
      if (hub->GiveBox(receiver, *box, BM::BoxSourceType::Leaderboard, false)) {
        ++given;
        Log("Rank " + std::to_string(rank) + " of " + std::to_string(gameEventConfigId) + ": box " +
                std::to_string(box->id) + " to " + receiver,
            GameLogType::Info);
      }
  }
  return given;
}
