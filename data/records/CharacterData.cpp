/*
 * Builds a character's record from the live player, copies it, and edits its counters, skin sets,
 * equipment sets and mute. The snapshot constructor reads the player through ILivePlayer and
 * shares its item, effect and buff instances; CharacterUploadData pairs such a snapshot with a
 * wallet, while Clone goes through JSON to get objects of its own. Set lookups take an index and
 * answer null when nothing is there. The mute lives as text in endMuteTime, and both setting and
 * checking it use one parser that empties text it can't read. These methods change memory only, so
 * saving is left to the caller.
 */
#include "data/records/CharacterData.h"

#include <algorithm>
#include <charconv>

#include "core/log/BattleManagerLog.h"
#include "core/time/DataUtilsTime.h"
#include "core/time/DateTimeFormat.h"
#include "core/utils/Culture.h"
#include "core/utils/DataUtilsCommon.h"
#include "core/utils/Numeric.h"
#include "data/model/BaseModelImpl.h"

namespace KDR::DataModels::BaseModels {

namespace DU = ::KDR::DataModel::Utils::DataUtils;
namespace Num = ::KDR::Numeric;

GAME_MODEL_DEFINE(CharacterData)
GAME_MODEL_DEFINE(CharacterUploadData)

namespace {

bool IsBlank(const platform::Str& text) { return Culture::Trim(text).empty(); }

}  // namespace

bool TryParseInt32(std::string_view text, int32_t& out) {
  std::string_view s = Culture::Trim(text);
  // std::from_chars accepts a leading minus but no plus, so the plus is removed by hand: " +42 "
  // gives 42.
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
    // Without this test "+-5" would lose its plus and then parse as -5.
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) return false;
  }
  if (s.empty()) return false;
  int32_t value = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // Both tests are needed: ec catches text without digits and values such as 2147483648 that don't
  // fit, ptr catches trailing characters as in "12a". `out` is written only after both pass, so a
  // failed call leaves the caller's value alone.
  if (ec != std::errc() || ptr != s.data() + s.size()) return false;
  out = value;
  return true;
}

void LogAudit(const CharacterData& characterData, LogAction logAction, std::string_view description,
              std::string_view actionObject, std::string_view value) {
  BattleManagerLog::LogAudit(LogScope::Player, characterData.id, characterData.characterName, logAction, description,
                             actionObject, value);
}

// ---- snapshot and copies

