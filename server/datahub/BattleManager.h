#pragma once
// The server's data hub: one scene component per engine context (Instance()) holding the running
// server's tables (accounts, characters, clans, wallets, orders, auctions, mails and their save
// queues), its identity (ServerConfig, ServerInfo), the game tuning values, the clocks, the season
// counters and the maintenance flag. The same component sits in the client's scene, where it
// serves the clock aligned to the server, the installed tuning values and the server-type flags.
//
// The log call comes from BattleManagerLog, so BattleManager::Log(...) reads as everywhere.
//
// The records (data/), the world-event state (net/) and the UI (ui/) reach the hub through the
// interfaces they declare; BattleManagerServices.cpp binds them, in one place.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/log/BattleManagerLog.h"
#include "core/utils/StatType.h"
#include "data/model/CurrencyData.h"
#include "data/model/ModelEnums.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterKinds.h"
#include "data/records/ClanRecruitmentDefaults.h"
#include "data/records/GameEvent.h"
#include "data/records/Item.h"
#include "data/records/NoticeRecords.h"
#include "data/records/ServerInfo.h"
#include "events/ports/IGameLogicBehavior.h"
#include "platform/engine/Component.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/Random.h"
#include "platform/engine/Service.h"
#include "platform/engine/Vector.h"
#include "platform/records/DateTime.h"
#include "platform/records/Nullable.h"
#include "platform/routines/Routine.h"
#include "server/datahub/SaveQueue.h"
// Accounts and logins.
#include "data/persistence/SecretHash.h"
#include "data/records/LoginValidationResult.h"
#include "server/datahub/PhoneOtpLimiter.h"
#include "session/LoginValidationService.h"

// ---- economy
#include "data/ports/RecordsForward.h"
#include "data/records/ErrorCode.h"
#include "platform/engine/EngineForward.h"
#include "platform/replication/ReplicationForward.h"
#include "server/datahub/AdRewardVerifier.h"
#include "server/datahub/RewardCurrencyPolicy.h"
#include "server/datahub/RewardResolver.h"
#include "session/WalletPinLockout.h"

namespace platform {
class NetworkManager;
class WorkerPool;
}  // namespace platform
class BadWordFilter;  // social/chat/BadWordFilter.h
class ChatService;    // social/chat/ChatService.h

namespace KDR::Log {
class HolderLogger;
}
namespace KDR::Shop::Core {
class ShopCore;
}
namespace KDR::Shop::Logging {
class TransactionLoggerAdapter;
}
namespace KDR::Persistence {
struct CommitOutcome;
}

namespace KDR::DataModels::BaseModels {
struct ArenaData;
struct AuctionData;
struct CharacterBrief;
struct Stat;
struct WalletTransactionData;
struct TransactionData;
struct MarketOrderPage;
struct MarketItemFilter;
struct MarketIngredientFilter;
}  // namespace KDR::DataModels::BaseModels

struct GameEventData;
class GameSynDataBehavior;
class IPlayerBehavior;
class MarketRefreshState;
class RuntimeLandData;
// ---- clans and villages
namespace KDR::DataModels::BaseModels {
struct ChatData;
struct ClanDataBrief;
struct ClanRecruitCondition;
struct ClanRecruitment;
struct LeaderboardConfig;
struct LeaderboardEntry;
struct LeaderboardTable;
enum class GameValueType : int32_t;
}  // namespace KDR::DataModels::BaseModels

