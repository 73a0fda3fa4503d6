#pragma once
// The client's session: who logs in (user name, credential, original server, login type and
// method), the server regions with the active one and the server each account lives on, the
// accounts that logged in on this device, the server's configuration from the login answer, and
// the per-session caches windows read. One per engine context (Instance()).
//
// Credentials: the client never keeps a typed password. A typed one lives in `myPassword` only
// until a login attempt turns it into the wire form (the MD5 of user name and password); what is
// remembered is that digest, in the device's credential store, never the password, and it is
// never put back into a password field. A quick login's credential is a random secret of this
// installation, kept in the same store.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/storage/AccountInfoLocal.h"
#include "core/storage/LocalLoginAccount.h"
#include "core/utils/EnumNames.h"
#include "data/download/RemoteConfig.h"
#include "data/download/ServerRegion.h"
#include "data/records/AuthMessages.h"
#include "data/records/CharacterKinds.h"
#include "data/records/CharacterRecords.h"
#include "events/ports/ISession.h"
#include "platform/engine/Component.h"
#include "platform/engine/ContextLocal.h"
#include "platform/routines/Routine.h"
#include "session/AccountLocalSettings.h"

namespace KDR::DataModels::BaseModels {
struct AccountInfo;
struct PlayerInfoSimple;
struct ServerConfig;
struct StatData;
struct WalletData;
}  // namespace KDR::DataModels::BaseModels

class NetworkManagerMMO;

GAME_ENUM(LoginInitStepStatus, int32_t, Pending = 0, InProgress = 1, Retrying = 2, Success = 3, Failed = 4, Skipped = 5)

// One step of the login initialisation as the loading overlay lists it.
struct LoginInitUiStep {
  std::string Key;
  std::string Label;
  bool Critical = false;
  LoginInitStepStatus Status = LoginInitStepStatus::Pending;
  int32_t Attempt = 0;  // the retry under way; 0 for the first attempt
};

class ClientManager : public platform::Component, public platform::SingleInstance<ClientManager> {
 public:
  using AccountInfo = KDR::DataModels::BaseModels::AccountInfo;
  using AuthenticateMethod = KDR::DataModels::BaseModels::AuthenticateMethod;
  using LoginType = KDR::DataModels::BaseModels::LoginType;
  using ServerConfig = KDR::DataModels::BaseModels::ServerConfig;
  using AccountInfoState = KDR::DataModels::BaseModels::AccountInfoState;

  static constexpr const char* LocalServerRegionId = "LocalServer";
  static constexpr const char* LocalServerRegionName = "Local Server";
  static constexpr const char* LocalServerHost = "localhost";
  static constexpr uint16_t LocalServerTcpPort = 3001;
  static constexpr uint16_t LocalServerUdpPort = 3000;
  // Redirects followed in a row without a login between them; one more ends the attempt.
  static constexpr int32_t kMaxSuccessiveRedirects = 3;
  // The credential store's key of this installation's quick-login secret.
  static constexpr const char* kQuickLoginSecretKey = "quick-login:install-secret";

  ClientManager();
  ~ClientManager() override;

  // ---- login inputs (the login views fill them)
  std::string myUsername, myPassword, originalServer, myEmail, myOTP, myPhoneNumber;
  LoginType loginType = LoginType::Login;
  AuthenticateMethod authenticateMethod = AuthenticateMethod::Corvane;
  bool isHostModeInEditor = false, isLocalHost = false, isBot = false, isAutoLogin = false, showhiddenServer = false;

  // ---- regions
  std::vector<ServerRegion> serverRegions;
  ServerRegion activeRegion;
  std::shared_ptr<KDR::DataModels::BaseModels::KdrRemoteConfig> kdrRemoteConfig;
  AccountInfoLocal accountInfoLocal;
  // The account's device-side settings and the session's arena obstacles.
  AccountLocalSettings localSettings;

