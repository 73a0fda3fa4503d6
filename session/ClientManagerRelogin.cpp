// The session after the app comes back to the foreground: a connection that is gone or too slow
// is closed and logged in again with the stored inputs, and the login initialisation gets a
// bounded time to finish. Also the device's public address, asked once per run.
#include <memory>

#include "core/log/BattleManagerLog.h"
#include "core/ports/IDevice.h"
#include "core/utils/Numeric.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Service.h"
#include "platform/http/HttpClient.h"
#include "platform/replication/NetworkClient.h"
#include "platform/savefile/DeploymentSettings.h"
#include "session/ClientConnectionService.h"
#include "session/ClientManager.h"
#include "session/NetworkManagerMMO.h"
#include "ui/UIManager.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::GameLogType;

namespace {

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// The echo service's answer as an address: trimmed, and only the characters an IPv4 or IPv6
// address is written with; anything else is no address.
std::string AddressFrom(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.remove_suffix(1);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  if (text.empty() || text.size() > 45) return {};
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == '.' || c == ':'))
      return {};
  return std::string(text);
}

bool IsReachable() {
  const IDevice* device = platform::Service<IDevice>::Get();
  return !device || device->IsNetworkReachable();
}

}  // namespace

void ClientManager::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) {
    isDisconnect = platform::NetworkClient::isConnected() && !myUsername.empty();
    BattleManagerLog::Log(GameLogType::Info, std::string("Screen Off ") + TrueFalse(isDisconnect));
    return;
  }
  StartCoroutine(CheckReLogin());
}

platform::Routine ClientManager::CheckReLogin() {
  const double away = engine().realtimeSinceStartup() - createdAt_;
  BattleManagerLog::Log(GameLogType::Info, std::string("Check ReLogin ") + TrueFalse(isDisconnect) +
                                               " Time: " + KDR::Numeric::ToText(away));
  co_yield platform::WaitForEndOfFrame{};
  if (isDisconnect && (!platform::NetworkClient::isConnected() || platform::NetworkClient::rtt() > kReloginRoundTrip)) {
    StartCoroutine(ReloginCoroutine());
    co_return;
  }
  if (UIManager* ui = UIManager::instance(); ui && ui->InitializedComplete()) ui->HideLoading();
}

platform::Routine ClientManager::ReloginCoroutine() {
  UIManager* ui = UIManager::instance();
  if (!ui) {
    co_yield platform::WaitForSeconds{0.5f};
    co_return;
  }
  BattleManagerLog::Log(GameLogType::Info, "Relogin start");
  ui->ShowBlockingLoading(LoadingState::Reconnecting);
  ClientConnectionService::Disconnect(ClientDisconnectReason::Relogin, false);
  while (platform::NetworkClient::isConnected()) co_yield platform::WaitForEndOfFrame{};
  // A pending registration or password flow is not repeated; a quick login stays one.
  if (authenticateMethod != AuthenticateMethod::QuickLogin) loginType = LoginType::Login;

  NetworkManagerMMO* network = networkManagerMMO.get();
  if (!network) networkManagerMMO = network = NetworkManagerMMO::Instance();
  if (!IsReachable() || activeRegion.ServerIp.empty() || !network) {
    if ((ui = UIManager::instance())) ui->Reload();
    co_return;
  }
  SetServerIP();
  ResetLoginInitState();
  network->StartClient();
  float elapsed = 0;
  bool gaveUp = false;
  while (!isLoginInitCompleted_ && !isLoginInitFailed_ && !gaveUp) {
    co_yield platform::WaitForEndOfFrame{};
    elapsed += platform::Time::deltaTime();
    if (elapsed > kReloginTimeout) gaveUp = true;
  }
  ui = UIManager::instance();
  if (gaveUp && ui) ui->Reload();
  if (ui) ui->HideLoading();
  BattleManagerLog::Log(GameLogType::Info, "Relogin End");
  co_yield platform::WaitForSeconds{0.5f};
}

platform::Routine ClientManager::GetPublicIPAddress() {
  const std::optional<std::string> service = platform::DeploymentSetting(kPublicIpServiceSetting);
  if (!service || service->empty()) co_return;
  // The answer lands in a shared cell: the request may outlive a stopped routine.
  auto answer = std::make_shared<std::optional<platform::HttpResponse>>();
  platform::HttpRequest request;
  request.url = *service;
  request.timeoutSeconds = 10;
  request.maxResponseBytes = 256;
  platform::HttpClient::Instance().Send(std::move(request),
                                        [answer](const platform::HttpResponse& response) { *answer = response; });
  while (!answer->has_value()) co_yield nullptr;
  const platform::HttpResponse& response = **answer;
  if (!response.ok()) {
    platform::Debug::Log("Error getting public IP: " + response.errorText);
    co_return;
  }
  std::string address = AddressFrom(response.body);
  if (address.empty()) {
    platform::Debug::Log("Error getting public IP: the answer is not an address");
    co_return;
  }
  myIp = std::move(address);
  while (!myCharacter() || !myCharacter()->isDataInitialized()) co_yield platform::WaitForEndOfFrame{};
  // Only while connected; the server keeps the connection's own address whatever this says.
  if (ILocalPlayer* player = myCharacter()) player->RequestSendIpAddress(myIp);
}
