#pragma once
// The data hub (`BattleManager`, in server/; the client keeps one too): the season and its clock,
// the game tuning values, the running game events and the world's event state, the character,
// wallet and clan records with their save queues, currency credit, box opening, VIP bonus
// processing and system mail; what the map view, tile loot and the combat rules ask of it; on the
// server also the accounts with the login decisions on them, the send limit of phone one-time
// codes, the server's identity and the players of the connections.
//
// Reached through platform::Service<IDataHub>::Get(); null while no hub runs in the engine context
// (then no login can be decided and the callers refuse it).
// Every operation has a default that answers as a hub holding nothing would (none, null, 0, no
// effect), so a provider or a test fake overrides what it serves.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/ports/RecordsForward.h"
#include "platform/engine/EngineForward.h"
#include "platform/engine/Vector.h"
#include "platform/records/DateTime.h"
#include "platform/records/Nullable.h"
#include "platform/replication/ReplicationForward.h"

class GameSynDataBehavior;  // net/GameSynDataBehavior.h
class IPlayerBehavior;      // net/ports/IPlayerBehavior.h
class MarketRefreshState;   // market/MarketRefreshState.h
class RuntimeLandData;      // world/generation/RuntimeLandData.h
struct GameEventData;       // data/records/SeasonRecords.h

namespace KDR::DataModels::BaseModels {

struct ChatData;
struct Login1Msg;
struct LoginValidationResult;
struct MarketIngredientFilter;
struct MarketItemFilter;
struct MarketOrderPage;
struct RandomPack;
struct TransferServerListSnapshot;
enum class BoxSourceType : int32_t;
enum class ErrorCode : int32_t;
struct AuctionData;
struct ArenaData;
enum class DropType : int32_t;
enum class EquipmentType : int32_t;
enum class RareType : int32_t;
enum class GameEventId : int32_t;
enum class NotifyType : int32_t;
enum class PhoneOtpRateLimitResult : int32_t;

class IDataHub {
 public:
  virtual ~IDataHub() = default;

  // ---- the season and the server's kind
  // The current server season.
  virtual std::optional<int32_t> GetServerSeason() const { return std::nullopt; }
  // The season's start date (the server configuration's start text read with the timestamp parser).
  virtual std::optional<platform::DateTime> GetSeasonStartDate() const { return std::nullopt; }
  // Whole days since the season start; never negative.
  virtual int32_t GetSeasonDays() const { return 0; }
  // The season reset's base protection time, in seconds.
  virtual int32_t ClanTrophyReset() const { return 0; }
  // The running server's kind (on a client: as the server list tells it).
  virtual bool IsFinalWar() const { return false; }
  virtual bool IsTournament() const { return false; }
  bool IsTournamentServer() const { return IsTournament() || IsFinalWar(); }

  // ---- the server's clock
  // The device clock plus the server's offset (`BattleManager.Now`).
  virtual platform::DateTime CurrentTime() const { return platform::DateTime::Now(); }
  // The server's clock on the client (`BattleManager.ServerNow`): the local clock less the server
  // configuration's hour offset.
  virtual platform::DateTime ServerNow() const { return platform::DateTime::Now(); }
  // The server configuration's hour offset and server index.
  virtual int32_t serverOffsetTime() const { return 0; }
  virtual int32_t serverIndex() const { return 0; }
  // The ingredient cards found in the centre land (`BattleManager.ingredientCenter`).
  virtual std::vector<int32_t> IngredientCenter() const { return {}; }
  // Client: the server's clock text ("yyyy-MM-ddTHH:mm:ss.fffZ") sets the offset of the server
  // clock to the local one; the server's hour offset arrived (synced) or was asked for (not yet).
  virtual void CalculateOffsetTime(std::string_view serverTime) { (void)serverTime; }
  virtual void SetServerOffsetTime(int32_t hours) { (void)hours; }
  virtual bool IsServerOffsetTimeSynced() const { return false; }
  virtual void SetServerOffsetTimeSynced(bool synced) { (void)synced; }
  // The build's number, which the client sends with its character request.
  virtual int32_t buildId() const { return 0; }

