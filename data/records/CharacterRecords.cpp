/*
 * Builds character summaries from full records and answers small questions about friend entries,
 * timed offers, skin slots and effects. A summary is a snapshot: the constructor copies scalars
 * and turns worn items into visuals, so later changes to the record do not reach it. Friend
 * equality and hashing both go through the same key and case folding. The offer methods take the
 * server time from the caller and read no clock themselves.
 */
#include "data/records/CharacterRecords.h"

#include <algorithm>
#include <functional>

#include "core/time/DataUtilsTime.h"
#include "core/utils/Culture.h"
#include "data/model/BaseModelImpl.h"
#include "data/records/CharacterData.h"
#include "platform/engine/Random.h"

namespace KDR::DataModels::BaseModels {

GAME_MODEL_DEFINE(EquipmentVisual)
GAME_MODEL_DEFINE(CharacterBrief)
GAME_MODEL_DEFINE(PlayerVipStat)
GAME_MODEL_DEFINE(PlayerDailyReward)
GAME_MODEL_DEFINE(BoxSuggestion)
GAME_MODEL_DEFINE(GamePlayerInfo)
GAME_MODEL_DEFINE(SkinSetsResponse)
GAME_MODEL_DEFINE(Effect)
GAME_MODEL_DEFINE(Buff)
GAME_MODEL_DEFINE(CharacterSkill)
GAME_MODEL_DEFINE(EquipmentInSet)
GAME_MODEL_DEFINE(EquipmentSetData)
GAME_MODEL_DEFINE(CosmeticSkinRollInfo)

namespace {

bool ShowsInBrief(EquipmentType type) {
  switch (type) {
    case EquipmentType::Hair:
    case EquipmentType::FaceHair:
    case EquipmentType::Body:
    case EquipmentType::Eye:
    case EquipmentType::BuildingPart:
    case EquipmentType::Avatar: return true;
    default: return false;
  }
}

}  // namespace

// Delegating to the default constructor first gives clanMember an object, so the member branch can
// write through it and a null member leaves its defaults.
CharacterBrief::CharacterBrief(const CharacterData& characterData, const ClanMember* member) : CharacterBrief() {
  id = characterData.id;
  characterName = characterData.characterName.empty() ? characterData.id : characterData.characterName;
  clanId = characterData.clanId;
  clanScore = characterData.clanScore;
  cardId = characterData.cardId;
  trophy = characterData.trophy;
  titleId = -1;
  for (const auto& item : characterData.equipments) {
    // The cut-off compares enum numbers, so reordering EquipmentType changes which items reach the
    // summary.
    if (!item || static_cast<int32_t>(item->equipmentType) > static_cast<int32_t>(EquipmentType::Avatar)) continue;
    if (ShowsInBrief(item->equipmentType)) {
      equipments.push_back(std::make_shared<EquipmentVisual>(*item));
    } else if (item->equipmentType == EquipmentType::SkinTitle) {
      // A title item carries its title number as text in madeBy. Text that does not parse leaves
      // titleId as it was, and with several titles the last parsed one wins.
      int32_t title = 0;
      if (TryParseInt32(item->madeBy, title)) titleId = title;
    }
  }
  for (const auto& skin : characterData.GetActiveSkinSet())
    if (skin) equipments.push_back(std::make_shared<EquipmentVisual>(*skin));
  health = characterData.health;
  posX = characterData.posX;
  posY = characterData.posY;
  isOnline = characterData.isOnline;
  if (member) {
    clanMember->playerName = member->playerName;
    clanMember->memberRole = member->memberRole;
    clanMember->storePermission = member->storePermission;
  }
  if (characterData.characterType == CharacterType::Building) {
    // Each part adds its level plus three times its rarity number: level 4 with rarity number 2
    // adds 4 + 3 * 2 = 10. The sum must run before the list is cleared, since a building is sent
    // without visuals.
    for (const auto& visual : equipments)
      buildingLevel += static_cast<int32_t>(visual->level) + 3 * static_cast<int32_t>(visual->rareType);
    equipments.clear();
  }
}

const platform::Str& FriendEntry::Key() const {
  if (characterBrief && !characterBrief->id.empty()) return characterBrief->id;
  return username;
}

bool FriendEntry::Equals(const FriendEntry& other) const {
  const platform::Str& a = Key();
  const platform::Str& b = other.Key();
  // Two null keys are equal, but a null key never equals an empty one.
  if (a.IsNull() || b.IsNull()) return a.IsNull() && b.IsNull();
  return Culture::ToUpper(a) == Culture::ToUpper(b);
}

std::size_t FriendEntry::GetHashCode() const {
  const platform::Str& key = Key();
  // Must fold case exactly as Equals does, or equal entries would land in different hash buckets.
  return key.IsNull() ? 0 : std::hash<std::string>{}(Culture::ToUpper(key));
}

double BoxSuggestion::GetRemainingTime(platform::DateTime currentServerTime) const {
  switch (countdownType) {
    case CountdownType::OnlineOnly: return remainingOnlineTime;
    case CountdownType::RealTime:
      return (DataModel::Utils::DataUtils::StringToTime(endTime) - currentServerTime).TotalSeconds();
    default: return -1;
  }
}

bool BoxSuggestion::IsExpired(platform::DateTime currentServerTime) const {
  switch (countdownType) {
    case CountdownType::OnlineOnly: return remainingOnlineTime <= 0;
    // At exactly endTime the offer is still open, with 0 seconds remaining, whereas an online
    // countdown is expired at 0.
    case CountdownType::RealTime: return currentServerTime > DataModel::Utils::DataUtils::StringToTime(endTime);
    default: return true;
  }
}

std::shared_ptr<Equipment> SkinSlotData::ToEquipment(platform::RandomGenerator* rng) const {
  auto item = std::make_shared<Equipment>(itemId, static_cast<RareType>(rareType), false, rng);
  item->equipmentType = static_cast<EquipmentType>(equipmentType);
  item->level = level;
  item->isLock = isLock;
  return item;
}

bool Effect::HaveStat(StatType statType) const {
  return std::any_of(stats.begin(), stats.end(),
                     [&](const std::shared_ptr<Stat>& s) { return s && s->statType == statType; });
}

}  // namespace KDR::DataModels::BaseModels
