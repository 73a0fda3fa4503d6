#pragma once
// The small records exchanged about players: the character summary and the look of a worn item,
// friend list entries, game statistics, VIP bonuses and daily rewards, time-limited box offers,
// skin set replies and stored skin slots, effects, buffs and skill timers, saved equipment sets and
// the cosmetic roll counters.
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/utils/EnumNames.h"
#include "data/model/BaseModel.h"
#include "data/model/CurrencyData.h"
#include "data/model/ModelEnums.h"
#include "data/ports/RecordsForward.h"
#include "data/records/Card.h"
#include "data/records/Clan.h"
#include "data/records/Equipment.h"
#include "data/records/Item.h"
#include "data/records/Message.h"
#include "data/records/Stat.h"
#include "platform/records/DateTime.h"
#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {

GAME_ENUM(CountdownType, int32_t, None = 0, OnlineOnly = 1, RealTime = 2)

// The look of one worn item.
struct EquipmentVisual : BaseModel {
  int32_t itemId = 0;
  RareType rareType = RareType::Common;
  EquipmentType equipmentType = EquipmentType::Hair;
  uint8_t level = 0;

  GAME_MODEL(EquipmentVisual, BaseModel, GAME_FIELD(itemId), GAME_FIELD(rareType), GAME_FIELD(equipmentType),
             GAME_FIELD(level))

  // The item's level is kept in one byte (its low eight bits).
  explicit EquipmentVisual(const Equipment& e) : EquipmentVisual() {
    itemId = e.itemId;
    rareType = e.rareType;
    equipmentType = e.equipmentType;
    level = static_cast<uint8_t>(e.level);
  }
  // Hair, face hair, body and eyes: the looks every character has.
  bool IsSkin() const {
    return equipmentType == EquipmentType::Hair || equipmentType == EquipmentType::FaceHair ||
           equipmentType == EquipmentType::Body || equipmentType == EquipmentType::Eye;
  }
};

// The summary of a character shown in lists and around the map.
struct CharacterBrief : BaseModel {
  platform::Str id = "";
  platform::Str characterName = "";
  platform::Str clanId = "";
  int32_t cardId = -1;
  int32_t titleId = -1;
  std::shared_ptr<ClanMember> clanMember = std::make_shared<ClanMember>();
  int32_t clanScore = 0;
  int32_t trophy = 0;
  platform::List<std::shared_ptr<EquipmentVisual>> equipments;
  int32_t health = 0;
  float posX = 0;
  float posY = 0;
  bool isOnline = false;
  int32_t buildingLevel = 0;

  GAME_MODEL(CharacterBrief, BaseModel, GAME_FIELD(id), GAME_FIELD(characterName), GAME_FIELD(clanId),
             GAME_FIELD(cardId), GAME_FIELD(titleId), GAME_FIELD(clanMember), GAME_FIELD(clanScore), GAME_FIELD(trophy),
             GAME_FIELD(equipments), GAME_FIELD(health), GAME_FIELD(posX), GAME_FIELD(posY), GAME_FIELD(isOnline),
             GAME_FIELD(buildingLevel))

  // The summary of a stored character; `member` (may be null) gives the clan role shown.
  CharacterBrief(const CharacterData& characterData, const ClanMember* member);
};

// One row of a friend list. Two entries are the same player when their keys match ignoring case:
// the brief's id when there is one, else the user name.
struct FriendEntry {
  platform::Str username = "";
  std::shared_ptr<CharacterBrief> characterBrief;
  float sortingId = 0;  // when the entry was made, Unix seconds
  bool isActive = false;

  GAME_RECORD(FriendEntry, void, GAME_FIELD(username), GAME_FIELD(characterBrief), GAME_FIELD(sortingId),
              GAME_FIELD(isActive))

