/*
 * Serves two player commands around the season reset and works out, from the record the hub keeps
 * from before it, which items were taken and how many diamonds and shards they became. The login
 * command runs the player's usual handler first and then sends that summary; the other command
 * erases the kept records, after which there is nothing left to send. Both take the account from
 * the caller's token and stop when it gives none. ServeSeasonResetCalls puts both handlers in the
 * call registry.
 */
#include "server/datahub/SeasonResetCalls.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <utility>

#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "data/model/CurrencyData.h"
#include "data/records/CharacterData.h"
#include "server/datahub/BattleManager.h"

namespace BM = KDR::DataModels::BaseModels;

namespace SeasonResetCalls {

// Sending leaves the kept record in place, so a later login sends the summary again for as long as
// the hub holds it.
bool SendSummary(PlayerBehavior& player, const std::string& account) {
  BattleManager* hub = BattleManager::Instance();
  if (!hub || account.empty()) return false;
  const auto it = hub->characterDataReset.find(account);
  if (it == hub->characterDataReset.end() || !it->second) return false;
  const BM::CharacterData& before = *it->second;
  // What the reset removed, worked out again from the record as it was.
  platform::List<std::shared_ptr<BM::Equipment>> items{};
  int64_t diamond = 0, shard = 0;
  for (const auto* list : {&before.equipments, &before.inventory, &before.ingredients}) {
    const BM::CharacterData::ResetItems removed = before.GetResetItems(*list, false);
    for (const auto& item : removed.items)
      if (item) items.push_back(item);
    // Ingredients add to the item list but not to the totals: with 30 diamonds from equipments, 20
    // from inventory and 10 from ingredients, the summary says 50.
    if (list != &before.ingredients) diamond += removed.diamond, shard += removed.shard;
  }
  platform::List<std::shared_ptr<BM::CurrencyData>> currencies{};
  // The sums are 64-bit but an amount is sent as 32-bit, so 3,000,000,000 goes out as
  // 2,147,483,647 instead of wrapping to a negative number.
  const auto clamp = [](int64_t v) { return static_cast<int32_t>(std::min<int64_t>(v, INT32_MAX)); };
  if (diamond > 0) currencies.push_back(std::make_shared<BM::CurrencyData>(clamp(diamond), BM::CurrencyID::Diamond));
  if (shard > 0) currencies.push_back(std::make_shared<BM::CurrencyData>(clamp(shard), BM::CurrencyID::Shard));
  player.SendToOwner(PlayerCallRegistry::RequirePlayerSignature("RpcGetDataResetSeason"), before.mythicFang > 0, items,
                     currencies);
  return true;
}

void GetMyPlayerInfoInitWithReset(PlayerBehavior& player, platform::Str targetUsername, int32_t apiToken) {
  // The summary follows the token's account, not targetUsername, so the name a client sends cannot
  // pick whose summary comes back.
  const std::string account = player.ServerAccountFor(apiToken, "CmdGetMyPlayerInfoInit");
  if (account.empty()) return;
  player.UserCode_CmdGetMyPlayerInfoInit(std::move(targetUsername), apiToken);
  SendSummary(player, account);
}

void RemoveDataResetSeason(PlayerBehavior& player, int32_t apiToken) {
  const std::string account = player.ServerAccountFor(apiToken, "CmdRemoveDataResetSeason");
  BattleManager* hub = BattleManager::Instance();
  if (account.empty() || !hub) return;
  // Erasing an absent key does nothing, so a repeated request changes nothing.
  hub->characterDataReset.erase(account);
  hub->walletDataReset.erase(account);
}

}  // namespace SeasonResetCalls

void ServeSeasonResetCalls() {
  // The static's initializer runs once, so calling this again does not register the handlers a
  // second time.
  static const bool served = [] {
    PlayerCallRegistry::Serve("CmdGetMyPlayerInfoInit", &SeasonResetCalls::GetMyPlayerInfoInitWithReset);
    PlayerCallRegistry::Serve("CmdRemoveDataResetSeason", &SeasonResetCalls::RemoveDataResetSeason);
    return true;
  }();
  (void)served;
}
