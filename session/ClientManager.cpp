/*
 * Holds the client's login session: the chosen server region, the account's credentials, the
 * remembered logins and the local player. Awake makes the first manager the session and creates a
 * SessionBinding, through which the rest of the system reaches it as ISession. Before a login the
 * region and its address are settled by CheckRouting and SetServerIP; a redirect runs
 * RouteToServer, which drops the connection and starts a new one. Once the character arrives,
 * SetMyCharacter loads the account's settings and starts the login initialisation. Many answers
 * depend on that character and fall back to null, zero or empty without it.
 */
#include "session/ClientManager.h"

#include <openssl/rand.h>

#include <algorithm>
#include <cctype>

#include "core/log/BattleManagerLog.h"
#include "core/scene/SceneUtilsDevice.h"
#include "core/storage/EncryptedStoreHelper.h"
#include "core/storage/LocalCredentials.h"
#include "core/storage/LocalPrefKeys.h"
#include "core/storage/LocalPrefs.h"
#include "core/utils/DataUtilsCommon.h"
#include "core/utils/WebAddress.h"
#include "data/download/RemoteConfigVerifier.h"
#include "data/model/CurrencyData.h"
#include "data/model/GameConst.h"
#include "data/ports/IClientClanManager.h"
#include "data/ports/IDataHub.h"
#include "data/records/AccountInfo.h"
#include "data/records/SeasonRecords.h"
#include "data/records/ServerConfig.h"
#include "data/records/ServerInfo.h"
#include "data/records/WalletData.h"
#include "data/static/DataHolder.h"
#include "events/EventDispatcher.h"
#include "events/IngameNotifyManager.h"
#include "events/ports/IGameLogicBehavior.h"
#include "events/ports/ILocalPlayer.h"
#include "events/ports/IPlayerAuto.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/PeerConnection.h"
#include "platform/savefile/SaveCodecJson.h"
#include "session/AccountNames.h"
#include "session/ClientConnectionService.h"
#include "session/NetworkManagerMMO.h"
#include "ui/UIManager.h"
#include "ui/ports/ICharacterCamera.h"
#include "ui/ports/IHUDView.h"
#include "ui/ports/IHistoryRewardWindow.h"

namespace BM = KDR::DataModels::BaseModels;
namespace DataUtils = KDR::DataModel::Utils::DataUtils;
using BM::GameLogType;

namespace {

// Without the white space around it (line breaks, tabs and spaces).
std::string TrimmedText(std::string_view text) {
  // A text of nothing but these characters gives an empty one.
  constexpr std::string_view kBlank = " \t\n\r\f\v";
  const std::size_t first = text.find_first_not_of(kBlank);
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(kBlank) - first + 1));
}

// Looks the region up in the loaded server list. An empty id, a list not yet loaded and an unknown
// region all give false, so false does not prove that the server is of another type.
bool IsServerTypeFromConfig(const std::string& regionId, BM::ServerType type) {
  if (regionId.empty()) return false;
  const auto servers = BM::DataHolder::Instance().GetDatas<BM::ServerInfo>();
  if (!servers) return false;
  return std::any_of(servers->begin(), servers->end(), [&](const std::shared_ptr<BM::ServerInfo>& server) {
    return server && server->serverType == type && server->ServerId.str() == regionId;
  });
}

}  // namespace

// The session as its port shows it to the rest of the system. Kept apart from the manager: the
// port's names and the session's fields would clash.
struct ClientManager::SessionBinding final : ISession {
  // Keeps a plain reference to its owner, so it must not outlive the manager; OnDestroy drops it
  // before the manager gives up the instance.
  explicit SessionBinding(ClientManager& owner) : session(owner) {}
  ClientManager& session;
  platform::ServiceBinding<ISession> binding_{this};

  // ---- the players
  ILocalPlayer* myCharacter() override { return session.myCharacter(); }
  bool HasLocalPlayer() const override { return session.myCharacter() != nullptr; }
  // The local character's inventory counter; none before the character arrived.
  std::optional<int32_t> myAdSkipNumber() const override {
    const ILocalPlayer* player = session.myCharacter();
    if (!player) return std::nullopt;
    return player->GetCurrency(BM::CurrencyID::SkipAd);
  }
  int32_t mySeasonIAP() const override { return session.mySeasonIAP; }
  void SetMyCharacter(platform::Component& character, ILocalPlayer& player) override {
    session.SetMyCharacter(character, player);
  }
  void AddLocalPlayerBehavior(platform::Component& object, ILocalPlayer& player) override {
    session.AddLocalPlayerBehavior(object, player);
  }
  IChatSpeaker* GetLocalPlayerBehavior(const std::string& username) override {
    ILocalPlayer* player = session.FindLocalPlayerBehavior(username);
    return player ? player->chatSpeaker() : nullptr;
  }
  void SetMyLandType(BM::LandType landType) override { session.ChangeLandType(landType); }
  bool IsInCombatMode() const override { return session.IsInCombatMode(); }
  // The four zone calls use the account localSettings was last given and do not set it themselves,
  // unlike the reward and camera calls below. LoadAccountSettings must have run for the current
  // account first.
  bool isFirstOnGreyZone() const override { return session.localSettings.LoadIsFirstOnGreyZone(); }
  bool isFirstOnWhiteZone() const override { return session.localSettings.LoadIsFirstOnWhiteZone(); }
  void SaveIsFirstOnGreyZone(bool value) override { session.localSettings.SaveIsFirstOnGreyZone(value); }
  void SaveIsFirstOnWhiteZone(bool value) override { session.localSettings.SaveIsFirstOnWhiteZone(value); }
  bool IsHiddenCurrency(int32_t currencyId) const override {
    return AccountLocalSettings::IsHiddenCurrency(static_cast<BM::CurrencyID>(currencyId));
  }
  void AddHistoryReward(const BM::NotifyData& notice) override { AddHistoryRewards({notice}, nullptr); }
  void AddHistoryRewards(const std::vector<BM::NotifyData>& notices,
                         const std::shared_ptr<BM::CharacterHistoryContext>& characterContext) override {
    // Set again on each call, because myUsername can change after the settings were loaded, for
    // example through AdoptAccountKey.
    session.localSettings.SetAccount(session.myUsername, session.originalServer);
    try {
      session.localSettings.AddHistoryRewards(notices, characterContext, platform::DateTime::Now());
    } catch (const platform::SaveFileError& e) {
      // The entry stays in this run's list; only the device copy is missing.
      platform::Debug::LogError(std::string("[ClientManager] the reward history cannot be stored: ") + e.what());
    }
    // Runs after a failed store too, so an open history window shows the new entries either way.
    if (IUIManager* ui = platform::Service<IUIManager>::Get())
      if (IHistoryRewardWindow* history = ui->FindViewWith<IHistoryRewardWindow>()) history->Reload();
  }

