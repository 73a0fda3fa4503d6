#pragma once
// The persistent record of one character (and of each clan building, stored as a character of kind
// Building): identity, clan, season counters and lifetime totals, position, item lists, skin and
// equipment sets, currencies, quests, VIP state, effects and buffs, friends and moderation.
//
// The server's data hub keeps one per character keyed by `id` and stores it as JSON; clients only
// ever see summaries built from it. Operations that ask the hub for a wallet, a clan, a credit or a
// save go through the running context's data hub (data/ports/IDataHub.h); without one they find no
// wallet and change nothing that needs one.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/log/LogTypes.h"
#include "data/model/BaseModel.h"
#include "data/model/CurrencyData.h"
#include "data/ports/RecordsForward.h"
#include "data/records/AutomationSetting.h"
#include "data/records/CharacterKinds.h"
#include "data/records/CharacterRecords.h"
#include "data/records/Clan.h"
#include "data/records/Equipment.h"
#include "data/records/LeaderboardConfig.h"
#include "data/records/MemberRole.h"
#include "data/records/QuestData.h"
#include "data/records/WalletData.h"
#include "platform/engine/Vector.h"
#include "platform/records/DateTime.h"
#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {

struct Item;

// The live player as the character snapshot reads it; the player object implements it.
class ILivePlayer {
 public:
  virtual ~ILivePlayer() = default;
  virtual platform::Str UserName() const = 0;
  virtual platform::Str CharacterName() const = 0;
  virtual MemberRole GetMemberRole() const = 0;
  virtual CharacterRole GetCharacterRole() const = 0;
  virtual CharacterType GetCharacterType() const = 0;
  virtual bool IsHaveLoginSeasonPass() const = 0;
  virtual float ProtectionTime() const = 0;  // seconds
  virtual platform::Str ClanId() const = 0;
  virtual int32_t ArenaId() const = 0;
  virtual int32_t ArenaCount() const = 0;
  virtual int32_t ClanArenaCount() const = 0;
  virtual float SeasonTimePlay() const = 0;  // seconds
  virtual float TodayTimePlay() const = 0;   // seconds
  virtual float DelayHealTime() const = 0;   // seconds
  virtual platform::Str CreatedDate() const = 0;
  virtual int32_t TotalCaptcha() const = 0;
  virtual int32_t TotalCorrectCaptcha() const = 0;
  virtual int32_t TotalWrongCaptcha() const = 0;
  virtual int32_t CurrentWrongCaptcha() const = 0;
  virtual int32_t SeasonQMShop() const = 0;
  virtual int32_t NumberRollSeasonEvent() const = 0;
  virtual int32_t NumberRollSeasonEventFree() const = 0;
  // Null when the player has none.
  virtual const platform::List<platform::Str>* ClaimedSocialRewards() const = 0;
  // The inventory part.
  virtual int32_t AdSkipNumber() const = 0;
  virtual platform::Str NextTimeUseSkill() const = 0;
  virtual int32_t Gold() const = 0;
  virtual int32_t Diamond() const = 0;
  virtual int32_t Shard() const = 0;
  virtual int32_t ClanCoin() const = 0;
  virtual int32_t ArenaCoin() const = 0;
  virtual int32_t PlayerArena() const = 0;
  // The item containers, in container order: the instances themselves.
  virtual EquipmentList GetWornEquipments() const = 0;
  virtual EquipmentList GetBagEquipments() const = 0;
  virtual EquipmentList GetIngredientEquipments() const = 0;
  virtual EquipmentList GetCollectionEquipments() const = 0;
  virtual platform::List<std::shared_ptr<Effect>> GetEffects() const = 0;
  virtual platform::List<std::shared_ptr<Buff>> GetBuffs() const = 0;
  virtual platform::Vector2 Position() const = 0;
  // The character part's counters.
  virtual int32_t GetChestNumber() const = 0;
  virtual int32_t GetKillMobNumber() const = 0;
  virtual int32_t GetKillBossNumber() const = 0;
  virtual int32_t GetKillPlayerNumber() const = 0;
  virtual int32_t GetCraftNumber() const = 0;
  virtual platform::Str GetTeamId() const = 0;
  virtual int32_t GetClanScore() const = 0;
  virtual int32_t GetTrophy() const = 0;
  virtual platform::Str GetLeaveClanTime() const = 0;
  virtual int32_t GetHealth() const = 0;
  virtual float GetPower() const = 0;
};