  // ---- the session
  platform::Ref<NetworkManagerMMO> networkManagerMMO;
  std::string pushTokenId;
  std::string myIp;
  std::string androidLink;
  std::string walletPassCode;
  bool serverConfigHaveData = false;
  std::shared_ptr<ServerConfig> serverConfig;
  std::shared_ptr<KDR::DataModels::BaseModels::WalletData> myWalletData;
  std::shared_ptr<AccountInfo> myAccountInfo;
  bool isMyAccountHaveData = false;
  bool isHaveDataWalletPassCode = false;
  bool isDisconnect = false;
  int32_t loadingProgress = 0;
  int32_t maxProgress = 7;
  float rateUsTimeSeconds = 900;
  float combatModeDuration = 0;
  float maxCombatModeDuration = 10;
  std::string lastServer;
  // The store page of the outdated-version notice; a headless platform has no browser to open it.
  std::function<void(const std::string&)> openUrl;
  // The pages the identity form's links open; empty: the link opens nothing.
  std::string privacyPolicyUrl, termsOfServiceUrl;

  // ---- regions and routing
  void SetActiveRegion(int32_t index);
  int32_t GetServerIndex(std::string_view regionId) const;
  ServerRegion GetServerRegion(int32_t index) const;
  ServerRegion GetServerRegion(std::string_view regionId) const;
  static ServerRegion CreateLocalServerRegion();
  void EnsureLocalServerRegion() {}
  std::string GetActiveRegionId() const;
  void SetMyLastServer(std::string server) { lastServer = std::move(server); }
  const std::string& GetMyLastServer() const { return lastServer; }
  void SaveCurrentServerForAccount(std::string_view accountKey, std::string_view regionId);
  std::string GetSavedCurrentServerForAccount(std::string_view accountKey) const;
  void UpdateLocalLoginTargetServer(std::string_view accountKey, std::string_view regionId);
  std::string GetTargetServerForAccount(std::string_view userName, std::string_view originalServer) const;
  // The login message's target: the account's server when it is not its original one, else the
  // active region's id.
  std::string LoginTargetServer() const;
  void RouteToServer(std::string_view regionId);
  void SetServerIP();
  void CheckRouting();
  // The static server table has a row for the active region's id of that kind (a tournament or a
  // final-war server).
  bool IsTournamentServerFromConfig() const;
  bool IsFinalWarServerFromConfig() const;
  // A login was accepted, or the player started one: redirects count from zero again.
  void ResetRedirectCount() { redirectsInARow_ = 0; }
  int32_t redirectsInARow() const { return redirectsInARow_; }

  // ---- local accounts and the account summary
  AccountInfoLocal LoadAccountInfoLocalFromStorage() const;
  void SaveAccountInfoLocal(std::string_view userName, std::string_view email);
  void SetAccountInfoLocalState(AccountInfoState state);
  // `credential` is the wire form of the password (its digest).
  void SaveLocalLoginAccount(AuthenticateMethod method, std::string_view userName, std::string_view credential,
                             std::string_view originalServer, std::string_view phoneNumber,
                             std::string_view targetServer);
  std::shared_ptr<LocalLoginAccount> GetLocalLoginAccount(AuthenticateMethod method, std::string_view userName,
                                                          std::string_view originalServer) const;
  // The remembered credential (a digest) of that account; empty when none.
  std::string GetLocalLoginPassword(AuthenticateMethod method, std::string_view userName,
                                    std::string_view originalServer) const;
  bool TryGetLastLocalLoginAccount(std::string_view originalServer, std::shared_ptr<LocalLoginAccount>& account) const;
  static std::string GetLocalLoginOriginalServer(const LocalLoginAccount* account);
  bool TryPreparePhoneLogin(std::string_view rawPhone, std::string& userName, std::string& sanitizedPhone,
                            std::string& formattedPhone) const;
  static std::string BuildPhoneUsername(std::string_view sanitizedPhone);

  // ---- the country of the remote configuration
  std::string remoteCountryName, remoteCountryCode;
  // Each value that is not empty is trimmed and replaces its field; an empty one leaves it.
  void SetRemoteConfigCountry(std::string_view countryName, std::string_view countryCode);
  // The settings' "Country-Name" and "Country-Code", each empty one taken from the cached remote
  // configuration answer when there is one.
  void LoadRemoteConfigCountryFromCache();
  // Sends the remote configuration's country to the server once the account's own differs (the
  // login's "account_sync" step, a new account record); answers whether a request went.
  bool TrySyncRemoteConfigCountryToServer();