  // ---- the account
  int32_t GetApiToken() const override { return session.GetApiToken(); }
  std::string activeRegionId() const override { return session.activeRegion.RegionId.str(); }
  std::string lastServer() const override { return session.GetMyLastServer(); }
  std::string myIp() const override { return session.myIp; }
  std::string GetPassword() const override { return session.GetPassword(); }
  std::string walletPassCode() const override { return session.walletPassCode; }
  bool isHaveDataWalletPassCode() const override { return session.isHaveDataWalletPassCode; }
  std::string userName() const override { return session.myUsername; }
  bool IsQuickLoginAccount() const override { return session.authenticateMethod == BM::AuthenticateMethod::QuickLogin; }
  std::string originalServer() const override { return session.originalServer; }
  void AdoptAccountKey(const std::string& accountKey) override {
    // With original server "S1" the key "Boss_S1" gives "Boss". The name is then used for every
    // later account key and password digest.
    const std::string name = AccountNames::StripRegionSuffix(accountKey, session.originalServer);
    // An unchanged text means the key did not end in this account's server, so it is not adopted;
    // nor is a key with no name before the suffix, such as "_S1".
    if (name.empty() || name == accountKey || name == session.myUsername) return;
    platform::Debug::Log("[ClientManager] The server logged in the account " + name + " for " + session.myUsername);
    session.myUsername = name;
  }
  std::shared_ptr<BM::AccountInfo> myAccountInfo() const override { return session.myAccountInfo; }
  void SetMyAccountInfo(std::shared_ptr<BM::AccountInfo> info) override {
    if (info)
      session.SetMyAccountInfo(std::move(info));
    else
      session.ClearAccountInfo();
  }
  float GetVipStatValue(BM::VipBonusType bonusType) const override { return session.GetVipStatValue(bonusType); }
  std::vector<std::shared_ptr<BM::EquipmentSetData>> equipmentSetDatas() const override {
    return session.equipmentSetDatas;
  }
  std::string activeEquipmentSetId() const override { return session.activeEquipmentSetId; }
  // A local or emote line goes out through the game-logic object, only while the session can send.
  void SendChat(const std::string& text, int32_t chatId) override {
    // IsValid also establishes that the game-logic service and the character exist, so the call
    // below uses both without testing them again.
    if (!session.IsValid()) return;
    platform::Service<IGameLogicBehavior>::Get()->RequestSendChat(
        text, session.myCharacter()->userName(), static_cast<BM::ChatID>(chatId), session.GetApiToken());
  }
  int32_t activeSkinSetIndex() const override {
    return session.skinSetData ? session.skinSetData->activeSkinSetIndex : 0;
  }
  // The two enumerations of the pending change carry the same values.
  ::AccountInfoState accountInfoState() const override {
    return static_cast<::AccountInfoState>(session.accountInfoLocal.state);
  }
  void SetAccountInfoState(::AccountInfoState state) override {
    session.SetAccountInfoLocalState(static_cast<BM::AccountInfoState>(state));
  }
  std::optional<ServerRegion> activeRegion() const override {
    // An empty region id marks that no region was chosen yet, which the port reports as no value
    // instead of a blank region.
    if (session.activeRegion.RegionId.empty()) return std::nullopt;
    return session.activeRegion;
  }
  void SetPushTokenId(const std::string& token) override { session.pushTokenId = token; }
  std::string GetClientToken() const override { return session.GetClientToken(); }
  bool IsCorrectClientToken(std::string_view token) const override { return session.IsCorrectClientToken(token); }
  void StopGoTo(const std::string& clientToken) override {
    // The token is checked here, before anything is sent. Auto move and auto farm are separate
    // settings, so each gets its own request with the same values.
    platform::Component* character = session.myCharacterObject();
    IPlayerAuto* playerAuto = character ? character->GetComponent<IPlayerAuto>() : nullptr;
    if (!playerAuto || !session.IsCorrectClientToken(clientToken)) return;
    playerAuto->RequestSetAutomationSetting(session.GetApiToken(), BM::AutoType::AutoMove, 0, -1, BM::RareType::Common);
    playerAuto->RequestSetAutomationSetting(session.GetApiToken(), BM::AutoType::AutoFarm, 0, -1, BM::RareType::Common);
  }
  void AutoMove(int32_t x, int32_t y, const std::string& clientToken) override {
    platform::Component* character = session.myCharacterObject();
    IPlayerAuto* playerAuto = character ? character->GetComponent<IPlayerAuto>() : nullptr;
    if (playerAuto && session.IsCorrectClientToken(clientToken))
      playerAuto->StartAutoMove(static_cast<float>(x), static_cast<float>(y), clientToken);
  }
  bool IsRegistration() const override { return session.loginType == LoginType::Register; }
  bool IsBotSession() const override { return session.isBot; }
  float rateUsTime() const override { return session.rateUsTimeSeconds; }