struct CharacterData : BaseModel {
  static constexpr int32_t MAX_SKIN_SETS = 2;
  static constexpr int32_t MAX_SKINS_PER_SET = 4;
  static constexpr int32_t MAX_EQUIPMENT_SETS = 3;
  static constexpr int32_t MAX_EQUIPMENT_PER_SET = 14;

  platform::List<FriendEntry> friends;
  platform::List<FriendEntry> friendPendingIncoming;
  platform::List<FriendEntry> friendPendingOutgoing;
  platform::List<FriendEntry> friendBlocked;
  platform::Str finalWarEntryKey = "";
  std::shared_ptr<FinalWarReturnData> finalWarReturn;
  platform::Str id = "";  // the owning account's user name: the record's key
  platform::Str characterName = "";
  platform::Str originalServer = "";
  platform::Str currentServer = "";
  platform::Str lastServer = "";
  platform::Str lastClanId = "";
  MemberRole memberRole = MemberRole::Member;
  CharacterType characterType = CharacterType::Player;
  CharacterRole characterRole = CharacterRole::Player;
  int32_t cardId = -1;
  bool isVip = false;  // season pass holder
  int32_t seasonId = 0;
  int32_t chestNumber = 0;
  int32_t killPlayerNumber = 0;
  int32_t killMobNumber = 0;
  int32_t preparationSafeTime = 0;
  int32_t killBossNumber = 0;
  int32_t protectionTime = 0;  // seconds
  int32_t mergeNumber = 0;
  int32_t ingredientNumber = 0;
  platform::Str teamId = "";
  platform::Str clanId = "";  // the clan's name; empty for none
  int32_t arenaId = -1;
  int32_t jailId = -1;
  float jailTime = 0;        // seconds
  EquipmentList equipments;  // worn
  EquipmentList inventory;
  EquipmentList ingredients;
  EquipmentList collections;
  EquipmentList titleEquipment;
  platform::List<EquipmentList> skinSets;
  int32_t activeSkinSetIndex = 0;
  platform::List<std::shared_ptr<EquipmentSetData>> equipmentSets;
  platform::List<std::shared_ptr<LeaderboardRewardEntry>> leaderboardRewards;
  int32_t health = 0;
  float posX = 0;
  float posY = 0;
  platform::Str lastSave = "";
  platform::Str lastUpdate = "";  // the last season reset
  platform::Str createdDate = "";
  bool isOnline = true;
  platform::Str lastLogin = "";
  int32_t adNumber = 0;
  int32_t adSkipNumber = 0;
  int32_t vipPoint = 0;
  int32_t seasonQMShop = 0;
  int32_t miraPurchaseNumber = 0;
  int32_t clanPurchasePetNumber = 0;
  int32_t anbePurchaseNumber = 0;
  int32_t totalPlayerTime = 0;  // seconds this season
  int32_t delayHealTime = 0;
  int32_t changeNameNumber = 0;
  int32_t wrongCode = 0;
  int32_t dailyPrisonNumber = 0;
  int32_t seasonPrisonNumber = 0;
  int32_t totalPrisonNumber = 0;
  int32_t totalChestNumber = 0;
  int32_t totalKillPlayerNumber = 0;
  int32_t totalKillMobNumber = 0;
  int32_t totalKillBossNumber = 0;
  int32_t totalMergeNumber = 0;
  int32_t totalCraftNumber = 0;
  int32_t totalTimePlay = 0;  // seconds in earlier seasons
  int32_t arenaCount = 0;
  int32_t clanArenaCount = 0;
  int32_t playerArena = 0;
  float power = 0;
  int32_t progress = 0;
  int32_t totalCaptcha = 0;
  int32_t totalCorrectCaptcha = 0;
  int32_t currentWrongCaptcha = 0;
  int32_t totalWrongCaptcha = 0;
  float newCaptchaTime = 0;
  platform::Str lastAd = "";
  platform::Str lastStartAd = "";
  bool isSave = false;
  platform::Str leaveClanTime = "";
  platform::Str nextTimeUseSkill = "";
  platform::Str walletPassCode = "";
  platform::Str lastTimeAddReviveClanVillage = "";
  std::shared_ptr<QuestData> questData = std::make_shared<QuestData>();
  std::shared_ptr<QuestData> cyclicQuestDataQuestPoint = std::make_shared<QuestData>();
  std::shared_ptr<QuestData> beginnerQuestData = std::make_shared<QuestData>();
  platform::List<std::shared_ptr<QuestData>> achievements;
  platform::List<std::shared_ptr<QuestData>> achievementsTeamBattle;
  std::shared_ptr<QuestData> achievementQuestPointQuestData = std::make_shared<QuestData>();
  platform::List<int32_t> listTutorialCompleted;
  std::shared_ptr<QuestData> tutorial = std::make_shared<QuestData>();
  std::shared_ptr<AutomationSetting> automationSetting = std::make_shared<AutomationSetting>();
  int32_t autoShieldRemainingSeconds = -1;
  platform::List<std::shared_ptr<QuestData>> dailyQuestDatas;
  std::shared_ptr<QuestData> dailyQuestDataQuestPoint = std::make_shared<QuestData>();
  platform::List<std::shared_ptr<QuestData>> clanDailyQuestData;
  platform::List<std::shared_ptr<QuestData>> clanDailyQuestDataQuestPoint;
  platform::Str clanDailyQuestCreateTime = "";
  platform::Str clanDailyQuestPointCreateTime = "";
  int32_t cyclicQuestRerollNumber = 0;
  int32_t dailyQuestRerollNumber = 0;
  int32_t achievementRerollNumber = 0;
  platform::List<std::shared_ptr<PlayerDailyReward>> playerDailyRewards;
  platform::List<std::shared_ptr<PlayerVipStat>> playerVipStats;
  platform::Str dailyQuestCreateTime = "";
  platform::List<std::shared_ptr<QuestData>> continuousLogin;
  std::shared_ptr<QuestData> questDataLogin;
  int32_t numberLoginOnSeason = 1;
  platform::List<std::shared_ptr<Effect>> effects;
  platform::List<std::shared_ptr<Buff>> buffs;
  platform::Str lockTime = "";
  platform::Str lastResetTime = "";
  int32_t todayAdNumber = 0;
  int32_t todayHitMapNumber = 0;
  int32_t todayCraftNumber = 0;
  float todayPlayerTime = 0;  // whole seconds
  int32_t todayCaptchaHitmap = 0;
  int32_t seasonCaptchaHitmap = 0;
  int32_t numberRollSeasonEvent = 0;
  int32_t numberRollSeasonEventFree = 0;
  LandType landType = LandType::CenterLand;
  platform::Str landId = nullptr;
  platform::Str lockAreaId = nullptr;
  platform::List<std::shared_ptr<BoxSuggestion>> boxSuggestions;
  platform::List<platform::Str> appliedClans;
  // The server's digests of the gift codes this character redeemed (each code once); never sent.
  platform::List<platform::Str> activationCodes;
  platform::List<platform::Str> claimedSocialRewards;
  platform::Str endMuteTime = "";  // empty: not muted
  int32_t clanScore = 0;
  int32_t trophy = 0;
  int32_t questNumber = 0;
  int32_t questScore = 0;
  int32_t clanCoin = 0;
  int32_t gold = 0;
  int32_t diamond = 0;
  int32_t shard = 0;
  int32_t arenaCoin = 0;
  int32_t reviveClan = 0;
  int32_t announcement = 0;
  float timeCheckReviveClanVillage = 0;
  platform::Str lastCreateReviveClan = "";
  int32_t achievementQuestPoint = 0;
  int32_t craftNumber = 0;
  int32_t teamBattleArenaCount = 0;
  int32_t killPlayerInTeamBattle = 0;
  int32_t dailyQuestPoint = 0;
  int32_t loginPoint = 0;
  int32_t cyclicQuestPoint = 0;
  int32_t mobfireCraftPoint = 0;
  int32_t automationTile = 0;
  int32_t seasonUndeadChestNumber = 0;
  int32_t seasonCenterLaneChestNumber = 0;
  int32_t seasonTeamBattleScore = 0;
  int32_t skinExchange = 0;
  int32_t rexFang = 0;
  int32_t legendFang = 0;
  int32_t mythicFang = 0;
  int32_t bonusV3TransferTicket = 0;
  int32_t numberRollSkinCosmeticToday = 0;
  std::shared_ptr<CosmeticSkinRollInfo> cosmeticSkinRollInfo = std::make_shared<CosmeticSkinRollInfo>();

