#pragma once
// The data hub (`BattleManager`, server/): the accounts of its server with the login decisions on
// them, the limit of phone one-time code sends, the server's identity, and the table of the
// players of the connections.
//
// Reached through platform::Service<IDataHub>::Get(); null while no hub runs in the engine context
// (then no login can be decided and the callers refuse it). Every operation defaults to the answer
// of a hub that holds nothing, so a provider or a test fake overrides what it serves.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "data/records/LoginValidationResult.h"
#include "platform/records/DateTime.h"

namespace platform {
class GameObject;
class RemoteClient;
}  // namespace platform

namespace KDR::DataModels::BaseModels {
struct CharacterData;
struct ServerConfig;
}  // namespace KDR::DataModels::BaseModels

class IDataHub {
 public:
  using AccountInfo = KDR::DataModels::BaseModels::AccountInfo;
  using Login1Msg = KDR::DataModels::BaseModels::Login1Msg;
  using LoginValidationResult = KDR::DataModels::BaseModels::LoginValidationResult;
  using PhoneOtpRateLimitResult = KDR::DataModels::BaseModels::PhoneOtpRateLimitResult;

  virtual ~IDataHub() = default;

  // ---- the server's identity and clock
  // The configuration sent with every accepted login; null before the server has one. A client
  // keeps the one its login answer carried.
  virtual std::shared_ptr<KDR::DataModels::BaseModels::ServerConfig> GetServerConfig() const { return nullptr; }
  virtual void SetServerConfig(std::shared_ptr<KDR::DataModels::BaseModels::ServerConfig> config) { (void)config; }
  // The machine's local clock as the hub reads it (one clock for every limit of the server).
  virtual platform::DateTime LocalNow() const { return platform::DateTime::Now(); }

  // ---- accounts and logins (server)
  // The checks every login passes whatever its kind (message sizes, maintenance, version, the
  // address's ban and locks); accepted without an account when they pass.
  virtual LoginValidationResult CheckLoginAllowed(const Login1Msg& msg, std::string_view remoteAddress) {
    (void)msg, (void)remoteAddress;
    return LoginValidationResult::Rejected(KDR::DataModels::BaseModels::ErrorType::ServerMaintenance, "ServerOnly");
  }
  // The decision on a login or a registration of the game's own or quick-login accounts; the
  // address is the connection's.
  virtual LoginValidationResult ValidateLoginOrRegister(const Login1Msg& msg, std::string_view remoteAddress) {
    (void)msg, (void)remoteAddress;
    return LoginValidationResult::Rejected(KDR::DataModels::BaseModels::ErrorType::ServerMaintenance, "ServerOnly");
  }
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
  // A new phone account for the message's account name with the credential `passwordDigest`;
  // null when the name is taken or the address has made its share of accounts.
  virtual std::shared_ptr<AccountInfo> TryCreatePhoneAccount(const Login1Msg& msg, std::string_view passwordDigest,
                                                             std::string_view remoteAddress) {
    (void)msg, (void)passwordDigest, (void)remoteAddress;
    return nullptr;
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
  // The send limit of phone one-time codes: ask before sending, record once the code was sent.
  virtual PhoneOtpRateLimitResult GetPhoneOtpZnsRateLimit(std::string_view ipAddress, std::string_view phoneNumber) {
    (void)ipAddress, (void)phoneNumber;
    return PhoneOtpRateLimitResult::Success;
  }
  virtual void RecordPhoneOtpZnsSent(std::string_view ipAddress, std::string_view phoneNumber) {
    (void)ipAddress, (void)phoneNumber;
  }

  // ---- the players of the connections (server)
  virtual std::shared_ptr<KDR::DataModels::BaseModels::CharacterData> GetCharacterData(std::string_view userName) {
    (void)userName;
    return nullptr;
  }
  // The connection's player object was made and spawned; the game logic keeps the pair.
  virtual void AddPlayerForConnection(platform::RemoteClient* connection, platform::GameObject* player) {
    (void)connection, (void)player;
  }
  // The connection went away.
  virtual void OnDisconnected(platform::RemoteClient* connection) { (void)connection; }
};