  // ---- the game tuning values and the game events
  // The whole tuning configuration in force; null before one is installed.
  virtual std::shared_ptr<const GameDataConfig> GetGameDataConfig() const { return nullptr; }
  // Whether a configuration is installed; a client clears it on its return to the login window.
  virtual bool HasGameDataConfig() const { return GetGameDataConfig() != nullptr; }
  // Installs the configuration the server sent (null: none is held).
  virtual void SetGameDataConfig(std::shared_ptr<GameDataConfig> config) { (void)config; }
  virtual void ClearGameDataConfig() {}
  // The market's listing fee of an item at that price; none where no hub runs the rule.
  virtual std::optional<int32_t> GetListingPrice(int32_t price, const Equipment* equipment) const {
    (void)price, (void)equipment;
    return std::nullopt;
  }
  virtual std::optional<int32_t> GetListingPrice(int32_t price, EquipmentType equipmentType, RareType rareType) const {
    (void)price, (void)equipmentType, (void)rareType;
    return std::nullopt;
  }
  // The item ids a cosmetic roll of that skin type draws from, in the pool's order; none for a type
  // without a pool.
  virtual std::vector<int32_t> GetCosmeticSkinPool(EquipmentType skinType) const {
    (void)skinType;
    return {};
  }
  // The display name of the title with that item id; "" when there is none.
  virtual std::string GetCurrentTitle(int32_t titleId) const {
    (void)titleId;
    return {};
  }
  // Seconds of protection a player gets after being killed in a protected zone.
  virtual int32_t DeadProtectionTime() const { return 0; }
  // Whether that game event runs now (the event manager's entry is running and its duration above 0).
  virtual bool GetEventRunning(GameEventId gameEventId) const {
    (void)gameEventId;
    return false;
  }

  // The world's event state object, which the hub keeps for the client's readers.
  virtual void SetGameSynDataBehavior(GameSynDataBehavior* behaviour) { (void)behaviour; }

  // The world's event state object; null before it has spawned on this side.
  virtual GameSynDataBehavior* GetGameSynDataBehavior() const { return nullptr; }
  // The final war's phase (a FinalWarPhase value, 0 closed) and, on the server's clock in Unix
  // seconds, its now and the end of the phase; none without the game-logic object.
  struct FinalWarClock {
    int32_t phase = 0;
    int64_t serverNow = 0;
    int64_t phaseEnds = 0;
  };
  virtual std::optional<FinalWarClock> GetFinalWarClock() const { return std::nullopt; }