  // ---- the connection and the login initialisation
  bool IsClientConnected() const override { return session.IsClientConnected(); }
  bool HasServerConfig() const override { return session.serverConfigHaveData; }
  int AddLoginInitProgressListener(std::function<void(const LoginInitProgressInfo*)> listener) override {
    return session.AddLoginInitProgressListener(std::move(listener));
  }
  void RemoveLoginInitProgressListener(int id) override { session.RemoveLoginInitProgressListener(id); }
  void AddLoadingProgress(std::string_view source) override { session.AddLoadingProgress(source); }
  void StopLoginInitRoutine() override { session.StopLoginInitCoroutine(); }
  bool isLoginInitCompleted() const override { return session.IsLoginInitCompleted(); }
  void OnReload() override { session.OnReload(); }
  void EndQuitClient() override { session.EndQuitClient(); }
  void AddArenaObstacleData(const BM::ObstacleData& obstacle) override {
    session.localSettings.AddArenaObstacleData(obstacle);
  }
  void SaveSettingCameraZoom(bool zoomIn) override {
    session.localSettings.SetAccount(session.myUsername, session.originalServer);
    session.localSettings.SaveSettingCameraZoom(zoomIn);
  }

  // ---- the server side: the account the network manager accepted for that connection
  std::optional<std::string> AuthenticatedUserName(const platform::PeerConnection& connection) const override {
    const NetworkManagerMMO* network = NetworkManagerMMO::Instance();
    // An account is looked up for a RemoteClient alone; a connection of another kind, or one
    // without an accepted account, gives no value.
    const auto* client = dynamic_cast<const platform::RemoteClient*>(&connection);
    if (!network || !client) return std::nullopt;
    std::string account = network->AccountOf(client);
    if (account.empty()) return std::nullopt;
    return account;
  }

  // ---- the players the session knows (every player object started on this client)
  std::optional<std::string> GetPlayerClanId(const std::string& userName) const override {
    const ILocalPlayer* player = session.FindLocalPlayerBehavior(userName);
    // An unknown player and a player without a clan both end as an empty text, so the caller
    // cannot tell them apart from the result.
    std::string clan = player ? player->clanId() : std::string();
    if (clan.empty()) return std::nullopt;
    return clan;
  }
  std::optional<BM::CharacterType> GetCharacterType(std::string_view characterName) const override {
    const ILocalPlayer* player = session.FindLocalPlayerBehavior(characterName);
    if (!player) return std::nullopt;
    return player->characterType();
  }
  platform::Vector2 GetPlayerBodyPosition() const override {
    const ILocalPlayer* player = session.myCharacter();
    if (!player) return {};
    const platform::Vector3 body = player->bodyPosition();
    const std::optional<platform::Vector2Int> centre = player->landCenter();
    // The position is relative to the land's centre when there is one: a body at (105, 52) on a
    // land centred at (100, 50) gives (5, 2). Without a centre the world position is returned.
    if (!centre) return {body.x, body.y};
    return {body.x - static_cast<float>(centre->x), body.y - static_cast<float>(centre->y)};
  }
  bool IsRunningAutoFarm() const override {
    platform::Component* character = session.myCharacterObject();
    const IPlayerAuto* playerAuto = character ? character->GetComponent<IPlayerAuto>() : nullptr;
    return playerAuto && playerAuto->IsAutoFarm();
  }
  bool HasMyClanData() const override {
    const IClientClanManager* clans = platform::Service<IClientClanManager>::Get();
    return clans && clans->clanData() != nullptr;
  }
  void RequestInventorySlotReload(bool force) override {
    if (ILocalPlayer* player = session.myCharacter()) player->RequestInventorySlotReload(force);
  }
  std::shared_ptr<const BM::CharacterData> myCharacterData() const override {
    const ILocalPlayer* player = session.myCharacter();
    return player ? player->characterData() : nullptr;
  }

  // ---- what the server told of the account: season counters, VIP, rewards, offers
  int32_t myPvPCount() const override { return session.GetMyPvPCount(); }
  int32_t GetMyClanWarCount() const override { return session.GetMyClanWarCount(); }
  int32_t mySeasonQMShop() const override { return session.mySeasonQMShop; }
  std::vector<std::shared_ptr<BM::PlayerDailyReward>> dailyRewards() const override {
    return {session.myDailyRewards.begin(), session.myDailyRewards.end()};
  }
  int32_t myVipLevel() const override { return session.GetMyVipLevel(); }
  float myVipExp() const override { return session.myVipExp.first; }
  float myVipNextExp() const override { return session.myVipExp.second; }
  std::shared_ptr<BM::BoxSuggestion> GetBoxSuggestion(const std::string& guId) const override {
    return session.GetBoxSuggestion(guId);
  }

  // ---- device settings and the server list
  bool isLoadingIsFirstOnAnyZone() const override { return session.isLoadingIsFirstOnAnyZone; }
  std::string LoadRemoteConfigCountryFromCache() override {
    // Refreshes the session's country on each call; the code found on an earlier call stays when
    // storage and cache now hold none.
    session.LoadRemoteConfigCountryFromCache();
    return session.remoteCountryCode;
  }
  bool IsFinalWarServerFromConfig() const override { return session.IsFinalWarServerFromConfig(); }
  bool IsTournamentServerFromConfig() const override { return session.IsTournamentServerFromConfig(); }
  // The ad manager reports a closed ad; the session keeps nothing of it.
  void CloseAd() override {}
};

