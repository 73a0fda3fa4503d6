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
// Every operation is the provider's to answer; a test fake derives from the null hub of
// data/testing, which answers as a hub holding nothing would (none, null, 0, no effect).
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
  virtual std::optional<int32_t> GetServerSeason() const = 0;
  // The season's start date (the server configuration's start text read with the timestamp parser).
  virtual std::optional<platform::DateTime> GetSeasonStartDate() const = 0;
  // Whole days since the season start; never negative.
  virtual int32_t GetSeasonDays() const = 0;
  // The season reset's base protection time, in seconds.
  virtual int32_t ClanTrophyReset() const = 0;
  // The running server's kind (on a client: as the server list tells it).
  virtual bool IsFinalWar() const = 0;
  virtual bool IsTournament() const = 0;
  bool IsTournamentServer() const { return IsTournament() || IsFinalWar(); }

  // ---- the server's clock
  // The device clock plus the server's offset (`BattleManager.Now`).
  virtual platform::DateTime CurrentTime() const = 0;
  // The server's clock on the client (`BattleManager.ServerNow`): the local clock less the server
  // configuration's hour offset.
  virtual platform::DateTime ServerNow() const = 0;
  // The server configuration's hour offset and server index.
  virtual int32_t serverOffsetTime() const = 0;
  virtual int32_t serverIndex() const = 0;
  // The ingredient cards found in the centre land (`BattleManager.ingredientCenter`).
  virtual std::vector<int32_t> IngredientCenter() const = 0;
  // Client: the server's clock text ("yyyy-MM-ddTHH:mm:ss.fffZ") sets the offset of the server
  // clock to the local one; the server's hour offset arrived (synced) or was asked for (not yet).
  virtual void CalculateOffsetTime(std::string_view serverTime) = 0;
  virtual void SetServerOffsetTime(int32_t hours) = 0;
  virtual bool IsServerOffsetTimeSynced() const = 0;
  virtual void SetServerOffsetTimeSynced(bool synced) = 0;
  // The build's number, which the client sends with its character request.
  virtual int32_t buildId() const = 0;

  // ---- the game tuning values and the game events
  // The whole tuning configuration in force; null before one is installed.
  virtual std::shared_ptr<const GameDataConfig> GetGameDataConfig() const = 0;
  // Whether a configuration is installed; a client clears it on its return to the login window.
  virtual bool HasGameDataConfig() const = 0;
  // Installs the configuration the server sent (null: none is held).
  virtual void SetGameDataConfig(std::shared_ptr<GameDataConfig> config) = 0;
  virtual void ClearGameDataConfig() = 0;
  // The market's listing fee of an item at that price; none where no hub runs the rule.
  virtual std::optional<int32_t> GetListingPrice(int32_t price, const Equipment* equipment) const = 0;
  virtual std::optional<int32_t> GetListingPrice(int32_t price, EquipmentType equipmentType,
                                                 RareType rareType) const = 0;
  // The item ids a cosmetic roll of that skin type draws from, in the pool's order; none for a type
  // without a pool.
  virtual std::vector<int32_t> GetCosmeticSkinPool(EquipmentType skinType) const = 0;
  // The display name of the title with that item id; "" when there is none.
  virtual std::string GetCurrentTitle(int32_t titleId) const = 0;
  // Seconds of protection a player gets after being killed in a protected zone.
  virtual int32_t DeadProtectionTime() const = 0;
  // Whether that game event runs now (the event manager's entry is running and its duration above 0).
  virtual bool GetEventRunning(GameEventId gameEventId) const = 0;

  // The world's event state object, which the hub keeps for the client's readers.
  virtual void SetGameSynDataBehavior(GameSynDataBehavior* behaviour) = 0;

  // The world's event state object; null before it has spawned on this side.
  virtual GameSynDataBehavior* GetGameSynDataBehavior() const = 0;
  // The final war's phase (a FinalWarPhase value, 0 closed) and, on the server's clock in Unix
  // seconds, its now and the end of the phase; none without the game-logic object.
  struct FinalWarClock {
    int32_t phase = 0;
    int64_t serverNow = 0;
    int64_t phaseEnds = 0;
  };
  virtual std::optional<FinalWarClock> GetFinalWarClock() const = 0;

  // ---- the records it holds
  // The client's character has arrived.
  virtual bool IsCharacterLoaded() const = 0;
  virtual void SetCharacterLoaded(bool loaded) = 0;
  // Null when the village is unknown.
  virtual std::shared_ptr<const VillageData> GetVillageData(const std::string& id) const = 0;
  // The user name of the village's main building object.
  virtual std::string GetMainBuildingId(const VillageBuilding& villageBuilding) const = 0;
  // Null when the hub holds none under that name.
  virtual std::shared_ptr<WalletData> GetWalletData(std::string_view userName) = 0;
  virtual std::shared_ptr<ClanData> GetClanData(std::string_view clanName) = 0;
  virtual std::shared_ptr<CharacterData> GetCharacterData(std::string_view userName) = 0;
  // Server: the character of that account as the hub holds it, read from the store when it is not
  // loaded, else a new one made, kept and queued for saving (`isNew` then true). Null when the
  // hub cannot keep a character of that name.
  virtual std::shared_ptr<CharacterData> LoadOrCreateCharacterData(std::string_view userName, bool& isNew) = 0;
  // Server: the character of that account as the hub holds it, else read from the store and kept
  // (a player who was inactive when the server started). Null when neither holds one.
  virtual std::shared_ptr<CharacterData> FindOrLoadCharacterData(std::string_view userName) = 0;
  // Server: its answer handed to `done` on the main thread: at once for a held character (or on a
  // store that holds its records in memory), else once the store read it off the frame thread;
  // null and `failed` when the store could not be asked. Not run once the hub is gone.
  virtual void FindOrLoadCharacterDataLater(std::string_view userName,
                                            std::function<void(std::shared_ptr<CharacterData>, bool failed)> done) = 0;
  // Server: LoadOrCreateCharacterData's answer handed to `done` on the main thread: at once for a
  // held character (or on a store that holds its records in memory), else once the store read it
  // off the frame thread. Null when the store could not be asked (then nothing is made), or as
  // LoadOrCreateCharacterData. Not run once the hub is gone.
  virtual void LoadOrCreateCharacterDataLater(std::string_view userName,
                                              std::function<void(std::shared_ptr<CharacterData>, bool isNew)> done) = 0;
  // Server: a character, loaded or stored, carries exactly that name.
  virtual bool IsCharacterNameTaken(std::string_view characterName) = 0;
  // Server: its answer handed to `done` as FindOrLoadCharacterDataLater's; `failed` (and false)
  // when the store could not be asked.
  virtual void IsCharacterNameTakenLater(std::string_view characterName,
                                         std::function<void(bool taken, bool failed)> done) = 0;
  enum class RenameResult : int32_t { Renamed, NoCharacter, NameTaken, NotEnoughDiamond };
  // Server: gives the character of `userName` the new name, takes `price` diamonds from its record
  // and counts the rename, all or nothing; the record is queued for saving when it changed. The
  // store was asked for the name just before (IsCharacterNameTakenLater answered no): only a
  // character the hub holds takes it now.
  virtual RenameResult RenameCharacter(std::string_view userName, std::string_view newName, int32_t price) = 0;
  // Credits an amount to that user (the premium currency to the wallet, clan currencies to the
  // character's clan, the rest to the character record).
  virtual void AddCurrencyData(std::string_view userName, const CurrencyData& currencyData, bool allowNegativeResult,
                               bool updateLeaderboard) = 0;
  // Whether the user's balance covers the amount's magnitude (0 always does; a negative amount
  // does when `allowNegativeResult`).
  virtual bool HaveEnoughCurrencyData(std::string_view userName, const CurrencyData& currencyData,
                                      bool allowNegativeResult) const = 0;
  // Records a premium-currency movement of that user for the operators.
  virtual void AddTransaction(std::string_view userName, int32_t itemId, int32_t diamond,
                              std::string_view description) = 0;
  // A reply that confirms a change goes out only once the change is stored. A command changes the
  // records, queues them (SaveCharacterData, SaveWalletData, SaveClanData, SaveAccount, ...), then
  // hands its reply here: `reply(true)` runs once everything queued so far is written and synced,
  // `reply(false)` when that write failed, the records then being back as they are stored. It
  // always runs on the main thread, a later frame included, so it holds the player object by a
  // reference that lapses (platform::Ref). A hub without a store runs it at once with true.
  virtual void WhenStored(std::function<void(bool stored)> reply) = 0;
  // Runs the season check, then queues the record once.
  virtual void SaveCharacterData(CharacterData& characterData) = 0;
  // Queues the clan record for writing.
  virtual void SaveClanData(ClanData& clanData) = 0;
  // Queues a scheduled arena's running state for writing.
  virtual void SaveArena(const std::shared_ptr<ArenaData>& arenaData) = 0;
  // Server: founds a clan of that name (the stored id, suffix included) with the player as its
  // leader and `recruitment` copied (the default settings when null), and queues the clan and the
  // player's record; false when the name is taken or reserved, or the player has no record or
  // belongs to a player clan.
  virtual bool CreateClan(std::string_view clanName, const ClanRecruitment* recruitment,
                          std::string_view playerName) = 0;
  // Server: takes the clan's building out of its list and the hub's tables, its object too, and
  // queues the clan; false when the hub holds no such building.
  virtual bool RemoveClanBuilding(ClanData& clanData, std::string_view buildingId) = 0;
  // The royalty a captured main building is given (1 in the final war, 100 on tournament servers,
  // else 20).
  virtual int32_t GetMaxRoyalty() const = 0;
  virtual void SaveWalletData(WalletData& walletData) = 0;
  // Applies a VIP bonus the record has just added.
  virtual void ProcessPlayerVipStat(CharacterData& characterData, const PlayerVipStat& playerVipStat) = 0;

  // ---- boxes and mail
  // Opens the box for that user's records (and tells the online player object); false when the
  // user has no record or the box may not be paid from that source.
  virtual bool GiveBox(std::string_view userName, const Box& box, BoxSourceType boxSourceType, bool allStat) = 0;
  // The packs a box gives when opened (bundles expanded).
  virtual platform::List<std::shared_ptr<ItemPack>> GetItemPacksFromBox(const Box& box) = 0;
  // New items made from the card and title packs (one per unit of a card pack).
  virtual platform::List<std::shared_ptr<Equipment>> GetEquipmentsFromItemPacks(
      const platform::List<std::shared_ptr<ItemPack>>& itemPacks, bool allStat) = 0;
  // One item pack per random pack, its number drawn within the pack's range.
  virtual platform::List<std::shared_ptr<ItemPack>> GetItemPackFromRandomPacks(
      const platform::List<std::shared_ptr<RandomPack>>& randomPacks) = 0;
  // Everything the box can give (inner boxes and bundles opened, a box inside itself listed once),
  // whatever the season, the event and the chances.
  virtual platform::List<std::shared_ptr<RandomPack>> GetAllPossibleRandomPacks(const Box& box) = 0;
  virtual bool IsTier4Ingredient(int32_t itemId) const = 0;
  // What a gift code grants: a bundle (-1: none) and an amount of the premium currency.
  struct GiftCodeReward {
    int32_t bundleId = -1;
    int32_t qmAmount = 0;
  };
  // The server's reward for exactly that code (a beginner code or a configured one); none for a code
  // it does not hold.
  virtual std::optional<GiftCodeReward> FindGiftCode(std::string_view code) const = 0;
  // A system mail to each receiver; `rewards` is the JSON array of the attached packs.
  virtual void CreateMail(const std::vector<std::string>& receivers, std::string_view rewards, std::string_view sender,
                          std::string_view title, std::string_view description) = 0;
  // Server: the mails kept for that user; null when none were ever kept.
  virtual const platform::List<std::shared_ptr<MailData>>* GetPlayerMails(std::string_view userName) const = 0;

  // ---- the map view and the world's lands
  // The game-logic object has started on this side (`gameLogicBehavior` is set); the map view
  // finds no tile to stand on before.
  virtual bool HasGameLogic() const = 0;
  // Client: the game logic applies its current final-war phase once, as a change from none.
  virtual void ApplyFinalWarPhase() = 0;
  // The ingredient card of the zone holding the point (`GetIngredientId`); -1 when the zone's list
  // is empty.
  virtual int32_t GetIngredientId(float x, float y, const RuntimeLandData& land) const = 0;
  // The networked character name of a village building (`GetBuildingId`).
  virtual std::string GetBuildingId(const VillageBuilding& building) const = 0;

  // ---- tile loot (server)
  // A random card of the drop type from the drop tables; negative for none.
  virtual int32_t GetRandomDrop(DropType dropType) = 0;
  // The event item of the zone holding the point; negative for none.
  virtual int32_t GetEventItemId(float x, float y, const RuntimeLandData& land) const = 0;
  // The position clamped into the player's land and out of impassable areas.
  virtual platform::Vector2 ClampPosition(const IPlayerBehavior& player, platform::Vector2 position) const = 0;
  virtual void SendServerNotificationToAll(std::string_view text, float seconds) = 0;
  // A toast to every player: the first text, the dialog's text, the last text.
  virtual void SendServerNotificationToAll(std::string_view firstText, int32_t dialogId, std::string_view lastText) = 0;
  // A notice of that kind to one connection.
  virtual void SendServerNotificationToTarget(platform::RemoteClient* target, int32_t dialogId, NotifyType notifyType,
                                              std::string_view lastText) = 0;
  // Server: tells one connection it received `currencyData`, with its new balance `current` of that
  // currency (the game-logic object's targeted currency call).
  virtual void SendReceiveCurrencyToTarget(platform::RemoteClient* target, int32_t current,
                                           const CurrencyData& currencyData) = 0;
  // The current level of a quest in progress; null when the quest or level is unknown.
  virtual std::shared_ptr<const QuestLevelData> GetQuestLevel(const QuestData& quest) const = 0;
  // The live player object registered for the user name; null when the player is not online.
  virtual IPlayerBehavior* FindPlayerBehavior(std::string_view userName) const = 0;

  // ---- chat (server)
  // The hub keeps the clan's chat list, which is the chat service's own list of the clan's
  // channel, with the world state; a clan it keeps already stays as it is.
  virtual void InitClanChatData(std::string_view clanName) = 0;
  // A world chat line the chat service took, kept with the world state too.
  virtual void SetGlobalChatData(std::shared_ptr<ChatData> entry) = 0;
  // An announcement line to every player's banner, shown `count` times (the game-logic object's
  // announcement broadcast); nothing without the game-logic object.
  virtual void SendAnnouncementToAll(std::shared_ptr<ChatData> chatData, uint8_t count) = 0;

  // ---- the combat rules
  // Maintenance forbids every fight.
  virtual bool IsMaintenance() const = 0;
  // A clan's village protection at the hub's now, from its record.
  struct ClanVillageState {
    bool exists = false;      // the clan has a record
    bool hasVillage = false;  // its village id is not empty
    bool isProtected = false;
    bool isPreparation = false;
  };
  virtual ClanVillageState GetClanVillageState(std::string_view clanId) const = 0;

  // ---- the server's identity
  // The configuration sent with every accepted login; null before the server has one. A client
  // keeps the one its login answer carried.
  virtual std::shared_ptr<ServerConfig> GetServerConfig() const = 0;
  virtual void SetServerConfig(std::shared_ptr<ServerConfig> config) = 0;
  // The machine's local clock as the hub reads it (one clock for every limit of the server).
  virtual platform::DateTime LocalNow() const = 0;

  // ---- accounts and logins (server)
  // A client's hub refuses both decisions ("ServerOnly").
  // The checks every login passes whatever its kind (message sizes, maintenance, version, the
  // address's ban and locks); accepted without an account when they pass.
  virtual LoginValidationResult CheckLoginAllowed(const Login1Msg& msg, std::string_view remoteAddress) = 0;
  // The decision on a login or a registration of the game's own or quick-login accounts; the
  // address is the connection's. `done` runs once: at once for a refusal that needs no slow check,
  // else on the main thread once the credential has been checked off the frame.
  virtual void ValidateLoginOrRegister(const Login1Msg& msg, std::string_view remoteAddress,
                                       std::function<void(const LoginValidationResult&)> done) = 0;
  // The login of that account was accepted: its failures are forgotten and its login data kept.
  virtual void OnLoginAccepted(const Login1Msg& msg, AccountInfo& account, std::string_view remoteAddress) = 0;
  // The one live record of the user name (read from the store when not loaded yet), or null.
  virtual std::shared_ptr<AccountInfo> GetAccountInfo(std::string_view userName) = 0;
  // GetAccountInfo's answer handed to `done` on the main thread: at once for a held account (or on
  // a store that holds its accounts in memory), else once the store read it off the frame thread;
  // `failed` (and no account) when the store could not be asked. Not run once the hub is gone.
  virtual void GetAccountInfoLater(std::string_view userName,
                                   std::function<void(std::shared_ptr<AccountInfo>, bool failed)> done) = 0;
  // Queues the changed record for writing.
  virtual void SaveAccount(const std::shared_ptr<AccountInfo>& account) = 0;
  // A new phone account for the message's account name holding `storedPassword` (the stored form
  // of its credential, already hashed); null when the name is taken or the address has made its
  // share of accounts. The store was asked for the name just before (GetAccountInfoLater answered
  // none): only an account the hub holds takes it now.
  virtual std::shared_ptr<AccountInfo> TryCreatePhoneAccount(const Login1Msg& msg, std::string_view storedPassword,
                                                             std::string_view remoteAddress) = 0;
  // A name no player may take through the game (the operator's administrator account).
  virtual bool IsReservedAccountName(std::string_view accountName) const = 0;
  // Moves the account and the records kept under its name to a new name; false when the new name is
  // taken or the old one is not found.
  virtual bool RenameAccount(std::string_view userName, std::string_view newUserName) = 0;
  // The stored form of a secret (a salted slow hash, at the server's cost setting).
  virtual std::string ProtectSecret(std::string_view secret) const = 0;
  // ---- slow secret work (server)
  // Hashing and checking passwords, PINs and one-time codes runs on the hub's few worker threads,
  // never inside a frame: `done` runs on the main thread in a later frame. False, and `done` never
  // runs, when the work queue is full: the caller answers "busy, try again". A hub holding nothing
  // answers at once (no stored form, no match).
  virtual bool ProtectSecretLater(std::string secret, std::function<void(std::string stored)> done) = 0;
  // An empty `stored` is checked against a record nobody has, at the same cost, and does not match:
  // a missing record takes as long to refuse as a wrong secret.
  virtual bool VerifySecretLater(std::string stored, std::string candidate, std::function<void(bool matches)> done) = 0;
  // The send limit of phone one-time codes: ask before sending, record once the code was sent.
  virtual PhoneOtpRateLimitResult GetPhoneOtpZnsRateLimit(std::string_view ipAddress, std::string_view phoneNumber) = 0;
  virtual void RecordPhoneOtpZnsSent(std::string_view ipAddress, std::string_view phoneNumber) = 0;

  // ---- the wallet PIN (server)
  // What a client sends in place of a typed PIN (its digest with the deployment's salt); empty
  // when no PIN can be checked.
  virtual std::string GenWalletPassCode(std::string_view passCode) = 0;
  // How a PIN operation off the frame ended: done (the PIN is right, or was stored), refused (a
  // wrong or locked PIN, a digest that is not one, no wallet), or busy (nothing counted or changed:
  // the work queue is full, or too much of that user's PIN work waits its turn).
  enum class SecretOutcome : int32_t { Done, Refused, Busy };
  // The PIN check of a paid or vault action: done when the wallet has no PIN or the digest is right
  // (which forgets the user's failures); refused for a locked user and an empty or wrong digest (a
  // wrong one counts towards the lockout). `done` may run at once, else in a later frame.
  virtual void CheckWalletPassCodeLater(std::string userName, std::string digest,
                                        std::function<void(SecretOutcome)> done) = 0;
  // Keeps a salted slow hash of the digest as the user's PIN and queues the wallet; an empty digest
  // removes the PIN. Refused for a digest that is not 32 hexadecimal digits or a user without a
  // wallet. `done` may run at once, else in a later frame.
  virtual void SetWalletPassCodeLater(std::string userName, std::string digest,
                                      std::function<void(SecretOutcome)> done) = 0;
  // Too many wrong PINs: every PIN of the user is refused until the lock ends.
  virtual bool IsWalletPassCodeLocked(std::string_view userName) const = 0;

  // ---- server transfer (server)
  // The destinations a character on `characterCurrentServer` (last on `lastServer`) may move to
  // from this server, from the static server table; null when there are none.
  virtual std::shared_ptr<TransferServerListSnapshot> BuildTransferServerList(std::string_view characterCurrentServer,
                                                                              std::string_view lastServer) = 0;
  // This server can carry a character over to `targetServer` now (its store is shared with that
  // server, which is running on it); a transfer it cannot carry out is refused before anything changes.
  virtual bool CanTransferTo(std::string_view targetServer) = 0;
  // Its answer handed to `done` on the main thread once the store was asked off the frame thread;
  // `failed` (and false) when it could not be. Not run once the hub is gone.
  virtual void CanTransferToLater(std::string_view targetServer, std::function<void(bool can, bool failed)> done) = 0;
  // The account's character is being carried over to another server from here now.
  virtual bool IsTransferring(std::string_view userName) const = 0;
  // Carries the user's character with its wallet over to `targetServer`, `price` taken from it, in
  // one step of the store; `done` runs once, later: none when it moved (this server holds no more
  // of it), else the reason (nothing taken, nothing changed).
  virtual void TransferCharacter(std::string userName, std::string targetServer, const std::vector<CurrencyData>& price,
                                 std::function<void(std::optional<std::string> failure)> done) = 0;

  // ---- server transfer (client)
  // The destinations from `currentServerId` built from the static server table alone (the
  // client's own list when the server gives none); null when none can be built.
  virtual std::shared_ptr<TransferServerListSnapshot> BuildLocalTransferServerList(std::string_view currentServerId,
                                                                                   std::string_view lastServerId,
                                                                                   bool displayDevelopmentServers) = 0;
  // A destination list from the server may be shown for `currentServerId`.
  virtual bool IsValidTransferServerList(const TransferServerListSnapshot* snapshot,
                                         std::string_view currentServerId) const = 0;

  // ---- the market (server)
  // One page of the hub's market orders (the market's order query over its on-sale and listed
  // orders); null where no hub holds orders. An empty seller lists every seller's orders.
  virtual std::shared_ptr<MarketOrderPage> GetFilteredOrderPage(
      int32_t page, bool isItem, std::string_view seller, const MarketItemFilter* itemFilter,
      const MarketIngredientFilter* ingredientFilter) const = 0;
  // A new one-time rewarded-ad view of the account: the verification data the client hands the ad
  // service (compact JSON); empty, with the reason in `error`, where the hub issues none or the
  // account reached the day's limit of views.
  virtual std::string IssueAdRewardView(std::string_view userName, std::string& error) = 0;
  // The player's market refresh throttle, made on first use; null where the hub keeps none.
  virtual MarketRefreshState* GetMarketRefreshState(std::string_view userName) = 0;

  // ---- the vault, market orders and auctions (server)
  // The account's vault record, made (with its address) and queued for saving when the hub holds
  // none and the store has none; null for an empty name or where no hub keeps vaults.
  virtual std::shared_ptr<WalletData> GetOrCreateWalletData(std::string_view userName) = 0;
  // GetOrCreateWalletData's answer handed to `done` on the main thread, as the other look-ups
  // later; null also when the store could not be asked (then nothing is made).
  virtual void GetOrCreateWalletDataLater(std::string_view userName,
                                          std::function<void(std::shared_ptr<WalletData>)> done) = 0;
  // Puts the item into the vault (its state becomes Inventory or Ingredient) / takes it out, writes
  // a wallet transaction, queues the record and tells the online player object; false, changing
  // nothing, for a null item, an id held already / not held.
  virtual bool AddWalletItem(WalletData& walletData, const std::shared_ptr<Equipment>& equipment,
                             std::string_view sender, std::string_view orderId) = 0;
  virtual bool RemoveWalletItem(WalletData& walletData, const std::shared_ptr<Equipment>& equipment,
                                std::string_view receiver, std::string_view orderId) = 0;
  // Adds a signed amount to the vault's premium balance; false, changing nothing, when the result
  // would leave the balance's range.
  virtual bool AddToken(WalletData& walletData, int32_t amount, std::string_view sender, std::string_view orderId) = 0;
  // The highest price an order or auction may ask (the lowest is 1).
  virtual int32_t MaxMarketPrice() const = 0;
  // What reaches the seller of a sale at that price.
  virtual int32_t GetSellerPayout(int32_t price) const = 0;
  // The share of a sale that reaches the seller (0..1).
  virtual float MarketCut() const = 0;
  // Lists the seller's vault item at the price, charging the listing fee: all or nothing.
  virtual ErrorCode CreateOrder(std::string_view seller, std::string_view equipmentId, int32_t price,
                                std::shared_ptr<OrderData>* created) = 0;
  // The buyer pays the order's price, the seller gets the payout and the item moves from vault to
  // vault: all or nothing.
  virtual ErrorCode BuyOrder(std::string_view buyer, std::string_view orderId) = 0;
  // The seller's listed or on-sale order ends and the item is theirs to use again.
  virtual ErrorCode CancelOrder(std::string_view seller, std::string_view orderId) = 0;
  // The seller's order asks the new price; `fee` receives the listing fee charged for it.
  virtual ErrorCode RepriceOrder(std::string_view seller, std::string_view orderId, int32_t price, int32_t* fee) = 0;
  virtual std::shared_ptr<OrderData> GetOrderData(std::string_view orderId) const = 0;
  // A page of the on-sale orders of one market (the seller's own, listed ones included, for a
  // non-empty seller) and the page count.
  virtual std::vector<std::shared_ptr<OrderData>> GetOrderDatas(int32_t page, bool isItem,
                                                                std::string_view seller) const = 0;
  virtual int32_t GetNumberPageActive(std::string_view seller, bool isItem) const = 0;
  // Auctions: the seller's vault item goes up at the start price (its id ends in the server index
  // in lower case); a cancel gives the item back to the seller's vault.
  virtual ErrorCode CreateAuction(std::string_view seller, std::string_view equipmentId, int32_t startPrice,
                                  std::shared_ptr<AuctionData>* created) = 0;
  virtual ErrorCode CancelAuction(std::string_view seller, std::string_view auctionId) = 0;
  virtual std::shared_ptr<AuctionData> GetAuctionData(std::string_view auctionId) const = 0;
  // The running auctions, newest first.
  virtual std::vector<std::shared_ptr<AuctionData>> GetAuctionDatas() const = 0;

  // ---- the game-event scheduler's records and rewards (server)
  // The game-event records the store holds; a text that does not read as one is left out.
  virtual std::vector<std::shared_ptr<::GameEventData>> GetStoredGameEvents() = 0;
  // Queues the record for writing.
  virtual void SaveGameEventData(const std::shared_ptr<::GameEventData>& gameEventData) = 0;
  // Every clan record the hub holds.
  virtual std::vector<std::shared_ptr<ClanData>> GetAllClanData() = 0;
  // Sets up the clans' villages for the season.
  virtual void InitClanVillage() = 0;
  // The ended event's leaderboard rewards to its ranks (the event's configuration row id); the
  // boxes given.
  virtual int32_t DistributeLeaderboardRewards(int32_t gameEventConfigId, int32_t seasonId) = 0;
  // The scores set on that game event's leaderboard (its configuration row id), by user name (a
  // clan board: by clan name), in no particular order; empty where no hub keeps boards.
  virtual std::vector<std::pair<std::string, int32_t>> GetLeaderboardScores(int32_t gameEventConfigId) const = 0;
  // Puts the user on the arena-0 competition's leaderboards at 0, where it has no entry yet.
  virtual void AddFirstArena0LeaderboardScore(std::string_view userName) = 0;

  // ---- the players of the connections (server)
  // The connection's player object was made and spawned; the game logic keeps the pair.
  virtual void AddPlayerForConnection(platform::RemoteClient* connection, platform::GameObject* player) = 0;
  // The connection went away.
  virtual void OnDisconnected(platform::RemoteClient* connection) = 0;

  // ---- the world snapshot's chat (server)
  // Every clan chat list the hub keeps, by clan name (the chat service's newest lines first where
  // it holds them), and the world chat list; the lines are the hub's own, read on the main thread.
  using ChatLines = std::vector<std::shared_ptr<ChatData>>;
  virtual std::vector<std::pair<std::string, ChatLines>> GetClanChatHistories() const = 0;
  virtual ChatLines GetGlobalChatHistory() const = 0;
  // A restored clan chat list replaces the clan's; the world chat list replaces the hub's.
  virtual void RestoreClanChatHistory(std::string_view clanName, ChatLines lines) = 0;
  virtual void RestoreGlobalChatHistory(ChatLines lines) = 0;
};

}  // namespace KDR::DataModels::BaseModels
