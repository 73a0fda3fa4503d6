#pragma once
// The client session manager (`ClientManager`, session/): its character and the other loaded
// players, the request token, the account and its password and wallet PIN, the server region, the
// ad skips and the push token, the connection, the login initialisation and its progress, the return
// to the login window. Reached through
// platform::Service<ISession>::Get(); null while no session runs (a server, tests): the callers
// skip what they would have asked of it. On the server the data hub and the game logic ask it which account a connection
// has authenticated as; without it no connection counts as authenticated.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/utils/EnumNames.h"
#include "data/download/ServerRegion.h"
#include "data/ports/RecordsForward.h"
#include "data/records/CharacterKinds.h"
#include "events/ports/ILocalPlayer.h"
#include "platform/engine/EngineForward.h"
#include "platform/engine/Vector.h"
#include "platform/replication/ReplicationForward.h"

namespace KDR::DataModels::BaseModels {
struct BoxSuggestion;
struct CharacterHistoryContext;
struct EquipmentSetData;
struct NotifyData;
struct PlayerDailyReward;
struct ObstacleData;
enum class LandType : int32_t;
enum class VipBonusType : int32_t;
}  // namespace KDR::DataModels::BaseModels

GAME_ENUM(AccountInfoState, int32_t, None = 0, AddEmail = 1, RemoveEmail = 2, ForgetPass = 3, AddPhone = 4,
          RemovePhone = 5, PhoneLogin = 6)

// One report of the login initialisation's progress.
struct LoginInitProgressInfo {
  std::string CurrentStep;
  std::string Detail;
  std::string Summary;
  float Progress01 = 0;
  bool IsCompleted = false;
  bool IsFailed = false;
};

// A loaded player's object (`PlayerBehavior`) as a chat bubble over its head sees it.
class IChatSpeaker {
 public:
  virtual ~IChatSpeaker() = default;
  virtual bool HasBody() const = 0;
  virtual platform::Vector3 worldPosition() const = 0;
  // The local offset of the body's chat anchor.
  virtual platform::Vector3 chatAnchorOffset() const = 0;
  // The drawing order of the body's sorting group; none without one.
  virtual std::optional<int32_t> SortingOrder() const = 0;
};

class ISession {
 public:
  virtual ~ISession() = default;

  // ---- the players
  // The local player object; null before a character was handed over and after a reload.
  virtual ILocalPlayer* myCharacter() = 0;
  // The local player's character data arrived: `character` is its networked object (the session
  // holds it only while it lives), `player` that object as the session uses it. Asks for the
  // server's clock and starts the login initialisation.
  virtual void SetMyCharacter(platform::Component& character, ILocalPlayer& player) = 0;
  // A player object started on this client (the local one and every other); kept once each.
  virtual void AddLocalPlayerBehavior(platform::Component& object, ILocalPlayer& player) = 0;
  // The loaded player with that user name; null when that player is not loaded.
  virtual IChatSpeaker* GetLocalPlayerBehavior(const std::string& username) = 0;
  // The clan id of the loaded player object with that user name; none when there is none.
  virtual std::optional<std::string> GetPlayerClanId(const std::string& userName) const = 0;
  virtual void SetMyLandType(KDR::DataModels::BaseModels::LandType landType) = 0;
  // The local player object exists (the map view follows the camera only then).
  virtual bool HasLocalPlayer() const = 0;
  // The character type of the networked character of that name the session knows; none when it
  // knows none.
  virtual std::optional<KDR::DataModels::BaseModels::CharacterType> GetCharacterType(
      std::string_view characterName) const = 0;
  // The session's client token, which requests of the local player carry.
  virtual std::string GetClientToken() const = 0;
  // Whether `token` is the session's client token (true while there is no local player).
  virtual bool IsCorrectClientToken(std::string_view token) const = 0;
  // Stops the walk towards a navigation target (auto move and auto farm are switched off); the
  // session refuses a wrong client token.
  virtual void StopGoTo(const std::string& clientToken) = 0;
  // The local player's body position relative to the centre of the land it is in.
  virtual platform::Vector2 GetPlayerBodyPosition() const = 0;
  // The local player's auto-play is farming.
  virtual bool IsRunningAutoFarm() const = 0;
  // The player's saved equipment sets (by index) and the id of the one worn; empty when none.
  virtual std::vector<std::shared_ptr<KDR::DataModels::BaseModels::EquipmentSetData>> equipmentSetDatas() const = 0;
  virtual std::string activeEquipmentSetId() const = 0;
  // Sends a chat line on a channel (a ChatID value).
  virtual void SendChat(const std::string& text, int32_t chatId) = 0;