  GAME_MODEL(
      CharacterData, BaseModel, GAME_FIELD(friends), GAME_FIELD(friendPendingIncoming),
      GAME_FIELD(friendPendingOutgoing), GAME_FIELD(friendBlocked), GAME_FIELD(finalWarEntryKey),
      GAME_FIELD(finalWarReturn), GAME_FIELD(id), GAME_FIELD(characterName), GAME_FIELD(originalServer),
      GAME_FIELD(currentServer), GAME_FIELD(lastServer), GAME_FIELD(lastClanId), GAME_FIELD(memberRole),
      GAME_FIELD(characterType), GAME_FIELD(characterRole), GAME_FIELD(cardId), GAME_FIELD(isVip), GAME_FIELD(seasonId),
      GAME_FIELD(chestNumber), GAME_FIELD(killPlayerNumber), GAME_FIELD(killMobNumber), GAME_FIELD(preparationSafeTime),
      GAME_FIELD(killBossNumber), GAME_FIELD(protectionTime), GAME_FIELD(mergeNumber), GAME_FIELD(ingredientNumber),
      GAME_FIELD(teamId), GAME_FIELD(clanId), GAME_FIELD(arenaId), GAME_FIELD(jailId), GAME_FIELD(jailTime),
      GAME_FIELD(equipments), GAME_FIELD(inventory), GAME_FIELD(ingredients), GAME_FIELD(collections),
      GAME_FIELD(titleEquipment), GAME_FIELD(skinSets), GAME_FIELD(activeSkinSetIndex), GAME_FIELD(equipmentSets),
      GAME_FIELD(leaderboardRewards), GAME_FIELD(health), GAME_FIELD(posX), GAME_FIELD(posY), GAME_FIELD(lastSave),
      GAME_FIELD(lastUpdate), GAME_FIELD(createdDate), GAME_FIELD(isOnline), GAME_FIELD(lastLogin),
      GAME_FIELD(adNumber), GAME_FIELD(adSkipNumber), GAME_FIELD(vipPoint), GAME_FIELD(seasonQMShop),
      GAME_FIELD(miraPurchaseNumber), GAME_FIELD(clanPurchasePetNumber), GAME_FIELD(anbePurchaseNumber),
      GAME_FIELD(totalPlayerTime), GAME_FIELD(delayHealTime), GAME_FIELD(changeNameNumber), GAME_FIELD(wrongCode),
      GAME_FIELD(dailyPrisonNumber), GAME_FIELD(seasonPrisonNumber), GAME_FIELD(totalPrisonNumber),
      GAME_FIELD(totalChestNumber), GAME_FIELD(totalKillPlayerNumber), GAME_FIELD(totalKillMobNumber),
      GAME_FIELD(totalKillBossNumber), GAME_FIELD(totalMergeNumber), GAME_FIELD(totalCraftNumber),
      GAME_FIELD(totalTimePlay), GAME_FIELD(arenaCount), GAME_FIELD(clanArenaCount), GAME_FIELD(playerArena),
      GAME_FIELD(power), GAME_FIELD(progress), GAME_FIELD(totalCaptcha), GAME_FIELD(totalCorrectCaptcha),
      GAME_FIELD(currentWrongCaptcha), GAME_FIELD(totalWrongCaptcha), GAME_FIELD(newCaptchaTime), GAME_FIELD(lastAd),
      GAME_FIELD(lastStartAd), GAME_FIELD(isSave), GAME_FIELD(leaveClanTime), GAME_FIELD(nextTimeUseSkill),
      GAME_FIELD(walletPassCode, ::platform::kSecret), GAME_FIELD(lastTimeAddReviveClanVillage), GAME_FIELD(questData),
      GAME_FIELD(cyclicQuestDataQuestPoint), GAME_FIELD(beginnerQuestData), GAME_FIELD(achievements),
      GAME_FIELD(achievementsTeamBattle), GAME_FIELD(achievementQuestPointQuestData), GAME_FIELD(listTutorialCompleted),
      GAME_FIELD(tutorial), GAME_FIELD(automationSetting), GAME_FIELD(autoShieldRemainingSeconds),
      GAME_FIELD(dailyQuestDatas), GAME_FIELD(dailyQuestDataQuestPoint), GAME_FIELD(clanDailyQuestData),
      GAME_FIELD(clanDailyQuestDataQuestPoint), GAME_FIELD(clanDailyQuestCreateTime),
      GAME_FIELD(clanDailyQuestPointCreateTime), GAME_FIELD(cyclicQuestRerollNumber),
      GAME_FIELD(dailyQuestRerollNumber), GAME_FIELD(achievementRerollNumber), GAME_FIELD(playerDailyRewards),
      GAME_FIELD(playerVipStats), GAME_FIELD(dailyQuestCreateTime), GAME_FIELD(continuousLogin),
      GAME_FIELD(questDataLogin), GAME_FIELD(numberLoginOnSeason), GAME_FIELD(effects), GAME_FIELD(buffs),
      GAME_FIELD(lockTime), GAME_FIELD(lastResetTime), GAME_FIELD(todayAdNumber), GAME_FIELD(todayHitMapNumber),
      GAME_FIELD(todayCraftNumber), GAME_FIELD(todayPlayerTime), GAME_FIELD(todayCaptchaHitmap),
      GAME_FIELD(seasonCaptchaHitmap), GAME_FIELD(numberRollSeasonEvent), GAME_FIELD(numberRollSeasonEventFree),
      GAME_FIELD(landType), GAME_FIELD(landId), GAME_FIELD(lockAreaId), GAME_FIELD(boxSuggestions),
      GAME_FIELD(appliedClans), GAME_FIELD(activationCodes, ::platform::kNotOnWire | ::platform::kSecret),
      GAME_FIELD(claimedSocialRewards), GAME_FIELD(endMuteTime), GAME_FIELD(clanScore), GAME_FIELD(trophy),
      GAME_FIELD(questNumber), GAME_FIELD(questScore), GAME_FIELD(clanCoin), GAME_FIELD(gold), GAME_FIELD(diamond),
      GAME_FIELD(shard), GAME_FIELD(arenaCoin), GAME_FIELD(reviveClan), GAME_FIELD(announcement),
      GAME_FIELD(timeCheckReviveClanVillage), GAME_FIELD(lastCreateReviveClan), GAME_FIELD(achievementQuestPoint),
      GAME_FIELD(craftNumber), GAME_FIELD(teamBattleArenaCount), GAME_FIELD(killPlayerInTeamBattle),
      GAME_FIELD(dailyQuestPoint), GAME_FIELD(loginPoint), GAME_FIELD(cyclicQuestPoint), GAME_FIELD(mobfireCraftPoint),
      GAME_FIELD(automationTile), GAME_FIELD(seasonUndeadChestNumber), GAME_FIELD(seasonCenterLaneChestNumber),
      GAME_FIELD(seasonTeamBattleScore), GAME_FIELD(skinExchange), GAME_FIELD(rexFang), GAME_FIELD(legendFang),
      GAME_FIELD(mythicFang), GAME_FIELD(bonusV3TransferTicket), GAME_FIELD(numberRollSkinCosmeticToday),
      GAME_FIELD(cosmeticSkinRollInfo))