  FriendEntry() = default;
  FriendEntry(std::string_view username_, float sortingId_, std::shared_ptr<CharacterBrief> brief, bool isActive_)
      : username(platform::Str(username_)),
        characterBrief(std::move(brief)),
        sortingId(sortingId_),
        isActive(isActive_) {}

  // Null when neither the brief's id nor the user name is there.
  const platform::Str& Key() const;
  bool Equals(const FriendEntry& other) const;
  // The case-insensitive hash of the key; 0 for a null key.
  std::size_t GetHashCode() const;
  friend bool operator==(const FriendEntry& a, const FriendEntry& b) { return a.Equals(b); }
};

// One VIP bonus a character holds; vipLevel is the granting VIP item's id, -1 for one from a box.
struct PlayerVipStat : BaseModel {
  int32_t vipLevel = 0;
  VipBonusType vipBonusType = VipBonusType::None;
  float vipValue = 0;

  GAME_MODEL(PlayerVipStat, BaseModel, GAME_FIELD(vipLevel), GAME_FIELD(vipBonusType), GAME_FIELD(vipValue))

  PlayerVipStat(VipBonusType type, int32_t level, float value) : PlayerVipStat() {
    vipBonusType = type;
    vipLevel = level;
    vipValue = value;
  }
};

struct PlayerDailyReward : BaseModel {
  int32_t itemId = 0;
  int32_t boxId = 0;
  ItemType itemType = ItemType::Vip;
  RewardState rewardState = RewardState::None;
  platform::Str createdTime = "";
  int32_t remaining = 0;  // -1: repeats daily

  GAME_MODEL(PlayerDailyReward, BaseModel, GAME_FIELD(itemId), GAME_FIELD(boxId), GAME_FIELD(itemType),
             GAME_FIELD(rewardState), GAME_FIELD(createdTime), GAME_FIELD(remaining))
};

// A box offered to a player for a limited time.
struct BoxSuggestion : BaseModel {
  platform::Str guId = nullptr;
  platform::Str ownerCharacterName = "";
  int32_t itemId = 0;
  CountdownType countdownType = CountdownType::None;
  platform::Str startTime = nullptr;  // timestamp texts
  platform::Str endTime = nullptr;
  int32_t count = 1;
  std::shared_ptr<CurrencyData> price;
  double remainingOnlineTime = 0;  // seconds

  GAME_MODEL(BoxSuggestion, BaseModel, GAME_FIELD(guId), GAME_FIELD(ownerCharacterName), GAME_FIELD(itemId),
             GAME_FIELD(countdownType), GAME_FIELD(startTime), GAME_FIELD(endTime), GAME_FIELD(count),
             GAME_FIELD(price), GAME_FIELD(remainingOnlineTime))

  // Seconds left: the online time for OnlineOnly, until endTime for RealTime (negative once
  // passed), -1 for any other kind.
  double GetRemainingTime(platform::DateTime currentServerTime) const;
  bool IsExpired(platform::DateTime currentServerTime) const;
};

struct GamePlayerInfo : BaseModel {
  int32_t pvpCount = 0;
  int32_t clanWarCount = 0;
  int32_t questScore = 0;
  int32_t craftNumber = 0;
  int32_t chestNumber = 0;
  int32_t killMobNumber = 0;
  int32_t killBossNumber = 0;
  int32_t killPlayerNumber = 0;
  int32_t trophy = 0;
  platform::Str leaveClanTime = "";
  platform::List<std::shared_ptr<PlayerVipStat>> playerVipStat;
  float jailTime = 0;
  platform::List<std::shared_ptr<BoxSuggestion>> boxSuggestions;
  platform::Str lastServer = nullptr;

  GAME_MODEL(GamePlayerInfo, BaseModel, GAME_FIELD(pvpCount), GAME_FIELD(clanWarCount), GAME_FIELD(questScore),
             GAME_FIELD(craftNumber), GAME_FIELD(chestNumber), GAME_FIELD(killMobNumber), GAME_FIELD(killBossNumber),
             GAME_FIELD(killPlayerNumber), GAME_FIELD(trophy), GAME_FIELD(leaveClanTime), GAME_FIELD(playerVipStat),
             GAME_FIELD(jailTime), GAME_FIELD(boxSuggestions), GAME_FIELD(lastServer))
};

