#include "tools/e2e/BatchClientScene.h"

#include "data/static/DataHolder.h"
#include "events/IngameNotifyManager.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/NetworkClient.h"
#include "server/datahub/BattleManager.h"
#include "session/ClientManager.h"
#include "session/LoginView.h"
#include "session/NetworkAuthenticatorMMO.h"
#include "session/NetworkManagerMMO.h"
#include "tools/e2e/BatchAutomationProbe.h"
#include "tools/e2e/BatchChatProbe.h"
#include "tools/e2e/BatchCraftProbe.h"
#include "tools/e2e/BatchSessionJourney.h"
#include "tools/e2e/HeadlessE2EClientBootstrap.h"
#include "ui/UIManager.h"
#include "uiscene/ClientUIScene.h"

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
  if (!options.otherPlayers)
    platform::NetworkClient::SetSpawnFilter(
        [player = platform::NetworkManager::TemplateAssetId(options.playerTemplate)](uint32_t assetId, bool isOwner) {
          return isOwner || assetId != player;
        });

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
  // Before the hub, which loads the tables as it wakes.
  if (options.dataTables) KDR::DataModels::BaseModels::DataHolder::Instance().ShareTablesWith(options.dataTables);
  // The client's hub: the UI waits for it, and it keeps the server's clock on this side.
  platform::GameObject::Create("BattleManager")->AddComponent<BattleManager>();

  ClientUIScene scene;
  parts.loginView = scene.AddLoginWindow();
  // Where the world chat lines arrive for the session to read: the first chat window of the
  // scene, so the chat object hands its lines here.
  parts.chat = scene.Add<BatchChatProbe>("ChatProbe");
  // The same for the craft verdicts, which the server sends to the first craft window.
  parts.craft = scene.Add<BatchCraftProbe>("CraftProbe");
  if (options.gameWindows)
    scene.AddGameWindows();
  else
    scene.Add<BatchAutomationProbe>("AutomationProbe");
  parts.ui = scene.StartManager();

  parts.bootstrap = HeadlessE2EClientBootstrap::Install();
  if (parts.bootstrap) {
    parts.journey = parts.bootstrap->gameObject().AddComponent<BatchSessionJourney>();
    parts.journey->bootstrap = platform::Ref<HeadlessE2EClientBootstrap>(parts.bootstrap);
    parts.journey->timeLimit = options.timeLimit;
    parts.journey->partner = options.partner;
    parts.journey->chat = platform::Ref<BatchChatProbe>(parts.chat);
    parts.journey->craft = platform::Ref<BatchCraftProbe>(parts.craft);
  }
  return parts;
}

}  // namespace Corvane::Testing