  // The plain defaults, then a partial snapshot of the live player for upload: identity, season
  // counters, currencies, play times, position and the player's own item, effect and buff
  // instances (shared, not copied). Sets, titles, quests, VIP and moderation keep their defaults.
  explicit CharacterData(const ILivePlayer& player);

  // A deep copy, read back from the record's JSON.
  std::shared_ptr<CharacterData> Clone() const;

  // ---- counters
  void AddKillPlayerInTeamBattle(int32_t number);
  void SetKillPlayerInTeamBattle(int32_t number) { killPlayerInTeamBattle = number; }
  void AddTeamBattleArenaCount(int32_t number);
  void SetTeamBattleArenaCount(int32_t number) { teamBattleArenaCount = number; }
  void AddNumberRollSeasonEventFree();
  // One more automation tile.
  void AddAutomationTile();
  // `number` more times jailed, today, this season and in all.
  void AddPrisonNumber(int32_t number);
  void AddAnnouncement();
  // The field that holds an amount of that currency on this record; null for a currency kept
  // elsewhere (the wallet's premium currency, the clan's currencies) or not kept at all.
  int32_t* CurrencyField(CurrencyID currencyId);

  // ---- skin sets
  // Appends empty sets until there are MAX_SKIN_SETS.
  void InitializeSkinSets();
  // The set at activeSkinSetIndex, or set 0 when the index is outside; null without sets.
  EquipmentList* FindActiveSkinSet();
  // The same set read-only; an empty list that the record does not keep when there are no sets.
  const EquipmentList& GetActiveSkinSet() const;
  // Null for an index outside the sets.
  EquipmentList* GetSkinSet(int32_t index);
  std::shared_ptr<Equipment> GetSkinFromSet(int32_t setIndex, EquipmentType skinType) const;
  // activeSkinSetIndex is not corrected here: outside the sets it finds nothing.
  std::shared_ptr<Equipment> GetActiveSkin(EquipmentType skinType) const;
  // Puts a skin (state Character) into a set, replacing the one of its type, which is returned.
  // Null and no change for a bad index, a missing set or an item that is not a skin.
  std::shared_ptr<Equipment> SetSkinInSet(int32_t setIndex, const std::shared_ptr<Equipment>& skin);
  std::shared_ptr<Equipment> RemoveSkinFromSet(int32_t setIndex, EquipmentType skinType);
  bool IsSkinSetEmpty(int32_t setIndex) const;
  // The skins of the active set, in order.
  EquipmentList GetAllActiveSkins() const;