  // ---- the records it holds
  // The client's character has arrived.
  virtual bool IsCharacterLoaded() const { return false; }
  virtual void SetCharacterLoaded(bool loaded) { (void)loaded; }
  // Null when the village is unknown.
  virtual std::shared_ptr<const VillageData> GetVillageData(const std::string& id) const {
    (void)id;
    return nullptr;
  }
  // The user name of the village's main building object.
  virtual std::string GetMainBuildingId(const VillageBuilding& villageBuilding) const {
    (void)villageBuilding;
    return {};
  }
  // Null when the hub holds none under that name.
  virtual std::shared_ptr<WalletData> GetWalletData(std::string_view userName) {
    (void)userName;
    return nullptr;
  }
  virtual std::shared_ptr<ClanData> GetClanData(std::string_view clanName) {
    (void)clanName;
    return nullptr;
  }
  virtual std::shared_ptr<CharacterData> GetCharacterData(std::string_view userName) {
    (void)userName;
    return nullptr;
  }
  // Server: the character of that account as the hub holds it, read from the store when it is not
  // loaded, else a new one made, kept and queued for saving (`isNew` then true). Null when the
  // hub cannot keep a character of that name.
  virtual std::shared_ptr<CharacterData> LoadOrCreateCharacterData(std::string_view userName, bool& isNew) {
    (void)userName;
    isNew = false;
    return nullptr;
  }
  // Server: the character of that account as the hub holds it, else read from the store and kept
  // (a player who was inactive when the server started). Null when neither holds one.
  virtual std::shared_ptr<CharacterData> FindOrLoadCharacterData(std::string_view userName) {
    return GetCharacterData(userName);
  }
  // Server: a character, loaded or stored, carries exactly that name.
  virtual bool IsCharacterNameTaken(std::string_view characterName) {
    (void)characterName;
    return false;
  }
  enum class RenameResult : int32_t { Renamed, NoCharacter, NameTaken, NotEnoughDiamond };
  // Server: gives the character of `userName` the new name, takes `price` diamonds from its record
  // and counts the rename, all or nothing; the record is queued for saving when it changed.
  virtual RenameResult RenameCharacter(std::string_view userName, std::string_view newName, int32_t price) {
    (void)userName, (void)newName, (void)price;
    return RenameResult::NoCharacter;
  }
  // Credits an amount to that user (the premium currency to the wallet, clan currencies to the
  // character's clan, the rest to the character record).
  virtual void AddCurrencyData(std::string_view userName, const CurrencyData& currencyData, bool allowNegativeResult,
                               bool updateLeaderboard) {
    (void)userName, (void)currencyData, (void)allowNegativeResult, (void)updateLeaderboard;
  }
  // Whether the user's balance covers the amount's magnitude (0 always does; a negative amount
  // does when `allowNegativeResult`).
  virtual bool HaveEnoughCurrencyData(std::string_view userName, const CurrencyData& currencyData,
                                      bool allowNegativeResult) const {
    (void)userName, (void)currencyData, (void)allowNegativeResult;
    return false;
  }
  // Records a premium-currency movement of that user for the operators.
  virtual void AddTransaction(std::string_view userName, int32_t itemId, int32_t diamond,
                              std::string_view description) {
    (void)userName, (void)itemId, (void)diamond, (void)description;
  }
  // A reply that confirms a change goes out only once the change is stored. A command changes the
  // records, queues them (SaveCharacterData, SaveWalletData, SaveClanData, SaveAccount, ...), then
  // hands its reply here: `reply(true)` runs once everything queued so far is written and synced,
  // `reply(false)` when that write failed, the records then being back as they are stored. It
  // always runs on the main thread, a later frame included, so it holds the player object by a
  // reference that lapses (platform::Ref). A hub without a store runs it at once with true.
  virtual void WhenStored(std::function<void(bool stored)> reply) {
    if (reply) reply(true);
  }
  // Runs the season check, then queues the record once.
  virtual void SaveCharacterData(CharacterData& characterData) { (void)characterData; }
  // Queues the clan record for writing.
  virtual void SaveClanData(ClanData& clanData) { (void)clanData; }
  // Queues a scheduled arena's running state for writing.
  virtual void SaveArena(const std::shared_ptr<ArenaData>& arenaData) { (void)arenaData; }
  // Server: founds a clan of that name (the stored id, suffix included) with the player as its
  // leader and `recruitment` copied (the default settings when null), and queues the clan and the
  // player's record; false when the name is taken or reserved, or the player has no record or
  // belongs to a player clan.
  virtual bool CreateClan(std::string_view clanName, const ClanRecruitment* recruitment, std::string_view playerName) {
    (void)clanName, (void)recruitment, (void)playerName;
    return false;
  }
  // Server: takes the clan's building out of its list and the hub's tables, its object too, and
  // queues the clan; false when the hub holds no such building.
  virtual bool RemoveClanBuilding(ClanData& clanData, std::string_view buildingId) {
    (void)clanData, (void)buildingId;
    return false;
  }
  // The royalty a captured main building is given (1 in the final war, 100 on tournament servers,
  // else 20).
  virtual int32_t GetMaxRoyalty() const { return 20; }
  virtual void SaveWalletData(WalletData& walletData) { (void)walletData; }
  // Applies a VIP bonus the record has just added.
  virtual void ProcessPlayerVipStat(CharacterData& characterData, const PlayerVipStat& playerVipStat) {
    (void)characterData, (void)playerVipStat;
  }