  // ---- credentials
  // The password as the wire carries it: the MD5 of `myUsername` and `myPassword`, or the
  // remembered digest when no password was typed.
  std::string GetPassword() const;
  bool HasCredential() const { return !myPassword.empty() || !credential_.empty(); }
  // A remembered digest for the next login (empty forgets it); a typed password is dropped.
  void UseCredential(std::string digest);
  // Turns a typed password into its digest; from now on only the digest is held.
  void SealPassword();
  // This installation's quick-login secret, made and stored on first use; empty when the store
  // cannot keep it.
  static std::string QuickLoginSecret();
  std::string GetClientToken() const;
  bool IsCorrectClientToken(std::string_view token) const;
  static std::string GetVersion();
  // The typed-character filter of the chat, name and rename fields: the character, or 0 (refused)
  // for line breaks (LF, CR, U+0085, U+2028, U+2029) and the characters < > # * { } " | [ ] / and
  // the backslash, which would reach markup, markers or position links.
  static char32_t ValidateInput(const std::string& text, int charIndex, char32_t addedChar);
  void OpenStoreLink();

  // ---- the session's life
  void ClearSensitiveSessionData();
  void ClearAccountInfo();
  bool IsInCombatMode() const { return combatModeDuration > 0; }
  bool IsValid() const;

  // The local player's request token; 0 without a local player.
  int32_t GetApiToken() const;
  bool IsClientConnected() const;
  // Back to the login state: the session's caches go, the login inputs and regions stay.
  void OnReload();
  // Ends the session the safe way.
  void EndQuitClient();
  int AddLoginInitProgressListener(std::function<void(const LoginInitProgressInfo*)> listener);
  void RemoveLoginInitProgressListener(int id);

  // ---- the player's cached state and the formulas windows share (ClientManagerCaches.cpp); per
  // session, cleared by OnReload
  using PlayerVipStat = KDR::DataModels::BaseModels::PlayerVipStat;
  using PlayerDailyReward = KDR::DataModels::BaseModels::PlayerDailyReward;
  using BoxSuggestion = KDR::DataModels::BaseModels::BoxSuggestion;
  using Equipment = KDR::DataModels::BaseModels::Equipment;
  using VipBonusType = KDR::DataModels::BaseModels::VipBonusType;
  using StatType = KDR::DataModels::BaseModels::StatType;
  template <class T>
  using SharedList = platform::List<std::shared_ptr<T>>;
  int32_t myVipLevel = 0;
  float myVipProgress = 0;
  std::pair<float, float> myVipExp{0, 0};
  SharedList<PlayerVipStat> playerVipStats;
  SharedList<PlayerDailyReward> myDailyRewards = SharedList<PlayerDailyReward>::Null();
  SharedList<BoxSuggestion> boxSuggestions;
  int32_t mySeasonIAP = 0;  // no reply carries it yet
  int32_t myNumberLoginOnSeason = 0, mySeasonQMShop = 0, myPvPCount = 0, myClanWarCount = 0, myClanScore = 0,
          numberRollSeasonEvent = 0, numberRollSeasonEventFree = 0, numberTileAutomation = 0;
  bool myLoginBattlePass = false;
  float myJailTime = 0;  // nothing assigns it yet

  void ApplyVipData(const SharedList<PlayerDailyReward>& rewards, const SharedList<PlayerVipStat>& bonuses,
                    int32_t vipLevel);
  // A null list empties the kept one.
  void SetPlayerVipStats(const SharedList<PlayerVipStat>& bonuses);
  const SharedList<PlayerVipStat>& GetPlayerVipStats() const { return playerVipStats; }
  void AddPlayerVipStats(const std::shared_ptr<PlayerVipStat>& bonus);
  void OnPlayerVipStatsChange(const PlayerVipStat& bonus);
  float GetVipStatValue(VipBonusType type) const;
  std::shared_ptr<PlayerVipStat> GetPlayerVipStat(VipBonusType type) const;
  float GetTotalAutomationTileValue() const;
  // The first VIP item of the static item table that grants that bonus; null when none.
  static std::shared_ptr<KDR::DataModels::BaseModels::Item> GetVipRequire(VipBonusType type);
  bool GetCanUseVipAutoSell() const { return GetVipStatValue(VipBonusType::AutoSellIngredient) > 0; }