// The constructor and the destructor are defined down here, where SessionBinding is a complete
// type, because the owning pointer needs the full type to delete it.
ClientManager::ClientManager() = default;
ClientManager::~ClientManager() = default;

// ---- life

void ClientManager::Awake() {
  // A second manager leaves here with no binding and no event handler, and OnDestroy relies on
  // that.
  if (Instance() && Instance() != this) return;  // the first one stays the session
  SetInstance(this);
  networkManagerMMO = NetworkManagerMMO::Instance();
  sessionBinding_ = std::make_unique<SessionBinding>(*this);
  createdAt_ = engine().realtimeSinceStartup();
  pushTokenId = EncryptedStoreHelper::LoadEncrypted<platform::Str>(LocalPrefKeys::kPushToken, platform::Str(""));
  // A pending account change from an earlier run is taken up again here, with its state, user name
  // and contact data.
  accountInfoLocal = LoadAccountInfoLocalFromStorage();
  EventDispatcher::Register(GAME_EVENT_HANDLER(this, &ClientManager::HandlePlayerInfoSimple));
}

void ClientManager::Start() {
  // Only the manager that is the session asks for the public address; a second one would repeat
  // the request.
  if (Instance() == this) StartCoroutine(GetPublicIPAddress());
  // The region list is the scene's, set after the object was made.
  if (EncryptedStoreHelper::KeyExists(LocalPrefKeys::kServerRegion)) {
    const int32_t index = EncryptedStoreHelper::LoadEncrypted<int32_t>(LocalPrefKeys::kServerRegion, 0);
    // The region list may have become shorter since the index was saved, so an index outside it
    // falls back to the first region. With an empty list the active region stays as it was.
    if (index >= 0 && index < static_cast<int32_t>(serverRegions.size()))
      activeRegion = serverRegions[static_cast<std::size_t>(index)];
    else if (!serverRegions.empty())
      activeRegion = serverRegions.front();
  }
}

void ClientManager::Update() {
  // The last step may take the value a little below zero, where it then stays, so readers should
  // test for greater than zero and not for equality.
  if (combatModeDuration > 0) combatModeDuration -= platform::Time::deltaTime();
}

void ClientManager::OnDestroy() {
  // The binding exists only on the manager that Awake made the session, so it also tells whether
  // the handler was registered.
  if (sessionBinding_) EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &ClientManager::HandlePlayerInfoSimple));
  sessionBinding_.reset();
  ClearInstanceIf(this);
}

// ---- regions

void ClientManager::SetActiveRegion(int32_t index) {
  // An index outside the list selects the first region but is stored as given; Start falls back in
  // the same way when it reads the index again.
  activeRegion = GetServerRegion(index);
  EncryptedStoreHelper::SaveEncrypted<int32_t>(LocalPrefKeys::kServerRegion, index);
}

// An unknown id gives 0, the same answer as for the first region. Callers that must tell the two
// apart have to look at the id themselves.
int32_t ClientManager::GetServerIndex(std::string_view regionId) const {
  for (std::size_t i = 0; i < serverRegions.size(); ++i)
    if (serverRegions[i].RegionId == regionId) return static_cast<int32_t>(i);
  return 0;
}

ServerRegion ClientManager::GetServerRegion(int32_t index) const {
  if (index >= 0 && index < static_cast<int32_t>(serverRegions.size()))
    return serverRegions[static_cast<std::size_t>(index)];
  // With no regions at all the result is a blank region with an empty id, which the session port
  // reports as no active region.
  return serverRegions.empty() ? ServerRegion{} : serverRegions.front();
}

ServerRegion ClientManager::GetServerRegion(std::string_view regionId) const {
  for (const ServerRegion& region : serverRegions)
    if (region.RegionId == regionId) return region;
  return serverRegions.empty() ? ServerRegion{} : serverRegions.front();
}

ServerRegion ClientManager::CreateLocalServerRegion() {
  ServerRegion region;
  region.RegionId = LocalServerRegionId;
  region.RegionName = LocalServerRegionName;
  region.ServerIp = LocalServerHost;
  region.udpPort = LocalServerUdpPort;
  region.tcpPort = LocalServerTcpPort;
  return region;
}

std::string ClientManager::GetActiveRegionId() const {
  const std::string move = LocalPrefs::Load<platform::Str>(LocalPrefKeys::kCacheMoveServerRegion, platform::Str(""));
  const std::size_t underscore = move.find('_');
  // A pending move is stored as "from_to" with exactly one underscore. "S1_S2" turns an active
  // region "S1" into "S2"; with "S3" active it does not apply, and a text with a second underscore
  // is ignored.
  if (!move.empty() && underscore != std::string::npos && move.find('_', underscore + 1) == std::string::npos) {
    const std::string from = move.substr(0, underscore), to = move.substr(underscore + 1);
    if (!from.empty() && !to.empty() && from == activeRegion.RegionId.str()) return to;
  }
  return activeRegion.RegionId.str();
}