class BattleManager : public platform::Component,
                      public platform::SingleInstance<BattleManager>,
                      public BattleManagerLog {
 public:
  using AccountInfo = KDR::DataModels::BaseModels::AccountInfo;
  using ArenaData = KDR::DataModels::BaseModels::ArenaData;
  using AuctionData = KDR::DataModels::BaseModels::AuctionData;
  using Box = KDR::DataModels::BaseModels::Box;
  using CharacterBrief = KDR::DataModels::BaseModels::CharacterBrief;
  using CharacterData = KDR::DataModels::BaseModels::CharacterData;
  using ClanData = KDR::DataModels::BaseModels::ClanData;
  using ClanMember = KDR::DataModels::BaseModels::ClanMember;
  using CurrencyData = KDR::DataModels::BaseModels::CurrencyData;
  using CurrencyID = KDR::DataModels::BaseModels::CurrencyID;
  using Equipment = KDR::DataModels::BaseModels::Equipment;
  using EquipmentType = KDR::DataModels::BaseModels::EquipmentType;
  using GameDataConfig = KDR::DataModels::BaseModels::GameDataConfig;
  using GameEventId = KDR::DataModels::BaseModels::GameEventId;
  using ItemPack = KDR::DataModels::BaseModels::ItemPack;
  using MailData = KDR::DataModels::BaseModels::MailData;
  using RenameResult = KDR::DataModels::BaseModels::IDataHub::RenameResult;
  using OrderData = KDR::DataModels::BaseModels::OrderData;
  using PlayerVipStat = KDR::DataModels::BaseModels::PlayerVipStat;
  using Quest = KDR::DataModels::BaseModels::Quest;
  using QuestData = KDR::DataModels::BaseModels::QuestData;
  using ServerConfig = KDR::DataModels::BaseModels::ServerConfig;
  using ServerInfo = KDR::DataModels::BaseModels::ServerInfo;
  using ServerType = KDR::DataModels::BaseModels::ServerType;
  using Stat = KDR::DataModels::BaseModels::Stat;
  using StatType = KDR::DataModels::BaseModels::StatType;
  using VipBonusType = KDR::DataModels::BaseModels::VipBonusType;
  using WalletData = KDR::DataModels::BaseModels::WalletData;
  using EquipmentList = platform::List<std::shared_ptr<Equipment>>;
  template <class T>
  using Table = std::map<std::string, std::shared_ptr<T>, std::less<>>;

  static constexpr int32_t serverRegionIdMaxLength = 32;
  static constexpr int32_t MAX_UNDEAD_CHEST = 1;
  // The maker mark of tournament items: an item whose madeBy contains it is a tournament item.
  static constexpr std::string_view TOURNAMENT_ID = "QM Tournament";
  // Seconds between two writes of one family's save queue.
  static constexpr float SAVE_INTERVAL = 1.0f;
  // The setting that holds the beginner gift codes, separated by commas.
  static constexpr const char* kBeginnerCodesSetting = "GAME_BEGINNER_GIFT_CODES";
  // What each beginner code grants, "bundleId:qmAmount" (bundle -1: none); without it the beginner
  // codes grant nothing and are refused.
  static constexpr const char* kBeginnerRewardSetting = "GAME_BEGINNER_GIFT_REWARD";
  // The other gift codes with their rewards, "CODE=bundleId:qmAmount" separated by commas; each code
  // has 12 characters.
  static constexpr const char* kGiftCodesSetting = "GAME_GIFT_CODES";
  using GiftCodeReward = KDR::DataModels::BaseModels::IDataHub::GiftCodeReward;

  BattleManager();
  ~BattleManager() override;

  // ---- scene references
  platform::Ref<platform::NetworkManager> networkManagerMMO;
  // The log sinks; the audits of this context go to it.
  platform::Ref<KDR::Log::HolderLogger> logContainer;
  platform::Ref<GameSynDataBehavior> gameSynDataBehavior;
  // Set by the game-logic object when it starts; every notice goes through it.
  IGameLogicBehavior* gameLogicBehavior() const { return gameLogicBehavior_.get(); }
  void SetGameLogicBehavior(IGameLogicBehavior* behaviour) { gameLogicBehavior_.Reset(behaviour); }
  std::string adminName;
  std::vector<std::string> modNames;
  std::vector<std::string> clanBuildingIds;

  // ---- flags and counters
  bool isMapInitialized = false;
  bool isDataServerInitialized = false;
  bool isVillageInitialized = false;
  bool isConfigLoaded = false;
  bool isCharacterLoaded = false;
  int32_t serverDataLoaded = 0;
  int32_t buildingNumber = 0;

  // ---- configuration and identity
  std::shared_ptr<ServerConfig> serverConfig;  // may be null before the configuration arrives
  std::shared_ptr<ServerInfo> currentServerInfo;
  bool IsDatabaseConnected = false;
  int32_t buildId = 0;
  std::string supportAndroidVersion;
  std::string supportIOSVersion;
  // The tuning values; changed only through SetGameDataConfig.
  const std::shared_ptr<GameDataConfig>& gameDataConfig() const { return gameDataConfig_; }
  bool HaveGameDataConfig() const { return haveGameDataConfig_; }

  // ---- maintenance and saving
  bool isGoingMaintenance = false;
  bool canSaveData = true;

  // ---- clocks
  int32_t serverOffsetTime = 0;  // hours
  int64_t offsetTime = 0;        // ticks of 100 ns
  bool isServerOffsetTimeSynced = false;
  bool isClient = false;
  // The machine's local clock; tests put a fixed one here.
  std::function<platform::DateTime()> localNow = [] { return platform::DateTime::Now(); };

  // ---- tuning values
  int32_t maxDeviceSameIP = 5;
  int32_t maxSynMapData = 500;
  int32_t phoneOtpMaxMessagesPerIp = 5;
  int32_t phoneOtpIpWindowSeconds = 60;
  int32_t phoneOtpPhoneCooldownSeconds = 60;
  int32_t clanArenaWinCoinReward = 5;
  int32_t clanArenaLoseCoinReward = 2;
  int32_t newPlayerGold = 10;
  int32_t newPlayerDiamond = 0;
  int32_t newClanDiamond = 10;
  int32_t creatClanCost = 10;
  int32_t beginerProtectionTime = 3600;
  int32_t deadProtectionTime = 900;
  int32_t clanTrophyReset = 120;
  int32_t minClanTrophyWithoutVillage = 80;
  float marketCut = 0.95f;
  float orderExprireDay = 7;
  bool bossSeasonEvent = false;
  bool UseBotLog = false;

  // ---- tables (keyed by user name unless said otherwise)
  // Connection id -> the player's scene object.
  std::map<int, platform::Ref<platform::GameObject>> characters;
  // The connected player objects (and the building objects, under their building ids).
  std::map<std::string, platform::Ref<platform::Component>, std::less<>> playerBehaviors;
  Table<CharacterData> characterDatas;
  Table<WalletData> walletDatas;
  Table<ClanData> clanDatas;
  Table<AccountInfo> accountInfos;
  Table<OrderData> orderDatas;
  Table<AuctionData> auctionDatas;  // by auction id
  Table<CharacterData> characterDataReset;
  Table<WalletData> walletDataReset;
  std::vector<std::shared_ptr<KDR::DataModels::BaseModels::WalletTransactionData>> walletTransactionDatas;
  // The beginner gift codes (the setting kBeginnerCodesSetting).
  std::vector<std::string> codeBeginner;
  std::optional<GiftCodeReward> beginnerGiftReward;
  std::map<std::string, GiftCodeReward, std::less<>> giftCodes;
  // The reward of exactly that code; none for a code the server does not hold.
  std::optional<GiftCodeReward> FindGiftCode(std::string_view code) const;

  // ---- save queues, each record at most once
  SaveQueue<CharacterData> saveCharacterDatas;
  SaveQueue<WalletData> saveWalletDatas;
  SaveQueue<ClanData> saveClanDatas;
  SaveQueue<AccountInfo> saveAccountInfos;
  SaveQueue<OrderData> saveOrderDatas;
  SaveQueue<AuctionData> saveAuctionDatas;
  SaveQueue<ArenaData> saveArenaDatas;
  SaveQueue<GameEventData> saveGameEventDatas;
  // Seconds since each family was last written (staggered so the families take turns).
  float timeSaveCharacter = 0, timeSaveClan = 0.2f, timeSaveWallet = 0.4f, timeSaveWalletTransaction = 0.6f,
        timeSaveOrder = 0.8f, timeCheckOrder = 0, timeSaveEvent = 0, timeSaveArena = 0, timeSaveAccount = 0.7f,
        timeSaveAuction = 0.9f;

  // ---- card lists (InitCards; "position" is the card's index in the card table)
  std::vector<int32_t> itemDrops, equipmentDrops, scrollDrops, skinDrops, petDrops, horseDrops;
  std::vector<int32_t> equipmentCraftable;
  std::vector<int32_t> ingredientDrops, ingredientDropInBeginLand;
  std::vector<int32_t> ingredients;
  std::vector<int32_t> craftedFaceHairs, craftedBodies;
  std::vector<int32_t> eventItemDrops;
  std::vector<int32_t> eventBuffs;
  std::vector<int32_t> collections;
  struct CosmeticSkinPool {
    std::map<EquipmentType, std::vector<int32_t>> Skin;
  };
  CosmeticSkinPool cosmeticSkinPool;

  // ---- fixed id lists
  std::vector<int32_t> ingredientCenter = {64, 65, 66, 67, 68, 69, 70, 71, 225, 226, 227, 228, 229, 359, 360, 361, 362};
  std::vector<int32_t> artifactIngredients = {358, 359, 360, 361, 362};
  std::vector<int32_t> buffItems;
  std::vector<int32_t> questIds;
  std::vector<std::shared_ptr<Quest>> questTutorial;
  static const std::vector<int32_t> extraIngredients;
  static const std::vector<int32_t> tier4Ingredients;
  static const std::vector<int32_t> greenIngredients;
  static const std::vector<int32_t> undeadIngredients;
  static const std::vector<int32_t> whiteIngredients;
  static const std::vector<VipBonusType> ListVipStatAuto;
  static const std::vector<int32_t> ListClanDailyQuestPoints;
  static const std::vector<StatType> collectionStats;
  static const std::vector<StatType> titleStats;
  static const std::vector<StatType> RandomStatBuildingPart;

  // ---- clocks and season
  // Local now minus serverOffsetTime hours of the running context's hub (local now without one).
  static platform::DateTime ServerNow();
  // Local now plus offsetTime ticks of the running context's hub.
  static platform::DateTime Now();
  void CalculateOffsetTime(std::string_view serverTime);
  // Whole days since the season start; never negative.
  int32_t GetSeasonDays() const;
  int32_t GetServerSeason() const;
  static int32_t DaysInMonth() { return 28; }

  // ---- server type and flags
  ServerType GetServerType() const;
  // Without a hub: false, with an error line.
  static bool IsFinalWar();
  static bool IsTournament();
  // The first-language name of the title with that id in the UI manager's title table; "" without
  // a UI manager (a dedicated server) or such a title.
  static std::string GetCurrentTitle(int32_t titleId);
  int32_t GetMaxRoyalty() const;
  bool GetIsMaintenance() const { return isMaintenance_; }
  void SetIsMaintenance(bool value, std::string_view source);

  // ---- configuration
  // The running context's configuration; false (with the warning when asked) before it is loaded.
  static bool TryGetGameDataConfig(std::shared_ptr<GameDataConfig>& config, std::string_view context = {},
                                   bool warnIfMissing = true);
  void SetGameDataConfig(std::shared_ptr<GameDataConfig> config);
  std::string GetSeasonEvent() const;
  // Versions compare component by component ("1.10.0" is newer than "1.9.3"); a missing component
  // counts as 0, and a text that is not dotted whole numbers reads as 0.0.0.
  bool IsSupportVersion(std::string_view version, std::string_view platformName) const;
  const Table<ClanData>& GetAllClansReadonly() const { return clanDatas; }

  // ---- the world's lands and tile loot (BattleManagerLoot.cpp)
  bool HasGameLogic() const { return gameLogicBehavior() != nullptr; }
  void ApplyFinalWarPhase() {
    if (IGameLogicBehavior* logic = gameLogicBehavior()) logic->ApplyFinalWarPhase();
  }
  // The zone's ingredient (the beginner land's own list; green on tournament and final-war
  // servers; else by the ring of the point's cell); -1 when the list is empty.
  int32_t GetIngredientId(float x, float y, const RuntimeLandData& land) const;
  // The zone's event item; -1 when no event item drops.
  int32_t GetEventItemId(float x, float y, const RuntimeLandData& land) const;
  // A card of the drop table drawn uniformly; -1 for an empty table or a type without one.
  int32_t GetRandomDrop(KDR::DataModels::BaseModels::DropType dropType);
  // The world's land of that type (BeginnerLand, UndeadLand, WarLand, SurvivalLand, ShipLand, else
  // CenterLand); none before the world exists or without that land.
  RuntimeLandData* GetLandData(KDR::DataModels::BaseModels::LandType landType) const;
  // A cell of that land's square without its sea ring, relative to its centre, drawn uniformly
  // (x then y, each from -r up to but not including r); (0, 0) without the land.
  platform::Vector2 GetRandomPos(KDR::DataModels::BaseModels::LandType landType);
  // Into the land the player stands in and out of its impassable areas; unchanged without one.
  platform::Vector2 ClampPosition(const IPlayerBehavior& player, platform::Vector2 position) const;
  std::shared_ptr<const KDR::DataModels::BaseModels::QuestLevelData> GetQuestLevel(
      const KDR::DataModels::BaseModels::QuestData& quest) const;
  KDR::DataModels::BaseModels::IDataHub::ClanVillageState GetClanVillageState(std::string_view clanId) const;

  // ---- lookups and queues
  void InitCards();
  // The event manager's entry of that id runs and lasts; false without the manager or the entry.
  bool GetEventRunning(GameEventId gameEventId) const;
  // Seconds until the next PK island window of today; -1 when none.
  float GetSecondsUntilPkIslandEvent(platform::DateTime now) const;
  void SaveGameEventData(const std::shared_ptr<GameEventData>& gameEventData);
  // The leaderboard manager's reward distribution of an ended event (the event's configuration id,
  // the season, the server index; the boxes given), which it registers in the running context for
  // its life; empty: no rewards are given.
  using LeaderboardRewardDistributor =
      std::function<int32_t(int32_t gameEventConfigId, int32_t seasonId, std::string_view serverIndex)>;
  static LeaderboardRewardDistributor& LeaderboardRewards();
  void SaveArena(const std::shared_ptr<ArenaData>& arenaData);

  // ---- notices (through the game-logic object; nothing without one)
  void SendServerNotificationToAll(const std::string& notification);
  void SendServerNotificationToAll(const std::string& notification, float time);
  void SendServerNotificationToAll(const std::string& firstText, int32_t dialogId, const std::string& lastText);
  void SendServerLinkNotification(const std::string& linkImage, const std::string& linkTarget, bool haveCancel,
                                  float time);
  void SendServerLinkNotificationToTarget(platform::RemoteClient* target, const std::string& linkImage,
                                          const std::string& linkTarget, bool haveCancel, float time);
  void SendServerNotificationToTarget(platform::RemoteClient* target, int32_t dialogId,
                                      KDR::DataModels::BaseModels::NotifyType notifyType, const std::string& lastText);
  void SendReceiveCurrencyToTarget(platform::RemoteClient* target, int32_t current,
                                   const KDR::DataModels::BaseModels::CurrencyData& currencyData);
  // Closes that player's connection; false when the player is not connected.
  bool DisconnectPlayer(std::string_view user);

  // ---- start-up
  void InitializeMapData(bool isClientSide);
  // Starts the start-up routine; its first step (loading the stored records) runs at once.
  void InitializeData();
  platform::Routine InitializeDataCoroutine();
  // Fills the tables from the store (the storage adapter of the running context).
  void LoadStoredData();
  // The characters and wallets as they were before their season reset, in the persistent data folder.
  static constexpr std::string_view kSeasonResetFile = "seasonResetData.json";
  std::string SeasonResetDataPath() const;
  // Replaces both reset maps from the file; a missing or unreadable file leaves them as they were.
  void LoadSeasonResetData();
  // Writes both reset maps through a temporary file renamed into place.
  void SaveSeasonResetData();
  void RefreshTrophyLeaderboardsAfterInitialization();
  // The step of the start-up routine that runs next (0 to 6; 7 once it has ended).
  int32_t initializeStep = 0;

  // ---- players
  void RegisterPlayerBehavior(const std::string& userName, platform::Component* player);
  void UnregisterPlayerBehavior(std::string_view userName);
  platform::Component* GetPlayerBehavior(std::string_view userName) const;

  // ---- characters
  std::shared_ptr<CharacterData> GetCharacterData(std::string_view userName) const;
  // The loaded character; else the stored one (then loaded); null when neither exists.
  std::shared_ptr<CharacterData> FindOrLoadCharacterData(std::string_view userName);
  // The loaded character; else the stored one (then loaded); else a new one, loaded and queued.
  std::shared_ptr<CharacterData> LoadOrCreateCharacterData(std::string_view userName, bool& isNew);
  // Their answers handed to `done` on the main thread: at once for a held character (or on a store
  // that holds its records in memory), else once the store read it off the frame thread; null and
  // `failed` (nothing made) when the store could not be asked. Not run once the hub is gone.
  void FindOrLoadCharacterDataLater(std::string_view userName,
                                    std::function<void(std::shared_ptr<CharacterData>, bool failed)> done);
  // Null: the store could not be asked (or as LoadOrCreateCharacterData).
  void LoadOrCreateCharacterDataLater(std::string_view userName,
                                      std::function<void(std::shared_ptr<CharacterData>, bool isNew)> done);
  // The repair check, then the record (the one registered under its id) joins the save queue once.
  void SaveCharacterData(CharacterData& characterData);
  // A fresh character record of the current season under that user name, registered and queued
  // (the name's old record, when loaded, is replaced).
  void ResetCharacterData(std::string_view userName);
  // A loaded or stored character carries exactly that name.
  bool IsCharacterNameTaken(std::string_view characterName) const;
  // Its answer on the main thread, as FindOrLoadCharacterDataLater; `failed` (and false) when the
  // store could not be asked.
  void IsCharacterNameTakenLater(std::string_view characterName, std::function<void(bool taken, bool failed)> done);
  // A character the hub holds bears exactly that name.
  bool HoldsCharacterNamed(std::string_view characterName) const;
  // The new name and the price in diamonds on the loaded record, all or nothing (BattleManagerRename.cpp).
  RenameResult RenameCharacter(std::string_view userName, std::string_view newName, int32_t price);
  // Replaces and queues the loaded record, or writes a record that is not loaded straight to the
  // store. No repair check.
  void AdminSaveCharacterData(const std::shared_ptr<CharacterData>& characterData);
  // The loaded character, wallet and account of that user read again from the store.
  void UpdateCharacterFromDatabase(std::string_view userName);
  std::vector<std::shared_ptr<CharacterData>> GetOnlineCharacterDatas(const std::vector<std::string>& ids) const;
  // The loaded records first, in the order asked, then the others read from the store (and loaded).
  std::vector<std::shared_ptr<CharacterData>> GetCharacterDatas(const std::vector<std::string>& ids);
  std::vector<std::shared_ptr<CharacterBrief>> GetCharacterBriefs(
      const std::vector<std::shared_ptr<CharacterData>>& records) const;
  std::vector<std::shared_ptr<CharacterBrief>> GetCharacterBriefs(
      const std::vector<std::shared_ptr<ClanMember>>& members, bool isOnline) const;
  std::vector<std::shared_ptr<CharacterBrief>> GetAllCharacterBriefs() const;
  std::vector<std::shared_ptr<CharacterBrief>> GetGlobalChatCharacterBriefs(int32_t startIndex, int32_t count) const;
  static std::shared_ptr<Stat> CreateRandomPVPStat(platform::RandomGenerator& random);
  std::shared_ptr<Stat> CreateRandomPVPStat() { return CreateRandomPVPStat(random_); }
  static bool IsPreviousQuestRewarded(const Quest& quest, const std::vector<std::shared_ptr<QuestData>>& all);
  // The repair of a record's older quest form (the start-up's character repair runs it); true when
  // it changed the record.
  static bool FixQuest(CharacterData& characterData);
  static bool IsCompleteBeginnerQuest(const QuestData* questData);
  static bool IsCharacterSkin(EquipmentType equipmentType);
  static int32_t GetAutomationTileVipLevel(VipBonusType vipBonusType);
  // Before the day of the season on which clans appear.
  bool IsBeforeClanAppearDay() const;

  // ---- tournament items and protected items
  EquipmentList FindEquipmentTournament(const EquipmentList& list) const;
  static std::string GetTournamentMadeBy() { return {}; }
  bool RemoveEquipmentTournament(EquipmentList& list, std::string_view log) const;
  // Gives every wallet its protected items back.
  void RestoreProtectedItems();
  // The number of protected items given back.
  int32_t RestoreItemForCharacter(WalletData& wallet, std::string_view userName);

  // ---- wallets, clans, currencies and rewards
  std::shared_ptr<WalletData> GetWalletData(std::string_view userName) const;
  // The held vault, else the stored one, else a new one with its address, queued for saving.
  std::shared_ptr<WalletData> GetOrCreateWalletData(std::string_view userName);
  // Its answer on the main thread, as FindOrLoadCharacterDataLater; null also when the store could
  // not be asked (nothing made then).
  void GetOrCreateWalletDataLater(std::string_view userName, std::function<void(std::shared_ptr<WalletData>)> done);
  std::shared_ptr<ClanData> GetClanData(std::string_view clanName) const;
  void SaveWalletData(WalletData& walletData);
  void SaveClanData(ClanData& clanData);
  // Credits an amount (negative: takes it): the premium currency to the wallet, the clan
  // currencies to the player's clan, the rest to the character record; the changed record is
  // queued. A result below zero is refused unless allowed. With `updateLeaderboard` every
  // leaderboard that counts the currency follows the change.
  void AddCurrencyData(std::string_view userName, const CurrencyData& currencyData, bool allowNegativeResult,
                       bool updateLeaderboard);
  static bool IsClanCurrency(CurrencyID currencyId);
  void ProcessPlayerVipStat(CharacterData& characterData, const PlayerVipStat& playerVipStat);
  // One roll of the box, flattened (see the rewards group below).
  platform::List<std::shared_ptr<ItemPack>> GetItemPacksFromBox(const Box& box);
  EquipmentList GetEquipmentsFromItemPacks(const platform::List<std::shared_ptr<ItemPack>>& itemPacks, bool allStat);

  // ---- mail
  // A system mail to each receiver, kept by the server's mail manager; `rewards` is the JSON array
  // of the attached packs. A text that does not read as packs gives a mail without attachments
  // (and an error line).
  void CreateMail(const std::vector<std::string>& receivers, std::string_view rewards, std::string_view sender,
                  std::string_view title, std::string_view description);
  const platform::List<std::shared_ptr<MailData>>* GetPlayerMails(std::string_view userName) const;

  // ---- saving
  // Every queue goes to the store as one commit, written and synced off the frame: in a frame with a
  // reply waiting for it (WhenStored), else once per SAVE_INTERVAL of unscaled time.
  void SaveDueQueues(float unscaledDelta);
  // Writes every queue now and waits until it is stored (the server's stop).
  void FlushSaveQueues();
  // `reply(true)` once everything queued so far is stored; `reply(false)` when that write failed, the
  // records then being back as the store holds them (and a connected player's reloaded from them).
  // Runs on the main thread, a later frame included; on a client at once.
  void WhenStored(std::function<void(bool stored)> reply);

  // ---- maintenance, restart and deploy
  void OnMaintenence();
  void OnRestartServer(std::optional<int32_t> taskId = std::nullopt);
  void OnDeployServer(std::optional<int32_t> taskId = std::nullopt);
  // Maintenance off at once; a sequence still running is stopped.
  void OffMaintenence();
  bool IsMaintenanceSequenceRunning() const;
  platform::Routine ServerMaintenanceCoroutine();
  platform::Routine ServerRestartServerCoroutine(std::optional<int32_t> taskId = std::nullopt);
  platform::Routine ServerDeployServerCoroutine(std::optional<int32_t> taskId = std::nullopt);
  float GetArenaMaintenanceTime() const;
  float GetNewArenaMaintenanceTime() const;

  // ==== accounts and logins (BattleManagerAccounts.cpp) ====
  using Login1Msg = KDR::DataModels::BaseModels::Login1Msg;
  using LoginData = KDR::DataModels::BaseModels::LoginData;
  using IpData = KDR::DataModels::BaseModels::IpData;
  using LoginValidationResult = KDR::DataModels::BaseModels::LoginValidationResult;
  using PhoneOtpRateLimitResult = KDR::DataModels::BaseModels::PhoneOtpRateLimitResult;

  // The user names seen from each address (the connection's), filled when accounts are made.
  std::map<std::string, IpData, std::less<>> ipDatas;
  // Settings of the server: who may make accounts, and what a stored password costs to check.
  bool canRegister = true;
  bool canQuickLogin = true;
  // Development machines may make accounts while registration is closed ("GAME_ALLOW_DEV_PLATFORM_LOGIN").
  bool allowDevelopmentPlatforms = false;
  uint32_t secretIterations = KDR::Persistence::kDefaultSecretIterations;
  LoginValidationService::Limits loginLimits;
  std::set<std::string, std::less<>> bannedIps;

  // The worker threads of the slow secret work and the most work that may wait for them (see
  // SecretWork); they take effect when the pool is first used.
  int32_t secretWorkers = DefaultSecretWorkers();
  int32_t secretQueueCapacity = 256;

  // The settings above from the deployment: "GAME_ADMIN_ACCOUNT", "GAME_ALLOW_REGISTRATION",
  // "GAME_ALLOW_QUICK_LOGIN", "GAME_ALLOW_DEV_PLATFORM_LOGIN", "GAME_PASSWORD_HASH_ITERATIONS",
  // "GAME_MAX_LOGIN_FAILURES", "GAME_SECRET_WORKERS", "GAME_SECRET_QUEUE". A value that does not
  // read is logged and leaves the default.
  void ReadLoginSettings();
  // "GAME_ORDER_READY_SECONDS" (0 to a day): how long a listed order waits before it goes on sale.
  // A value that does not read is logged and leaves the default.
  void ReadMarketSettings();
  std::shared_ptr<AccountInfo> GetAccountInfo(std::string_view userName);
  // GetAccountInfo's answer handed to `done` on the main thread: at once for a held account (or on
  // a store that holds its accounts in memory), else once the store read it off the frame thread;
  // `failed` (and no account) when the store could not be asked. Not run once the hub is gone.
  void GetAccountInfoLater(std::string_view userName,
                           std::function<void(std::shared_ptr<AccountInfo>, bool failed)> done);
  void SaveAccount(const std::shared_ptr<AccountInfo>& account);
  void SaveAccount(AccountInfo& account);
  void BlockAccount(std::string_view userName, bool block);
  void DeleteAccount(std::string_view userName, bool deleted);
  static bool ValidateLoginMsg(const Login1Msg& msg);
  using LoginDecision = std::function<void(const LoginValidationResult&)>;
  // The account's login decision; a message already normalised, the connection's address. `done`
  // runs once: at once for a refusal that needs no hash, else in a later frame once the credential
  // was checked (or the new one hashed) off the frame. An unknown account and a wrong password get
  // the same answer after the same work; past the hash pool's queue the answer is "busy".
  void ValidateLoginOrRegister(const Login1Msg& msg, std::string_view remoteAddress, LoginDecision done);
  void OnLoginAccepted(const Login1Msg& msg, AccountInfo& account, std::string_view remoteAddress);
  // The quick-login account of a guest name and an installation's credential: the guest name and a
  // key drawn from the credential, so a login finds its one stored hash by name. Its home server is
  // the account's.
  static std::string QuickLoginAccountName(std::string_view guestName, std::string_view credential);
  // A new account of the message's name holding `storedPassword` (a stored form already hashed),
  // kept and queued; null when the name is taken or reserved for the operator, or the address has
  // made its share of accounts. `storeAsked`: the store has just answered that it holds no account
  // of the name, so only one the hub holds counts.
  std::shared_ptr<AccountInfo> TryCreateRegisteredAccount(const Login1Msg& msg, std::string_view storedPassword,
                                                          std::string_view remoteAddress, bool storeAsked = false);
  std::shared_ptr<AccountInfo> TryCreatePhoneAccount(const Login1Msg& msg, std::string_view storedPassword,
                                                     std::string_view remoteAddress);
  // The operator's account (`adminName`) with the password digest `credential`, made by the server
  // program's operator command, never through the game. False (with the reason) when no name is
  // set, the name is not an account name or is taken.
  bool CreateAdminAccount(std::string_view credential, std::string& error);
  // Names no player may register: the administrator's (`adminName`) and every name that folds like
  // it (AccountNames::FoldedName), also under another server's suffix.
  bool IsReservedAccountName(std::string_view accountName) const;
  bool RenameAccount(std::string_view userName, std::string_view newUserName);
  std::string ProtectSecret(std::string_view secret) const;

  // ---- the slow secret work (BattleManagerSecrets.cpp)
  // Hashing and checking passwords, PINs and one-time codes runs on a few worker threads of the
  // hub, never inside a frame; answers come back on the main thread in a later frame. The pool's
  // queue is bounded: past it the work is refused at once and the caller answers "busy".
  static int32_t DefaultSecretWorkers();
  platform::WorkerPool& SecretWork();
  // The stored form of `secret` at `iterations` (0: the password cost); "" when hashing failed.
  bool ProtectSecretLater(std::string secret, std::function<void(std::string stored)> done, uint32_t iterations = 0);
  // An empty `stored` is checked against a record nobody has, at the password cost, and never matches.
  bool VerifySecretLater(std::string stored, std::string candidate, std::function<void(bool matches)> done);
  std::string GetOriginalServer(std::string_view userName) const;
  bool IsAdminAccountName(std::string_view accountName) const;
  static std::string GetQuickAccountUserName();
  int32_t GetNumberIP(std::string_view ip) const;
  bool IsIpBanned(std::string_view ip) const;
  bool IsAccountOnline(std::string_view userName) const;
  void OnServerCompleteLogout(platform::Component* playerBehavior);
  void OnServerUpdateIp(platform::Component* playerBehavior);
  PhoneOtpRateLimitResult GetPhoneOtpZnsRateLimit(std::string_view ipAddress, std::string_view phoneNumber);
  void RecordPhoneOtpZnsSent(std::string_view ipAddress, std::string_view phoneNumber);
  static bool IsVietnamAccount(const AccountInfo* account);
  static bool HasRequiredWalletIdentity(const AccountInfo* account, bool isVietnamFallback);
  // ---- the server and its connections
  std::shared_ptr<ServerConfig> GetServerConfig() const { return serverConfig; }
  void SetServerConfig(std::shared_ptr<ServerConfig> config) { serverConfig = std::move(config); }
  platform::DateTime LocalNow() const { return localNow(); }
  LoginValidationResult CheckLoginAllowed(const Login1Msg& msg, std::string_view remoteAddress);
  void AddPlayerForConnection(platform::RemoteClient* connection, platform::GameObject* player);
  void OnDisconnected(platform::RemoteClient* connection);
  // The record takes where the live player stands, once the player holds the stored character;
  // false (the record unchanged) before that or for a position that is not a number.
  static bool TakePosition(const IPlayerBehavior& player, CharacterData& record);

  // ======== economy: wallets and their PIN, market orders, auctions, currencies, rewards and
  // ad rewards. Every operation that names a player takes the user name the command handler read
  // from the connection's authenticated account, never one from the command's arguments.

  using BoxSourceType = KDR::DataModels::BaseModels::BoxSourceType;
  using ErrorCode = KDR::DataModels::BaseModels::ErrorCode;
  using RareType = KDR::DataModels::BaseModels::RareType;
  using RandomPack = KDR::DataModels::BaseModels::RandomPack;
  using TransactionData = KDR::DataModels::BaseModels::TransactionData;
  using ItemPacks = platform::List<std::shared_ptr<ItemPack>>;
  using RandomPacks = platform::List<std::shared_ptr<RandomPack>>;
  using CurrencyList = platform::List<std::shared_ptr<CurrencyData>>;
  using OrderList = std::vector<std::shared_ptr<OrderData>>;
  using AuctionList = std::vector<std::shared_ptr<AuctionData>>;
  using RewardInspection = Corvane::Testing::RewardCurrencyInspectionResult;
  using RewardEntries = Corvane::Testing::RewardEntries;

  // ---- the connected player object (null: the player is offline; the records alone count)
  IPlayerBehavior* GetOnlinePlayer(std::string_view userName) const;

  // ---- wallets and the wallet PIN
  // The setting that holds the 8-character salt of the pass-code digest (the same on every client
  // and server of a deployment).
  static constexpr const char* kWalletPassCodeSaltSetting = "GAME_WALLET_PIN_SALT";
  // The server's table, kept across a restart with the login limits.
  WalletPinLockout& walletPinLockout = WalletPinLockout::Shared();
  // The work of the slow hash a stored pass code is kept under.
  uint32_t walletPassCodeIterations = 210'000;
  // The lower-case hexadecimal MD5 of the pass code followed by the salt: what a client sends in
  // place of the PIN. Empty (with an error line) when the salt setting is missing or malformed.
  std::string GenWalletPassCode(std::string_view passCode);
  using SecretOutcome = KDR::DataModels::BaseModels::IDataHub::SecretOutcome;
  // Keeps a salted slow hash of the digest a client sent, made off the frame; an empty digest
  // removes the PIN at once. Refused for a digest that is not 32 hexadecimal digits or a user
  // without a wallet; busy when the hash queue is full or too much of that user's PIN work waits.
  void SetWalletPassCodeLater(std::string userName, std::string digest, std::function<void(SecretOutcome)> done);
  // The PIN check of a paid or vault action, its hash checked off the frame: done when the wallet
  // has no PIN or the digest is right (which forgets the user's failures). A locked user, an empty
  // digest and a wrong one are refused; a wrong one counts as a failure, and the failure that locks
  // is audited. One PIN operation per user at a time, so no guess outruns the lockout: one sent
  // meanwhile waits its turn (busy only past kMaxWaitingPinWork waiting, or a full hash queue).
  void CheckWalletPassCodeLater(std::string userName, std::string digest, std::function<void(SecretOutcome)> done);
  // No more guesses wait than the lockout lets through.
  static constexpr std::size_t kMaxWaitingPinWork = WalletPinLockout::MaxFailedAttempts;
  // Items and ingredients left in the trading state by no live order go back to the vault.
  void CheckWalletData(WalletData& walletData);
  std::string GetWalletAddress(std::string_view userName);
  // False (nothing changes) for an item the wallet already holds.
  bool AddWalletItem(WalletData& walletData, const std::shared_ptr<Equipment>& equipment, std::string_view sender,
                     std::string_view orderId);
  bool RemoveWalletItem(WalletData& walletData, const std::shared_ptr<Equipment>& equipment, std::string_view receiver,
                        std::string_view orderId);
  // Changes the premium-currency balance; false (nothing changes) when it would go below 0 or
  // past the 32-bit range.
  bool AddToken(WalletData& walletData, int32_t amount, std::string_view sender, std::string_view orderId);

  // ---- market orders
  OrderList activeOrders;  // on sale, in the order added
  OrderList readyOrders;   // listed, on sale from their activeTIme
  // Seconds from listing to sale.
  float orderReadySeconds = 300;
  // The highest price an order or a bid may ask.
  int32_t maxMarketPrice = 1'000'000'000;
  // base x (1 + rarity) / 2, halves to even; the rarity clamped to Common .. Legendary.
  static int32_t ApplyRarityValue(int32_t baseValue, RareType rareType);
  // The fee, in the premium currency, of listing an item at that price; never below 0.
  int32_t GetListingPrice(int32_t price, const Equipment* equipment) const;
  int32_t GetListingPrice(int32_t price, EquipmentType equipmentType, RareType rareType) const;
  // The fee that seller pays: the listing price less their VIP listing bonus, at least 1 once a
  // bonus applies.
  int32_t GetSellerListingPrice(std::string_view seller, int32_t price, const Equipment* equipment);
  // One page (from 1), newest first: that seller's orders, or every order on sale and those about
  // to be (within 120 seconds) for the empty name.
  OrderList GetOrderDatas(int32_t page, bool isItem, std::string_view userName) const;
  static void AddOrders(bool isItem, OrderList& list, const std::shared_ptr<OrderData>& orderData);
  OrderList GetPlayerOrders(std::string_view userName) const;
  void UpdatePlayerOrder(std::string_view oldAccountName, std::string_view newAccountName);
  // The orders of that kind: on sale for the empty name, else that seller's on sale and listed.
  int32_t GetTotalOrder(std::string_view userName, bool isItem) const;
  int32_t GetNumberPageActive(std::string_view userName, bool isItem) const;
  void CreateOrEditOrderData(std::string_view orderId, const std::shared_ptr<OrderData>& orderData);
  std::shared_ptr<OrderData> GetOrderData(std::string_view orderId) const;
  // Each player's market refresh throttle, by user name, made on first use.
  std::map<std::string, std::shared_ptr<MarketRefreshState>, std::less<>> marketRefreshStates;
  MarketRefreshState& GetMarketRefreshState(std::string_view userName);
  // The market's filtered page; status Unavailable while the market's query is not running.
  KDR::DataModels::BaseModels::MarketOrderPage GetFilteredOrderPage(
      int32_t page, bool isItem, std::string_view seller,
      const KDR::DataModels::BaseModels::MarketItemFilter* itemFilter,
      const KDR::DataModels::BaseModels::MarketIngredientFilter* ingredientFilter) const;
  // Lists a vault item: the fee is paid, the item stays in the vault as trading, the order is on
  // sale after orderReadySeconds.
  ErrorCode CreateOrder(std::string_view seller, std::string_view equipmentId, int32_t price,
                        std::shared_ptr<OrderData>* created = nullptr);
  // The buyer pays the price; the seller gets it less the market's cut; the item changes vaults.
  ErrorCode BuyOrder(std::string_view buyer, std::string_view orderId);
  // What the seller of a sale at that price keeps: the price less the market's cut.
  int32_t GetSellerPayout(int32_t price) const;
  // The seller takes a listed or on-sale order back (the fee is not refunded).
  ErrorCode CancelOrder(std::string_view seller, std::string_view orderId);
  // The seller's listed or on-sale order asks a new price; the listing fee at that price is paid.
  ErrorCode RepriceOrder(std::string_view seller, std::string_view orderId, int32_t price, int32_t* fee = nullptr);
  // Listed orders whose time has come go on sale; orders on sale longer than orderExprireDay days
  // are cancelled and their items go back.
  void UpdateOrders();
  // The stored orders into the lists, then every wallet's start-up repair.
  void InitializeOrdersAndWallets();
  // The economy's share of the server frame: the order tick once a second.
  void UpdateEconomy(float unscaledDelta);
  // Hands the wallet transactions written since the last call to the store.
  void FlushWalletTransactions();

  // ---- auctions
  AuctionList activeAuctions;  // running, one entry per id
  void InitLoadAllAuctionDatas(const std::vector<std::shared_ptr<AuctionData>>& loaded);
  std::shared_ptr<AuctionData> CreateOrEditAuctionData(std::string_view auctionId,
                                                       const std::shared_ptr<AuctionData>& auctionData);
  std::shared_ptr<AuctionData> GetAuctionData(std::string_view auctionId) const;
  // A new list of the running auctions, newest first.
  AuctionList GetAuctionDatas() const;
  // Hands the changed auctions to the store: not within a second of the last save, and not while
  // the store still writes the last batch unless that has taken more than 300 seconds.
  void SaveAuctionDatas();
  // The item leaves the vault for the auction.
  ErrorCode CreateAuction(std::string_view seller, std::string_view equipmentId, int32_t startPrice,
                          std::shared_ptr<AuctionData>* created = nullptr);
  // The bid is held from the bidder's balance; the bid it outbids goes back to its bidder.
  ErrorCode BidAuction(std::string_view bidder, std::string_view auctionId, int32_t bidPrice);
  // The seller ends a running auction without bids; the item goes back.
  ErrorCode CancelAuction(std::string_view seller, std::string_view auctionId);
  // The highest bidder gets the item and the seller the bid less the market's cut; without a bid
  // the item goes back to the seller.
  ErrorCode CompleteAuction(std::string_view auctionId);

  // ---- currencies
  std::vector<std::shared_ptr<TransactionData>> transactionDatas;
  // The balance the server holds for the player: the premium currency in the wallet, the clan
  // currencies in the player's clan, the rest in the character record; none when it holds none.
  std::optional<CurrencyData> GetPlayerCurrencyDataServer(std::string_view userName, CurrencyID currencyId) const;
  // The client's view of the local player's balance of a currency, from the local state (player
  // object, inventory, map, quests, currency manager, wallet); none for another player, before the
  // local character and its map exist, or for a currency the client does not hold.
  std::optional<CurrencyData> GetPlayerCurrencyDataClient(std::string_view userName, CurrencyID currencyId) const;
  // The client's view of its own clan's balance: trophy, score, diamonds or the daily quest points
  // of the clan record the client clan manager holds; none for another clan, an empty name, no
  // manager or record, or another currency.
  std::optional<CurrencyData> GetClanCurrencyDataClient(std::string_view clanName, CurrencyID currencyId) const;
  // The balance checks read the server's records on the server and the local player's state on a
  // client. The sign of the amount does not matter.
  bool HaveEnoughCurrencyData(std::string_view userName, const CurrencyData* currencyData,
                              bool allowNegativeResult) const;
  bool HaveEnoughCurrencyDatas(std::string_view userName, const CurrencyList* currencyDatas) const;
  bool HaveEnoughClanCurrencyData(const ClanData* clanData, const CurrencyData* currencyData) const;
  static void CalculateCurrency(int32_t& gold, int32_t& diamond, int32_t& shard, const CurrencyList& currencyDatas);
  void AddCurrencyDatas(std::string_view userName, const CurrencyList& currencyDatas);
  // A clan currency (8, 10, 15, 29) on the clan's balance; false for any other id or a result
  // below 0.
  bool AddClanCurrencyData(ClanData& clanData, const CurrencyData& currencyData);
  void AddTransaction(std::string_view userName, int32_t itemId, int32_t diamond, std::string_view description);
  // The first cost of the item; INT32_MAX (never affordable) for an item without a price.
  int32_t GetPriceItem(int32_t itemId) const;
  CurrencyList GetCurrencyDatas(std::string_view userName) const;

  // ---- rewards
  // Tests put a scripted generator here; the server's own draws from the cryptographic one.
  void UseRewardRandom(std::unique_ptr<IRewardRandom> random);
  // A resolver over the registry, this hub's generator and the server's season.
  RewardResolver CreateRewardResolver();
  RandomPacks GetAllPossibleRandomPacks(const Box& box);
  // Opens the box for that user's records (and tells the online player object). A box that can
  // pay the premium currency is refused, and audited, from a source other than a purchase or an
  // activation code.
  bool GiveBox(std::string_view userName, const Box& box, BoxSourceType boxSourceType, bool isAllStat);
  // The same opening, with what it gave; false when it gave nothing.
  struct GivenBox {
    EquipmentList equipments;
    platform::List<std::shared_ptr<CurrencyData>> currencies;
  };
  bool GiveBox(std::string_view userName, const Box& box, BoxSourceType boxSourceType, bool isAllStat, GivenBox& given);
  // A craftable card of that type drawn uniformly; -1 when there is none.
  int32_t GetRandomCraftableCard(EquipmentType equipmentType);

  // ---- the premium-currency policy
  static constexpr BoxSourceType kIapSource = static_cast<BoxSourceType>(1);
  static bool IsQMRewardSourceAllowed(BoxSourceType boxSourceType);
  static RewardInspection InspectBoxForCurrency(const Box* box, CurrencyID currencyId);
  static RewardInspection InspectItemPacksForCurrency(const ItemPacks* itemPacks, CurrencyID currencyId,
                                                      std::string_view rootPath);
  static RewardEntries ToRewardContentEntries(const RandomPacks& randomPacks);
  static RewardEntries ToRewardContentEntries(const ItemPacks& itemPacks);
  static std::optional<RewardEntries> ResolveBoxRewardEntries(int32_t boxId);
  static std::optional<RewardEntries> ResolveBundleRewardEntries(int32_t bundleId);

  // ---- rewarded ads
  AdRewardVerifier adRewards;
  AdRewardVerifier::AdRewardCustomData CreateAdRewardCustomData(std::string_view userName);
  void CleanExpiredAdRewards();
  // A new view of the account under the day's limit, as the JSON text the ad service verifies;
  // empty with the reason in `error` once the limit is reached.
  std::string IssueAdRewardView(std::string_view userName, std::string& error);
  bool TryConsumeAdReward(std::string_view userName, std::string_view txId, std::string_view adTransactionId,
                          std::string& error);
  bool GrantAdRewardBox(std::string_view userName, int32_t boxId, std::string_view reason, std::string& error);
  int32_t GetAdRewardBoxId() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

 private:
  struct ServiceBindings;
  void BindServices();
  void UnbindServices();
  void CheckCharacterData(CharacterData& characterData);
  void QueueCharacter(const std::string& id);
  platform::Routine WarnAndEnterMaintenance(std::string sourcePrefix);
  std::string MaintenanceNotice(float seconds) const;
  bool StartMaintenanceSequence(platform::Routine routine);
  void OnSaveComplete(const std::string& saveType, int32_t count, bool success);
  // Hands every queue to the store and commits them with the replies waiting.
  void CommitSaves();
  // The live buildings' health into their records, each changed record queued.
  void KeepBuildingHealth();
  // After a failed write: the records the store read back take the place of the hub's.
  void PutBackStored(const KDR::Persistence::CommitOutcome& outcome);
  // The stored scores of the season onto the boards; how many were taken.
  int32_t TakeStoredScores(
      const platform::List<std::shared_ptr<KDR::DataModels::BaseModels::LeaderboardEntry>>& entries);
  // One user's (or clan's) score on a board as the store holds it; none: no score. The board's
  // table is marked for a rebuild.
  void SetStoredScore(int32_t gameEventConfigId, const std::string& key, std::optional<int32_t> score);
  // A score of this season as the store keeps it.
  std::shared_ptr<KDR::DataModels::BaseModels::LeaderboardEntry> ScoreEntry(int32_t gameEventConfigId,
                                                                            const std::string& key,
                                                                            int32_t score) const;
  // The user's own scores: those of the boards that rank players, not clans.
  platform::List<std::shared_ptr<KDR::DataModels::BaseModels::LeaderboardEntry>> PlayerScoresOf(
      const std::string& userName) const;
  void PutBackStoredOrders(const std::vector<std::pair<std::string, std::shared_ptr<OrderData>>>& stored);
  void PutBackStoredAuctions(const std::vector<std::pair<std::string, std::shared_ptr<AuctionData>>>& stored);
  // The store reports its saves through the context's database component (made here when missing).
  void ConnectSaveReports();
  void ReadBeginnerCodes();
  bool IsOwnInstance() const { return Instance() == this; }

  platform::WeakInterface<IGameLogicBehavior> gameLogicBehavior_;
  std::shared_ptr<GameDataConfig> gameDataConfig_;
  bool haveGameDataConfig_ = false;
  bool isMaintenance_ = false;
  bool storedDataLoaded_ = false;
  platform::RoutineHandle maintenanceSequence_;
  platform::RoutineHandle initializeRoutine_;
  std::set<std::string, std::less<>> checking_;
  std::vector<std::function<void(bool stored)>> pendingReplies_;  // for the next commit
  // The ids of the building objects among playerBehaviors, so that a commit reads only theirs.
  std::set<std::string, std::less<>> buildingIds_;
  std::set<std::string, std::less<>> transfersUnderWay_;  // accounts whose character is being handed over
  // The records of a character the store moved to that server leave the hub.
  void OnCharacterMovedAway(const std::string& userName, const std::string& targetServer);
  // A held account that says it lives on another server takes the store's record when none of its
  // own changes waits: a server sharing the store may have moved it here since. `then` runs once
  // that is done (at once when there is nothing to read), not once the hub is gone.
  void RefreshAccountFromStore(const std::shared_ptr<AccountInfo>& account, std::function<void()> then);
  // The account the store answered for `userName` as the hub holds it: one it came to hold
  // meanwhile, else a copy of the stored one, kept; null for none.
  std::shared_ptr<AccountInfo> HoldStoredAccount(const std::string& userName, std::shared_ptr<AccountInfo> stored);
  // A stored character the hub did not load at the start (it came from another server) is held,
  // with its mails and its scores.
  void HoldArrivedCharacter(
      const std::string& userName, const std::shared_ptr<CharacterData>& stored, const std::vector<std::string>& mails,
      const platform::List<std::shared_ptr<KDR::DataModels::BaseModels::LeaderboardEntry>>& scores);
  // A new character of that user name, held and queued.
  std::shared_ptr<CharacterData> MakeCharacterData(std::string_view userName);
  // The vault the store answered as the hub holds it: one it came to hold meanwhile, else that one
  // (or a new one when the store has none) with its address, held and queued.
  std::shared_ptr<WalletData> HoldWallet(std::string_view userName, std::shared_ptr<WalletData> stored);
  // The registration's new account once its credential is hashed: the name asked of the store
  // first.
  void FinishRegistration(const Login1Msg& msg, const std::string& address, std::string storedPassword,
                          LoginDecision done);
  // A quick login once the store answered for the credential's account (`account`), then for the
  // guest name's older one.
  void FinishQuickLogin(const Login1Msg& own, const Login1Msg& legacyMsg, const std::string& address,
                        std::shared_ptr<AccountInfo> account, LoginDecision done);
  float timeSinceCommit_ = 0;
  platform::RandomGenerator random_;
  std::unique_ptr<ServiceBindings> services_;
  std::unique_ptr<platform::WorkerPool> secretWork_;
  std::string unmatchableSecret_;

  // ==== accounts and logins ====
  std::shared_ptr<AccountInfo> CreateAccountFromLoginMessage(const Login1Msg& msg,
                                                             std::string_view storedPassword) const;
  void UpdateAccountLoginMetadata(AccountInfo& account, const Login1Msg& msg, std::string_view remoteAddress);
  static bool IsVietnamServer();
  PhoneOtpLimiter::Limits PhoneOtpLimits() const;
  void ValidateQuickLogin(const Login1Msg& msg, const std::string& address, LoginDecision done);
  void ValidateRegistration(const Login1Msg& msg, const std::string& address, LoginDecision done);
  // Checks the message's credential against `account` (none: a record nobody has) and decides the
  // login; `onWrong`, when set, decides instead of a refusal once the credential was wrong.
  void CheckPasswordLogin(const Login1Msg& msg, const std::string& address, std::shared_ptr<AccountInfo> account,
                          LoginDecision done, std::function<void()> onWrong = {});
  // Hashes the message's credential off the frame and makes the account `name` with it.
  void CreateAccountLater(Login1Msg msg, const std::string& address, LoginDecision done);
  bool CanMakeAccountFrom(std::string_view address) const;
  void NoteAccountMadeFrom(std::string_view address, std::string_view userName);
  // Names whose new account waits for its hash, with the address asking: a second registration of
  // one is refused, and they count towards their address's share of accounts.
  std::map<std::string, std::string, std::less<>> accountsBeingMade_;
  std::string ServerIndexText() const;
  PhoneOtpLimiter phoneOtpLimiter_;

  // ---- economy
  std::string OwnServerName() const;
  void SaveOrder(const std::shared_ptr<OrderData>& orderData);
  void ReturnOrderItem(const OrderData& orderData);
  void RefundTopBid(const AuctionData& auctionData);
  std::unique_ptr<IRewardRandom> rewardRandom_;
  std::optional<std::string> walletPassCodeSalt_;
  bool walletPassCodeSaltRead_ = false;
  // The users whose PIN is being hashed or checked, each with the PIN work waiting its turn.
  std::map<std::string, std::deque<std::function<void()>>, std::less<>> pinWork_;
  // Runs `work` now when none of the user's PIN work is under way, else once the work before it
  // has ended; false (and `work` is dropped) when kMaxWaitingPinWork wait already.
  bool QueuePinWork(const std::string& userName, std::function<void()> work);
  // The user's PIN work under way has ended (its answer given): the next one waiting starts.
  void EndPinWork(const std::string& userName);
  // Gives the answer of the user's PIN work under way. What the answer queues of that user's PIN
  // work (the store of a PIN checked right) continues it: it waits its turn but is never refused
  // for the work already waiting.
  void AnswerPinWork(const std::string& userName, const std::function<void(SecretOutcome)>& done,
                     SecretOutcome outcome);
  std::string pinWorkAnswering_;
  void RunWalletPinCheck(const std::string& userName, const std::string& digest,
                         const std::function<void(SecretOutcome)>& done);
  void RunWalletPinHash(const std::string& userName, const std::string& digest,
                        const std::function<void(SecretOutcome)>& done);
  void RegisterWalletPinFailure(std::string_view userName);

  // ======== clans and villages: the clan villages and their buildings, clan search and recruitment,
  // the clan chat store, clan scores and leaderboards, and the final-war transfer check
  // (BattleManagerVillages.cpp, BattleManagerClans.cpp). Buildings are character records of kind
  // Building in characterDatas, under their building ids.
 public:
  using ChatData = KDR::DataModels::BaseModels::ChatData;
  using ChatHistory = std::vector<std::shared_ptr<ChatData>>;
  using ClanDataBrief = KDR::DataModels::BaseModels::ClanDataBrief;
  using ClanRecruitCondition = KDR::DataModels::BaseModels::ClanRecruitCondition;
  using ClanRecruitment = KDR::DataModels::BaseModels::ClanRecruitment;
  using LeaderboardConfig = KDR::DataModels::BaseModels::LeaderboardConfig;
  using LeaderboardTable = KDR::DataModels::BaseModels::LeaderboardTable;
  using VillageBuilding = KDR::DataModels::BaseModels::VillageBuilding;
  using VillageData = KDR::DataModels::BaseModels::VillageData;
  using RecruitConditions = platform::List<std::shared_ptr<ClanRecruitCondition>>;
  using RecruitPanelType = KDR::DataModels::BaseModels::RecruitPanelType;

  static constexpr std::string_view kAssassinLeader = "Varnok";
  static constexpr std::string_view kRoyalForceLeader = "Selmira";
  static constexpr std::string_view kOrcKing = "Orc King";
  // A clan's chat list is cut back to its newest kClanChatKeep entries once it holds more than
  // kClanChatKeep + 10.
  static constexpr std::size_t kClanChatKeep = 100;

  // The context's chat store and banned-word filter (social/), made when the hub wakes; the hub
  // binds the filter (IBadWordFilter), the store binds itself (IChatService).
  std::unique_ptr<ChatService> chatService;
  // The shops' catalogue and purchase audit, made with the hub for the whole run and bound for the
  // context (the market's shop commands reach it as platform::Service<ShopCore>).
  std::unique_ptr<KDR::Shop::Logging::TransactionLoggerAdapter> shopAudit;
  std::unique_ptr<KDR::Shop::Core::ShopCore> ShopData;
  std::unique_ptr<BadWordFilter> badWordFilter;
  // Clan name -> its chat entries; the list object is the chat service's history of the clan's
  // channel wherever the service holds one.
  std::map<std::string, std::shared_ptr<ChatHistory>, std::less<>> clanChats;
  ChatHistory globalChat;
  // Game event configuration id -> its loaded leaderboard table, and the scores set on it by user
  // name (a clan leaderboard by clan name).
  std::map<int32_t, std::shared_ptr<LeaderboardTable>> leaderboardTables;
  std::map<int32_t, std::map<std::string, int32_t, std::less<>>> leaderboardScores;

  // ---- villages and buildings
  // Once: the two team clans, one Orc clan per Orc village, the season check and repair of every
  // clan. Later calls do nothing.
  void InitClanVillage();
  // Season id + "_" + the record's id (the main building: its village id) + "_" + server index.
  std::string GetBuildingId(const VillageBuilding& building) const;
  std::string GetMainBuildingId(const VillageBuilding& building) const;
  // "x_y" of the village's centre cell; null unless both parts are whole numbers.
  std::shared_ptr<VillageData> GetVillageData(std::string_view villageId) const;
  // "Orc" + village id + "_" + season id.
  std::string GetOrcClanName(std::string_view villageId) const;
  void DestroyBuildingObject(int32_t cardId, std::string_view buildingId);
  std::vector<std::shared_ptr<CharacterBrief>> GetClanMembers(std::string_view clanName) const;
  std::vector<std::shared_ptr<CharacterBrief>> GetClanBuildings(std::string_view clanName) const;
  // A new building record of the card for the clan at the village-building record's place, with one
  // part of each kind its card lists (not stored yet); null when the card is unknown.
  std::shared_ptr<CharacterData> CreateBuildingData(int32_t cardId, const ClanData& clan, const VillageData& village,
                                                    const VillageBuilding& record);
  // Spawns the building's networked object from the network pool of its card's name and registers
  // it under the building id; null (with an error line) when there is no such pool. A new building
  // stands at full health, a stored one at the health its record holds.
  platform::GameObject* CreateBuildingObject(const std::shared_ptr<CharacterData>& building, bool isNew);
  // Stores the building record, lists it in the clan's buildings and queues both.
  void AddVillageBuildingData(ClanData& clan, const std::shared_ptr<CharacterData>& building);
  // Takes the building out of the clan's list and the hub's tables (its object too) and queues the clan.
  void RemoveVillageBuildingData(ClanData& clan, const CharacterData& building);
  // The clan's building of that id (RemoveVillageBuildingData); false when the hub holds none.
  bool RemoveClanBuilding(ClanData& clan, std::string_view buildingId);

  // ---- clans and recruitment
  // A clan of that name led by the player; false when the name is empty, taken or an NPC clan's,
  // or the player is unknown or already in a player clan.
  bool CreateClan(std::string_view clanName, const ClanRecruitment* recruitment, std::string_view playerName);
  // The registered object of the clan's storage building, or null.
  platform::Component* GetClanStore(std::string_view clanName) const;
  static std::shared_ptr<ClanRecruitment> CreateClanRecruimentDefault(RecruitPanelType type);
  std::vector<std::shared_ptr<ClanData>> SearchClanByClanName(std::string_view text) const;
  std::vector<std::shared_ptr<ClanData>> SearchClanByClanRecruitment(const ClanRecruitment& filter) const;

  // ---- the clan chat store
  void InitClanChatData(std::string_view clanName);
  void AddClanChatData(std::string_view clanName, std::shared_ptr<ChatHistory> entries);
  // The chat service's newest entries of the clan (a copy), else the store's list; null when neither.
  std::shared_ptr<ChatHistory> GetClanChatData(std::string_view clanName) const;
  // Appends; the clan's list, or null when the store has none for the clan.
  std::shared_ptr<ChatHistory> SetClanChatData(std::string_view clanName, std::shared_ptr<ChatData> entry,
                                               std::string_view senderName);
  void ClearClanChatData(std::string_view clanName);
  void AddGlobalChatData(ChatHistory entries);
  void SetGlobalChatData(std::shared_ptr<ChatData> entry);
  // The entry as the chat list shows it. Texts players typed are escaped before they meet markup.
  static std::string GetChatValue(const ChatData& entry);

  // ---- clan scores and leaderboards
  // By score, highest first; equal scores keep their order in clanDatas.
  std::vector<std::shared_ptr<ClanData>> GetTopClanScore(int32_t count) const;
  std::vector<std::shared_ptr<ClanDataBrief>> GetTopClan() const { return {}; }
  std::vector<std::shared_ptr<CharacterBrief>> GetTopPlayer() const { return {}; }
  std::shared_ptr<LeaderboardTable> GetLeaderBoard(int32_t gameEventConfigId) const;
  static std::shared_ptr<LeaderboardConfig> GetLeaderboardFromGameEvent(int32_t gameEventConfigId);
  void UpdateLeaderboard(int32_t gameEventConfigId, std::string_view userName, int32_t newScore);
  // Every game event whose leaderboard counts that currency gets the change by its value rule.
  void UpdateLeaderboardsByCurrency(CurrencyID currencyId, std::string_view userName, int32_t newScore);
  // The same for a balance that moved by `change` to `balance`: a board that sets its score takes
  // the balance, one that adds or takes away takes the change.
  void UpdateLeaderboardsByCurrency(CurrencyID currencyId, std::string_view userName, int32_t change, int32_t balance);
  // The user's first entry, at 0, on each leaderboard of the arena-0 competition (the game events of
  // arena 0 that keep one); a user already on a board keeps its score.
  void AddFirstArena0LeaderboardScore(std::string_view userName);

  // ---- server transfer
  // The store can hand a character of this server to `targetServer` now.
  bool CanTransferTo(std::string_view targetServer);
  // Its answer on the main thread once the store was asked off the frame thread; `failed` (and
  // false) when it could not be. Not run once the hub is gone.
  void CanTransferToLater(std::string_view targetServer, std::function<void(bool can, bool failed)> done);
  bool IsTransferring(std::string_view userName) const { return transfersUnderWay_.count(userName) != 0; }
  // Hands the character, its wallet and its account, `price` taken, to the store to move in one
  // step (IDataHub::TransferCharacter); the hub's records change only once it moved.
  void TransferCharacter(std::string userName, std::string targetServer, const std::vector<CurrencyData>& price,
                         std::function<void(std::optional<std::string> failure)> done);
  // The transfer once the store said that server takes it: the checks on the records as they
  // stand now, then the hand-over.
  void HandOverCharacter(std::string userName, std::string targetServer, const std::vector<CurrencyData>& price,
                         std::function<void(std::optional<std::string> failure)> done);

  // ---- final war
  // May the character ask to go to that final-war server; the reason in `error` when not.
  static bool CanRequestFinalWarTransfer(const CharacterData* character, const ServerInfo* targetServer,
                                         std::string& error);

 private:
  friend struct ClanVillageTestAccess;
  void CheckClan(ClanData& clanData);
  bool IsTournamentOrcVillageOnActiveMap(const VillageData* village) const;
  bool TryGetNonOrcClanOwningVillage(std::string_view villageId, std::string_view orcClanName,
                                     std::shared_ptr<ClanData>& owner) const;
  bool TryGetNonOrcClanOwningVillage(std::string_view villageId, std::shared_ptr<ClanData>& owner) const;
  void RepairTournamentVillageOwnership(const std::shared_ptr<ClanData>& owner, const VillageData* village,
                                        std::string_view orcClanName, std::string_view protectionTime,
                                        int32_t protectionSeconds);
  bool TryCreateVillageBuilding(const ClanData* clan, const CharacterData* building,
                                std::shared_ptr<VillageData>& village, std::shared_ptr<VillageBuilding>& record) const;
  static bool IsBuildingInsideVillage(const VillageData& village, const CharacterData& building);
  // Half the card's first cost plus every item's sell price, summed per currency in the order the
  // currencies first appear.
  static std::vector<CurrencyData> CalculateVillageBuildingDestroyValue(const CharacterData* building);
  // Drops the clan's building ids whose records are gone; a clan left without buildings loses its village.
  void RepairVillageBuildingData(ClanData& clanData);
  // Every building the clan lists is the clan's in its stored record, as a capture of the village
  // leaves it (the building objects are made from the records).
  void RepairCapturedBuildingOwners(const ClanData& owner);
  void RemoveInvalidVillageBuildingData(ClanData& owner, const CharacterData& building, std::string_view reason);
  void RemoveDisabledVillageBuildingData(ClanData& owner, const CharacterData& building, std::string_view reason);
  void SaveBuildingData(const std::shared_ptr<CharacterData>& building);
  static bool IsPassAllClanRecruitConditions(const RecruitConditions& player, const RecruitConditions& clan);
  int32_t GetCurrentLeaderboardScore(int32_t gameEventConfigId, std::string_view userName,
                                     bool isClanLeaderboard) const;
  static int32_t ResolveLeaderboardFinalScore(KDR::DataModels::BaseModels::GameValueType type, int32_t current,
                                              int32_t value);
  static bool ContainsFinalWarItem(const EquipmentList& items, std::string_view id);
};
