#pragma once
// A provider of ILocalPlayer that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "data/records/CharacterKinds.h"
#include "events/ports/ILocalPlayer.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullLocalPlayer : public ILocalPlayer {
 public:
  void RequestWorldConfig() override {}
  void RequestGetGameDataConfig(int32_t apiToken) override { (void)apiToken; }
  void RequestGetServerTime() override {}
  void RequestGetServerOffsetTime() override {}
  void RequestGetQuest(int32_t apiToken, const std::vector<KDR::DataModels::BaseModels::QuestCategory>& categories,
                       bool isInit) override {
    (void)apiToken, (void)categories, (void)isInit;
  }
  void RequestGetGameEventDatas() override {}
  void RequestGetMyPlayerInfoInit(const std::string& userName) override { (void)userName; }
  void RequestGetAccountInfo(int32_t apiToken) override { (void)apiToken; }
  void RequestGetEquipmentSets(int32_t apiToken) override { (void)apiToken; }
  void RequestSendIpAddress(const std::string& ip) override { (void)ip; }
  void RequestChangeName(const std::string& newName, const std::string& regionId, int32_t apiToken) override {
    (void)newName, (void)regionId, (void)apiToken;
  }
  void RequestInitGetMailDatas(const std::string& username, int32_t apiToken) override {
    (void)username, (void)apiToken;
  }
  void RequestBeginnerQuestData(int32_t apiToken) override { (void)apiToken; }
  void RequestGetOrAddQuestCyclic(int32_t apiToken, bool isInit) override { (void)apiToken, (void)isInit; }
  void RequestRefreshCyclicQuestPoint(int32_t apiToken) override { (void)apiToken; }
  void RequestLeaderboard(int32_t gameEventConfigId) override { (void)gameEventConfigId; }
  void RequestClaimLeaderboardReward(int32_t apiToken, const std::string& entryId) override {
    (void)apiToken, (void)entryId;
  }
  void RequestRegisterNewArena(int32_t apiToken, int32_t arenaId, int32_t costIndex,
                               int32_t requeueCostIndex) override {
    (void)apiToken, (void)arenaId, (void)costIndex, (void)requeueCostIndex;
  }
  void RequestUnregisterNewArena(int32_t apiToken, int32_t arenaId) override { (void)apiToken, (void)arenaId; }
  void RequestAddFriend(const std::string& targetUserId, int32_t apiToken) override {
    (void)targetUserId, (void)apiToken;
  }
  void RequestRemoveFriend(const std::string& targetUserId, int32_t apiToken) override {
    (void)targetUserId, (void)apiToken;
  }
  void RequestAcceptFriend(const std::string& targetUserId, int32_t apiToken) override {
    (void)targetUserId, (void)apiToken;
  }
  void RequestRejectFriend(const std::string& targetUserId, int32_t apiToken) override {
    (void)targetUserId, (void)apiToken;
  }
  void RequestGetFriendList(int32_t apiToken) override { (void)apiToken; }
  void RequestGetGlobalChatCharacterBrief(int32_t apiToken, int32_t startIndex, int32_t count) override {
    (void)apiToken, (void)startIndex, (void)count;
  }
  void RequestSendAnnouncement(std::shared_ptr<KDR::DataModels::BaseModels::ChatData> chatData,
                               int32_t apiToken) override {
    (void)chatData, (void)apiToken;
  }
  void RequestGetShopData(int32_t apiToken, KDR::DataModels::BaseModels::ShopId shopId) override {
    (void)apiToken, (void)shopId;
  }
  void RequestBuyBox(KDR::DataModels::BaseModels::ShopId shopId, int32_t itemId, int32_t apiToken,
                     const std::string& passcode) override {
    (void)shopId, (void)itemId, (void)apiToken, (void)passcode;
  }
  void RequestUnlockVip(int32_t apiToken, const std::string& walletPassCode) override {
    (void)apiToken, (void)walletPassCode;
  }
  void RequestAddNumberLogin(int32_t apiToken, KDR::DataModels::BaseModels::QuestCategory questCategory,
                             const std::string& walletPassCode) override {
    (void)apiToken, (void)questCategory, (void)walletPassCode;
  }
  void RequestJoinClan(const std::string& clanId, const std::string& sender, int32_t apiToken) override {
    (void)clanId, (void)sender, (void)apiToken;
  }
  void RequestLeaveClan(int32_t apiToken) override { (void)apiToken; }
  void RequestUnLockJail(int32_t apiToken, const std::string& passcode, int32_t hours, int32_t expectedCost) override {
    (void)apiToken, (void)passcode, (void)hours, (void)expectedCost;
  }
  void RequestGetPlayerInfo(const std::string& userName, int32_t apiToken) override { (void)userName, (void)apiToken; }
  void RequestDeletePlayerData(int32_t apiToken) override { (void)apiToken; }
  void RequestDeletePlayerData(int32_t apiToken, const std::string& passCode) override {
    (void)apiToken, (void)passCode;
  }
  void RequestUpdateCountry(int32_t apiToken, const std::string& countryName, const std::string& countryCode) override {
    (void)apiToken, (void)countryName, (void)countryCode;
  }
  void RequestRepairTrap(const std::string& trapId, int32_t apiToken) override { (void)trapId, (void)apiToken; }
  void RequestUseItem(const std::string& equipmentId, int32_t apiToken, const std::string& param) override {
    (void)equipmentId, (void)apiToken, (void)param;
  }
  void RequestGetClanBuildingEquipment(const std::string& buildingId, int32_t apiToken) override {
    (void)buildingId, (void)apiToken;
  }
  void RequestReceiveBlessingBuff(const std::string& buildingId, int32_t apiToken) override {
    (void)buildingId, (void)apiToken;
  }
  void RequestGetClanBuildingEquipments(int32_t apiToken) override { (void)apiToken; }
  void RequestGetClanData(const std::string& clanId, int32_t apiToken) override { (void)clanId, (void)apiToken; }
  void RequestUpgradeBuildingEquipment(const std::string& buildingId, const std::string& partId,
                                       int32_t apiToken) override {
    (void)buildingId, (void)partId, (void)apiToken;
  }
  void RequestDestroyBuilding(const std::string& buildingId, int32_t apiToken) override {
    (void)buildingId, (void)apiToken;
  }
  void RequestRepairBuilding(const std::string& buildingId, int32_t apiToken) override {
    (void)buildingId, (void)apiToken;
  }
  void RequestProtectClan(int32_t apiToken) override { (void)apiToken; }
  void RequestEndProtectClan(int32_t apiToken) override { (void)apiToken; }
  void RequestVerifyAddEmail(const std::string& email, const std::string& otp) override { (void)email, (void)otp; }
  void RequestVerifyRemoveEmail(const std::string& otp) override { (void)otp; }
  void RequestVerifyAddPhone(const std::string& otp) override { (void)otp; }
  void RequestVerifyRemovePhone(const std::string& otp) override { (void)otp; }
  void RequestAddPhone(int32_t apiToken, const std::string& phoneNumber) override { (void)apiToken, (void)phoneNumber; }
  void RequestRemovePhone(int32_t apiToken) override { (void)apiToken; }
  void RequestAddEmail(int32_t apiToken, const std::string& email) override { (void)apiToken, (void)email; }
  void RequestRemoveEmail() override {}
  void RequestIdentity(int32_t apiToken, const KDR::DataModels::BaseModels::IdentityInfo& identityInfo) override {
    (void)apiToken, (void)identityInfo;
  }
  void RequestStartQuit(int32_t apiToken) override { (void)apiToken; }
  void RequestInputCode(const std::string& code, int32_t apiToken) override { (void)code, (void)apiToken; }
  void RequestUseSkill(int32_t apiToken) override { (void)apiToken; }
  void RequestEndProtection(int32_t apiToken) override { (void)apiToken; }
  void RequestSwitchEquipmentSet(const std::string& setId, int32_t apiToken) override { (void)setId, (void)apiToken; }
  void RequestRevive(bool far, int32_t apiToken) override { (void)far, (void)apiToken; }
  void RequestReviveFarWithQM(int32_t apiToken, const std::string& passcode) override {
    (void)apiToken, (void)passcode;
  }
  void RequestAddLimitReviveClan(int32_t apiToken, const std::string& passcode) override {
    (void)apiToken, (void)passcode;
  }
  void RequestGetTimeReviveClan(int32_t apiToken) override { (void)apiToken; }
  void RequestStartWatchAd(int32_t apiToken) override { (void)apiToken; }
  void RequestUseExpandCamera(int32_t apiToken) override { (void)apiToken; }
  void RequestClaimDailyReward(int32_t apiToken, int32_t itemId) override { (void)apiToken, (void)itemId; }
  void RequestTeleportToCenterLand(int32_t apiToken) override { (void)apiToken; }
  void RequestTeleportToUndeadLand(int32_t apiToken, int32_t posIndex) override { (void)apiToken, (void)posIndex; }
  void RequestTeleportToWarLand(int32_t apiToken, int32_t posIndex) override { (void)apiToken, (void)posIndex; }
  void RequestTeleportToSurvivalLand(int32_t apiToken, int32_t posIndex) override { (void)apiToken, (void)posIndex; }
  void RequestBackToCenterLand(int32_t apiToken) override { (void)apiToken; }
  void RequestWarLandToCenterLand(int32_t apiToken) override { (void)apiToken; }
  void RequestSurvivalLandToCenterLand(int32_t apiToken) override { (void)apiToken; }
  void RequestTeleportShipLand(int32_t apiToken, int32_t posIndex) override { (void)apiToken, (void)posIndex; }
  void RequestShipLandToCenterLand(int32_t apiToken) override { (void)apiToken; }
  void RequestMoveServer(const std::string& targetServer, bool useTicket) override {
    (void)targetServer, (void)useTicket;
  }
  bool RequestTransferServerList(int32_t requestId) override {
    (void)requestId;
    return false;
  }
  void RequestGetAreaClashMapData(const std::string& eventKey) override { (void)eventKey; }
  IChatSpeaker* chatSpeaker() override { return nullptr; }
  int32_t GetApiToken() const override { return 0; }
  ContainerSync GetContainerSync(PlayerContainer container) const override {
    (void)container;
    return ContainerSync::Absent;
  }
  bool IsWalletSynced() const override { return false; }
  void UpdateLandData(bool forceUpdate) override { (void)forceUpdate; }
  std::string userName() const override { return {}; }
  std::string characterName() const override { return {}; }
  std::string clanId() const override { return {}; }
  bool IsInJail() const override { return false; }
  bool isInitialized() const override { return false; }
  bool isDataInitialized() const override { return false; }
  bool isActive() const override { return false; }
  float health() const override { return 0; }
  platform::Vector2 position() const override { return {}; }
  KDR::DataModels::BaseModels::CharacterType characterType() const override {
    return KDR::DataModels::BaseModels::CharacterType::Player;
  }
  std::shared_ptr<const KDR::DataModels::BaseModels::CharacterData> characterData() const override { return nullptr; }
  platform::Vector3 bodyPosition() const override { return {}; }
  std::optional<platform::Vector2Int> landCenter() const override { return std::nullopt; }
  LandKind land() const override { return LandKind::Other; }
  bool IsInBeginnerLand() const override { return false; }
  bool IsInUndeadLand() const override { return false; }
  bool IsInVillageZone() const override { return false; }
  bool IsStandingOnFreeForAll() const override { return false; }
  bool IsPositionInsideVillage(const KDR::DataModels::BaseModels::VillageData& village,
                               platform::Vector2 position) const override {
    (void)village, (void)position;
    return false;
  }
  std::string GetTeamId() const override { return {}; }
  double playTime() const override { return 0; }
  int64_t walletToken() const override { return 0; }
  std::string GetSummonViking() const override { return {}; }
  void SetCraftNumber(int32_t value) override { (void)value; }
  bool IsStandingOn(KDR::DataModels::BaseModels::RuntimeAreaType areaType) const override {
    (void)areaType;
    return false;
  }
  float protectionTime() const override { return 0; }
  bool isQuiting() const override { return false; }
  float timeQuit() const override { return 0; }
  std::string nextTimeUseSkill() const override { return {}; }
  bool CanAttackPlayer() const override { return false; }
  bool IsStandingOnPVP() const override { return false; }
  bool isDead() const override { return false; }
  void SetIsDead(bool dead) override { (void)dead; }
  int32_t arenaId() const override { return -1; }
  int32_t characterState() const override { return 0; }
  int32_t reviveClan() const override { return 0; }
  bool CanWatchRealAd() const override { return false; }
  bool IsInAdRestrictedZone() const override { return false; }
  bool IsInWatchAdHitCooldown() const override { return false; }
  bool IsAutoMode() const override { return false; }
  bool IsInShipLand() const override { return false; }
  std::optional<KDR::DataModels::BaseModels::RuntimeZoneType> zoneType() const override { return std::nullopt; }
  bool HasCharacterInventory() const override { return false; }
  bool HasCharacterEquipment() const override { return false; }
  bool HasCharacterIngredient() const override { return false; }
  bool HasCharacterMap() const override { return false; }
  bool HasBody() const override { return false; }
  int32_t GetFinalInventorySlot() const override { return 0; }
  void RequestInventorySlotReload(bool force) override { (void)force; }
  int32_t GetFinalIngredientSlot() const override { return 0; }
  int32_t GetCraftLevel(bool slotTradeable) const override {
    (void)slotTradeable;
    return 0;
  }
  std::shared_ptr<KDR::DataModels::BaseModels::Equipment> GetWornEquipment(
      KDR::DataModels::BaseModels::EquipmentType equipmentType) const override {
    (void)equipmentType;
    return nullptr;
  }
  std::shared_ptr<KDR::DataModels::BaseModels::Equipment> GetEquipment(const std::string& id) const override {
    (void)id;
    return nullptr;
  }
  std::vector<std::shared_ptr<KDR::DataModels::BaseModels::Equipment>> GetContainerItems(
      ItemContainer container) const override {
    (void)container;
    return {};
  }
  int32_t GetCurrency(KDR::DataModels::BaseModels::CurrencyID currencyId) const override {
    (void)currencyId;
    return 0;
  }
  std::optional<int32_t> GetClientCurrencyValue(KDR::DataModels::BaseModels::CurrencyID currencyId) const override {
    (void)currencyId;
    return std::nullopt;
  }
  void OnReciveCurrency(int32_t current, int32_t increase, int32_t currencyId) override {
    (void)current, (void)increase, (void)currencyId;
  }
  std::optional<int32_t> clanPurchasePet() const override { return std::nullopt; }
  std::optional<int32_t> todayHitMapNumber() const override { return std::nullopt; }
  std::optional<int32_t> mirraPurchaseNumber() const override { return std::nullopt; }
  std::optional<int32_t> mergeNumber() const override { return std::nullopt; }
  void RecomputeStats() override {}
  platform::List<platform::Str> ClaimedSocialRewards() const override { return platform::List<platform::Str>::Null(); }
  int32_t ClientGetMaxReviveClan() const override { return 0; }
  float GetTotalAutomationTileValue() const override { return 0; }
  float GetTotalVipStatValue(KDR::DataModels::BaseModels::VipBonusType bonusType) const override {
    (void)bonusType;
    return 0;
  }
  int SubscribeTransferServerList(TransferServerListHandler handler) override {
    (void)handler;
    return 0;
  }
  void UnsubscribeTransferServerList(int id) override { (void)id; }
  std::vector<KDR::DataModels::BaseModels::CurrencyData> GetCostTransferServer(
      const KDR::DataModels::BaseModels::ServerInfo& server, bool useTicket) const override {
    (void)server, (void)useTicket;
    return {};
  }
};

#pragma GCC diagnostic pop