  // ---- equipment sets
  // Appends inactive sets with fresh ids until there are MAX_EQUIPMENT_SETS.
  void InitializeEquipmentSets();
  // The first set marked active, or null.
  std::shared_ptr<EquipmentSetData> GetActiveEquipmentSet() const;
  std::shared_ptr<EquipmentSetData> GetEquipmentSet(int32_t index) const;
  bool HaveEquipmentInventory(EquipmentType equipmentType) const;

  // ---- mute
  // Sets the mute to end `durations` seconds after `now`; an addition to a mute still in force
  // extends it from its stored end. False with a message (and no change) for a duration below one
  // second or an end past the representable dates.
  bool TryApplyMute(bool isAddition, int64_t durations, platform::DateTime now, std::string& errorMessage);
  // Whether the mute is in force at `now` (its end instant included). An ended or unreadable mute
  // is cleared and `wasCleared` set; the caller then saves the record.
  bool IsMuted(platform::DateTime now, bool& wasCleared);
  void ClearMute() { endMuteTime = ""; }

  // ---- season reset
  struct ResetItems {
    EquipmentList items;
    int32_t diamond = 0;  // sell values of the summons
    int32_t shard = 0;    // shard values of the crafted items
  };
  // Carries the record into season `newSeasonId`: owed leaderboard rewards granted, season items
  // converted and removed, counters added to the totals and cleared, season quests dropped, the
  // wallet reset, both queued for saving. Without a wallet nothing changes.
  void Reset(int32_t newSeasonId);
  // The items of `source` a season reset (or, with `isTournamentReset`, a tournament reset) removes,
  // with their value; `source` is not changed.
  ResetItems GetResetItems(const EquipmentList& source, bool isTournamentReset) const;
  ResetItems GetResetEquipment(const EquipmentList& source) const { return GetResetItems(source, false); }
  EquipmentList GetResetIngredient() const { return GetResetItems(ingredients, false).items; }
  // Titles whose last season (their madeBy) is before `newSeasonId` lose their stats.
  void ResetTitleStat(int32_t newSeasonId, const std::shared_ptr<Equipment>& currentTitle);
  // VIP rewards and bonuses emptied and rebuilt for the current level.
  void ResetVipEndSeason();

