#pragma once
// The game's network manager: on the client, the login errors with their notices, the redirects
// to another server and the hand-over of every disconnect to the connection service; on the
// server, the player object of a connection that passed the login, its start point, the disconnect
// and the refusal of a login with an error message. It also holds the character-name rule and the
// transport ports of the server regions.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/utils/EnumNames.h"
#include "core/utils/Signal.h"
#include "data/download/RemoteConfig.h"
#include "data/records/AuthMessages.h"
#include "platform/engine/Vector.h"
#include "platform/replication/NetworkManager.h"

GAME_ENUM(LoginRejectReason, int32_t, None = 0, UsernameFormatFail = 1, LoginFail = 2, OutDated = 3,
          ServerMaintenance = 4, PasswordLimited = 5, IPLimited = 6, IPBanned = 7, AccountExisted = 8,
          AccountNotExist = 9, AccountLocked = 10, TransferInProgress = 11, RegisterDisabled = 12,
          QuickLoginDisabled = 13, AccountDeleted = 14, AccountBanned = 15, AccountAlreadyOnline = 16,
          PhoneLoginFail = 17, PhoneOtpInvalid = 18)

// What the client shows for a login error: a dialog number, an error code, a fixed text, or nothing.
struct LoginErrorNotice {
  enum class Kind { None, Dialog, ErrorCode, Text };
  Kind kind = Kind::None;
  int32_t number = 0;  // the dialog number or the error code
  std::string text;

  bool operator==(const LoginErrorNotice&) const = default;
};

class NetworkManagerMMO : public platform::NetworkManager {
 public:
  using ErrorMsg = KDR::DataModels::BaseModels::ErrorMsg;
  using ErrorType = KDR::DataModels::BaseModels::ErrorType;
  using LoginRedirectMsg = KDR::DataModels::BaseModels::LoginRedirectMsg;
  using LoginSuccessMsg = KDR::DataModels::BaseModels::LoginSuccessMsg;

  // Server: the account each connection logged in as, by connection id.
  std::map<int, std::string> onlinePlayers;
  int32_t characterNameMaxLength = 16;
  // The ports of the two transports and which one the client uses; SetServerIP fills them.
  uint16_t tcpPort = 3001;
  uint16_t udpPort = 3000;
  KDR::DataModels::BaseModels::TransmissionType transmissionType = KDR::DataModels::BaseModels::TransmissionType::TCP;

  static NetworkManagerMMO* Instance();

  // Client: every error message, before its notice; every login success.
  static KDR::Signal<const ErrorMsg&>& OnErrorReceived();
  static KDR::Signal<const LoginSuccessMsg&>& OnLoginSuccessReceived();

  virtual bool IsAllowedCharacterName(std::string_view name) const;
  static LoginRejectReason ToLoginRejectReason(ErrorType errorType);
  // The notice of an error type; `fromLoginButton` tells a login from a registration or recovery.
  static LoginErrorNotice NoticeFor(ErrorType errorType, bool fromLoginButton);

  // ---- server
  void ServerSendError(platform::RemoteClient* connection, ErrorType errorType, bool causesDisconnect);
  // The account the connection logged in as; empty before its login was accepted.
  std::string AccountOf(const platform::RemoteClient* connection) const;
  // The connection whose login was accepted for that account, or null.
  platform::RemoteClient* ConnectionOf(std::string_view account) const;

  // ---- client
  void OnClientError(const ErrorMsg& msg);
  using platform::NetworkManager::OnClientError;
  void OnClientLoginRedirect(const LoginRedirectMsg& msg);
  // The port of the transport in use.
  void ApplyTransmissionPort() {
    port = transmissionType == KDR::DataModels::BaseModels::TransmissionType::TCP ? tcpPort : udpPort;
  }

  platform::Transform* GetStartPosition() override;
  void OnServerAddPlayer(platform::RemoteClient* connection) override;
  void OnServerDisconnect(platform::RemoteClient* connection) override;
  void OnClientDisconnect() override;

 protected:
  void OnStartClient() override;
  // Where the player of that character is made, from the point found; none refuses the login.
  // Without the final war's village rules (not running) the point is kept.
  virtual std::optional<platform::Vector3> ResolveSpawnPosition(platform::Vector3 position, const std::string& account);
};
