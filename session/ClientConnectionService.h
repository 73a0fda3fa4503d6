#pragma once
// The one way the client ends its connection to the game server. A caller names the reason and
// whether the UI returns to the login view once the connection is gone; the service records both,
// clears the session data that must not outlive the connection and asks the replication layer to
// close. When the layer reports the disconnect (requested or not) the UI is reloaded unless the
// caller asked otherwise, and the service is idle again.
//
// The recorded state belongs to the running engine context, so clients in one process keep theirs
// apart.
#include <cstdint>

#include "core/utils/EnumNames.h"
#include "core/utils/Signal.h"

GAME_ENUM(ClientDisconnectReason, int32_t, Unknown = 0, Error = 1, LoginRedirect = 2, RouteServer = 3, Relogin = 4,
          SafeQuit = 5, ForceDisconnect = 6, ChangePassword = 7, LinkAccount = 8, ForgetPassword = 9,
          VerifyForgetPassword = 10, Manual = 11)

class ClientConnectionService {
 public:
  static ClientDisconnectReason LastDisconnectReason();
  static void SetLastDisconnectReason(ClientDisconnectReason reason);
  static bool suppressNextDisconnectReload();

  static void Disconnect(ClientDisconnectReason reason, bool reloadOnDisconnect);
  // Only when the client is connected or holds a connection; otherwise nothing changes.
  static void DisconnectIfConnected(ClientDisconnectReason reason, bool reloadOnDisconnect);
  // The network manager's client disconnect hook.
  static void OnClientDisconnected();
  static void ClearVolatileClientState();

  // Raised by OnClientDisconnected with the reason of the disconnect that ended, before the service
  // returns to Unknown (the batch client and tests watch it).
  static KDR::Signal<ClientDisconnectReason>& Disconnected();
};