void ClientManager::SaveCurrentServerForAccount(std::string_view accountKey, std::string_view regionId) {
  if (accountKey.empty()) return;
  EncryptedStoreHelper::SaveEncrypted<platform::Str>(
      std::string(LocalPrefKeys::kCurrentServerPrefix) + std::string(accountKey), platform::Str(regionId));
  // The server is kept in two places, under the account's own key and in the remembered logins,
  // and both are updated so that GetTargetServerForAccount finds the same answer in either.
  UpdateLocalLoginTargetServer(accountKey, regionId);
  BattleManagerLog::Log(GameLogType::Info, "[ClientManager] Saved currentServer " + std::string(regionId) +
                                               " for account " + std::string(accountKey));
}

std::string ClientManager::GetSavedCurrentServerForAccount(std::string_view accountKey) const {
  if (accountKey.empty()) return {};
  return EncryptedStoreHelper::LoadEncrypted<platform::Str>(
      std::string(LocalPrefKeys::kCurrentServerPrefix) + std::string(accountKey), platform::Str(""));
}

void ClientManager::UpdateLocalLoginTargetServer(std::string_view accountKey, std::string_view regionId) {
  if (accountKey.empty() || regionId.empty()) return;
  // The split is at the last underscore, since a user name may contain some: "my_name_S1" gives
  // user "my_name" and server "S1". A key with nothing before or after it is ignored.
  const std::size_t last = accountKey.rfind('_');
  if (last == std::string_view::npos || last == 0 || last == accountKey.size() - 1) return;
  const std::string_view user = accountKey.substr(0, last), server = accountKey.substr(last + 1);
  LocalLoginAccount::List accounts = LoadLocalLoginAccounts();
  // The loop does not stop at the first match: the same user and server may be remembered under
  // several login methods, and each entry must point to the new server. The list is written back
  // only when something changed.
  bool matched = false;
  for (const auto& entry : accounts)
    if (entry && entry->username == user && entry->originalServer == server) {
      entry->targetServer = regionId;
      matched = true;
    }
  if (matched) LocalCredentials::SaveLoginAccounts(accounts);
}

// Three sources in order: the server saved for the account, the target of its latest remembered
// login, then the original server. The saved one wins because it is what a redirect wrote last.
std::string ClientManager::GetTargetServerForAccount(std::string_view userName, std::string_view original) const {
  const std::string saved = GetSavedCurrentServerForAccount(AccountNames::AccountKey(userName, original));
  if (!saved.empty()) return saved;
  const LocalLoginAccount::List accounts = LoadLocalLoginAccounts();
  if (auto latest = LocalLoginAccount::FindLatest(accounts, platform::Str(userName), platform::Str(original)))
    if (!latest->targetServer.empty()) return latest->targetServer;
  return std::string(original);
}

std::string ClientManager::LoginTargetServer() const {
  const std::string target = GetTargetServerForAccount(myUsername, originalServer);
  // A target that differs from the original server is used as it stands. Otherwise the active
  // region decides, including a pending move: an account of "S1" with "S1_S3" stored and "S1"
  // active goes to "S3".
  return target.empty() || target == originalServer ? GetActiveRegionId() : target;
}

void ClientManager::CheckRouting() {
  const std::string key = AccountNames::AccountKey(myUsername, originalServer);
  const std::string region = GetSavedCurrentServerForAccount(key);
  // An account with no saved server keeps the region the player chose.
  if (region.empty()) return;
  // A saved id that is no longer in the list gives index 0 and so the first region.
  activeRegion = GetServerRegion(GetServerIndex(region));
  BattleManagerLog::Log(GameLogType::Debug, "Route to server " + key + " " + activeRegion.RegionId.str());
}

void ClientManager::SetServerIP() {
  // Routing comes first, as it may replace the active region whose address and ports are copied
  // below.
  CheckRouting();
  NetworkManagerMMO* network = networkManagerMMO.get();
  // The network manager may not have existed when Awake ran, so it is looked up again here and
  // kept.
  if (!network) networkManagerMMO = network = NetworkManagerMMO::Instance();
  if (!network) return;
  network->networkAddress = activeRegion.ServerIp.str();
  network->tcpPort = activeRegion.tcpPort;
  network->udpPort = activeRegion.udpPort;
  // Called after the ports are written, since it works from the values the network manager holds
  // by then.
  network->ApplyTransmissionPort();
}

void ClientManager::RouteToServer(std::string_view regionId) {
  BattleManagerLog::Log(GameLogType::Info, "[ClientManager] Routing to server " + std::string(regionId));
  if (!UIManager::instance()) return;
  // Tested before the count goes up, so kMaxSuccessiveRedirects routes may start and the next
  // request ends the login. The count goes back to zero there, which lets the player try again.
  if (redirectsInARow_ >= kMaxSuccessiveRedirects) {
    // A server list that sends the account round in circles would route for ever.
    BattleManagerLog::Log(GameLogType::Warning, "[ClientManager] " + std::to_string(redirectsInARow_) +
                                                    " redirects in a row: the login stops at " + std::string(regionId));
    redirectsInARow_ = 0;
    ClientConnectionService::Disconnect(ClientDisconnectReason::Error, true);
    if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) notices->Notify(225);
    return;
  }
  ++redirectsInARow_;
  // The id is copied into a string because the routine runs on over later frames, when the
  // caller's view may no longer be valid.
  StartCoroutine(RoutingRoutine(std::string(regionId)));
}