  // ---- boxes and mail
  // Opens the box for that user's records (and tells the online player object); false when the
  // user has no record or the box may not be paid from that source.
  virtual bool GiveBox(std::string_view userName, const Box& box, BoxSourceType boxSourceType, bool allStat) {
    (void)userName, (void)box, (void)boxSourceType, (void)allStat;
    return false;
  }
  // The packs a box gives when opened (bundles expanded).
  virtual platform::List<std::shared_ptr<ItemPack>> GetItemPacksFromBox(const Box& box) {
    (void)box;
    return {};
  }
  // New items made from the card and title packs (one per unit of a card pack).
  virtual platform::List<std::shared_ptr<Equipment>> GetEquipmentsFromItemPacks(
      const platform::List<std::shared_ptr<ItemPack>>& itemPacks, bool allStat) {
    (void)itemPacks, (void)allStat;
    return {};
  }
  // One item pack per random pack, its number drawn within the pack's range.
  virtual platform::List<std::shared_ptr<ItemPack>> GetItemPackFromRandomPacks(
      const platform::List<std::shared_ptr<RandomPack>>& randomPacks) {
    (void)randomPacks;
    return {};
  }
  // Everything the box can give (inner boxes and bundles opened, a box inside itself listed once),
  // whatever the season, the event and the chances.
  virtual platform::List<std::shared_ptr<RandomPack>> GetAllPossibleRandomPacks(const Box& box) {
    (void)box;
    return {};
  }
  virtual bool IsTier4Ingredient(int32_t itemId) const {
    (void)itemId;
    return false;
  }
  // What a gift code grants: a bundle (-1: none) and an amount of the premium currency.
  struct GiftCodeReward {
    int32_t bundleId = -1;
    int32_t qmAmount = 0;
  };
  // The server's reward for exactly that code (a beginner code or a configured one); none for a code
  // it does not hold.
  virtual std::optional<GiftCodeReward> FindGiftCode(std::string_view code) const {
    (void)code;
    return std::nullopt;
  }
  // A system mail to each receiver; `rewards` is the JSON array of the attached packs.
  virtual void CreateMail(const std::vector<std::string>& receivers, std::string_view rewards, std::string_view sender,
                          std::string_view title, std::string_view description) {
    (void)receivers, (void)rewards, (void)sender, (void)title, (void)description;
  }
  // Server: the mails kept for that user; null when none were ever kept.
  virtual const platform::List<std::shared_ptr<MailData>>* GetPlayerMails(std::string_view userName) const {
    (void)userName;
    return nullptr;
  }

  // ---- the map view and the world's lands
  // The game-logic object has started on this side (`gameLogicBehavior` is set); the map view
  // finds no tile to stand on before.
  virtual bool HasGameLogic() const { return false; }
  // Client: the game logic applies its current final-war phase once, as a change from none.
  virtual void ApplyFinalWarPhase() {}
  // The ingredient card of the zone holding the point (`GetIngredientId`); -1 when the zone's list
  // is empty.
  virtual int32_t GetIngredientId(float x, float y, const RuntimeLandData& land) const {
    (void)x, (void)y, (void)land;
    return -1;
  }
  // The networked character name of a village building (`GetBuildingId`).
  virtual std::string GetBuildingId(const VillageBuilding& building) const {
    (void)building;
    return {};
  }

  // ---- tile loot (server)
  // A random card of the drop type from the drop tables; negative for none.
  virtual int32_t GetRandomDrop(DropType dropType) {
    (void)dropType;
    return -1;
  }
  // The event item of the zone holding the point; negative for none.
  virtual int32_t GetEventItemId(float x, float y, const RuntimeLandData& land) const {
    (void)x, (void)y, (void)land;
    return -1;
  }
  // The position clamped into the player's land and out of impassable areas.
  virtual platform::Vector2 ClampPosition(const IPlayerBehavior& player, platform::Vector2 position) const {
    (void)player;
    return position;
  }
  virtual void SendServerNotificationToAll(std::string_view text, float seconds) { (void)text, (void)seconds; }
  // A toast to every player: the first text, the dialog's text, the last text.
  virtual void SendServerNotificationToAll(std::string_view firstText, int32_t dialogId, std::string_view lastText) {
    (void)firstText, (void)dialogId, (void)lastText;
  }
  // A notice of that kind to one connection.
  virtual void SendServerNotificationToTarget(platform::RemoteClient* target, int32_t dialogId, NotifyType notifyType,
                                              std::string_view lastText) {
    (void)target, (void)dialogId, (void)notifyType, (void)lastText;
  }
  // Server: tells one connection it received `currencyData`, with its new balance `current` of that
  // currency (the game-logic object's targeted currency call).
  virtual void SendReceiveCurrencyToTarget(platform::RemoteClient* target, int32_t current,
                                           const CurrencyData& currencyData) {
    (void)target, (void)current, (void)currencyData;
  }
  // The current level of a quest in progress; null when the quest or level is unknown.
  virtual std::shared_ptr<const QuestLevelData> GetQuestLevel(const QuestData& quest) const {
    (void)quest;
    return nullptr;
  }
  // The live player object registered for the user name; null when the player is not online.
  virtual IPlayerBehavior* FindPlayerBehavior(std::string_view userName) const {
    (void)userName;
    return nullptr;
  }