  // ---- the looks as the server last told them: skin sets, equipment sets, cosmetic roll counts
  std::shared_ptr<KDR::DataModels::BaseModels::SkinSetsResponse> skinSetData;  // null before the first reply
  std::vector<std::shared_ptr<KDR::DataModels::BaseModels::EquipmentSetData>> equipmentSetDatas;
  std::string activeEquipmentSetId;
  std::shared_ptr<KDR::DataModels::BaseModels::CosmeticSkinRollInfo> cosmeticSkinRollInfo =
      std::make_shared<KDR::DataModels::BaseModels::CosmeticSkinRollInfo>();
  // Text that reads as no record is ignored; each answers whether the copy changed.
  bool OnGetSkinSets(std::string_view responseJson);
  // Ignored for an index other than 0 or 1; the first one makes a copy with two empty sets.
  bool OnSkinAddedToSet(int32_t setIndex, std::string_view setDataJson);
  bool OnLockSkinInSkinSets(bool isSuccess, int32_t skinSetIndex,
                            const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment);
  bool OnGetEquipmentSets(std::string_view responseJson, std::string currentActiveSetId);
  // Ignored for a set the copy does not hold.
  bool OnEquipmentsAddedToSet(const std::string& setId, std::string_view setDataJson);
  void OnSwitchEquipmentSetResponse(const std::string& setId) { activeEquipmentSetId = setId; }
  // The first position whose set has that id, or -1.
  int32_t GetIndexOfEquipmentSet(const std::string& setId) const;
  // The roll counters become the reply's; text that reads as nothing (the JSON null) zeroes them.
  void OnGetCosmeticSkinRollInfo(std::string_view responseJson);
  // Skins of a kept skin set replaced by the changed one of the same id.
  void ReplaceSkinInSkinSets(int32_t skinSetIndex, const KDR::DataModels::BaseModels::Equipment& skin);
  void SetCanUseVipAutomation();
  void LoadVipAutoSell();
  int32_t GetMyVipLevel() const;
  void SetMyVipLevel(int32_t level) { myVipLevel = level; }
  void SetMyVipExp(float current, float next) { myVipExp = {current, next}; }
  std::pair<float, float> GetMyVipExp() const { return myVipExp; }
  void SetMyVipProgress(float progress) { myVipProgress = progress; }
  float GetMyVipProgress() const { return myVipProgress; }
  void SetMyDailyRewards(const SharedList<PlayerDailyReward>& rewards);
  const SharedList<PlayerDailyReward>& GetMyDailyRewards() const { return myDailyRewards; }

  void HandlePlayerInfoSimple(const KDR::DataModels::BaseModels::PlayerInfoSimple& info);
  int32_t GetMyClanWarCount() const;
  int32_t GetMyNumberLoginOnSeason() const { return myNumberLoginOnSeason; }
  void SetMyNumberLoginOnSeason(int32_t value) { myNumberLoginOnSeason = value; }
  int32_t GetMyPvPCount() const { return myPvPCount; }
  void SetMyPvPCount(int32_t value) { myPvPCount = value; }
  void SetMyClanWarCount(int32_t value) { myClanWarCount = value; }
  int32_t GetMyClanScore() const { return myClanScore; }
  void SetMyClanScore(int32_t value) { myClanScore = value; }
  int32_t GetNumberRollSeasonEvent() const { return numberRollSeasonEvent; }
  void SetNumberRollSeasonEvent(int32_t value) { numberRollSeasonEvent = value; }
  int32_t GetNumberRollSeasonEventFree() const { return numberRollSeasonEventFree; }
  void SetNumberRollSeasonEventFree(int32_t value) { numberRollSeasonEventFree = value; }
  int32_t GetNumberTileAutomation() const { return numberTileAutomation; }
  void SetNumberTileAutomation(int32_t value) { numberTileAutomation = value; }
  bool GetMyLoginBattlePass() const { return myLoginBattlePass; }
  void SetMyLoginBattlePass(bool value) { myLoginBattlePass = value; }
  float GetMyJailTime() const { return myJailTime; }
  void SetMyAccountInfo(std::shared_ptr<AccountInfo> info);
  const std::shared_ptr<AccountInfo>& GetMyAccountInfo() const { return myAccountInfo; }