// The id only names the destination on the loading screen. The address comes from SetServerIP,
// which reads the server saved for the account, so SaveCurrentServerForAccount has to run before a
// route starts.
platform::Routine ClientManager::RoutingRoutine(std::string regionId) {
  if (UIManager* ui = UIManager::instance())
    ui->ShowBlockingLoading(LoadingState::Routing, platform::Str("Routing to " + regionId + "..."));
  // No reload, because the UI would return to the login view in the middle of the redirect. The
  // remembered reason tells listeners of the disconnect that a route caused it.
  ClientConnectionService::Disconnect(ClientDisconnectReason::RouteServer, false);
  // Waits at least one frame, then until the old client is neither connected nor active. Starting
  // the new one earlier would meet a connection still closing.
  do {
    co_yield platform::WaitForEndOfFrame{};
  } while (platform::NetworkClient::isConnected() || platform::NetworkClient::active());
  // A registration that was redirected goes on as a login; IsRegistration must not stay true for
  // the second connection.
  loginType = LoginType::Login;
  SetServerIP();
  if (UIManager* ui = UIManager::instance()) ui->ShowBlockingLoading(LoadingState::Connecting);
  if (NetworkManagerMMO* network = networkManagerMMO.get()) network->StartClient();
}

bool ClientManager::IsTournamentServerFromConfig() const {
  return IsServerTypeFromConfig(activeRegion.RegionId.str(), BM::ServerType::Tournament);
}

bool ClientManager::IsFinalWarServerFromConfig() const {
  return IsServerTypeFromConfig(activeRegion.RegionId.str(), BM::ServerType::FinalWar);
}

// ---- local accounts and the account summary

AccountInfoLocal ClientManager::LoadAccountInfoLocalFromStorage() const {
  auto stored =
      EncryptedStoreHelper::LoadEncrypted<std::shared_ptr<AccountInfoLocal>>(LocalPrefKeys::kAccountInfoLocal, nullptr);
  // A key that was never stored gives a fresh record, so the caller gets a value and has no null
  // to handle.
  return stored ? *stored : AccountInfoLocal{};
}

void ClientManager::SaveAccountInfoLocal(std::string_view userName, std::string_view email) {
  accountInfoLocal.username = userName;
  accountInfoLocal.email = email;
  // Saving a name and an email here always marks a password reset as pending. The phone number
  // already in the record is kept and stored with them.
  accountInfoLocal.state = AccountInfoState::ForgetPass;
  EncryptedStoreHelper::SaveEncrypted(LocalPrefKeys::kAccountInfoLocal,
                                      std::make_shared<AccountInfoLocal>(accountInfoLocal));
}

void ClientManager::SetAccountInfoLocalState(AccountInfoState state) {
  accountInfoLocal.state = state;
  // Ending the pending change also wipes whom it was for, in memory and in the stored copy, so the
  // next start does not take it up again.
  if (state == AccountInfoState::None) {
    accountInfoLocal.username = "";
    accountInfoLocal.email = "";
    accountInfoLocal.phoneNumber = "";
  }
  EncryptedStoreHelper::SaveEncrypted(LocalPrefKeys::kAccountInfoLocal,
                                      std::make_shared<AccountInfoLocal>(accountInfoLocal));
}

LocalLoginAccount::List ClientManager::LoadLocalLoginAccounts() const { return LocalCredentials::LoadLoginAccounts(); }

void ClientManager::SaveLocalLoginAccount(AuthenticateMethod method, std::string_view userName,
                                          std::string_view credential, std::string_view original,
                                          std::string_view phoneNumber, std::string_view targetServer) {
  // Without a given target the known one is kept, so a plain login does not undo an earlier
  // redirect.
  const std::string target =
      targetServer.empty() ? GetTargetServerForAccount(userName, original) : std::string(targetServer);
  LocalLoginAccount::List accounts = LoadLocalLoginAccounts();
  // Whole seconds: 1999 ms becomes 1.
  const int64_t now = platform::DateTime::UtcNow().ToUnixTimeMilliseconds() / 1000;
  LocalLoginAccount::Remember(accounts, method, platform::Str(userName), platform::Str(original), platform::Str(target),
                              platform::Str(credential), platform::Str(phoneNumber), now);
  // Remembering the login is a convenience, so a failed write is logged and the login itself goes
  // on.
  try {
    LocalCredentials::SaveLoginAccounts(accounts);
  } catch (const std::exception& e) {
    platform::Debug::LogWarning(std::string("[ClientManager] The login was not remembered: ") + e.what());
  }
}

std::shared_ptr<LocalLoginAccount> ClientManager::GetLocalLoginAccount(AuthenticateMethod method,
                                                                       std::string_view userName,
                                                                       std::string_view original) const {
  return LocalLoginAccount::Find(LoadLocalLoginAccounts(), method, platform::Str(userName), platform::Str(original));
}

std::string ClientManager::GetLocalLoginPassword(AuthenticateMethod method, std::string_view userName,
                                                 std::string_view original) const {
  auto account = GetLocalLoginAccount(method, userName, original);
  // An empty text stands both for no remembered login and for one kept without a password.
  return account ? account->password.str() : std::string();
}

bool ClientManager::TryGetLastLocalLoginAccount(std::string_view original,
                                                std::shared_ptr<LocalLoginAccount>& account) const {
  // The search goes by original server alone, whatever the user name or the login method;
  // `account` is null when the result is false.
  account = LocalLoginAccount::FindLatest(LoadLocalLoginAccounts(), platform::Str(original));
  return account != nullptr;
}

std::string ClientManager::GetLocalLoginOriginalServer(const LocalLoginAccount* account) {
  return account ? account->originalServer.str() : std::string();
}

bool ClientManager::TryPreparePhoneLogin(std::string_view rawPhone, std::string& userName, std::string& sanitizedPhone,
                                         std::string& formattedPhone) const {
  if (!KDR::Scene::SceneUtils::TryNormalizeVietnamPhoneNumber(rawPhone, sanitizedPhone, formattedPhone)) {
    // A user name left from an earlier call is cleared, so a caller that ignores the result cannot
    // log in with it.
    userName.clear();
    return false;
  }
  // The name is built from the sanitised number and not from the typed text, so spellings that
  // normalise alike lead to the same account.
  userName = BuildPhoneUsername(sanitizedPhone);
  return true;
}

