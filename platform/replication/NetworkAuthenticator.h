#pragma once
// The authenticator: the handshake every connection passes before it counts as authenticated. Its
// message handlers are registered with requireAuthentication = false; every other message is
// refused until ServerAccept/ClientAccept. The defaults accept at once.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/replication/ReplicationForward.h"

namespace platform {

class NetworkAuthenticator : public Component {
 public:
  // Set by the network manager.
  std::function<void(RemoteClient*)> OnServerAuthenticated;
  std::function<void()> OnClientAuthenticated;

  virtual void OnStartServer() {}
  virtual void OnStopServer() {}
  // A new connection: start its handshake, end it with ServerAccept or ServerReject.
  virtual void OnServerAuthenticate(RemoteClient* connection) { ServerAccept(connection); }
  virtual void OnStartClient() {}
  virtual void OnStopClient() {}
  // The link to the server is up: start the handshake, end it with ClientAccept or ClientReject.
  virtual void OnClientAuthenticate() { ClientAccept(); }

 protected:
  void ServerAccept(RemoteClient* connection);
  // Closes the connection (after what was sent to it goes out).
  void ServerReject(RemoteClient* connection);
  void ClientAccept();
  void ClientReject();
};

}  // namespace platform