  // ---- protected items and tournament reset
  // Moves the valuable season items of the character and the wallet into the wallet's protected
  // lists. Nothing is saved.
  void ProtectItems(WalletData& walletData);
  // Turns the protected items into diamonds and shards and empties the protected lists.
  void RevertProtectedItems();
  // Removes every tournament item, crediting its value; true when anything was removed.
  bool ResetTournamentItems();

  // ---- rewards and VIP
  void ReceiveCurrencies(const platform::List<std::shared_ptr<CurrencyData>>& currencyDatas) {
    ReceiveCurrencies(currencyDatas, BoxSourceType::None);
  }
  // Credits the amounts through the hub, books the record's own ones; the premium currency from a
  // source the hub does not allow refuses the whole list (with an audit entry).
  void ReceiveCurrencies(const platform::List<std::shared_ptr<CurrencyData>>& currencyDatas,
                         BoxSourceType boxSourceType);
  // Files each item into its list with its state.
  void ReceiveEquipments(const EquipmentList& equipments, bool isAllStat);
  // What one opening of a box gave.
  struct ReceivedBox {
    EquipmentList equipments;
    platform::List<std::shared_ptr<CurrencyData>> currencies;
  };
  ReceivedBox ReceiveBox(const Box* box, bool isAllStat) { return ReceiveBox(box, BoxSourceType::None, isAllStat); }
  // Opens a box for the character; a box that could grant the premium currency from a source the
  // hub does not allow grants nothing (with an audit entry).
  ReceivedBox ReceiveBox(const Box* box, BoxSourceType boxSourceType, bool isAllStat);
  // floor(sqrt(vipPoint / 50)); 0 for negative points.
  int32_t GetVipLevel() const;
  int32_t GetVipPoint() const { return vipPoint; }
  // True when the level rose (the rewards of the new levels are then added).
  bool AddVipPoint(int32_t value);
  void UpdateVipReward();
  // An entry of the same type and level is held.
  bool ContainsVipStat(const PlayerVipStat& playerVipStat) const;
  // The bonuses rebuilt from the VIP items of the current level.
  void ResetVipStat();
  // The sum of the bonuses of that type; 0 without one.
  float GetVipStatValue(VipBonusType vipBonusType) const;
  // The first bonus entry of that type, or null.
  std::shared_ptr<PlayerVipStat> GetPlayerVipStat(VipBonusType vipBonusType) const;
  // The sum of the automation-tile bonuses.
  float GetVipStatAutomationTileValue() const;
  // The market filter bonus is held.
  bool EnsureVipFilterMarket() const { return GetVipStatValue(VipBonusType::FilterMarket) > 0; }
  // A new day: the daily VIP boxes that were taken are ready again.
  void ResetDailyPlayerVipStat();
  // The bonuses of the counted VIP items that the record lacks are added.
  void AddDailyPlayerVipStat();
  // The VIP items the level unlocks: available items of type Vip by id, at most `level` of them.
  static std::vector<std::shared_ptr<Item>> GetVipItems(int32_t level);