std::string ClientManager::BuildPhoneUsername(std::string_view sanitizedPhone) {
  return AccountNames::BuildPhoneUsername(sanitizedPhone);
}

// ---- the country of the remote configuration

void ClientManager::SetRemoteConfigCountry(std::string_view countryName, std::string_view countryCode) {
  // An empty argument leaves the earlier value in place, so a source that knows only one of the
  // two does not erase the other.
  if (!countryName.empty()) remoteCountryName = TrimmedText(countryName);
  if (!countryCode.empty()) remoteCountryCode = TrimmedText(countryCode);
}

void ClientManager::LoadRemoteConfigCountryFromCache() {
  std::string name = LocalPrefs::Load<platform::Str>(std::string(GameConst::COUNTRY_NAME_KEY), platform::Str("")).str();
  std::string code = LocalPrefs::Load<platform::Str>(std::string(GameConst::COUNTRY_CODE_KEY), platform::Str("")).str();
  // The device settings come first; the cached configuration fills only the half that is missing,
  // so a stored name can go together with a cached code.
  if (name.empty() || code.empty())
    if (const auto cached = RemoteConfigVerifier::LocalRemoteConfigResponse()) {
      if (name.empty() && !cached->countryName.IsNull()) name = cached->countryName.str();
      if (code.empty() && !cached->countryCode.IsNull()) code = cached->countryCode.str();
    }
  SetRemoteConfigCountry(name, code);
}

bool ClientManager::TrySyncRemoteConfigCountryToServer() {
  LoadRemoteConfigCountryFromCache();
  ILocalPlayer* player = myCharacter();
  const int32_t token = GetApiToken();
  // A token of 0 is what GetApiToken answers without a character. Name and code must both be
  // known, as they are sent together.
  if (!player || token == 0 || remoteCountryName.empty() || remoteCountryCode.empty()) return false;
  const auto same = [](std::string_view a, std::string_view b) {
    // The sizes are compared first, since std::equal reads as many characters from the second text
    // as the first one has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
             // The casts are needed because std::tolower is undefined for a negative char, which
             // the bytes of an accented country name can be.
             return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
  };
  // Nothing is sent when both match apart from letter case, so "VN" and "vn" count as the same
  // code. Without account data there is nothing to compare and the request goes out.
  if (myAccountInfo && same(myAccountInfo->countryName.str(), remoteCountryName) &&
      same(myAccountInfo->countryCode.str(), remoteCountryCode))
    return false;
  player->RequestUpdateCountry(token, remoteCountryName, remoteCountryCode);
  // Sent once: the account now holds what went.
  if (myAccountInfo) {
    myAccountInfo->countryName = platform::Str(remoteCountryName);
    myAccountInfo->countryCode = platform::Str(remoteCountryCode);
  }
  return true;
}

// ---- credentials

std::string ClientManager::GetPassword() const {
  // A typed password wins over a sealed digest. The digest is salted with myUsername at the time
  // of the call, so a change of name changes the result until the password is sealed.
  if (!myPassword.empty()) return DataUtils::Md5Sum(myUsername + myPassword);
  return credential_;
}

void ClientManager::UseCredential(std::string digest) {
  credential_ = std::move(digest);
  // The typed text has to go, otherwise GetPassword would prefer it to the digest just set.
  myPassword.clear();
}

void ClientManager::SealPassword() {
  // GetPassword hashes the typed text before UseCredential clears it. A second call finds no typed
  // text and leaves the digest alone. The user name must be final by now, as the digest can no
  // longer follow it.
  if (!myPassword.empty()) UseCredential(GetPassword());
}

std::string ClientManager::QuickLoginSecret() {
  platform::ICredentialStore& store = LocalCredentials::Store();
  // An empty stored secret counts as none, and a new one is made.
  if (auto secret = store.Get(kQuickLoginSecretKey); secret && !secret->empty()) return *secret;
  unsigned char bytes[32];
  // RAND_bytes answers 1 on success; on any other answer the buffer is not used and the caller
  // gets an empty secret.
  if (RAND_bytes(bytes, sizeof bytes) != 1) return {};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string secret;
  for (unsigned char b : bytes) {
    // Each byte becomes two digits, high half first: 175 gives "af". The 32 bytes make a secret of
    // 64 characters.
    secret += kHex[b >> 4];
    secret += kHex[b & 15];
  }
  // A secret that was not kept is not handed out: the next start would make a different one, and
  // an account created with this one could no longer be reached by quick login.
  if (!store.Set(kQuickLoginSecretKey, secret)) {
    platform::Debug::LogWarning("[ClientManager] The credential store did not keep the quick-login secret");
    return {};
  }
  return secret;
}

std::string ClientManager::GetClientToken() const {
  const ILocalPlayer* character = myCharacter();
  if (!character) return {};
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  // The two numbers are joined as decimal text before hashing: token 123 and build 45 hash
  // "12345". A missing data hub counts as build 0. The token therefore changes with either number
  // and is not worth storing.
  return DataUtils::Md5Sum(std::to_string(character->GetApiToken()) + std::to_string(hub ? hub->buildId() : 0));
}

bool ClientManager::IsCorrectClientToken(std::string_view token) const {
  return !myCharacter() || token == GetClientToken();
}

std::string ClientManager::GetVersion() { return platform::Application::version(); }