  // ---- chat (server)
  // The hub keeps the clan's chat list, which is the chat service's own list of the clan's
  // channel, with the world state; a clan it keeps already stays as it is.
  virtual void InitClanChatData(std::string_view clanName) { (void)clanName; }
  // A world chat line the chat service took, kept with the world state too.
  virtual void SetGlobalChatData(std::shared_ptr<ChatData> entry) { (void)entry; }
  // An announcement line to every player's banner, shown `count` times (the game-logic object's
  // announcement broadcast); nothing without the game-logic object.
  virtual void SendAnnouncementToAll(std::shared_ptr<ChatData> chatData, uint8_t count) { (void)chatData, (void)count; }

  // ---- the combat rules
  // Maintenance forbids every fight.
  virtual bool IsMaintenance() const { return false; }
  // A clan's village protection at the hub's now, from its record.
  struct ClanVillageState {
    bool exists = false;      // the clan has a record
    bool hasVillage = false;  // its village id is not empty
    bool isProtected = false;
    bool isPreparation = false;
  };
  virtual ClanVillageState GetClanVillageState(std::string_view clanId) const {
    (void)clanId;
    return {};
  }

  // ---- the server's identity
  // The configuration sent with every accepted login; null before the server has one. A client
  // keeps the one its login answer carried.
  virtual std::shared_ptr<ServerConfig> GetServerConfig() const { return nullptr; }
  virtual void SetServerConfig(std::shared_ptr<ServerConfig> config) { (void)config; }
  // The machine's local clock as the hub reads it (one clock for every limit of the server).
  virtual platform::DateTime LocalNow() const { return platform::DateTime::Now(); }

