/*
 * Gives inert answers: getters return null, nullopt, an empty value, zero, false or None, and
 * setters and commands drop their arguments. The class has no fields, so nothing passed to a
 * setter can be read back through a getter. Two methods depart from this pattern:
 * IsCorrectClientToken answers true, and AddHistoryRewards forwards its notices to
 * AddHistoryReward. Related answers, such as myCharacter and HasLocalPlayer, are independent
 * constants, so a fake that overrides one must keep the other in step itself.
 */
#pragma once
// A provider of ISession that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "data/records/NoticeRecords.h"
#include "events/ports/ISession.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

// Each method is marked override, so a changed signature in ISession stops the build here instead
// of leaving a stale method that nobody calls.
class NullSession : public ISession {
 public:
  // Null agrees with HasLocalPlayer returning false below. Neither calls the other, so a fake with
  // a character needs both overrides.
  ILocalPlayer* myCharacter() override { return nullptr; }
  void SetMyCharacter(platform::Component& character, ILocalPlayer& player) override { (void)character, (void)player; }
  void AddLocalPlayerBehavior(platform::Component& object, ILocalPlayer& player) override {
    (void)object, (void)player;
  }
  // Null for any name, even after AddLocalPlayerBehavior, because that call records nothing.
  IChatSpeaker* GetLocalPlayerBehavior(const std::string& username) override {
    (void)username;
    return nullptr;
  }
  // nullopt is distinct from an engaged optional holding an empty string, so callers see no answer
  // rather than an empty id.
  std::optional<std::string> GetPlayerClanId(const std::string& userName) const override {
    (void)userName;
    return std::nullopt;
  }
  void SetMyLandType(KDR::DataModels::BaseModels::LandType landType) override { (void)landType; }
  bool HasLocalPlayer() const override { return false; }
  std::optional<KDR::DataModels::BaseModels::CharacterType> GetCharacterType(
      std::string_view characterName) const override {
    (void)characterName;
    return std::nullopt;
  }
  std::string GetClientToken() const override { return {}; }
  // Accepts any token, the empty one included, and does not compare it with GetClientToken. A test
  // of a refused token has to override this.
  bool IsCorrectClientToken(std::string_view token) const override {
    (void)token;
    return true;
  }
  void StopGoTo(const std::string& clientToken) override { (void)clientToken; }
  // Braces build a default Vector2, so a caller cannot tell this answer from a real position equal
  // to that default.
  platform::Vector2 GetPlayerBodyPosition() const override { return {}; }
  bool IsRunningAutoFarm() const override { return false; }
  std::vector<std::shared_ptr<KDR::DataModels::BaseModels::EquipmentSetData>> equipmentSetDatas() const override {
    return {};
  }
  std::string activeEquipmentSetId() const override { return {}; }
  void SendChat(const std::string& text, int32_t chatId) override { (void)text, (void)chatId; }
  int32_t GetApiToken() const override { return 0; }
  float GetVipStatValue(KDR::DataModels::BaseModels::VipBonusType bonusType) const override {
    (void)bonusType;
    return 0;
  }
  std::string GetPassword() const override { return {}; }
  std::string walletPassCode() const override { return {}; }
  bool isHaveDataWalletPassCode() const override { return false; }
  std::string userName() const override { return {}; }
  bool IsQuickLoginAccount() const override { return false; }
  std::string originalServer() const override { return {}; }
  void AdoptAccountKey(const std::string& accountKey) override { (void)accountKey; }
  std::string lastServer() const override { return {}; }
  void AutoMove(int32_t x, int32_t y, const std::string& clientToken) override { (void)x, (void)y, (void)clientToken; }
  std::string activeRegionId() const override { return {}; }
  // Separate from activeRegionId, which returns an empty string; a fake with a region has to
  // override whichever of the two its test reads.
  std::optional<ServerRegion> activeRegion() const override { return std::nullopt; }
  std::string myIp() const override { return {}; }
  std::shared_ptr<KDR::DataModels::BaseModels::AccountInfo> myAccountInfo() const override { return nullptr; }
  // The shared_ptr parameter is released when the call ends, so this object does not extend the
  // life of the info, and myAccountInfo stays null.
  void SetMyAccountInfo(std::shared_ptr<KDR::DataModels::BaseModels::AccountInfo> info) override { (void)info; }
  AccountInfoState accountInfoState() const override { return AccountInfoState::None; }
  // accountInfoState keeps returning None after this call.
  void SetAccountInfoState(AccountInfoState state) override { (void)state; }
  bool HasMyClanData() const override { return false; }
  bool IsRegistration() const override { return false; }
  bool IsBotSession() const override { return false; }
  float rateUsTime() const override { return 0; }
  std::optional<int32_t> myAdSkipNumber() const override { return std::nullopt; }
  int32_t mySeasonIAP() const override { return 0; }
  void CloseAd() override {}
  bool IsInCombatMode() const override { return false; }
  bool isFirstOnGreyZone() const override { return false; }
  bool isFirstOnWhiteZone() const override { return false; }
  bool isLoadingIsFirstOnAnyZone() const override { return false; }
  void SaveIsFirstOnGreyZone(bool value) override { (void)value; }
  void SaveIsFirstOnWhiteZone(bool value) override { (void)value; }
  void SetPushTokenId(const std::string& token) override { (void)token; }
  std::string LoadRemoteConfigCountryFromCache() override { return {}; }
  void SaveSettingCameraZoom(bool zoomIn) override { (void)zoomIn; }
  bool IsClientConnected() const override { return false; }
  void AddLoadingProgress(std::string_view source) override { (void)source; }
  bool HasServerConfig() const override { return false; }
  // The listener is dropped without being called, so a test that waits for progress must override
  // this. All registrations get the same id 0, which therefore cannot tell two listeners apart;
  // RemoveLoginInitProgressListener ignores it anyway.
  int AddLoginInitProgressListener(std::function<void(const LoginInitProgressInfo*)> listener) override {
    (void)listener;
    return 0;
  }
  void RemoveLoginInitProgressListener(int id) override { (void)id; }
  void StopLoginInitRoutine() override {}
  void OnReload() override {}
  void EndQuitClient() override {}
  std::optional<std::string> AuthenticatedUserName(const platform::PeerConnection& connection) const override {
    (void)connection;
    return std::nullopt;
  }
  bool IsFinalWarServerFromConfig() const override { return false; }
  bool IsTournamentServerFromConfig() const override { return false; }
  bool isLoginInitCompleted() const override { return false; }
  void AddArenaObstacleData(const KDR::DataModels::BaseModels::ObstacleData& obstacle) override { (void)obstacle; }
  void RequestInventorySlotReload(bool force) override { (void)force; }
  std::shared_ptr<const KDR::DataModels::BaseModels::CharacterData> myCharacterData() const override { return nullptr; }
  int32_t myPvPCount() const override { return 0; }
  int32_t GetMyClanWarCount() const override { return 0; }
  int32_t mySeasonQMShop() const override { return 0; }
  std::vector<std::shared_ptr<KDR::DataModels::BaseModels::PlayerDailyReward>> dailyRewards() const override {
    return {};
  }
  int32_t myVipLevel() const override { return 0; }
  float myVipExp() const override { return 0; }
  float myVipNextExp() const override { return 0; }
  std::shared_ptr<KDR::DataModels::BaseModels::BoxSuggestion> GetBoxSuggestion(const std::string& guId) const override {
    (void)guId;
    return nullptr;
  }
  bool IsHiddenCurrency(int32_t currencyId) const override {
    (void)currencyId;
    return false;
  }
  void AddHistoryReward(const KDR::DataModels::BaseModels::NotifyData& notice) override { (void)notice; }
  void AddHistoryRewards(
      const std::vector<KDR::DataModels::BaseModels::NotifyData>& notices,
      const std::shared_ptr<KDR::DataModels::BaseModels::CharacterHistoryContext>& characterContext) override {
    // The call is virtual, so a fake that overrides only AddHistoryReward also sees batches: three
    // notices give three calls in vector order, and an empty vector gives none. characterContext
    // is not passed on.
    for (const auto& notice : notices) AddHistoryReward(notice);
  }
  int32_t activeSkinSetIndex() const override { return 0; }
};

#pragma GCC diagnostic pop