// Judges each character alone, without the text or the position. A refused one is answered with
// U'\0', an accepted one comes back unchanged. The line breaks include the Unicode ones, which a
// test for "\n" would let through.
char32_t ClientManager::ValidateInput(const std::string&, int, char32_t addedChar) {
  switch (addedChar) {
    case U'\n':
    case U'\r':
    case U'\u0085':
    case U'\u2028':
    case U'\u2029':
    case U'<':
    case U'>':
    case U'#':
    case U'*':
    case U'{':
    case U'}':
    case U'"':
    case U'|':
    case U'[':
    case U']':
    case U'/':
    case U'\\': return U'\0';
    default: return addedChar;
  }
}

void ClientManager::OpenStoreLink() {
  // The store address comes from the server's configuration: only an absolute https address opens.
  if (openUrl && KDR::DataModel::Utils::IsSafeWebAddress(androidLink)) openUrl(androidLink);
}

// ---- the session's life

void ClientManager::ClearSensitiveSessionData() {
  // Runs on every disconnect, also in the middle of a redirect. The password and its digest are
  // left alone, because the routed connection still has to log in with them.
  myWalletData = nullptr;
  isHaveDataWalletPassCode = false;
  walletPassCode.clear();
}

void ClientManager::ClearAccountInfo() {
  myAccountInfo = nullptr;
  // The flag and the pointer change together, so that neither claims data the other lacks.
  isMyAccountHaveData = false;
}

bool ClientManager::IsValid() const {
  // All three are needed to send: a live connection, the game-logic service and a character.
  // Callers use the service and the character without further tests once this is true.
  return IsClientConnected() && platform::Service<IGameLogicBehavior>::Get() != nullptr && myCharacter() != nullptr;
}

bool ClientManager::IsClientConnected() const { return platform::NetworkClient::isConnected(); }

int32_t ClientManager::GetApiToken() const {
  const ILocalPlayer* character = myCharacter();
  return character ? character->GetApiToken() : 0;
}

// The interface pointer alone cannot tell that its object is gone, so it is handed out only while
// the component reference still holds. Use this method and not myCharacter_ directly.
ILocalPlayer* ClientManager::myCharacter() const { return myCharacterObject_ ? myCharacter_ : nullptr; }

void ClientManager::SetMyCharacter(platform::Component& character, ILocalPlayer& player) {
  // Both are set before anything else, because the steps below may ask the session for its
  // character or its token.
  myCharacterObject_ = &character;
  myCharacter_ = &player;
  player.RequestGetServerTime();
  LoadAccountSettings();
  // The world camera follows the character from its arrival. The dots, the saved zoom and the map
  // tiles around the character follow their own subsystems.
  if (ICharacterCamera* camera = platform::Service<ICharacterCamera>::Get())
    camera->FollowLocalPlayer(false, UIManager::orthographicSizeDefault());
  // Started last, when the character, the account's settings and the camera are in place.
  StartLoginInit(character);
}

void ClientManager::LoadAccountSettings() {
  // The account comes first: the loads below build their storage keys from it and would otherwise
  // read the settings of the previous account.
  localSettings.SetAccount(myUsername, originalServer);
  localSettings.LoadHistoryRewards();
  isFirstOnGreyZone = localSettings.LoadIsFirstOnGreyZone();
  isFirstOnWhiteZone = localSettings.LoadIsFirstOnWhiteZone();
  // Lowered before the HUD is told, so that the HUD finds the flags loaded when it reads them.
  isLoadingIsFirstOnAnyZone = false;
  if (IUIManager* ui = platform::Service<IUIManager>::Get())
    if (IHudWindow* hud = ui->FindViewWith<IHudWindow>()) hud->LoadSettingIsFirstAnyZone();
  LoadVipAutoSell();
}

void ClientManager::AddLocalPlayerBehavior(platform::Component& object, ILocalPlayer& player) {
  // The same component may be announced more than once; it is listed a single time, compared by
  // address.
  for (const LocalPlayerEntry& entry : localPlayerBehaviors)
    if (entry.object.get() == &object) return;
  localPlayerBehaviors.push_back({platform::Ref<platform::Component>(&object), &player});
}

ILocalPlayer* ClientManager::FindLocalPlayerBehavior(std::string_view userName) {
  // The object reference is tested before the raw player pointer is used, since that pointer
  // dangles once the object is gone. Inactive players are passed over but stay in the list.
  for (const LocalPlayerEntry& entry : localPlayerBehaviors)
    if (entry.object && entry.player && entry.player->isActive() && entry.player->userName() == userName)
      return entry.player;
  // Entries of destroyed objects are removed on a miss, after the loop, as erasing inside it would
  // invalidate its iterators. The list can therefore hold dead entries for a while.
  std::erase_if(localPlayerBehaviors, [](const LocalPlayerEntry& entry) { return !entry.object; });
  return nullptr;
}

void ClientManager::EndQuitClient() {
  // Asks for the reload, so the UI returns to the login view once the connection has closed.
  // Without a connection nothing happens at all.
  ClientConnectionService::DisconnectIfConnected(ClientDisconnectReason::SafeQuit, true);
}

int ClientManager::AddLoginInitProgressListener(std::function<void(const LoginInitProgressInfo*)> listener) {
  // Ids count upwards and are not reused after a removal, so an old id cannot remove a later
  // listener.
  progressListeners_.emplace_back(++lastProgressListener_, std::move(listener));
  return lastProgressListener_;
}

void ClientManager::RemoveLoginInitProgressListener(int id) {
  // An id that is unknown or already removed changes nothing, so removing twice does no harm.
  std::erase_if(progressListeners_, [id](const auto& entry) { return entry.first == id; });
}
