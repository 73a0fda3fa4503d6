/*
 * Answers a player's request for the trophy ranking: the hub's records are reduced to name and
 * trophy pairs, ranked and cut, and the winners looked up again to build the briefs sent to the
 * owner. ServeTopPlayerCalls ties the handler to its command name.
 */
#include "server/datahub/TopPlayerCalls.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "arenas/leaderboard/LeaderboardCalls.h"
#include "arenas/leaderboard/LeaderboardRanking.h"
#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "data/records/CharacterData.h"
#include "server/datahub/BattleManager.h"

namespace BM = KDR::DataModels::BaseModels;

namespace TopPlayerCalls {

void GetTopPlayer(PlayerBehavior& player, platform::RemoteClient* sender) {
  // A refused command ends here without a reply.
  if (!LeaderboardCalls::TakeUntokenedCommand(player, sender, "CmdGetTopPlayer")) return;
  BattleManager* hub = BattleManager::Instance();
  LeaderboardCalls::CharacterBriefList players{};
  if (hub) {
    std::vector<LeaderboardRanking::Entry> trophies;
    for (const auto& [name, record] : hub->characterDatas)
      if (record && record->characterType == BM::CharacterType::Player) trophies.emplace_back(name, record->trophy);
    for (const auto& [name, trophy] :
         LeaderboardRanking::Rank(std::move(trophies), LeaderboardCalls::kTopListCount, {}).top)
      if (const auto record = hub->GetCharacterData(name))
        players.push_back(std::make_shared<BM::CharacterBrief>(*record, nullptr));
  }
  // Without a hub the owner still gets a reply, an empty list with false, distinct from an empty
  // ranking sent with true.
  player.SendToOwner(PlayerCallRegistry::RequirePlayerSignature("RpcGetTopPlayer"), players, hub != nullptr);
}

}  // namespace TopPlayerCalls

void ServeTopPlayerCalls() {
  // The static's initialiser runs once, so repeated calls register the handler a single time.
  static const bool served = [] {
    PlayerCallRegistry::Serve("CmdGetTopPlayer", &TopPlayerCalls::GetTopPlayer);
    return true;
  }();
  (void)served;
}
