#pragma once
// Records of the shared world rather than of one player: the world snapshot the server saves and
// loads across restarts (mobs, traps, villages, keys, chests, chats and the world events), an
// arena's running state, auctions with their bids, the records set aside at a season reset and a
// clan's saved chat.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/utils/EnumNames.h"
#include "data/model/BaseModel.h"
#include "data/model/ItemPack.h"
#include "data/ports/RecordsForward.h"
#include "data/records/Arena.h"
#include "data/records/CharacterKinds.h"
#include "data/records/Equipment.h"
#include "data/records/GameEvent.h"
#include "data/records/MapRecords.h"
#include "data/records/Stat.h"
#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {

GAME_ENUM(ArenaState, int32_t, None = 0, DeActive = 1, EarlyRegistration = 2, FindMatch = 3, PreparationStartMatch = 4,
          Playing = 5, Rewarding = 6, PreparationEndMatch = 7, EndMatch = 8, Cancel = 9, Completed = 10,
          CooldownMatch = 11)
GAME_ENUM(BidState, int32_t, None = 0, Pending = 1, Active = 2, Dropping = 3, Cancel = 4, Complete = 5)
GAME_ENUM(TrapState, int32_t, Deploying = 0, Armed = 1, Triggered = 2, Expired = 3, Removed = 4, AwaitingRepair = 5)
GAME_ENUM(VikingVillageState, int32_t, None = 0, Active = 1, DeActive = 2)

// A saved chat line, kept as the JSON value it was stored as: the chat subsystem reads and writes
// it with its own record, and a snapshot passes it on unchanged.
struct StoredChatMessage {
  std::string json = "null";  // compact JSON text

  GAME_RECORD(StoredChatMessage, void, GAME_FIELD(json))

  friend bool operator==(const StoredChatMessage& a, const StoredChatMessage& b) { return a.json == b.json; }
};

struct ArenaTeamData : BaseModel {
  int32_t id = 0;
  platform::List<platform::Str> members;
  int32_t score = 0;
  int32_t round = 0;
  float power = 0;
  platform::Str stringId = "";

  GAME_MODEL(ArenaTeamData, BaseModel, GAME_FIELD(id), GAME_FIELD(members), GAME_FIELD(score), GAME_FIELD(round),
             GAME_FIELD(power), GAME_FIELD(stringId))
};

// A mob to restore.
struct MobData : BaseModel {
  platform::Str id = "";
  int32_t mobId = 0;  // its card
  int32_t health = 0;
  int32_t liveTime = 0;
  platform::Str teamId = "";
  int32_t arenaId = -1;
  int32_t posX = 0;
  int32_t posY = 0;
  int32_t deadTime = 0;
  platform::Str clanName = "";
  platform::Str mobName = "";
  platform::List<int32_t> abilityTriggerNumber = nullptr;

  GAME_MODEL(MobData, BaseModel, GAME_FIELD(id), GAME_FIELD(mobId), GAME_FIELD(health), GAME_FIELD(liveTime),
             GAME_FIELD(teamId), GAME_FIELD(arenaId), GAME_FIELD(posX), GAME_FIELD(posY), GAME_FIELD(deadTime),
             GAME_FIELD(clanName), GAME_FIELD(mobName), GAME_FIELD(abilityTriggerNumber))
};

// An arena's running state.
struct ArenaData : BaseModel {
  platform::Str id = "";
  int32_t arenaId = -1;
  ::KDR::DataModels::BaseModels::ArenaType arenaType = ::KDR::DataModels::BaseModels::ArenaType::None;
  int32_t winScore = 0;
  int32_t round = 0;
  platform::List<platform::Str> registerPlayers;
  platform::List<std::shared_ptr<ArenaTeamData>> arenaTeamDatas;
  ::KDR::DataModels::BaseModels::ArenaState arenaState = ::KDR::DataModels::BaseModels::ArenaState::None;
  std::shared_ptr<ArenaTeamData> winer;  // the winning team
  platform::Str lastSave = "";
  platform::List<std::shared_ptr<ItemPack>> itemPacks;
  platform::List<std::shared_ptr<GameEventTime>> gameEventTimes;
  platform::List<std::shared_ptr<MobData>> mobDatas;
  platform::Str customData = "";

  GAME_MODEL(ArenaData, BaseModel, GAME_FIELD(id), GAME_FIELD(arenaId), GAME_FIELD(arenaType), GAME_FIELD(winScore),
             GAME_FIELD(round), GAME_FIELD(registerPlayers), GAME_FIELD(arenaTeamDatas), GAME_FIELD(arenaState),
             GAME_FIELD(winer), GAME_FIELD(lastSave), GAME_FIELD(itemPacks), GAME_FIELD(gameEventTimes),
             GAME_FIELD(mobDatas), GAME_FIELD(customData))
};

