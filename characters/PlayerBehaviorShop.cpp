// The player object's shop requests, which the shop cache sends through the local player's port;
// the server's handling of them is the market's.
#include "characters/PlayerBehavior.h"

#include <algorithm>

#include "data/records/CharacterData.h"

using KDR::DataModels::BaseModels::ShopId;

void PlayerBehavior::RequestGetShopData(int32_t apiToken, ShopId shopId) {
  SendRequest("System.Void PlayerBehavior::RequestGetShopData(System.Int32,KDR.DataModels.BaseModels.ShopId)",
              "System.Void PlayerBehavior::CmdGetShopData(System.Int32,KDR.DataModels.BaseModels.ShopId)", apiToken,
              shopId);
}

// The values after the two signatures follow the order those signatures list. The item id and the
// token are both int32_t, so swapping them would still compile.
void PlayerBehavior::RequestBuyBox(ShopId shopId, int32_t itemId, int32_t apiToken, const std::string& passcode) {
  SendRequest(
      "System.Void PlayerBehavior::RequestBuyBox(KDR.DataModels.BaseModels.ShopId,System.Int32,System.Int32,"
      "System.String)",
      "System.Void PlayerBehavior::CmdBuyBox(KDR.DataModels.BaseModels.ShopId,System.Int32,System.Int32,"
      "System.String)",
      shopId, itemId, apiToken, Str(passcode));
}

// Fills a throwaway record with the points, so the level rule stays in CharacterData alone.
int32_t PlayerBehavior::GetVipLevel(int32_t vipPoint) {
  KDR::DataModels::BaseModels::CharacterData levelOf;
  levelOf.vipPoint = vipPoint;
  return levelOf.GetVipLevel();
}

// Level L starts at 50 * L * L points. At level 2 with 250 points, start is 200 and next is 450,
// giving {50, 250}.
std::pair<float, float> PlayerBehavior::GetVipExpData(int32_t vipPoint) {
  const int64_t level = GetVipLevel(vipPoint);
  const int64_t start = 50 * level * level, next = 50 * (level + 1) * (level + 1);
  return {static_cast<float>(vipPoint - start), static_cast<float>(next - start)};
}

float PlayerBehavior::GetVipProgress(int32_t vipPoint) {
  const auto [into, span] = GetVipExpData(vipPoint);
  // Points at or past the next threshold show a full bar. The span is 100 * level + 50, which is
  // never zero for a whole level.
  if (into >= span) return 1;
  return std::clamp(into / span, 0.0f, 1.0f);
}
