/*
 * Holds the code behind the world records. The key and chest copy constructors start from a
 * default object and copy each field except itemId. The season reset drops saved traps, and the
 * chat codec turns stored text into a JSON value on writing and back into text on reading.
 */
#include "data/records/WorldRecords.h"

#include "data/model/BaseModelImpl.h"
#include "data/records/CharacterData.h"
#include "data/records/WalletData.h"

namespace KDR::DataModels::BaseModels {

GAME_MODEL_DEFINE(ArenaTeamData)
GAME_MODEL_DEFINE(MobData)
GAME_MODEL_DEFINE(ArenaData)
GAME_MODEL_DEFINE(BidData)
GAME_MODEL_DEFINE(AuctionData)
GAME_MODEL_DEFINE(KeyData)
GAME_MODEL_DEFINE(ChestData)
GAME_MODEL_DEFINE(TrapData)
GAME_MODEL_DEFINE(VikingVillageData)
GAME_MODEL_DEFINE(ClanChatDatas)
GAME_MODEL_DEFINE(SceneData)
GAME_MODEL_DEFINE(SeasonResetData)

KeyData::KeyData(const KeyData& keyData, int) : KeyData() {
  platform::CopyObjectExcept(*this, keyData, &KeyData::itemId);
}

ChestData::ChestData(const ChestData& chestData, int) : ChestData() {
  platform::CopyObjectExcept(*this, chestData, &ChestData::itemId);
}

// An unset season counts as a different one, so those traps are dropped too; a second call with
// the same season returns false.
bool SceneData::ResetTrapsForSeason(int32_t currentSeasonId) {
  if (trapSeasonId && *trapSeasonId == currentSeasonId) return false;
  trapDatas = platform::List<std::shared_ptr<TrapData>>();
  trapSeasonId = currentSeasonId;
  return true;
}

}  // namespace KDR::DataModels::BaseModels

namespace platform {

void JsonCodec<::KDR::DataModels::BaseModels::StoredChatMessage, void>::Write(
    Json& j, const ::KDR::DataModels::BaseModels::StoredChatMessage& v) {
  try {
    j = Json::parse(v.json);
  } catch (const Json::parse_error&) {
    // a line that is no JSON is kept as its text rather than lost
    j = v.json;
  }
}

void JsonCodec<::KDR::DataModels::BaseModels::StoredChatMessage, void>::Read(
    const Json& j, ::KDR::DataModels::BaseModels::StoredChatMessage& v) {
  // A line kept as plain text comes back quoted, and the quoted text then parses to the same
  // string on the next write.
  v.json = j.dump();
}

}  // namespace platform
