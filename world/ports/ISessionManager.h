#pragma once
// The client session manager (`ClientManager`) as the world reaches it: the session's client token
// check for path requests, the login initialisation that waits for the world configuration, and
// what the map view asks of the session. No provider on the dedicated server and before the
// session exists.
#include <optional>
#include <string>
#include <string_view>

#include "data/records/CharacterKinds.h"

class ISessionManager {
 public:
  virtual ~ISessionManager() = default;

  // Whether `token` is the session's client token (true while there is no local player).
  virtual bool IsCorrectClientToken(std::string_view token) const = 0;
  // A progress signal for the running login initialisation step that waits for it, such as
  // "[World Map config Init]".
  virtual void ReportLoginProgress(std::string_view signal) = 0;

  // The local player's object exists (the map view follows the camera only then).
  virtual bool HasLocalPlayer() const = 0;
  // The server configuration has arrived (`serverConfigHaveData`).
  virtual bool HasServerConfig() const = 0;
  // The character type of the networked character of that name the session knows; none when it
  // knows none.
  virtual std::optional<KDR::DataModels::BaseModels::CharacterType> GetCharacterType(
      std::string_view characterName) const = 0;

  // The session's client token, which requests of the local player carry.
  virtual std::string GetClientToken() const { return {}; }
  // With the session's client token: auto move and auto farm are switched off.
  virtual void StopGoTo(std::string_view clientToken) { (void)clientToken; }
};
