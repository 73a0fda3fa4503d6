/*
 * Ends the client's connection in two steps that share one State per engine context. Disconnect
 * records the reason and the reload choice, clears the session and closes the connection;
 * OnClientDisconnected later reads that record, reloads the UI if it may, and resets it.
 */
#include "session/ClientConnectionService.h"

#include "platform/engine/ContextLocal.h"
#include "platform/replication/NetworkClient.h"
#include "session/ClientManager.h"
#include "ui/UIManager.h"

namespace {

struct State {
  ClientDisconnectReason lastDisconnectReason = ClientDisconnectReason::Unknown;
  bool suppressNextDisconnectReload = false;
  KDR::Signal<ClientDisconnectReason> disconnected;
};

State& S() {
  static const platform::ContextLocal<State> state;
  return state.Get();
}

}  // namespace

ClientDisconnectReason ClientConnectionService::LastDisconnectReason() { return S().lastDisconnectReason; }
void ClientConnectionService::SetLastDisconnectReason(ClientDisconnectReason reason) {
  S().lastDisconnectReason = reason;
}
bool ClientConnectionService::suppressNextDisconnectReload() { return S().suppressNextDisconnectReload; }
KDR::Signal<ClientDisconnectReason>& ClientConnectionService::Disconnected() { return S().disconnected; }

void ClientConnectionService::Disconnect(ClientDisconnectReason reason, bool reloadOnDisconnect) {
  State& s = S();
  s.lastDisconnectReason = reason;
  // Both values are recorded before the close below, because OnClientDisconnected reads them and
  // may run as soon as the connection goes.
  s.suppressNextDisconnectReload = !reloadOnDisconnect;
  ClearVolatileClientState();
  if (platform::ConnectionToServer* connection = platform::NetworkClient::connection())
    connection->Disconnect();
  else if (platform::NetworkClient::isConnected())
    platform::NetworkClient::Disconnect();
}

void ClientConnectionService::DisconnectIfConnected(ClientDisconnectReason reason, bool reloadOnDisconnect) {
  if (platform::NetworkClient::isConnected() || platform::NetworkClient::connection())
    Disconnect(reason, reloadOnDisconnect);
}

void ClientConnectionService::OnClientDisconnected() {
  State& s = S();
  // Cleared here as well, since a connection that the other side ended never went through
  // Disconnect.
  ClearVolatileClientState();
  if (!s.suppressNextDisconnectReload)
    if (UIManager* ui = UIManager::instance()) ui->Reload();
  // The reason is copied and the state reset before the signal is raised, so a listener that calls
  // Disconnect at once does not have its new reason wiped.
  const ClientDisconnectReason ended = s.lastDisconnectReason;
  s.suppressNextDisconnectReload = false;
  s.lastDisconnectReason = ClientDisconnectReason::Unknown;
  s.disconnected.Raise(ended);
}

void ClientConnectionService::ClearVolatileClientState() {
  if (ClientManager* session = ClientManager::Instance()) session->ClearSensitiveSessionData();
  if (UIManager* ui = UIManager::instance()) ui->ClearTransientSessionState();
}