struct BidData : BaseModel {
  platform::Str username = "";
  platform::Str characterName = "";
  int32_t bidPrice = 0;
  int32_t bidTime = 0;

  GAME_MODEL(BidData, BaseModel, GAME_FIELD(username), GAME_FIELD(characterName), GAME_FIELD(bidPrice),
             GAME_FIELD(bidTime))
};

struct AuctionData : BaseModel {
  platform::Str id = "";
  platform::Str seller = "";
  platform::Str buyer = "";
  platform::Str sellerCharacterName = "";
  platform::Str buyerCharacterName = "";
  int32_t startPrice = 0;
  int32_t price = 0;
  std::shared_ptr<Equipment> equipment;  // the item auctioned
  BidState state = BidState::None;
  platform::Str created = "";
  platform::Str lastUpdated = "";
  platform::Str serverName = "";
  platform::List<std::shared_ptr<BidData>> list;  // the bids

  GAME_MODEL(AuctionData, BaseModel, GAME_FIELD(id), GAME_FIELD(seller), GAME_FIELD(buyer),
             GAME_FIELD(sellerCharacterName), GAME_FIELD(buyerCharacterName), GAME_FIELD(startPrice), GAME_FIELD(price),
             GAME_FIELD(equipment), GAME_FIELD(state), GAME_FIELD(created), GAME_FIELD(lastUpdated),
             GAME_FIELD(serverName), GAME_FIELD(list))
};

// A key lying on the map.
struct KeyData : BaseModel {
  platform::Str id = "";
  int32_t itemId = -1;  // the key's card
  int32_t posX = 0;
  int32_t posY = 0;
  platform::Str ownerId = "";
  double timeRemain = 0;       // seconds
  platform::Str chestId = "";  // the chest it opens

  GAME_MODEL(KeyData, BaseModel, GAME_FIELD(id), GAME_FIELD(itemId), GAME_FIELD(posX), GAME_FIELD(posY),
             GAME_FIELD(ownerId), GAME_FIELD(timeRemain), GAME_FIELD(chestId))

  // Everything but the card, which stays -1.
  explicit KeyData(const KeyData& keyData, int /*copyTag*/);
  static KeyData CopyOf(const KeyData& keyData) { return KeyData(keyData, 0); }
  KeyData(const KeyData&) = default;
  KeyData& operator=(const KeyData&) = default;
};

// A chest lying on the map.
struct ChestData : BaseModel {
  platform::Str id = "";
  int32_t itemId = -1;
  int32_t posX = 0;
  int32_t posY = 0;
  double timeRemain = 0;
  bool isOpening = false;
  float openTime = 0;
  platform::Str keyId = "";  // the key that opens it

  GAME_MODEL(ChestData, BaseModel, GAME_FIELD(id), GAME_FIELD(itemId), GAME_FIELD(posX), GAME_FIELD(posY),
             GAME_FIELD(timeRemain), GAME_FIELD(isOpening), GAME_FIELD(openTime), GAME_FIELD(keyId))

  // Everything but the card, which stays -1.
  explicit ChestData(const ChestData& chestData, int /*copyTag*/);
  static ChestData CopyOf(const ChestData& chestData) { return ChestData(chestData, 0); }
  ChestData(const ChestData&) = default;
  ChestData& operator=(const ChestData&) = default;
};

// A placed trap.
struct TrapData : BaseModel {
  TrapState state = TrapState::Deploying;
  int32_t repairCount = 0;
  int64_t repairDeadlineUnixSeconds = 0;
  platform::Str id = "";
  int32_t trapCardId = -1;
  platform::Str ownerCharacterId = "";
  platform::Str clanId = "";
  platform::Str teamId = "";
  int32_t posX = 0;
  int32_t posY = 0;
  LandType landType = LandType::CenterLand;
  int32_t health = 0;
  float remainingArmTime = 0;   // seconds
  float remainingLifetime = 0;  // seconds
  StatValueList stats;

  GAME_MODEL(TrapData, BaseModel, GAME_FIELD(state), GAME_FIELD(repairCount), GAME_FIELD(repairDeadlineUnixSeconds),
             GAME_FIELD(id), GAME_FIELD(trapCardId), GAME_FIELD(ownerCharacterId), GAME_FIELD(clanId),
             GAME_FIELD(teamId), GAME_FIELD(posX), GAME_FIELD(posY), GAME_FIELD(landType), GAME_FIELD(health),
             GAME_FIELD(remainingArmTime), GAME_FIELD(remainingLifetime), GAME_FIELD(stats))
};

