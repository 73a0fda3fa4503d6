// Leaving the world: the safe quit's countdown (the server counts and ends it, the owning client
// shows it from the server's value), the client's immediate quit, the server throwing a player out,
// and the report of the client's public address.
#include "characters/PlayerBehavior.h"
#include "core/log/BattleManagerLog.h"
#include "data/ports/IDataHub.h"
#include "data/records/GameDataConfig.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/PeerConnection.h"
#include "platform/replication/RemoteCalls.h"
#include "platform/replication/SideGuards.h"
#include "session/ClientConnectionService.h"
#include "session/ClientManager.h"
#include "ui/UIManager.h"
#include "ui/ports/IWorldPlacementController.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::GameLogType;
using platform::Str;

namespace {

constexpr std::string_view kCmdStartQuit = "System.Void PlayerBehavior::CmdStartQuit(System.Int32)";
constexpr std::string_view kCmdCancelQuit = "System.Void PlayerBehavior::CmdCancelQuit(System.Int32)";
constexpr std::string_view kCmdSendIpAddress = "System.Void PlayerBehavior::CmdSendIpAddress(System.String)";
constexpr std::string_view kTargetApplyServerSafeQuitState =
    "System.Void PlayerBehavior::TargetApplyServerSafeQuitState(RemoteClient,System.Boolean,System.Single)";
constexpr std::string_view kRpcDisconnect = "System.Void PlayerBehavior::RpcDisconnect(RemoteClient)";
// An address text longer than this is not one.
constexpr std::size_t kMaxIpLength = 45;

float MaxTimeQuit() {
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  auto config = hub ? hub->GetGameDataConfig() : nullptr;
  return config && config->maxTimeQuit > 0 ? config->maxTimeQuit : PlayerBehavior::DefaultMaxTimeQuit;
}

}  // namespace

// ---- client ----

void PlayerBehavior::RequestStartQuit(int32_t apiToken) {
  if (!platform::GuardClient("System.Void PlayerBehavior::RequestStartQuit(System.Int32)")) return;
  if (IWorldPlacementController* placement = platform::Service<IWorldPlacementController>::Get())
    placement->CleanupActivePlacement();
  SendCommand(kCmdStartQuit, platform::Fnv1a32(kCmdStartQuit), kCallChannel, true, apiToken);
}

void PlayerBehavior::RequestSendIpAddress(const std::string& ip) {
  if (!platform::NetworkClient::isConnected()) return;
  SendCommand(kCmdSendIpAddress, platform::Fnv1a32(kCmdSendIpAddress), kCallChannel, true, Str(ip));
}

void PlayerBehavior::EndQuitClient() {
  if (!platform::GuardClient("System.Void PlayerBehavior::EndQuitClient()")) return;
  ClientConnectionService::DisconnectIfConnected(ClientDisconnectReason::SafeQuit, true);
  if (ClientManager* client = ClientManager::Instance()) client->isAutoLogin = false;
  if (UIManager* ui = UIManager::instance()) ui->Reload();
}

void PlayerBehavior::UserCode_TargetApplyServerSafeQuitState(platform::RemoteClient*, bool quit, float quitTime) {
  isQuiting = quit;
  timeQuit = quitTime;
}

void PlayerBehavior::UserCode_RpcDisconnect(platform::RemoteClient*) {
  ClientConnectionService::Disconnect(ClientDisconnectReason::ForceDisconnect, true);
}

void PlayerBehavior::UserCode_RpcDeletePlayerData(platform::RemoteClient*) {
  ClientConnectionService::Disconnect(ClientDisconnectReason::Manual, true);
}

// ---- server ----

void PlayerBehavior::TargetApplyServerSafeQuitState(bool quit, float quitTime) {
  SendTargetRpc(nullptr, kTargetApplyServerSafeQuitState, platform::Fnv1a32(kTargetApplyServerSafeQuitState),
                kCallChannel, quit, quitTime);
}

void PlayerBehavior::RpcDisconnect() {
  SendTargetRpc(nullptr, kRpcDisconnect, platform::Fnv1a32(kRpcDisconnect), kCallChannel);
}

void PlayerBehavior::UserCode_CmdStartQuit(int32_t apiToken) {
  if (ServerAccountFor(apiToken, "CmdStartQuit").empty()) return;
  // A second start while counting only repeats where the countdown stands.
  if (!isQuiting) LogicStartQuit();
  TargetApplyServerSafeQuitState(isQuiting, timeQuit);
}

void PlayerBehavior::UserCode_CmdCancelQuit(int32_t apiToken) {
  if (ServerAccountFor(apiToken, "CmdCancelQuit").empty()) return;
  isQuiting = false;
  timeQuit = 0;
  TargetApplyServerSafeQuitState(false, 0);
}

// The address the device reports is only a hint: the player's address is the one its connection
// comes from, so a client cannot put another address on its records or its limits.
void PlayerBehavior::UserCode_CmdSendIpAddress(Str ip) {
  if (ServerAccountName("CmdSendIpAddress").empty()) return;
  if (ip.size() > kMaxIpLength) return;
  if (const platform::RemoteClient* connection = connectionToClient()) ipAddress = Str(connection->address());
}

void PlayerBehavior::LogicStartQuit() {
  if (!platform::GuardServer("System.Void PlayerBehavior::LogicStartQuit()")) return;
  isQuiting = true;
  timeQuit = 0;
}

void PlayerBehavior::EndQuitServer() {
  if (!platform::GuardServer("System.Void PlayerBehavior::EndQuitServer()")) return;
  isQuiting = false;
  BattleManagerLog::Log(GameLogType::Info, "[PlayerBehavior] " + std::string(userName.Value()) + " quit safely");
  if (platform::RemoteClient* connection = connectionToClient()) connection->Disconnect();
}

// Closing the connection hands the session's end to the server's disconnect handling, which
// records and saves the player as for any dropped connection.
void PlayerBehavior::ForceQuit() {
  if (!platform::GuardServer("System.Void PlayerBehavior::ForceQuit()")) return;
  if (platform::RemoteClient* connection = connectionToClient()) connection->Disconnect();
}

void PlayerBehavior::QuitTick(float deltaTime) {
  if (!isQuiting || !isServer()) return;
  timeQuit += deltaTime;
  if (timeQuit >= MaxTimeQuit()) EndQuitServer();
}

void PlayerBehavior::RegisterQuitCalls() {
  using platform::RemoteProcedureCalls;
  RemoteProcedureCalls::RegisterCommand(kCmdStartQuit, &PlayerBehavior::UserCode_CmdStartQuit);
  RemoteProcedureCalls::RegisterCommand(kCmdCancelQuit, &PlayerBehavior::UserCode_CmdCancelQuit);
  RemoteProcedureCalls::RegisterCommand(kCmdSendIpAddress, &PlayerBehavior::UserCode_CmdSendIpAddress);
  RemoteProcedureCalls::RegisterTargetRpc(kTargetApplyServerSafeQuitState,
                                          &PlayerBehavior::UserCode_TargetApplyServerSafeQuitState);
  RemoteProcedureCalls::RegisterTargetRpc(kRpcDisconnect, &PlayerBehavior::UserCode_RpcDisconnect);
}