using EquipmentList = platform::List<std::shared_ptr<Equipment>>;

struct SkinSetsResponse : BaseModel {
  int32_t activeSkinSetIndex = 0;
  platform::List<EquipmentList> skinSets;

  GAME_MODEL(SkinSetsResponse, BaseModel, GAME_FIELD(activeSkinSetIndex), GAME_FIELD(skinSets))
};

// One skin slot of a stored skin set.
struct SkinSlotData {
  int32_t itemId = 0;
  int32_t rareType = 0;
  int32_t equipmentType = 0;
  int32_t level = 0;
  bool isLock = false;

  GAME_RECORD(SkinSlotData, void, GAME_FIELD(itemId), GAME_FIELD(rareType), GAME_FIELD(equipmentType),
              GAME_FIELD(level), GAME_FIELD(isLock))

  // A new item of the slot's card and rarity with freshly rolled stats, then the slot's kind,
  // level and lock.
  std::shared_ptr<Equipment> ToEquipment(platform::RandomGenerator* rng = nullptr) const;
};

// A dated stat effect.
struct Effect : BaseModel {
  platform::Str finalWarSourceClan = nullptr;
  int32_t effectId = -1;
  platform::Str endTime = "";
  StatList stats;

  GAME_MODEL(Effect, BaseModel, GAME_FIELD(finalWarSourceClan, ::platform::kNotOnWire), GAME_FIELD(effectId),
             GAME_FIELD(endTime), GAME_FIELD(stats))

  bool HaveStat(StatType statType) const;
};

// A timed buff.
struct Buff : BaseModel {
  int32_t buffId = -1;
  float remaninngTime = 0;  // seconds left
  StatList stats;

  GAME_MODEL(Buff, BaseModel, GAME_FIELD(buffId), GAME_FIELD(remaninngTime), GAME_FIELD(stats))
};

struct CharacterSkill : BaseModel {
  SkillType skillType = SkillType::None;
  platform::Str availableTime = "";  // the skill may be used from then on

  GAME_MODEL(CharacterSkill, BaseModel, GAME_FIELD(skillType), GAME_FIELD(availableTime))
};

// One item of a saved equipment set.
struct EquipmentInSet : BaseModel {
  platform::Str id = nullptr;  // the item's id
  EquipmentType equipmentType = EquipmentType::Hair;

  GAME_MODEL(EquipmentInSet, BaseModel, GAME_FIELD(id), GAME_FIELD(equipmentType))
};

struct EquipmentSetData : BaseModel {
  platform::Str id = nullptr;
  bool isActive = false;
  platform::List<std::shared_ptr<EquipmentInSet>> equipmentInSets;

  GAME_MODEL(EquipmentSetData, BaseModel, GAME_FIELD(id), GAME_FIELD(isActive), GAME_FIELD(equipmentInSets))
};

// The cosmetic skin rolls of the current server day.
struct CosmeticSkinRollInfo : BaseModel {
  int32_t cosmeticHairRollCount = 0;
  int32_t cosmeticFaceHairRollCount = 0;
  int32_t cosmeticEyeRollCount = 0;
  int32_t cosmeticBodyRollCount = 0;
  int32_t serverDay = 0;

  GAME_MODEL(CosmeticSkinRollInfo, BaseModel, GAME_FIELD(cosmeticHairRollCount), GAME_FIELD(cosmeticFaceHairRollCount),
             GAME_FIELD(cosmeticEyeRollCount), GAME_FIELD(cosmeticBodyRollCount), GAME_FIELD(serverDay))
};

}  // namespace KDR::DataModels::BaseModels
