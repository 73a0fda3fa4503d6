/*
 * Ends the handshake on either side: accepting runs the callback, if one is set, and rejecting
 * disconnects.
 */
#include "platform/replication/NetworkAuthenticator.h"

#include "platform/replication/NetworkClient.h"
#include "platform/replication/PeerConnection.h"

namespace platform {

void NetworkAuthenticator::ServerAccept(RemoteClient* connection) {
  if (connection && OnServerAuthenticated) OnServerAuthenticated(connection);
}

void NetworkAuthenticator::ServerReject(RemoteClient* connection) {
  if (connection) connection->Disconnect();
}

void NetworkAuthenticator::ClientAccept() {
  if (OnClientAuthenticated) OnClientAuthenticated();
}

void NetworkAuthenticator::ClientReject() {
  if (ConnectionToServer* c = NetworkClient::connection()) {
    // Cleared before the disconnect, so whatever runs during it already finds the connection
    // unauthenticated.
    c->isAuthenticated = false;
    NetworkClient::Disconnect();
  }
}

}  // namespace platform