CharacterData::CharacterData(const ILivePlayer& player) : CharacterData() {
  id = player.UserName();
  characterName = player.CharacterName();
  memberRole = player.GetMemberRole();
  characterRole = player.GetCharacterRole();
  characterType = player.GetCharacterType();
  isVip = player.IsHaveLoginSeasonPass();

  chestNumber = player.GetChestNumber();
  killMobNumber = player.GetKillMobNumber();
  killBossNumber = player.GetKillBossNumber();
  killPlayerNumber = player.GetKillPlayerNumber();
  craftNumber = player.GetCraftNumber();
  protectionTime = Num::ToInt32(player.ProtectionTime());

  teamId = player.GetTeamId();
  clanId = player.ClanId();
  clanScore = player.GetClanScore();
  arenaId = player.ArenaId();
  trophy = player.GetTrophy();
  leaveClanTime = player.GetLeaveClanTime();

  adSkipNumber = player.AdSkipNumber();
  nextTimeUseSkill = player.NextTimeUseSkill();
  gold = player.Gold();
  diamond = player.Diamond();
  shard = player.Shard();
  clanCoin = player.ClanCoin();
  arenaCoin = player.ArenaCoin();
  playerArena = player.PlayerArena();

  totalPlayerTime = Num::ToInt32(player.SeasonTimePlay());
  // The field is a float, but the value passes through int32 first, so it holds whole seconds.
  todayPlayerTime = static_cast<float>(Num::ToInt32(player.TodayTimePlay()));
  delayHealTime = Num::ToInt32(player.DelayHealTime());
  createdDate = player.CreatedDate();

  health = player.GetHealth();
  const platform::Vector2 position = player.Position();
  posX = position.x;
  posY = position.y;
  power = player.GetPower();
  arenaCount = player.ArenaCount();
  clanArenaCount = player.ClanArenaCount();

  lastSave = DU::TimeToString(platform::DateTime::Now());

  totalCaptcha = player.TotalCaptcha();
  totalCorrectCaptcha = player.TotalCorrectCaptcha();
  totalWrongCaptcha = player.TotalWrongCaptcha();
  currentWrongCaptcha = player.CurrentWrongCaptcha();
  // A fixed start value; ILivePlayer offers no login count to copy.
  numberLoginOnSeason = 1;
  seasonQMShop = player.SeasonQMShop();
  numberRollSeasonEvent = player.NumberRollSeasonEvent();
  numberRollSeasonEventFree = player.NumberRollSeasonEventFree();

  // The player may return null here; the record then keeps this new empty list.
  claimedSocialRewards = platform::List<platform::Str>();
  if (const auto* claimed = player.ClaimedSocialRewards())
    claimedSocialRewards.assign(claimed->begin(), claimed->end());

  // The loops copy shared pointers into the record's own lists. Adding or removing entries here
  // leaves the player's containers alone, but editing an item changes the player's item too.
  for (const auto& item : player.GetWornEquipments()) equipments.push_back(item);
  for (const auto& item : player.GetBagEquipments()) inventory.push_back(item);
  for (const auto& item : player.GetIngredientEquipments()) ingredients.push_back(item);
  for (const auto& item : player.GetCollectionEquipments()) collections.push_back(item);
  for (const auto& effect : player.GetEffects()) effects.push_back(effect);
  for (const auto& buff : player.GetBuffs()) buffs.push_back(buff);
}

// The copy holds just what WriteJson emits and ReadJson restores; a field those two don't handle
// comes back with its default. Items in the copy are new objects, so editing them doesn't touch
// this record.
std::shared_ptr<CharacterData> CharacterData::Clone() const {
  platform::Json json;
  WriteJson(json);
  auto copy = std::make_shared<CharacterData>();
  copy->ReadJson(json);
  return copy;
}

CharacterUploadData::CharacterUploadData(const ILivePlayer& player, const WalletData& wallet) : CharacterUploadData() {
  characterData = std::make_shared<CharacterData>(player);
  // The target must exist before the copy, because CopyObject fills the object it is given.
  walletData = std::make_shared<WalletData>();
  // Field by field: the copy's lists hold the wallet's own item instances.
  platform::CopyObject(*walletData, wallet);
}

// ---- counters

void CharacterData::AddKillPlayerInTeamBattle(int32_t number) {
  // Overflow of a signed int with a plain + is undefined in C++, so the counters add through
  // WrapAdd. There is no lower bound: a negative number reduces the count.
  killPlayerInTeamBattle = Num::WrapAdd(killPlayerInTeamBattle, number);
}

void CharacterData::AddTeamBattleArenaCount(int32_t number) {
  teamBattleArenaCount = Num::WrapAdd(teamBattleArenaCount, number);
}

void CharacterData::AddNumberRollSeasonEventFree() {
  numberRollSeasonEventFree = Num::WrapAdd(numberRollSeasonEventFree, 1);
}

void CharacterData::AddAutomationTile() { automationTile = Num::WrapAdd(automationTile, 1); }

void CharacterData::AddPrisonNumber(int32_t number) {
  dailyPrisonNumber = Num::WrapAdd(dailyPrisonNumber, number);
  seasonPrisonNumber = Num::WrapAdd(seasonPrisonNumber, number);
  totalPrisonNumber = Num::WrapAdd(totalPrisonNumber, number);
}

void CharacterData::AddAnnouncement() { announcement = Num::WrapAdd(announcement, 1); }

