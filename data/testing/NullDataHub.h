/*
 * Gives tests a data hub with no storage behind it: lookups come back null, empty, zero or false,
 * and writes are dropped. Members that take a callback run it before they return, on the caller's
 * stack, and skip it when it is empty. Several of those callback forms get their answer from the
 * matching direct method through a virtual call, so a fake that overrides the direct method
 * changes both. Other related members are independent constants and have to be overridden together
 * to agree.
 */
#pragma once
// A provider of IDataHub that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "data/ports/IDataHub.h"
#include "data/records/LoginValidationResult.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace KDR::DataModels::BaseModels {

// Has no data members, so no setter can affect a getter. A fake that needs to read back what was
// set must add its own field and override both sides of the pair.
class NullDataHub : public IDataHub {
 public:
  std::optional<int32_t> GetServerSeason() const override { return std::nullopt; }
  std::optional<platform::DateTime> GetSeasonStartDate() const override { return std::nullopt; }
  int32_t GetSeasonDays() const override { return 0; }
  int32_t ClanTrophyReset() const override { return 0; }
  bool IsFinalWar() const override { return false; }
  bool IsTournament() const override { return false; }
  // Reads the real clock on each call, so two calls may differ. CurrentTime, ServerNow and
  // LocalNow do not call one another; a test that needs a fixed time must override each one its
  // code path uses.
  platform::DateTime CurrentTime() const override { return platform::DateTime::Now(); }
  // Does not add serverOffsetTime, so a fake that overrides the offset alone leaves this time
  // unshifted.
  platform::DateTime ServerNow() const override { return platform::DateTime::Now(); }
  int32_t serverOffsetTime() const override { return 0; }
  int32_t serverIndex() const override { return 0; }
  std::vector<int32_t> IngredientCenter() const override { return {}; }
  void CalculateOffsetTime(std::string_view serverTime) override { (void)serverTime; }
  // The hours are dropped: after SetServerOffsetTime(7), serverOffsetTime still returns 0.
  void SetServerOffsetTime(int32_t hours) override { (void)hours; }
  bool IsServerOffsetTimeSynced() const override { return false; }
  // IsServerOffsetTimeSynced stays false even after a call with true, so code that waits for the
  // flag needs a fake that overrides the getter.
  void SetServerOffsetTimeSynced(bool synced) override { (void)synced; }
  int32_t buildId() const override { return 0; }
  std::shared_ptr<const GameDataConfig> GetGameDataConfig() const override { return nullptr; }
  // Derived from the virtual getter, so a fake that supplies a config through GetGameDataConfig
  // gets true here as well.
  bool HasGameDataConfig() const override { return GetGameDataConfig() != nullptr; }
  // The pointer is taken by value and not kept. If the caller moves in its last reference, the
  // config is destroyed once the call is over, and GetGameDataConfig still returns null.
  void SetGameDataConfig(std::shared_ptr<GameDataConfig> config) override { (void)config; }
  void ClearGameDataConfig() override {}
  // An empty optional says there is no price, which a caller can tell apart from a price of 0. The
  // two overloads are independent, and a fake that overrides one hides the other from calls made
  // through the fake's own type unless it adds a using declaration.
  std::optional<int32_t> GetListingPrice(int32_t price, const Equipment* equipment) const override {
    (void)price, (void)equipment;
    return std::nullopt;
  }
  std::optional<int32_t> GetListingPrice(int32_t price, EquipmentType equipmentType, RareType rareType) const override {
    (void)price, (void)equipmentType, (void)rareType;
    return std::nullopt;
  }
  std::vector<int32_t> GetCosmeticSkinPool(EquipmentType skinType) const override {
    (void)skinType;
    return {};
  }
  std::string GetCurrentTitle(int32_t titleId) const override {
    (void)titleId;
    return {};
  }
  int32_t DeadProtectionTime() const override { return 0; }
  bool GetEventRunning(GameEventId gameEventId) const override {
    (void)gameEventId;
    return false;
  }
  // The raw pointer is neither kept nor owned, and GetGameSynDataBehavior goes on returning null.
  void SetGameSynDataBehavior(GameSynDataBehavior* behaviour) override { (void)behaviour; }
  GameSynDataBehavior* GetGameSynDataBehavior() const override { return nullptr; }
  std::optional<FinalWarClock> GetFinalWarClock() const override { return std::nullopt; }
  bool IsCharacterLoaded() const override { return false; }
  void SetCharacterLoaded(bool loaded) override { (void)loaded; }
  std::shared_ptr<const VillageData> GetVillageData(const std::string& id) const override {
    (void)id;
    return nullptr;
  }
  std::string GetMainBuildingId(const VillageBuilding& villageBuilding) const override {
    (void)villageBuilding;
    return {};
  }
  // Not linked to GetOrCreateWalletData: a fake with a wallet has to override both if its test
  // reaches both.
  std::shared_ptr<WalletData> GetWalletData(std::string_view userName) override {
    (void)userName;
    return nullptr;
  }
  std::shared_ptr<ClanData> GetClanData(std::string_view clanName) override {
    (void)clanName;
    return nullptr;
  }
  std::shared_ptr<CharacterData> GetCharacterData(std::string_view userName) override {
    (void)userName;
    return nullptr;
  }
  // Writes isNew on every call, so the caller's variable has a defined value even though the
  // record is null. An override must keep doing so. Despite the name, no record is created.
  std::shared_ptr<CharacterData> LoadOrCreateCharacterData(std::string_view userName, bool& isNew) override {
    (void)userName;
    isNew = false;
    return nullptr;
  }
  // Forwards to GetCharacterData, so overriding that one method also feeds this one and
  // FindOrLoadCharacterDataLater.
  std::shared_ptr<CharacterData> FindOrLoadCharacterData(std::string_view userName) override {
    return GetCharacterData(userName);
  }
  // Answers at once through the virtual LoadOrCreateCharacterData. If a fake's override returns a
  // record and sets isNew to true, done receives that record and true before this method returns.
  void LoadOrCreateCharacterDataLater(std::string_view userName,
                                      std::function<void(std::shared_ptr<CharacterData>, bool isNew)> done) override {
    bool isNew = false;
    // Runs even when done is empty, so side effects of an overridden load still happen. It must
    // also come before the callback, because it fills in isNew.
    auto record = LoadOrCreateCharacterData(userName, isNew);
    if (done) done(std::move(record), isNew);
  }
  void FindOrLoadCharacterDataLater(std::string_view userName,
                                    std::function<void(std::shared_ptr<CharacterData>, bool failed)> done) override {
    // Passes false for failed whatever the lookup gives, so a null record here means not found,
    // not a failed load. A test of the failure path must override this method itself. With an
    // empty done the lookup is skipped.
    if (done) done(FindOrLoadCharacterData(userName), false);
  }
  void IsCharacterNameTakenLater(std::string_view characterName, std::function<void(bool, bool)> done) override {
    // The first argument is the answer from IsCharacterNameTaken; the second is fixed at false.
    // With the default answer, done receives false, false.
    if (done) done(IsCharacterNameTaken(characterName), false);
  }
  bool IsCharacterNameTaken(std::string_view characterName) override {
    (void)characterName;
    return false;
  }
  RenameResult RenameCharacter(std::string_view userName, std::string_view newName, int32_t price) override {
    (void)userName, (void)newName, (void)price;
    // Agrees with GetCharacterData, which finds no character for any user name. A fake that
    // supplies characters must override the rename too, or it still reports that none exists.
    return RenameResult::NoCharacter;
  }
  // No balance is kept, so adding currency here does not make a later HaveEnoughCurrencyData
  // return true.
  void AddCurrencyData(std::string_view userName, const CurrencyData& currencyData, bool allowNegativeResult,
                       bool updateLeaderboard) override {
    (void)userName, (void)currencyData, (void)allowNegativeResult, (void)updateLeaderboard;
  }
  // Refuses every amount, zero included, and allowNegativeResult does not change that. Code that
  // spends currency needs a fake that overrides this to get past the check.
  bool HaveEnoughCurrencyData(std::string_view userName, const CurrencyData& currencyData,
                              bool allowNegativeResult) const override {
    (void)userName, (void)currencyData, (void)allowNegativeResult;
    return false;
  }
  void AddTransaction(std::string_view userName, int32_t itemId, int32_t diamond,
                      std::string_view description) override {
    (void)userName, (void)itemId, (void)diamond, (void)description;
  }
  // Reports success at once although the save methods keep nothing, so code that waits for storage
  // can go on. A test of a failed save overrides this and replies false.
  void WhenStored(std::function<void(bool stored)> reply) override {
    if (reply) reply(true);
  }
  void SaveCharacterData(CharacterData& characterData) override { (void)characterData; }
  void SaveClanData(ClanData& clanData) override { (void)clanData; }
  void SaveArena(const std::shared_ptr<ArenaData>& arenaData) override { (void)arenaData; }
  bool CreateClan(std::string_view clanName, const ClanRecruitment* recruitment, std::string_view playerName) override {
    (void)clanName, (void)recruitment, (void)playerName;
    return false;
  }
  bool RemoveClanBuilding(ClanData& clanData, std::string_view buildingId) override {
    (void)clanData, (void)buildingId;
    return false;
  }
  // A fixed 20, unlike MaxMarketPrice and MarketCut, which return 0. Code under test that reads
  // this value works with 20 unless the fake overrides it.
  int32_t GetMaxRoyalty() const override { return 20; }
  void SaveWalletData(WalletData& walletData) override { (void)walletData; }
  void ProcessPlayerVipStat(CharacterData& characterData, const PlayerVipStat& playerVipStat) override {
    (void)characterData, (void)playerVipStat;
  }
  bool GiveBox(std::string_view userName, const Box& box, BoxSourceType boxSourceType, bool allStat) override {
    (void)userName, (void)box, (void)boxSourceType, (void)allStat;
    return false;
  }
  platform::List<std::shared_ptr<ItemPack>> GetItemPacksFromBox(const Box& box) override {
    (void)box;
    return {};
  }
  // Does not look at itemPacks, so the result is empty even for a filled list. The box helpers do
  // not feed one another: overriding GetItemPacksFromBox changes nothing here.
  platform::List<std::shared_ptr<Equipment>> GetEquipmentsFromItemPacks(
      const platform::List<std::shared_ptr<ItemPack>>& itemPacks, bool allStat) override {
    (void)itemPacks, (void)allStat;
    return {};
  }
  platform::List<std::shared_ptr<ItemPack>> GetItemPackFromRandomPacks(
      const platform::List<std::shared_ptr<RandomPack>>& randomPacks) override {
    (void)randomPacks;
    return {};
  }
  platform::List<std::shared_ptr<RandomPack>> GetAllPossibleRandomPacks(const Box& box) override {
    (void)box;
    return {};
  }
  bool IsTier4Ingredient(int32_t itemId) const override {
    (void)itemId;
    return false;
  }
  std::optional<GiftCodeReward> FindGiftCode(std::string_view code) const override {
    (void)code;
    return std::nullopt;
  }
  void CreateMail(const std::vector<std::string>& receivers, std::string_view rewards, std::string_view sender,
                  std::string_view title, std::string_view description) override {
    (void)receivers, (void)rewards, (void)sender, (void)title, (void)description;
  }
  // Returns a null pointer, not a pointer to an empty list, so callers must check it before
  // iterating. An override must point to a list that outlives the call, since the caller gets no
  // ownership.
  const platform::List<std::shared_ptr<MailData>>* GetPlayerMails(std::string_view userName) const override {
    (void)userName;
    return nullptr;
  }
  bool HasGameLogic() const override { return false; }
  void ApplyFinalWarPhase() override {}
  // Gives -1 instead of the 0 used by many integer members here, as GetRandomDrop and
  // GetEventItemId do. A caller that compares the result with 0 will not match it.
  int32_t GetIngredientId(float x, float y, const RuntimeLandData& land) const override {
    (void)x, (void)y, (void)land;
    return -1;
  }
  std::string GetBuildingId(const VillageBuilding& building) const override {
    (void)building;
    return {};
  }
  int32_t GetRandomDrop(DropType dropType) override {
    (void)dropType;
    return -1;
  }
  int32_t GetEventItemId(float x, float y, const RuntimeLandData& land) const override {
    (void)x, (void)y, (void)land;
    return -1;
  }
  platform::Vector2 ClampPosition(const IPlayerBehavior& player, platform::Vector2 position) const override {
    (void)player;
    // Hands the position back unchanged: (3, 7) stays (3, 7), so the hub places no limit on
    // movement in a test.
    return position;
  }
  // The overloads differ in their second and third parameters and do not call each other. A fake
  // that records notifications must override both to catch both kinds.
  void SendServerNotificationToAll(std::string_view text, float seconds) override { (void)text, (void)seconds; }
  void SendServerNotificationToAll(std::string_view firstText, int32_t dialogId, std::string_view lastText) override {
    (void)firstText, (void)dialogId, (void)lastText;
  }
  void SendServerNotificationToTarget(platform::RemoteClient* target, int32_t dialogId, NotifyType notifyType,
                                      std::string_view lastText) override {
    (void)target, (void)dialogId, (void)notifyType, (void)lastText;
  }
  void SendReceiveCurrencyToTarget(platform::RemoteClient* target, int32_t current,
                                   const CurrencyData& currencyData) override {
    (void)target, (void)current, (void)currencyData;
  }
  std::shared_ptr<const QuestLevelData> GetQuestLevel(const QuestData& quest) const override {
    (void)quest;
    return nullptr;
  }
  IPlayerBehavior* FindPlayerBehavior(std::string_view userName) const override {
    (void)userName;
    return nullptr;
  }
  void InitClanChatData(std::string_view clanName) override { (void)clanName; }
  void SetGlobalChatData(std::shared_ptr<ChatData> entry) override { (void)entry; }
  void SendAnnouncementToAll(std::shared_ptr<ChatData> chatData, uint8_t count) override {
    (void)chatData, (void)count;
  }
  bool IsMaintenance() const override { return false; }
  ClanVillageState GetClanVillageState(std::string_view clanId) const override {
    (void)clanId;
    return {};
  }
  std::shared_ptr<ServerConfig> GetServerConfig() const override { return nullptr; }
  void SetServerConfig(std::shared_ptr<ServerConfig> config) override { (void)config; }
  platform::DateTime LocalNow() const override { return platform::DateTime::Now(); }
  // Refuses every login without reading the message. ValidateLoginOrRegister builds the same
  // refusal on its own and does not call this method, so a fake that admits players must override
  // each one its test uses.
  LoginValidationResult CheckLoginAllowed(const Login1Msg& msg, std::string_view remoteAddress) override {
    return LoginValidationResult::Rejected(ErrorType::ServerMaintenance, "ServerOnly");
  }
  void ValidateLoginOrRegister(const Login1Msg& msg, std::string_view remoteAddress,
                               std::function<void(const LoginValidationResult&)> done) override {
    // The result is a temporary that lives only until the callback returns. A callback that needs
    // it later must copy it, not keep the reference.
    if (done) done(LoginValidationResult::Rejected(ErrorType::ServerMaintenance, "ServerOnly"));
  }
  void OnLoginAccepted(const Login1Msg& msg, AccountInfo& account, std::string_view remoteAddress) override {
    (void)msg, (void)account, (void)remoteAddress;
  }
  std::shared_ptr<AccountInfo> GetAccountInfo(std::string_view userName) override {
    (void)userName;
    return nullptr;
  }
  void GetAccountInfoLater(std::string_view userName,
                           std::function<void(std::shared_ptr<AccountInfo>, bool failed)> done) override {
    // Takes the account from the virtual GetAccountInfo and reports failed as false, so a missing
    // account arrives as null without counting as a failed read.
    if (done) done(GetAccountInfo(userName), false);
  }
  void SaveAccount(const std::shared_ptr<AccountInfo>& account) override { (void)account; }
  std::shared_ptr<AccountInfo> TryCreatePhoneAccount(const Login1Msg& msg, std::string_view storedPassword,
                                                     std::string_view remoteAddress) override {
    (void)msg, (void)storedPassword, (void)remoteAddress;
    return nullptr;
  }
  bool IsReservedAccountName(std::string_view accountName) const override {
    (void)accountName;
    return false;
  }
  bool RenameAccount(std::string_view userName, std::string_view newUserName) override {
    (void)userName, (void)newUserName;
    return false;
  }
  std::string ProtectSecret(std::string_view secret) const override {
    (void)secret;
    return {};
  }
  bool ProtectSecretLater(std::string secret, std::function<void(std::string stored)> done) override {
    // Passes on whatever ProtectSecret returns, so an override of that method is enough to control
    // both forms. The true returned below does not depend on done being set.
    if (done) done(ProtectSecret(secret));
    return true;
  }
  bool VerifySecretLater(std::string stored, std::string candidate, std::function<void(bool matches)> done) override {
    (void)stored, (void)candidate;
    // The answer and the return value are separate: done hears false, no match, while the call
    // itself returns true. The two strings are not compared, so equal ones fail to match as well.
    if (done) done(false);
    return true;
  }
  PhoneOtpRateLimitResult GetPhoneOtpZnsRateLimit(std::string_view ipAddress, std::string_view phoneNumber) override {
    (void)ipAddress, (void)phoneNumber;
    // Value-initialised, so whether it reads as allowed or limited depends on the member defaults
    // of the result type. A test that relies on either should set the fields in its fake.
    return PhoneOtpRateLimitResult{};
  }
  void RecordPhoneOtpZnsSent(std::string_view ipAddress, std::string_view phoneNumber) override {
    (void)ipAddress, (void)phoneNumber;
  }
  std::string GenWalletPassCode(std::string_view passCode) override {
    (void)passCode;
    return {};
  }
  void CheckWalletPassCodeLater(std::string userName, std::string digest,
                                std::function<void(SecretOutcome)> done) override {
    (void)userName, (void)digest;
    // Refuses every digest and counts no attempts, so IsWalletPassCodeLocked stays false however
    // often this is called.
    if (done) done(SecretOutcome::Refused);
  }
  void SetWalletPassCodeLater(std::string userName, std::string digest,
                              std::function<void(SecretOutcome)> done) override {
    (void)userName, (void)digest;
    // Refused here too, so setting a pass code first does not make a later check succeed.
    if (done) done(SecretOutcome::Refused);
  }
  bool IsWalletPassCodeLocked(std::string_view userName) const override {
    (void)userName;
    return false;
  }
  std::shared_ptr<TransferServerListSnapshot> BuildTransferServerList(std::string_view characterCurrentServer,
                                                                      std::string_view lastServer) override {
    (void)characterCurrentServer, (void)lastServer;
    return nullptr;
  }
  void CanTransferToLater(std::string_view targetServer, std::function<void(bool, bool)> done) override {
    // The first argument comes from the virtual CanTransferTo and the second is fixed at false, so
    // overriding CanTransferTo to return true gives done true, false.
    if (done) done(CanTransferTo(targetServer), false);
  }
  bool CanTransferTo(std::string_view targetServer) override {
    (void)targetServer;
    return false;
  }
  bool IsTransferring(std::string_view userName) const override {
    (void)userName;
    return false;
  }
  void TransferCharacter(std::string userName, std::string targetServer, const std::vector<CurrencyData>& price,
                         std::function<void(std::optional<std::string> failure)> done) override {
    (void)userName, (void)targetServer, (void)price;
    // A filled optional carries the reason for failure, so the transfer is reported as failed and
    // price is not charged. An override that succeeds passes an empty optional.
    if (done) done(std::string("no hub carries transfers out"));
  }
  std::shared_ptr<TransferServerListSnapshot> BuildLocalTransferServerList(std::string_view currentServerId,
                                                                           std::string_view lastServerId,
                                                                           bool displayDevelopmentServers) override {
    (void)currentServerId, (void)lastServerId, (void)displayDevelopmentServers;
    return nullptr;
  }
  // Rejects null and filled snapshots alike, so a fake that builds a server list must override
  // this as well for the list to be accepted.
  bool IsValidTransferServerList(const TransferServerListSnapshot* snapshot,
                                 std::string_view currentServerId) const override {
    (void)snapshot, (void)currentServerId;
    return false;
  }
  // Returns a null page, where GetOrderDatas returns an empty list, so callers of this one need a
  // null check.
  std::shared_ptr<MarketOrderPage> GetFilteredOrderPage(int32_t page, bool isItem, std::string_view seller,
                                                        const MarketItemFilter* itemFilter,
                                                        const MarketIngredientFilter* ingredientFilter) const override {
    (void)page, (void)isItem, (void)seller, (void)itemFilter, (void)ingredientFilter;
    return nullptr;
  }
  std::string IssueAdRewardView(std::string_view userName, std::string& error) override {
    (void)userName;
    // Overwrites whatever the caller's string held, so the reason is there on every call.
    error = "No rewarded ads here";
    return {};
  }
  MarketRefreshState* GetMarketRefreshState(std::string_view userName) override {
    (void)userName;
    return nullptr;
  }
  // Creates no wallet despite the name and returns null each time, so later calls do not share a
  // record either.
  std::shared_ptr<WalletData> GetOrCreateWalletData(std::string_view userName) override {
    (void)userName;
    return nullptr;
  }
  void GetOrCreateWalletDataLater(std::string_view userName,
                                  std::function<void(std::shared_ptr<WalletData>)> done) override {
    // Passes the result of GetOrCreateWalletData straight on. This callback has no failed flag, so
    // a null wallet is the only sign that there is none.
    if (done) done(GetOrCreateWalletData(userName));
  }
  bool AddWalletItem(WalletData& walletData, const std::shared_ptr<Equipment>& equipment, std::string_view sender,
                     std::string_view orderId) override {
    (void)walletData, (void)equipment, (void)sender, (void)orderId;
    return false;
  }
  bool RemoveWalletItem(WalletData& walletData, const std::shared_ptr<Equipment>& equipment, std::string_view receiver,
                        std::string_view orderId) override {
    (void)walletData, (void)equipment, (void)receiver, (void)orderId;
    return false;
  }
  bool AddToken(WalletData& walletData, int32_t amount, std::string_view sender, std::string_view orderId) override {
    (void)walletData, (void)amount, (void)sender, (void)orderId;
    return false;
  }
  int32_t MaxMarketPrice() const override { return 0; }
  // Not computed from MarketCut. A fake that sets the cut to 0.1 still gets a payout of 0 for a
  // price of 100 until it overrides this too.
  int32_t GetSellerPayout(int32_t price) const override {
    (void)price;
    return 0;
  }
  float MarketCut() const override { return 0; }
  ErrorCode CreateOrder(std::string_view seller, std::string_view equipmentId, int32_t price,
                        std::shared_ptr<OrderData>* created) override {
    // The out pointer is optional. When given, it is cleared so the caller is not left holding an
    // order from an earlier call alongside an error code.
    if (created) *created = nullptr;
    return ErrorCode::DataNotExist;
  }
  ErrorCode BuyOrder(std::string_view buyer, std::string_view orderId) override { return ErrorCode::DataNotExist; }
  ErrorCode CancelOrder(std::string_view seller, std::string_view orderId) override { return ErrorCode::DataNotExist; }
  ErrorCode RepriceOrder(std::string_view seller, std::string_view orderId, int32_t price, int32_t* fee) override {
    // Sets the optional fee to 0 before the error is returned, so a caller that reads it after a
    // failure sees no charge.
    if (fee) *fee = 0;
    return ErrorCode::DataNotExist;
  }
  std::shared_ptr<OrderData> GetOrderData(std::string_view orderId) const override {
    (void)orderId;
    return nullptr;
  }
  std::vector<std::shared_ptr<OrderData>> GetOrderDatas(int32_t page, bool isItem,
                                                        std::string_view seller) const override {
    (void)page, (void)isItem, (void)seller;
    return {};
  }
  // Not counted from GetOrderDatas, so a fake that lists orders must override this too for its
  // page count to agree.
  int32_t GetNumberPageActive(std::string_view seller, bool isItem) const override {
    (void)seller, (void)isItem;
    return 0;
  }
  ErrorCode CreateAuction(std::string_view seller, std::string_view equipmentId, int32_t startPrice,
                          std::shared_ptr<AuctionData>* created) override {
    // Clears the optional result as CreateOrder does, so the error code never comes with an old
    // auction.
    if (created) *created = nullptr;
    return ErrorCode::DataNotExist;
  }
  ErrorCode CancelAuction(std::string_view seller, std::string_view auctionId) override {
    return ErrorCode::DataNotExist;
  }
  std::shared_ptr<AuctionData> GetAuctionData(std::string_view auctionId) const override {
    (void)auctionId;
    return nullptr;
  }
  std::vector<std::shared_ptr<AuctionData>> GetAuctionDatas() const override { return {}; }
  std::vector<std::shared_ptr<::GameEventData>> GetStoredGameEvents() override { return {}; }
  // The event is not kept, so GetStoredGameEvents stays empty after a save.
  void SaveGameEventData(const std::shared_ptr<::GameEventData>& gameEventData) override { (void)gameEventData; }
  std::vector<std::shared_ptr<ClanData>> GetAllClanData() override { return {}; }
  void InitClanVillage() override {}
  int32_t DistributeLeaderboardRewards(int32_t gameEventConfigId, int32_t seasonId) override {
    (void)gameEventConfigId, (void)seasonId;
    return 0;
  }
  std::vector<std::pair<std::string, int32_t>> GetLeaderboardScores(int32_t gameEventConfigId) const override {
    (void)gameEventConfigId;
    return {};
  }
  void AddFirstArena0LeaderboardScore(std::string_view userName) override { (void)userName; }
  // Neither pointer is stored, so the objects stay the caller's and OnDisconnected has nothing to
  // undo.
  void AddPlayerForConnection(platform::RemoteClient* connection, platform::GameObject* player) override {
    (void)connection, (void)player;
  }
  void OnDisconnected(platform::RemoteClient* connection) override { (void)connection; }
  std::vector<std::pair<std::string, ChatLines>> GetClanChatHistories() const override { return {}; }
  ChatLines GetGlobalChatHistory() const override { return {}; }
  // The lines are taken by value and discarded, so GetClanChatHistories is still empty after a
  // restore. A round-trip test needs a fake that stores them.
  void RestoreClanChatHistory(std::string_view clanName, ChatLines lines) override { (void)clanName, (void)lines; }
  void RestoreGlobalChatHistory(ChatLines lines) override { (void)lines; }
};

}  // namespace KDR::DataModels::BaseModels

#pragma GCC diagnostic pop