  // ---- the account
  // The request token to send; 0 before the server pushed one.
  virtual int32_t GetApiToken() const = 0;
  // The account's VIP bonus of that type; 0 without one.
  virtual float GetVipStatValue(KDR::DataModels::BaseModels::VipBonusType bonusType) const = 0;
  virtual std::string GetPassword() const = 0;
  // The wallet PIN the player entered; empty when none.
  virtual std::string walletPassCode() const = 0;
  // The account has a wallet PIN.
  virtual bool isHaveDataWalletPassCode() const = 0;
  // The account's user name and the server the account belongs to.
  virtual std::string userName() const = 0;
  // The account is the one a quick login made for this installation (a guest's).
  virtual bool IsQuickLoginAccount() const = 0;
  virtual std::string originalServer() const = 0;
  // The account key ("name_server") the server logged this connection in to, which a quick
  // login's guest name only leads to: the session goes by it from now on.
  virtual void AdoptAccountKey(const std::string& accountKey) = 0;
  // The server the account last played on (`lastServer`); empty when unknown.
  virtual std::string lastServer() const = 0;
  // Walks the local character to the cell (auto-play's move); refused for a wrong client token.
  virtual void AutoMove(int32_t x, int32_t y, const std::string& clientToken) = 0;
  // The id of the connected server region; empty when no region is active.
  virtual std::string activeRegionId() const = 0;
  // The region the client is connected to or connecting to; none when no region is chosen.
  virtual std::optional<ServerRegion> activeRegion() const = 0;
  // The device's public address as the echo service told it; empty until known.
  virtual std::string myIp() const = 0;
  virtual std::shared_ptr<KDR::DataModels::BaseModels::AccountInfo> myAccountInfo() const = 0;
  virtual void SetMyAccountInfo(std::shared_ptr<KDR::DataModels::BaseModels::AccountInfo> info) = 0;
  // The pending e-mail or phone change.
  virtual AccountInfoState accountInfoState() const = 0;
  virtual void SetAccountInfoState(AccountInfoState state) = 0;
  // Whether the local character's clan data is known.
  virtual bool HasMyClanData() const = 0;
  // The last log-in created the account.
  virtual bool IsRegistration() const = 0;
  // A scripted session with no player at the screen.
  virtual bool IsBotSession() const = 0;
  // Seconds of play before the rate prompt.
  virtual float rateUsTime() const = 0;
  // The local character's ad skips (its inventory's `adSkipNumber`); none before the character and
  // its inventory have arrived.
  virtual std::optional<int32_t> myAdSkipNumber() const = 0;
  // The season's purchase counter kept by the server, as the player info last gave it.
  virtual int32_t mySeasonIAP() const = 0;
  // A rewarded ad has closed.
  virtual void CloseAd() = 0;
  // The local player was hit or hit back within the combat window.
  virtual bool IsInCombatMode() const = 0;
  // The account's first visits of the grey (undead) and white zones on this server: true until the
  // HUD has shown their warning once; the flags are still loading while `isLoadingIsFirstOnAnyZone`.
  virtual bool isFirstOnGreyZone() const = 0;
  virtual bool isFirstOnWhiteZone() const = 0;
  virtual bool isLoadingIsFirstOnAnyZone() const = 0;
  virtual void SaveIsFirstOnGreyZone(bool value) = 0;
  virtual void SaveIsFirstOnWhiteZone(bool value) = 0;
  // The device's push registration token (`pushTokenId`), which the session sends to the game
  // server after login.
  virtual void SetPushTokenId(const std::string& token) = 0;
  // The remote configuration's country code, refreshed from the local cache first.
  virtual std::string LoadRemoteConfigCountryFromCache() = 0;
  virtual void SaveSettingCameraZoom(bool zoomIn) = 0;