  // ---- accounts and logins (server)
  // The two decisions default to a refusal as a client's hub gives it ("ServerOnly"); their
  // defaults live beside the result type (data/records/LoginValidationResult.cpp).
  // The checks every login passes whatever its kind (message sizes, maintenance, version, the
  // address's ban and locks); accepted without an account when they pass.
  virtual LoginValidationResult CheckLoginAllowed(const Login1Msg& msg, std::string_view remoteAddress);
  // The decision on a login or a registration of the game's own or quick-login accounts; the
  // address is the connection's. `done` runs once: at once for a refusal that needs no slow check,
  // else on the main thread once the credential has been checked off the frame.
  virtual void ValidateLoginOrRegister(const Login1Msg& msg, std::string_view remoteAddress,
                                       std::function<void(const LoginValidationResult&)> done);
  // The login of that account was accepted: its failures are forgotten and its login data kept.
  virtual void OnLoginAccepted(const Login1Msg& msg, AccountInfo& account, std::string_view remoteAddress) {
    (void)msg, (void)account, (void)remoteAddress;
  }
  // The one live record of the user name (read from the store when not loaded yet), or null.
  virtual std::shared_ptr<AccountInfo> GetAccountInfo(std::string_view userName) {
    (void)userName;
    return nullptr;
  }
  // Queues the changed record for writing.
  virtual void SaveAccount(const std::shared_ptr<AccountInfo>& account) { (void)account; }
  // A new phone account for the message's account name holding `storedPassword` (the stored form
  // of its credential, already hashed); null when the name is taken or the address has made its
  // share of accounts.
  virtual std::shared_ptr<AccountInfo> TryCreatePhoneAccount(const Login1Msg& msg, std::string_view storedPassword,
                                                             std::string_view remoteAddress) {
    (void)msg, (void)storedPassword, (void)remoteAddress;
    return nullptr;
  }
  // A name no player may take through the game (the operator's administrator account).
  virtual bool IsReservedAccountName(std::string_view accountName) const {
    (void)accountName;
    return false;
  }
  // Moves the account and the records kept under its name to a new name; false when the new name is
  // taken or the old one is not found.
  virtual bool RenameAccount(std::string_view userName, std::string_view newUserName) {
    (void)userName, (void)newUserName;
    return false;
  }
  // The stored form of a secret (a salted slow hash, at the server's cost setting).
  virtual std::string ProtectSecret(std::string_view secret) const {
    (void)secret;
    return {};
  }
  // ---- slow secret work (server)
  // Hashing and checking passwords, PINs and one-time codes runs on the hub's few worker threads,
  // never inside a frame: `done` runs on the main thread in a later frame. False, and `done` never
  // runs, when the work queue is full: the caller answers "busy, try again". A hub holding nothing
  // answers at once (no stored form, no match).
  virtual bool ProtectSecretLater(std::string secret, std::function<void(std::string stored)> done) {
    if (done) done(ProtectSecret(secret));
    return true;
  }
  // An empty `stored` is checked against a record nobody has, at the same cost, and does not match:
  // a missing record takes as long to refuse as a wrong secret.
  virtual bool VerifySecretLater(std::string stored, std::string candidate, std::function<void(bool matches)> done) {
    (void)stored, (void)candidate;
    if (done) done(false);
    return true;
  }
  // The send limit of phone one-time codes: ask before sending, record once the code was sent.
  // Defaults to allowing the send (0, `Success`).
  virtual PhoneOtpRateLimitResult GetPhoneOtpZnsRateLimit(std::string_view ipAddress, std::string_view phoneNumber) {
    (void)ipAddress, (void)phoneNumber;
    return PhoneOtpRateLimitResult{};
  }
  virtual void RecordPhoneOtpZnsSent(std::string_view ipAddress, std::string_view phoneNumber) {
    (void)ipAddress, (void)phoneNumber;
  }

  // ---- the wallet PIN (server)
  // What a client sends in place of a typed PIN (its digest with the deployment's salt); empty
  // when no PIN can be checked.
  virtual std::string GenWalletPassCode(std::string_view passCode) {
    (void)passCode;
    return {};
  }
  // How a PIN operation off the frame ended: done (the PIN is right, or was stored), refused (a
  // wrong or locked PIN, a digest that is not one, no wallet), or busy (nothing counted or changed:
  // the work queue is full, or that user's previous PIN work is still running).
  enum class SecretOutcome : int32_t { Done, Refused, Busy };
  // The PIN check of a paid or vault action: done when the wallet has no PIN or the digest is right
  // (which forgets the user's failures); refused for a locked user and an empty or wrong digest (a
  // wrong one counts towards the lockout). `done` may run at once, else in a later frame.
  virtual void CheckWalletPassCodeLater(std::string userName, std::string digest,
                                        std::function<void(SecretOutcome)> done) {
    (void)userName, (void)digest;
    if (done) done(SecretOutcome::Refused);
  }
  // Keeps a salted slow hash of the digest as the user's PIN and queues the wallet; an empty digest
  // removes the PIN. Refused for a digest that is not 32 hexadecimal digits or a user without a
  // wallet. `done` may run at once, else in a later frame.
  virtual void SetWalletPassCodeLater(std::string userName, std::string digest,
                                      std::function<void(SecretOutcome)> done) {
    (void)userName, (void)digest;
    if (done) done(SecretOutcome::Refused);
  }
  // Too many wrong PINs: every PIN of the user is refused until the lock ends.
  virtual bool IsWalletPassCodeLocked(std::string_view userName) const {
    (void)userName;
    return false;
  }

  // ---- server transfer (server)
  // The destinations a character on `characterCurrentServer` (last on `lastServer`) may move to
  // from this server, from the static server table; null when there are none.
  virtual std::shared_ptr<TransferServerListSnapshot> BuildTransferServerList(std::string_view characterCurrentServer,
                                                                              std::string_view lastServer) {
    (void)characterCurrentServer, (void)lastServer;
    return nullptr;
  }