  // A null list becomes an empty one.
  void SetBoxSuggestions(SharedList<BoxSuggestion> offers);
  const SharedList<BoxSuggestion>& GetBoxSuggestions() const { return boxSuggestions; }
  std::shared_ptr<BoxSuggestion> GetBoxSuggestion(std::string_view guId) const;
  // A new offer is appended; a known one is replaced, or removed when its count is below 1.
  void UpdateBoxSuggestion(const std::shared_ptr<BoxSuggestion>& offer);

  std::shared_ptr<Equipment> GetWalletItem(std::string_view equipmentId) const;
  // With an owner its own look-up decides; else the local character's skin sets, then its items.
  std::shared_ptr<Equipment> GetEquipment(std::string_view id, const ILocalPlayer* owner) const;
  // The item deserves a confirmation before it is sold.
  bool WarningOnEquipment(const Equipment& equipment) const;
  int32_t GetCraftPoint(const SharedList<Equipment>& ingredients, bool craftTradeable) const;
  // Never below 1, whatever the VIP discount.
  float GetListingPrice(int32_t basePrice, const Equipment& equipment) const;
  float GetListingPrice(int32_t basePrice, KDR::DataModels::BaseModels::EquipmentType equipmentType,
                        KDR::DataModels::BaseModels::RareType rareType) const;
  static float CalcutaleEquipmentScore(const Equipment& equipment);
  static float GetScoreStat(StatType statType, float value);
  static float GetTotalPower(const KDR::DataModels::BaseModels::StatData& statData);
  static float GetPowerStat(StatType statType, float value);
  static float GetStatValueFromPower(StatType statType, float power);
  static bool IsHiddenCurrency(KDR::DataModels::BaseModels::CurrencyID currencyId);

  // ---- the local player (null before its character data arrived, after a reload, and once its
  // object is gone)
  ILocalPlayer* myCharacter() const;
  platform::Component* myCharacterObject() const { return myCharacterObject_.get(); }
  // Every player object started on this client (`localPlayerBehaviors`), each once, with the view
  // the session reads it through; an entry whose object went is never read.
  struct LocalPlayerEntry {
    platform::Ref<platform::Component> object;
    ILocalPlayer* player = nullptr;
  };
  std::vector<LocalPlayerEntry> localPlayerBehaviors;
  void AddLocalPlayerBehavior(platform::Component& object, ILocalPlayer& player);
  // The first entry still present, active and of that user name; with none, the entries whose
  // objects went are dropped and null is returned.
  ILocalPlayer* FindLocalPlayerBehavior(std::string_view userName);
  KDR::DataModels::BaseModels::LandType myLandType = KDR::DataModels::BaseModels::LandType::CenterLand;
  void SetMyCharacter(platform::Component& character, ILocalPlayer& player);
  // The account's device-side settings are read for the account that logged in: the reward
  // history, the first visits of the zones and the VIP automation settings. Runs when the local
  // character arrives and again when the player info of the login is loaded.
  void LoadAccountSettings();
  bool isFirstOnGreyZone = true, isFirstOnWhiteZone = true;
  // The two flags above are not loaded yet (the HUD's zone warnings wait for them).
  bool isLoadingIsFirstOnAnyZone = true;