  // ---- quests
  bool IsCompletedTutorial() const;
  bool HashNoAchievement() const { return achievements.empty(); }
  bool HashNoTeamBattleAchievement() const { return achievementsTeamBattle.empty(); }
  bool HasNoDailyQuest() const { return dailyQuestCreateTime.empty() || dailyQuestDatas.empty(); }
  bool IsDailyQuestOutdated(platform::DateTime now) const;
  bool HasNoClanDailyQuest() const { return clanDailyQuestCreateTime.empty() || clanDailyQuestData.empty(); }
  bool IsClanDailyQuestOutdated(platform::DateTime now) const;
  bool HasNoClanDailyQuestPoint() const {
    return clanDailyQuestPointCreateTime.empty() || clanDailyQuestDataQuestPoint.empty();
  }
  bool IsClanDailyQuestPointOutdated(platform::DateTime now) const;
  void ResetClanDailyQuestPointData();
  // Leaving a clan: every clan quest becomes Rewarded.
  void LockClanQuest();
  void LockClanDailyQuestPoint();
  // The daily (clan daily) quests the character may be offered now, in table order.
  std::vector<std::shared_ptr<Quest>> GetDailyQuestsAvailable() const;
  std::vector<std::shared_ptr<Quest>> GetClanDailyQuestsAvailable() const;
  // The difficulty tier that seconds played unlock (0 to 7).
  static int32_t GetHardness(int32_t totalTimes);
  static int32_t GetSeasonHardness() { return 99; }