  // ---- server transfer (client)
  // The destinations from `currentServerId` built from the static server table alone (the
  // client's own list when the server gives none); null when none can be built.
  virtual std::shared_ptr<TransferServerListSnapshot> BuildLocalTransferServerList(std::string_view currentServerId,
                                                                                   std::string_view lastServerId,
                                                                                   bool displayDevelopmentServers) {
    (void)currentServerId, (void)lastServerId, (void)displayDevelopmentServers;
    return nullptr;
  }
  // A destination list from the server may be shown for `currentServerId`.
  virtual bool IsValidTransferServerList(const TransferServerListSnapshot* snapshot,
                                         std::string_view currentServerId) const {
    (void)snapshot, (void)currentServerId;
    return false;
  }

  // ---- the market (server)
  // One page of the hub's market orders (the market's order query over its on-sale and listed
  // orders); null where no hub holds orders. An empty seller lists every seller's orders.
  virtual std::shared_ptr<MarketOrderPage> GetFilteredOrderPage(int32_t page, bool isItem, std::string_view seller,
                                                                const MarketItemFilter* itemFilter,
                                                                const MarketIngredientFilter* ingredientFilter) const {
    (void)page, (void)isItem, (void)seller, (void)itemFilter, (void)ingredientFilter;
    return nullptr;
  }
  // A new one-time rewarded-ad view of the account: the verification data the client hands the ad
  // service (compact JSON); empty, with the reason in `error`, where the hub issues none or the
  // account reached the day's limit of views.
  virtual std::string IssueAdRewardView(std::string_view userName, std::string& error) {
    (void)userName;
    error = "No rewarded ads here";
    return {};
  }
  // The player's market refresh throttle, made on first use; null where the hub keeps none.
  virtual MarketRefreshState* GetMarketRefreshState(std::string_view userName) {
    (void)userName;
    return nullptr;
  }

  // ---- the vault, market orders and auctions (server)
  // The account's vault record, made (with its address) and queued for saving when the hub holds
  // none and the store has none; null for an empty name or where no hub keeps vaults.
  virtual std::shared_ptr<WalletData> GetOrCreateWalletData(std::string_view userName) {
    (void)userName;
    return nullptr;
  }
  // Puts the item into the vault (its state becomes Inventory or Ingredient) / takes it out, writes
  // a wallet transaction, queues the record and tells the online player object; false, changing
  // nothing, for a null item, an id held already / not held.
  virtual bool AddWalletItem(WalletData& walletData, const std::shared_ptr<Equipment>& equipment,
                             std::string_view sender, std::string_view orderId) {
    (void)walletData, (void)equipment, (void)sender, (void)orderId;
    return false;
  }
  virtual bool RemoveWalletItem(WalletData& walletData, const std::shared_ptr<Equipment>& equipment,
                                std::string_view receiver, std::string_view orderId) {
    (void)walletData, (void)equipment, (void)receiver, (void)orderId;
    return false;
  }
  // Adds a signed amount to the vault's premium balance; false, changing nothing, when the result
  // would leave the balance's range.
  virtual bool AddToken(WalletData& walletData, int32_t amount, std::string_view sender, std::string_view orderId) {
    (void)walletData, (void)amount, (void)sender, (void)orderId;
    return false;
  }
  // The highest price an order or auction may ask (the lowest is 1).
  virtual int32_t MaxMarketPrice() const { return 0; }
  // What reaches the seller of a sale at that price.
  virtual int32_t GetSellerPayout(int32_t price) const {
    (void)price;
    return 0;
  }
  // The share of a sale that reaches the seller (0..1).
  virtual float MarketCut() const { return 0; }
  // Lists the seller's vault item at the price, charging the listing fee: all or nothing.
  virtual ErrorCode CreateOrder(std::string_view seller, std::string_view equipmentId, int32_t price,
                                std::shared_ptr<OrderData>* created);
  // The buyer pays the order's price, the seller gets the payout and the item moves from vault to
  // vault: all or nothing.
  virtual ErrorCode BuyOrder(std::string_view buyer, std::string_view orderId);
  // The seller's listed or on-sale order ends and the item is theirs to use again.
  virtual ErrorCode CancelOrder(std::string_view seller, std::string_view orderId);
  // The seller's order asks the new price; `fee` receives the listing fee charged for it.
  virtual ErrorCode RepriceOrder(std::string_view seller, std::string_view orderId, int32_t price, int32_t* fee);
  virtual std::shared_ptr<OrderData> GetOrderData(std::string_view orderId) const {
    (void)orderId;
    return nullptr;
  }
  // A page of the on-sale orders of one market (the seller's own, listed ones included, for a
  // non-empty seller) and the page count.
  virtual std::vector<std::shared_ptr<OrderData>> GetOrderDatas(int32_t page, bool isItem,
                                                                std::string_view seller) const {
    (void)page, (void)isItem, (void)seller;
    return {};
  }
  virtual int32_t GetNumberPageActive(std::string_view seller, bool isItem) const {
    (void)seller, (void)isItem;
    return 0;
  }
  // Auctions: the seller's vault item goes up at the start price (its id ends in the server index
  // in lower case); a cancel gives the item back to the seller's vault.
  virtual ErrorCode CreateAuction(std::string_view seller, std::string_view equipmentId, int32_t startPrice,
                                  std::shared_ptr<AuctionData>* created);
  virtual ErrorCode CancelAuction(std::string_view seller, std::string_view auctionId);
  virtual std::shared_ptr<AuctionData> GetAuctionData(std::string_view auctionId) const {
    (void)auctionId;
    return nullptr;
  }
  // The running auctions, newest first.
  virtual std::vector<std::shared_ptr<AuctionData>> GetAuctionDatas() const { return {}; }