// The pointer leads into this record, so a write through it changes the field directly, and it
// must not outlive the record. Some currency names differ from their field, for example
// CenterLandChestNumber and seasonCenterLaneChestNumber.
int32_t* CharacterData::CurrencyField(CurrencyID currencyId) {
  switch (currencyId) {
    case CurrencyID::Gold: return &gold;
    case CurrencyID::Diamond: return &diamond;
    case CurrencyID::Shard: return &shard;
    case CurrencyID::ArenaCoin: return &arenaCoin;
    case CurrencyID::AchievementQuestPoint: return &achievementQuestPoint;
    case CurrencyID::DailyQuestPoint: return &dailyQuestPoint;
    case CurrencyID::PlayerTrophy: return &trophy;
    case CurrencyID::PlayerClanScore: return &clanScore;
    // Writing here changes the points alone; the level check and its rewards belong to
    // AddVipPoint.
    case CurrencyID::VipScore: return &vipPoint;
    case CurrencyID::QuestScore: return &questScore;
    case CurrencyID::CraftScore: return &craftNumber;
    case CurrencyID::SkipAd: return &adSkipNumber;
    case CurrencyID::LoginPoint: return &loginPoint;
    case CurrencyID::ReviveClan: return &reviveClan;
    case CurrencyID::Announcement: return &announcement;
    case CurrencyID::CyclicQuestPoint: return &cyclicQuestPoint;
    case CurrencyID::Progress: return &progress;
    case CurrencyID::QuestNumber: return &questNumber;
    case CurrencyID::MobFirecraftPoint: return &mobfireCraftPoint;
    case CurrencyID::ClanCoin: return &clanCoin;
    case CurrencyID::AutomationTile: return &automationTile;
    case CurrencyID::CenterLandChestNumber: return &seasonCenterLaneChestNumber;
    case CurrencyID::UndeadLandChestNumber: return &seasonUndeadChestNumber;
    case CurrencyID::TeamBattleScore: return &seasonTeamBattleScore;
    case CurrencyID::RexFang: return &rexFang;
    case CurrencyID::SkinExchange: return &skinExchange;
    case CurrencyID::LegendFang: return &legendFang;
    case CurrencyID::MythicFang: return &mythicFang;
    case CurrencyID::BonusV3TransferTicket: return &bonusV3TransferTicket;
    case CurrencyID::NumberRollSkinCosmeticToday: return &numberRollSkinCosmeticToday;
    case CurrencyID::PlayerArena: return &playerArena;
    // Callers must test for null before they read or add an amount.
    default: return nullptr;
  }
}

// ---- skin sets

void CharacterData::InitializeSkinSets() {
  // A null list is replaced before the loop appends to it. Sets already present keep their place
  // and content, and a list longer than the maximum is not shortened.
  if (skinSets.IsNull()) skinSets = platform::List<EquipmentList>();
  while (skinSets.size() < static_cast<std::size_t>(MAX_SKIN_SETS)) skinSets.push_back(EquipmentList());
}

EquipmentList* CharacterData::FindActiveSkinSet() {
  if (skinSets.empty()) return nullptr;
  // With two sets, index 1 picks the second, while -1 or 5 falls back to set 0. The stored index
  // itself is not corrected.
  const bool inside = activeSkinSetIndex >= 0 && static_cast<std::size_t>(activeSkinSetIndex) < skinSets.size();
  return &skinSets[inside ? static_cast<std::size_t>(activeSkinSetIndex) : 0];
}

const EquipmentList& CharacterData::GetActiveSkinSet() const {
  // The method returns a reference, so the empty result needs an object that outlives the call;
  // this one is shared by all records.
  static const EquipmentList kNone;
  auto* set = const_cast<CharacterData*>(this)->FindActiveSkinSet();
  return set ? *set : kNone;
}