struct VikingVillageData : BaseModel {
  int32_t posX = 0;
  int32_t posY = 0;
  VikingVillageState state = VikingVillageState::None;
  platform::List<std::shared_ptr<MobData>> mobData;
  std::shared_ptr<VillageData> villageData;

  GAME_MODEL(VikingVillageData, BaseModel, GAME_FIELD(posX), GAME_FIELD(posY), GAME_FIELD(state), GAME_FIELD(mobData),
             GAME_FIELD(villageData))
};

struct ClanChatDatas : BaseModel {
  platform::Str clanName = "";
  platform::List<StoredChatMessage> chatDatas;

  GAME_MODEL(ClanChatDatas, BaseModel, GAME_FIELD(clanName), GAME_FIELD(chatDatas))
};

// The world snapshot.
struct SceneData : BaseModel {
  std::optional<int32_t> trapSeasonId;  // the season in which the saved traps were placed
  platform::List<std::shared_ptr<ClanChatDatas>> clanChats;
  platform::List<std::shared_ptr<MobData>> mobDatas;
  platform::List<std::shared_ptr<MobData>> orcVillage;
  platform::List<std::shared_ptr<TrapData>> trapDatas;
  platform::List<std::shared_ptr<VikingVillageData>> vikingVillageData;
  std::shared_ptr<ChestData> chestData = std::make_shared<ChestData>();
  platform::List<std::shared_ptr<ChestData>> undeadChestDatas;
  std::shared_ptr<KeyData> keyData = std::make_shared<KeyData>();
  platform::List<std::shared_ptr<KeyData>> undeadKeyDatas;
  platform::List<StoredChatMessage> globalChats;
  float timeGoldEvent = 0;
  float timeIngredientEvent = 0;
  float timeShardEvent = 0;
  float timeDiamondEvent = 0;
  float timePkIslandEvent = 0;
  float timeWolfEvent = 0;
  bool x2Ingredient = false;
  bool x3DiamondEvent = false;
  bool x2GoldEvent = false;
  bool x2ShardEvent = false;
  bool isPkIslandEvent = false;
  bool isWolfEvent = false;

  GAME_MODEL(SceneData, BaseModel, GAME_FIELD(trapSeasonId), GAME_FIELD(clanChats), GAME_FIELD(mobDatas),
             GAME_FIELD(orcVillage), GAME_FIELD(trapDatas), GAME_FIELD(vikingVillageData), GAME_FIELD(chestData),
             GAME_FIELD(undeadChestDatas), GAME_FIELD(keyData), GAME_FIELD(undeadKeyDatas), GAME_FIELD(globalChats),
             GAME_FIELD(timeGoldEvent), GAME_FIELD(timeIngredientEvent), GAME_FIELD(timeShardEvent),
             GAME_FIELD(timeDiamondEvent), GAME_FIELD(timePkIslandEvent), GAME_FIELD(timeWolfEvent),
             GAME_FIELD(x2Ingredient), GAME_FIELD(x3DiamondEvent), GAME_FIELD(x2GoldEvent), GAME_FIELD(x2ShardEvent),
             GAME_FIELD(isPkIslandEvent), GAME_FIELD(isWolfEvent))

  // Traps do not outlive their season: unless the saved traps are of `currentSeasonId`, they are
  // dropped and the season recorded; true when that happened.
  bool ResetTrapsForSeason(int32_t currentSeasonId);
};

// The characters and wallets as they were just before their season reset.
struct SeasonResetData : BaseModel {
  std::map<std::string, std::shared_ptr<CharacterData>> characterDataReset;
  std::map<std::string, std::shared_ptr<WalletData>> walletDataReset;

  GAME_MODEL(SeasonResetData, BaseModel, GAME_FIELD(characterDataReset), GAME_FIELD(walletDataReset))
};

}  // namespace KDR::DataModels::BaseModels

namespace platform {

template <class T, class>
struct JsonCodec;

// A stored chat line is written back as the JSON value it was read as.
template <>
struct JsonCodec<::KDR::DataModels::BaseModels::StoredChatMessage, void> {
  static void Write(::nlohmann::ordered_json& j, const ::KDR::DataModels::BaseModels::StoredChatMessage& v);
  static void Read(const ::nlohmann::ordered_json& j, ::KDR::DataModels::BaseModels::StoredChatMessage& v);
};

}  // namespace platform