  // ---- the connection and the login initialisation
  virtual bool IsClientConnected() const = 0;
  // One finished step of the login initialisation: a progress signal such as
  // "[World Map config Init]" for the running step that waits for it.
  virtual void AddLoadingProgress(std::string_view source) = 0;
  // The server configuration has arrived (`serverConfigHaveData`).
  virtual bool HasServerConfig() const = 0;
  // Answers an id for RemoveLoginInitProgressListener; 0 when nothing is reported.
  virtual int AddLoginInitProgressListener(std::function<void(const LoginInitProgressInfo*)> listener) = 0;
  virtual void RemoveLoginInitProgressListener(int id) = 0;
  virtual void StopLoginInitRoutine() = 0;
  // The session's own part of the return to the login window.
  virtual void OnReload() = 0;
  // Ends the session the safe way (it reloads the UI).
  virtual void EndQuitClient() = 0;

  // ---- the server side
  // The user name of the account the connection authenticated as; none before authentication.
  virtual std::optional<std::string> AuthenticatedUserName(const platform::PeerConnection& connection) const = 0;

  // ---- the server list and the login initialisation
  // The static server table names the active region's server as a final-war (tournament) server.
  virtual bool IsFinalWarServerFromConfig() const = 0;
  virtual bool IsTournamentServerFromConfig() const = 0;
  virtual bool isLoginInitCompleted() const = 0;
  virtual void AddArenaObstacleData(const KDR::DataModels::BaseModels::ObstacleData& obstacle) = 0;
  // The local player object reloads its inventory slots; nothing without a local player.
  virtual void RequestInventorySlotReload(bool force) = 0;

  // ---- the local character's record and season counters
  // The local character's record; null before it arrived.
  virtual std::shared_ptr<const KDR::DataModels::BaseModels::CharacterData> myCharacterData() const = 0;
  virtual int32_t myPvPCount() const = 0;
  virtual int32_t GetMyClanWarCount() const = 0;
  // The premium currency spent in the shop this season.
  virtual int32_t mySeasonQMShop() const = 0;

  // ---- rewards, offers and VIP
  // The VIP daily rewards as the server last sent them; empty when none arrived.
  virtual std::vector<std::shared_ptr<KDR::DataModels::BaseModels::PlayerDailyReward>> dailyRewards() const = 0;
  virtual int32_t myVipLevel() const = 0;
  // The VIP experience and the experience of the next level.
  virtual float myVipExp() const = 0;
  virtual float myVipNextExp() const = 0;
  // The current package offer with that id; null when the session holds none.
  virtual std::shared_ptr<KDR::DataModels::BaseModels::BoxSuggestion> GetBoxSuggestion(
      const std::string& guId) const = 0;
  // Currencies the reward texts leave out.
  virtual bool IsHiddenCurrency(int32_t currencyId) const = 0;
  // One entry of the player's reward history.
  virtual void AddHistoryReward(const KDR::DataModels::BaseModels::NotifyData& notice) = 0;
  // The entries of one reply, stored together; `characterContext` is the other player of a fight,
  // kept with every entry (null for none).
  virtual void AddHistoryRewards(
      const std::vector<KDR::DataModels::BaseModels::NotifyData>& notices,
      const std::shared_ptr<KDR::DataModels::BaseModels::CharacterHistoryContext>& characterContext) = 0;
  // The skin set in use (0-based); 0 before the skin sets arrived.
  virtual int32_t activeSkinSetIndex() const = 0;
};