EquipmentList* CharacterData::GetSkinSet(int32_t index) {
  // Unlike FindActiveSkinSet, a bad index gets no fallback to set 0, so an edit can't land in a
  // set the caller didn't name.
  if (index < 0 || static_cast<std::size_t>(index) >= skinSets.size()) return nullptr;
  return &skinSets[static_cast<std::size_t>(index)];
}

std::shared_ptr<Equipment> CharacterData::GetSkinFromSet(int32_t setIndex, EquipmentType skinType) const {
  const EquipmentList* set = const_cast<CharacterData*>(this)->GetSkinSet(setIndex);
  // An entry of skinSets can itself be a null list, which is tested before the loop.
  if (!set || set->IsNull()) return nullptr;
  for (const auto& item : *set)
    if (item && item->equipmentType == skinType) return item;
  return nullptr;
}

std::shared_ptr<Equipment> CharacterData::GetActiveSkin(EquipmentType skinType) const {
  return GetSkinFromSet(activeSkinSetIndex, skinType);
}

std::shared_ptr<Equipment> CharacterData::SetSkinInSet(int32_t setIndex, const std::shared_ptr<Equipment>& skin) {
  EquipmentList* set = GetSkinSet(setIndex);
  // Every check comes before the first change, so a refused call leaves the set and the skin as
  // they were. Null is also returned when the skin went in and no other was replaced, so null
  // alone doesn't mean refusal.
  if (!set || !skin || !skin->IsSkin()) return nullptr;
  std::shared_ptr<Equipment> replaced;
  // Counting down with i-- > 0 visits size-1 to 0 and skips an empty set without the unsigned
  // index going below zero in the body.
  for (std::size_t i = set->size(); i-- > 0;) {
    if ((*set)[i] && (*set)[i]->equipmentType == skin->equipmentType) {
      // The pointer is taken before the erase, which would otherwise drop the set's hold on the
      // item. Its state is left unchanged for the caller to settle.
      replaced = (*set)[i];
      set->erase(set->begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  }
  // The state is written to the shared instance, so every holder of this skin sees it. A skin
  // already in the set is removed above, appended again here and returned as the replaced one.
  skin->state = EquipmentState::Character;
  set->push_back(skin);
  return replaced;
}

std::shared_ptr<Equipment> CharacterData::RemoveSkinFromSet(int32_t setIndex, EquipmentType skinType) {
  EquipmentList* set = GetSkinSet(setIndex);
  if (!set) return nullptr;
  for (std::size_t i = set->size(); i-- > 0;) {
    if ((*set)[i] && (*set)[i]->equipmentType == skinType) {
      auto removed = (*set)[i];
      set->erase(set->begin() + static_cast<std::ptrdiff_t>(i));
      return removed;
    }
  }
  return nullptr;
}

bool CharacterData::IsSkinSetEmpty(int32_t setIndex) const {
  const EquipmentList* set = const_cast<CharacterData*>(this)->GetSkinSet(setIndex);
  // A set that doesn't exist counts as empty.
  return !set || set->empty();
}

EquipmentList CharacterData::GetAllActiveSkins() const {
  EquipmentList out;
  // Goes through GetActiveSkinSet, so an index outside the sets lists the skins of set 0, whereas
  // GetActiveSkin finds none.
  for (const auto& item : GetActiveSkinSet())
    if (item && item->IsSkin()) out.push_back(item);
  return out;
}

// ---- equipment sets

void CharacterData::InitializeEquipmentSets() {
  if (equipmentSets.IsNull()) equipmentSets = platform::List<std::shared_ptr<EquipmentSetData>>();
  while (equipmentSets.size() < static_cast<std::size_t>(MAX_EQUIPMENT_SETS)) {
    auto set = std::make_shared<EquipmentSetData>();
    set->id = DU::GenerateGuid();
    // No new set is active, so GetActiveEquipmentSet returns null until one is marked.
    set->isActive = false;
    equipmentSets.push_back(std::move(set));
  }
}

std::shared_ptr<EquipmentSetData> CharacterData::GetActiveEquipmentSet() const {
  for (const auto& set : equipmentSets)
    if (set && set->isActive) return set;
  return nullptr;
}

std::shared_ptr<EquipmentSetData> CharacterData::GetEquipmentSet(int32_t index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= equipmentSets.size()) return nullptr;
  return equipmentSets[static_cast<std::size_t>(index)];
}

// Looks in `inventory` only; worn items, ingredients and collections don't count.
bool CharacterData::HaveEquipmentInventory(EquipmentType equipmentType) const {
  return std::any_of(inventory.begin(), inventory.end(), [&](const std::shared_ptr<Equipment>& item) {
    return item && item->equipmentType == equipmentType;
  });
}

// ---- mute

bool CharacterData::TryApplyMute(bool isAddition, int64_t durations, platform::DateTime now,
                                 std::string& errorMessage) {
  errorMessage.clear();
  if (durations < 1) {
    errorMessage = "Mute duration must be greater than zero seconds.";
    return false;
  }
  // The round trip through text gives `now` the same form as the stored end, so the comparison
  // below is between like values.
  platform::DateTime start = DU::StringToTime(DU::TimeToString(now));
  // At 12:00 with a stored end of 12:10, adding 300 seconds gives 12:15; without isAddition it
  // gives 12:05, which shortens the mute. Unreadable stored text is cleared by the parser and the
  // count starts from now.
  if (isAddition && !IsBlank(endMuteTime)) {
    platform::DateTime storedEnd;
    // A mute that has already ended is not extended from its old end: that would give less than
    // the duration asked, or nothing at all.
    if (TryParseMuteEndTime(storedEnd) && storedEnd > start) start = storedEnd;
  }
  const int64_t room = platform::DateTime::kMaxTicks - start.ticks;
  // Dividing the room avoids multiplying a huge duration, which could overflow int64. With room
  // for 2.5 seconds the quotient is 2, so 2 passes and 3 is refused.
  if (room < 0 || durations > room / platform::TimeSpan::kTicksPerSecond) {
    errorMessage = "Mute end time is outside the supported date range.";
    return false;
  }
  const platform::DateTime end(start.ticks + durations * platform::TimeSpan::kTicksPerSecond, start.kind);
  endMuteTime = DU::TimeToString(end);
  return true;
}

bool CharacterData::TryParseMuteEndTime(platform::DateTime& parsedMuteEndTime) {
  parsedMuteEndTime = platform::DateTime();
  platform::DateTime read;
  // The exact patterns are tried first and the lenient one last. `read` only shows that the text
  // is readable; the result comes from StringToTime below.
  const bool readable = Time::TryParseExact(endMuteTime, DU::kTimestampPattern, read) ||
                        Time::TryParseExact(endMuteTime, DU::kTimestampPatternWithDots, read) ||
                        Time::TryParseLenient(endMuteTime, read);
  if (!readable) {
    BattleManagerLog::Log(GameLogType::Warning,
                          "[CharacterData] Invalid endMuteTime for " + id.str() + "; clearing stored value.");
    // Emptying the text keeps the next check from failing and logging again.
    endMuteTime = "";
    return false;
  }
  parsedMuteEndTime = DU::StringToTime(endMuteTime);
  return true;
}

bool CharacterData::IsMuted(platform::DateTime now, bool& wasCleared) {
  wasCleared = false;
  // A blank end means no mute, and returning here keeps it from reaching the parser, so wasCleared
  // stays false.
  if (IsBlank(endMuteTime)) return false;
  platform::DateTime end;
  if (!TryParseMuteEndTime(end)) {
    // The parser has already emptied the field, so the caller is told that the record changed.
    wasCleared = true;
    return false;
  }
  if (now <= end) return true;
  // The clearing is reported once: the next call finds a blank end and returns with wasCleared
  // false, so the caller has to save on this one.
  endMuteTime = "";
  wasCleared = true;
  return false;
}

}  // namespace KDR::DataModels::BaseModels
