#pragma once
// The client session manager (`ClientManager`) as the world reaches it: the session's client token
// check for path requests, and the login initialisation that waits for the world configuration. No
// provider on the dedicated server and before the session exists.
#include <string_view>

class ISessionManager {
 public:
  virtual ~ISessionManager() = default;

  // Whether `token` is the session's client token (true while there is no local player).
  virtual bool IsCorrectClientToken(std::string_view token) const = 0;
  // A progress signal for the running login initialisation step that waits for it, such as
  // "[World Map config Init]".
  virtual void ReportLoginProgress(std::string_view signal) = 0;
};
