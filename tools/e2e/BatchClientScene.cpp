#include "tools/e2e/BatchClientScene.h"

#include "events/IngameNotifyManager.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/UIBuilder.h"
#include "server/datahub/BattleManager.h"
#include "session/ClientManager.h"
#include "session/LoginView.h"
#include "session/NetworkAuthenticatorMMO.h"
#include "session/NetworkManagerMMO.h"
#include "tools/e2e/BatchChatProbe.h"
#include "tools/e2e/BatchSessionJourney.h"
#include "tools/e2e/HeadlessE2EClientBootstrap.h"
#include "ui/UIManager.h"

namespace Corvane::Testing {

BatchClientParts BuildBatchClientScene(const BatchClientOptions& options) {
  BatchClientParts parts;
  platform::GameObject* networkObject = platform::GameObject::Create("NetworkManager");
  auto* auth = networkObject->AddComponent<NetworkAuthenticatorMMO>();
  parts.network = networkObject->AddComponent<NetworkManagerMMO>();
  auth->manager = parts.network;
  parts.network->authenticator = auth;
  parts.network->transport = options.transport;
  parts.network->transmissionType = options.transmission;
  parts.network->playerPrefab = options.playerTemplate;
  parts.network->spawnPrefabs = options.spawnTemplates;

  parts.session = platform::GameObject::Create("ClientManager")->AddComponent<ClientManager>();
  ServerRegion server;
  server.RegionId = options.regionId;
  server.RegionName = options.regionId;
  server.ServerIp = options.address;
  server.tcpPort = options.port;
  server.udpPort = options.port;
  parts.session->serverRegions = {server};
  parts.session->activeRegion = server;
  parts.session->originalServer = options.regionId;

  platform::GameObject::Create("IngameNotifyManager")->AddComponent<IngameNotifyManager>();
  // The client's hub: the UI waits for it, and it keeps the server's clock on this side.
  platform::GameObject::Create("BattleManager")->AddComponent<BattleManager>();

  platform::Canvas* gate = platform::UIBuilder::CreateCanvas("GateCanvas");
  platform::Canvas* login = platform::UIBuilder::CreateCanvas("LoginCanvas");
  platform::GameObject* viewObject = platform::GameObject::Create("LoginView");
  viewObject->SetParent(&login->gameObject());
  parts.loginView = viewObject->AddComponent<LoginView>();
  parts.loginView->panelLogin = platform::Ref<platform::GameObject>(platform::GameObject::Create("PanelLogin"));
  parts.loginView->panelLogin->SetParent(viewObject);
  parts.loginView->inputField = platform::UIBuilder::CreateInputField("UserName", viewObject);
  parts.loginView->passwordField = platform::UIBuilder::CreateInputField("Password", viewObject);
  parts.loginView->loginButton = platform::UIBuilder::CreateButton("Login", viewObject);
  parts.loginView->registerButton = platform::UIBuilder::CreateButton("Register", viewObject);
  parts.loginView->quickLogin = platform::UIBuilder::CreateButton("QuickLogin", viewObject);

  // Where the world chat lines arrive, as in a player's chat window.
  platform::GameObject* chatObject = platform::GameObject::Create("ChatView");
  chatObject->SetParent(&gate->gameObject());
  parts.chat = chatObject->AddComponent<BatchChatProbe>();

  platform::GameObject* uiObject = platform::GameObject::Create("UIManager");
  uiObject->SetActive(false);
  parts.ui = uiObject->AddComponent<UIManager>();
  parts.ui->gateCanvas = platform::Ref<platform::Canvas>(gate);
  parts.ui->loginCanvas = platform::Ref<platform::Canvas>(login);
  uiObject->SetActive(true);

  parts.bootstrap = HeadlessE2EClientBootstrap::Install();
  if (parts.bootstrap) {
    parts.journey = parts.bootstrap->gameObject().AddComponent<BatchSessionJourney>();
    parts.journey->bootstrap = platform::Ref<HeadlessE2EClientBootstrap>(parts.bootstrap);
    parts.journey->timeLimit = options.timeLimit;
    parts.journey->partner = options.partner;
    parts.journey->chat = platform::Ref<BatchChatProbe>(parts.chat);
  }
  return parts;
}

}  // namespace Corvane::Testing