  // ---- the login initialisation (ClientManagerLoginInit.cpp)
  static constexpr float kCharacterTimeout = 10, kServerConfigTimeout = 8, kWorldConfigTimeout = 10,
                         kCreateWorldTimeout = 10, kApiTokenTimeout = 10, kGameConfigTimeout = 8, kQuestTimeout = 10,
                         kEventTimeout = 8, kClanTimeout = 10, kMailTimeout = 3, kPlayerSyncTimeout = 12,
                         kWalletSyncTimeout = 8;
  void StartLoginInit(platform::Component& character);
  // The local character's land now; leaving the beginner land asks for the quests its log-in skipped.
  void ChangeLandType(KDR::DataModels::BaseModels::LandType landType);
  void StopLoginInitCoroutine();
  void ResetLoginInitState();
  void AddLoadingProgress(std::string_view source);
  void TrackLoginInitSignal(std::string_view signal);
  void UpdateStepStatus(std::string_view key, LoginInitStepStatus status, std::string_view detail, int32_t attempt);
  void PublishLoginInitProgress(std::string_view currentStep, std::string_view detail);
  std::string BuildStepSummary(float overallProgress) const;
  void HandleCriticalLoginInitFailure(std::string_view reason);
  bool IsPlayerSyncCompleted() const;
  bool IsLoginInitInProgress() const { return isLoginInitInProgress_; }
  bool IsLoginInitCompleted() const { return isLoginInitCompleted_; }
  bool IsLoginInitFailed() const { return isLoginInitFailed_; }
  const std::string& LoginInitFailReason() const { return loginInitFailReason_; }
  const std::vector<LoginInitUiStep>& LoginInitSteps() const { return loginInitSteps_; }
  const std::set<std::string, std::less<>>& LoginInitSignals() const { return loginInitSignals_; }
  // finished steps (Success or Skipped) over all steps; 0 without steps.
  float LoginInitProgress01() const;

  // ---- relogin after focus loss (ClientManagerRelogin.cpp)
  static constexpr float kReloginTimeout = 20;
  static constexpr double kReloginRoundTrip = 1.0;
  // The app lost (false) or regained (true) its focus.
  void OnApplicationFocus(bool hasFocus);
  // The setting that names the public-address echo service (an http(s) address answering with the
  // caller's address as plain text); without it the address stays unknown.
  static constexpr const char* kPublicIpServiceSetting = "GAME_PUBLIC_IP_URL";

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  platform::Routine RoutingRoutine(std::string regionId);
  platform::Routine LoginInitWrapper(platform::Ref<platform::Component> character, uint32_t run);
  platform::Routine StartLoginInitFlow(platform::Ref<platform::Component> expected, uint32_t run);
  platform::Routine WaitForPredicate(std::string key, std::function<bool()> condition, float timeout, bool critical,
                                     std::string failure);
  platform::Routine RunSignalStep(std::string key, std::string signal, float timeout, int32_t maxRetries, bool critical,
                                  std::function<void()> request, std::function<void(bool)> result, std::string failure);
  platform::Routine CheckReLogin();
  platform::Routine ReloginCoroutine();
  platform::Routine GetPublicIPAddress();

  platform::Ref<platform::Component> myCharacterObject_;
  ILocalPlayer* myCharacter_ = nullptr;
  std::set<std::string, std::less<>> loginInitSignals_;
  std::vector<LoginInitUiStep> loginInitSteps_;
  std::map<std::string, std::size_t, std::less<>> loginInitStepsByKey_;
  bool isLoginInitInProgress_ = false, isLoginInitCompleted_ = false, isLoginInitFailed_ = false;
  std::string loginInitFailReason_;
  platform::RoutineHandle loginInitCoroutine_;
  platform::Ref<platform::Component> loginInitCharacter_;
  // Counts the runs started and stopped: a run that is no longer the current one goes no further,
  // even in the step in which it was stopped (a critical failure reloads the UI, which stops it).
  uint32_t loginInitRun_ = 0;
  double createdAt_ = 0;
  LocalLoginAccount::List LoadLocalLoginAccounts() const;

  // The session's ports, bound while this is the context's session.
  struct SessionBinding;
  std::unique_ptr<SessionBinding> sessionBinding_;
  std::string credential_;
  int32_t redirectsInARow_ = 0;
  std::vector<std::pair<int, std::function<void(const LoginInitProgressInfo*)>>> progressListeners_;
  int lastProgressListener_ = 0;
};