  // ---- the game-event scheduler's records and rewards (server)
  // The game-event records the store holds; a text that does not read as one is left out.
  virtual std::vector<std::shared_ptr<::GameEventData>> GetStoredGameEvents() { return {}; }
  // Queues the record for writing.
  virtual void SaveGameEventData(const std::shared_ptr<::GameEventData>& gameEventData) { (void)gameEventData; }
  // Every clan record the hub holds.
  virtual std::vector<std::shared_ptr<ClanData>> GetAllClanData() { return {}; }
  // Sets up the clans' villages for the season.
  virtual void InitClanVillage() {}
  // The ended event's leaderboard rewards to its ranks (the event's configuration row id); the
  // boxes given.
  virtual int32_t DistributeLeaderboardRewards(int32_t gameEventConfigId, int32_t seasonId) {
    (void)gameEventConfigId, (void)seasonId;
    return 0;
  }
  // The scores set on that game event's leaderboard (its configuration row id), by user name (a
  // clan board: by clan name), in no particular order; empty where no hub keeps boards.
  virtual std::vector<std::pair<std::string, int32_t>> GetLeaderboardScores(int32_t gameEventConfigId) const {
    (void)gameEventConfigId;
    return {};
  }

  // ---- the players of the connections (server)
  // The connection's player object was made and spawned; the game logic keeps the pair.
  virtual void AddPlayerForConnection(platform::RemoteClient* connection, platform::GameObject* player) {
    (void)connection, (void)player;
  }
  // The connection went away.
  virtual void OnDisconnected(platform::RemoteClient* connection) { (void)connection; }

  // ---- the world snapshot's chat (server)
  // Every clan chat list the hub keeps, by clan name (the chat service's newest lines first where
  // it holds them), and the world chat list; the lines are the hub's own, read on the main thread.
  using ChatLines = std::vector<std::shared_ptr<ChatData>>;
  virtual std::vector<std::pair<std::string, ChatLines>> GetClanChatHistories() const { return {}; }
  virtual ChatLines GetGlobalChatHistory() const { return {}; }
  // A restored clan chat list replaces the clan's; the world chat list replaces the hub's.
  virtual void RestoreClanChatHistory(std::string_view clanName, ChatLines lines) { (void)clanName, (void)lines; }
  virtual void RestoreGlobalChatHistory(ChatLines lines) { (void)lines; }
};

}  // namespace KDR::DataModels::BaseModels