 private:
  bool TryParseMuteEndTime(platform::DateTime& parsedMuteEndTime);
  void TryResetTitleStat(int32_t newSeasonId, Equipment& title);
  void UpdateVipStatLevel(const Item& item, int32_t vipLevel);
  void GrantLeaderboardReward(LeaderboardRewardEntry& entry, const Box& box);
  void GrantAchievements(platform::List<std::shared_ptr<QuestData>>& list, bool defaultAchievementRule);
  // Days since the season start (with fraction) and the tier that play time unlocks.
  double SeasonDaysNow() const;
};

// The character and its wallet, uploaded together.
struct CharacterUploadData : BaseModel {
  std::shared_ptr<CharacterData> characterData;
  std::shared_ptr<WalletData> walletData;

  GAME_MODEL(CharacterUploadData, BaseModel, GAME_FIELD(characterData), GAME_FIELD(walletData))

  // The snapshot of the live player, and a new wallet holding every field of `walletData` (its
  // lists shared).
  CharacterUploadData(const ILivePlayer& player, const WalletData& walletData);
};

// The audit entry of a character's action: LogAudit with the character's id and name.
void LogAudit(const CharacterData& characterData, LogAction logAction, std::string_view description,
              std::string_view actionObject, std::string_view value);

// A 32-bit decimal integer with an optional sign and white space around it.
bool TryParseInt32(std::string_view text, int32_t& out);

}  // namespace KDR::DataModels::BaseModels
