#include "apps/common/ClientComposition.h"

#include <utility>

#include "appearance/CharacterCamera.h"
#include "appearance/SoundManager.h"
#include "appearance/VfxManager.h"
#include "apps/common/AppCommon.h"
#include "apps/common/HeadlessDevice.h"
#include "arenas/areaclash/AreaClashManager.h"
#include "arenas/events/EventManager.h"
#include "automation/NavigationManager.h"
#include "backend/ads/AdManager.h"
#include "backend/analytics/AnalyticsManager.h"
#include "backend/notifications/LocalNotificationManager.h"
#include "backend/notifications/PushNotificationManager.h"
#include "backend/webapi/MmoApiManagerHost.h"
#include "clans/client/ClientClanManager.h"
#include "data/static/DataHolder.h"
#include "events/ClientCurrencyManager.h"
#include "events/ClientFriendManager.h"
#include "events/ClientLeaderboardManager.h"
#include "events/ClientMailManager.h"
#include "events/ClientQuestManager.h"
#include "events/IngameNotifyManager.h"
#include "events/NotifyDotManager.h"
#include "hud/framework/HUDElementRegistry.h"
#include "hud/framework/HUDSystem.h"
#include "net/NetworkPoolManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/media/Resources.h"
#include "platform/media/SortingLayer.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/media/Texture2D.h"
#include "platform/replication/NetworkClient.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/UIBuilder.h"
#include "platform/widgets/WorldLabelRoom.h"
#include "quests/profile/AvatarVisualHost.h"
#include "server/datahub/BattleManager.h"
#include "session/ClientManager.h"
#include "session/NetworkAuthenticatorMMO.h"
#include "session/NetworkManagerMMO.h"
#include "social/news/GameNewsClient.h"
#include "ui/UIManager.h"
#include "ui/assets/AssetManager.h"
#include "ui/assets/UIAssetServices.h"
#include "ui/gating/ClientFeatureManager.h"
#include "ui/widgets/DialogMappers.h"
#include "ui/widgets/UINoticeBridge.h"
#include "uiscene/ClientUIScene.h"
#include "uiscene/WindowLayout.h"
#include "world/ClientWorld.h"
#include "world/view/MapManager.h"

namespace app {

namespace BM = KDR::DataModels::BaseModels;

namespace {

// The UI's icon builders' database and sprite loader, bound for as long as the object lives.
class UIAssetServicesHost : public platform::Component {
 private:
  UIResourceDatabaseService database_;
  AssetSpriteLoader sprites_;
  platform::ServiceBinding<IUIResourceDatabase> databaseBinding_{&database_};
  platform::ServiceBinding<IAssetManager> spritesBinding_{&sprites_};
};

// The network manager and its authenticator, on the given transport.
NetworkManagerMMO* CreateNetwork(const ClientOptions& options) {
  platform::GameObject* networkObject = platform::GameObject::Create("NetworkManager");
  auto* auth = networkObject->AddComponent<NetworkAuthenticatorMMO>();
  auto* network = networkObject->AddComponent<NetworkManagerMMO>();
  auth->manager = network;
  network->authenticator = auth;
  network->transport = options.transport;
  network->transmissionType = options.transmission;
  network->playerPrefab = options.playerTemplate.create ? options.playerTemplate : PlayerTemplate();
  network->spawnPrefabs = options.spawnTemplates.empty() ? SceneSpawnTemplates() : options.spawnTemplates;
  if (!options.otherPlayers)
    platform::NetworkClient::SetSpawnFilter(
        [player = platform::NetworkManager::TemplateAssetId(network->playerPrefab)](uint32_t assetId, bool isOwner) {
          return isOwner || assetId != player;
        });
  return network;
}

// The client session with the server region it logs in to first, then the others it may be routed to.
ClientManager* CreateSession(const ClientOptions& options) {
  auto* session = platform::GameObject::Create("ClientManager")->AddComponent<ClientManager>();
  ServerRegion server;
  server.RegionId = options.regionId;
  server.RegionName = options.regionId;
  server.ServerIp = options.address;
  server.tcpPort = options.port;
  server.udpPort = options.port;
  session->serverRegions = {server};
  for (const ServerRegion& other : options.otherServers)
    if (other.RegionId != server.RegionId) session->serverRegions.push_back(other);
  session->activeRegion = server;
  session->originalServer = options.regionId;
  return session;
}

// The world camera, which the character camera moves and the world view follows.
void CreateCamera(ClientParts& parts) {
  platform::GameObject* go = platform::GameObject::Create("Main Camera");
  parts.camera = go->AddComponent<platform::Camera>();
  parts.camera->orthographicSize = UIManager::orthographicSizeDefault();
  go->transform().SetPosition({0, 0, -10});
  parts.characterCamera = go->AddComponent<CharacterCamera>();
  parts.characterCamera->cam = platform::Ref<platform::Camera>(parts.camera);
}

// The ground under each land's tiles: a white unit square that each ring's rectangle tints, in the
// colours of the ground of its ring's tiles, behind everything else of the world.
void AddMapBackground(MapManager& view) {
  static const platform::ContextLocal<platform::SpriteRef> square;
  platform::SpriteRef& white = square.Get();
  if (!white) {
    auto texture = platform::Texture2D::Create(4, 4, platform::TextureFormat::RGBA32, false);
    texture->SetPixels32(std::vector<platform::Color32>(16, platform::Color32{255, 255, 255, 255}));
    texture->Apply();
    white = platform::Sprite::Create(texture, platform::Rect{0, 0, 4, 4}, {0.5f, 0.5f}, 4);
    white->name = "Ground";
  }
  MapBackground& ground = view.mapBackground;
  ground.baseWhiteTemplate.name = "BaseWhite";
  ground.baseWhiteTemplate.make = [sprite = white] {
    auto* renderer = platform::GameObject::Create("Ground")->AddComponent<platform::SpriteRenderer>();
    renderer->sprite = sprite;
    renderer->sortingLayerName = "Ground";
    return &renderer->gameObject();
  };
  ground.villageColor = platform::Color(176 / 255.0f, 136 / 255.0f, 92 / 255.0f, 1);
  ground.greenColor = platform::Color(92 / 255.0f, 160 / 255.0f, 70 / 255.0f, 1);
  ground.undeadColor = platform::Color(96 / 255.0f, 84 / 255.0f, 110 / 255.0f, 1);
  ground.whiteColor = platform::Color(226 / 255.0f, 232 / 255.0f, 240 / 255.0f, 1);
}

// The music of each kind of zone and of the matches (scripts/make-sounds makes the loops).
void AddMusic(SoundManager& sound) {
  using Zone = BM::RuntimeZoneType;
  sound.areaMusics = {{"Meadow", Zone::Grass},
                      {"Crypt", Zone::Undead},
                      {"Frost", Zone::White},
                      {"Tide", Zone::Sea},
                      {"Hearth", Zone::Village}};
  sound.actionMusics = {"Clash"};
}

// The places out of the way where the windows' previews stage a character or a pet: each lab
// with its name labels, the hatching lab with the glow its canvas shows.
void AddPreviewLabs(MapManager& view) {
  platform::GameObject* labs = platform::GameObject::Create("PreviewLabs", &view.gameObject());
  labs->transform().SetPosition({-10000, -10000, 0});
  const std::pair<platform::Ref<platform::GameObject> MapManager::*, const char*> kinds[] = {
      {&MapManager::collectionLab, "CollectionLab"},
      {&MapManager::equipmentSetLab, "EquipmentSetLab"},
      {&MapManager::hatchPetLab, "HatchPetLab"},
      {&MapManager::cosmeticLab, "CosmeticLab"}};
  float x = 0;
  for (const auto& [field, name] : kinds) {
    platform::GameObject* lab = platform::GameObject::Create(name, labs);
    lab->transform().SetLocalPosition({x, 0, 0});
    x += 100;
    // The names over the figure's head, the clan's under the player's; the title takes the clan's
    // line without a clan, else the anchor's over the name.
    const std::pair<const char*, float> labels[] = {{"PlayerName", 1.6f}, {"ClanName", 1.38f}, {"Title", 1.38f}};
    for (const auto& [label, y] : labels) {
      platform::Text* text = platform::UIBuilder::CreateText(label, lab, "");
      text->transform().SetLocalPosition({0, y, 0});
      text->transform().SetLocalScale({0.005f, 0.005f, 1});
      text->SetFontSize(40);
      text->SetAlignment(platform::TextAnchor::MiddleCenter);
      // On one line however long: the frame draws it no wider than the picture shows, so that a
      // long name is narrowed to the picture rather than broken and cut.
      text->rectTransform()->SetSizeDelta({140, 50});
      text->SetHorizontalOverflow(platform::HorizontalWrapMode::Overflow);
    }
    platform::GameObject::Create("TitleAnchors", lab)->transform().SetLocalPosition({0, 1.82f, 0});
    view.*field = platform::Ref<platform::GameObject>(lab);
  }
  platform::Canvas* canvas = platform::UIBuilder::CreateCanvas("Canvas");
  canvas->gameObject().transform().SetParent(&view.hatchPetLab->transform(), false);
  platform::GameObject::Create("Glow", &canvas->gameObject())->SetActive(false);
}

}  // namespace

ClientParts ComposeClient(const ClientOptions& options) {
  ClientParts parts;
  // The screen and pointer: a window's where the program made one, else none pressed ever.
  if (!platform::Service<IDevice>::Get()) platform::GameObject::Create("Device")->AddComponent<HeadlessDevice>();
  // The names over the figures read as the windows' texts do, however far the camera is zoomed out.
  platform::SetLeastWorldTextShare(window_layout::kLegibleTextSize / window_layout::kReferenceShortSide);
  // The connection and the session over it.
  parts.network = CreateNetwork(options);
  parts.session = CreateSession(options);

  // The notices, and the bridge through which every window shows one (its confirmations included).
  parts.notices = platform::GameObject::Create("IngameNotifyManager")->AddComponent<IngameNotifyManager>();
  // A reply's error code shows as its dialog's text in the player's language.
  parts.notices->errorCodeToDialog = ErrorCodeToDialogMapper::LoadBuiltIn();
  parts.noticeBridge = parts.notices->gameObject().AddComponent<UINoticeBridge>();

  // The static data (before the hub, which loads the tables as it wakes) and the client's hub: the
  // UI waits for it, and it keeps the server's clock on this side.
  if (options.dataTables) BM::DataHolder::Instance().ShareTablesWith(options.dataTables);
  platform::GameObject::Create("BattleManager")->AddComponent<BattleManager>();

  // The event list the login brings, and the area clash whose attack rule reads it.
  platform::GameObject* events = platform::GameObject::Create("EventManager");
  events->AddComponent<EventManager>();
  events->AddComponent<AreaClashManager>();

  // The client managers that turn the server's replies into state, for the whole run.
  platform::GameObject* managers = platform::GameObject::Create("ClientManagers");
  managers->AddComponent<ClientQuestManager>();
  managers->AddComponent<ClientMailManager>();
  parts.clans = managers->AddComponent<ClientClanManager>();
  managers->AddComponent<ClientFriendManager>();
  managers->AddComponent<ClientLeaderboardManager>();
  KDR::Manager::Client::ClientCurrencyManager::Instance();
  KDR::Manager::Client::NotifyDotManager::Instance();
  // The quest guide's and the auto-play's walking to a place.
  platform::GameObject::Create("NavigationManager")->AddComponent<NavigationManager>();

  // The web services: the game API (news, events, remote configuration), analytics, rewarded ads,
  // push messages and the reminders scheduled while the player is away. Without their settings or
  // their device SDKs each stays quiet.
  CreateWebServices();
  platform::GameObject::Create("LocalNotificationManager")->AddComponent<LocalNotificationManager>();

  // The devices: the world camera and the sound (silent in batch mode: nothing is played out), the
  // named assets, the effects, the feature gates and the avatars' animated frames.
  CreateCamera(parts);
  // The world's drawing layers, back to front: the ground of the lands, the sea and the shores, the ground tiles, the flowers
  // on them, then the characters, trees and buildings, and the effects over them.
  platform::SortingLayer::SetLayers(
      {"Ground", "Sea", "MapObject", "Flower", std::string(platform::SortingLayer::kDefault), "Effect"});
  parts.sound = platform::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
  AddMusic(*parts.sound);
  platform::GameObject* assets = platform::GameObject::Create("AssetManager");
  // The named pictures and sounds: the authored table and those of what the build draws and makes.
  if (!assets->AddComponent<AssetManager>()->LoadAddressTablesFromResources())
    platform::Debug::LogWarning("[Client] the built-in asset address tables do not read: named pictures are missing");
  assets->AddComponent<UIAssetServicesHost>();
  platform::GameObject::Create("VfxManager")->AddComponent<VfxManager>();
  platform::GameObject::Create("ClientFeatureManager")->AddComponent<ClientFeatureManager>();
  platform::GameObject::Create("AvatarVisualPool")->AddComponent<AvatarVisualPool>();

  // The world the login brings, and its view: the tiles around the camera, which navigation and
  // auto-farm read.
  platform::GameObject::Create("ClientWorld")->AddComponent<ClientWorld>();
  if (options.gameWindows) {
    // The tiles' pictures go in before the view first wakes, which indexes them by name.
    platform::GameObject* viewObject = platform::GameObject::Create("MapManager");
    viewObject->SetActive(false);
    parts.worldView = viewObject->AddComponent<MapManager>();
    if (auto tiles = platform::Resources::LoadAllSprites("Sprites/World/Tiles")) parts.worldView->sprites = *tiles;
    AddMapBackground(*parts.worldView);
    viewObject->SetActive(true);
    AddPreviewLabs(*parts.worldView);
  }

  // The monsters, NPCs, traps, pets and buildings, and what a tap on the world opens.
  CreateMobs(false);
  // A client that never draws has no spawn hitch to hide: its pools make an object when the server
  // spawns one, instead of a stock of every kind at each login (most of a load run's bot).
  if (!options.gameWindows)
    if (NetworkPoolManager* pools = NetworkPoolManager::Instance())
      for (const platform::Ref<NetworkPools>& pool : pools->networkPools)
        if (pool) pool->count = 0;

  // The windows, the HUD system and the UI manager over them.
  ClientUIScene scene;
  parts.loginView = scene.AddLoginWindow();
  if (options.standIns) options.standIns(scene);
  if (options.gameWindows) {
    scene.AddGameWindows();
    platform::GameObject* hud = platform::GameObject::Create("HUDSystem");
    hud->AddComponent<HUDElementRegistry>();
    parts.hud = hud->AddComponent<HUDSystem>();
    parts.hud->registry = platform::Ref<HUDElementRegistry>(hud->GetComponent<HUDElementRegistry>());
  }
  parts.ui = scene.StartManager([&parts](UIManager& ui) {
    if (parts.hud) ui.hudSystem = platform::Ref<platform::Component>(parts.hud);
  });
  return parts;
}

void CreateWebServices() {
  platform::GameObject* web = platform::GameObject::Create("WebServices");
  web->AddComponent<KDR::Mmo::Manager::MmoApiManagerHost>();
  web->AddComponent<GameNewsClient>();
  KDR::Manager::AnalyticsManager::Instance();
  platform::GameObject::Create("AdManager")->AddComponent<AdManager>();
  platform::GameObject::Create("PushNotificationManager")->AddComponent<PushNotificationManager>();
}

Corvane::Testing::BatchClientParts ComposeBatchClient(const Corvane::Testing::BatchClientOptions& options) {
  Corvane::Testing::BatchClientParts batch;
  ClientOptions client;
  client.transport = options.transport;
  client.transmission = options.transmission;
  client.playerTemplate = options.playerTemplate;
  client.spawnTemplates = options.spawnTemplates;
  client.regionId = options.regionId;
  client.address = options.address;
  client.port = options.port;
  client.otherServers = options.otherServers;
  client.dataTables = options.dataTables;
  client.gameWindows = options.gameWindows;
  client.otherPlayers = options.otherPlayers;
  client.standIns = [&batch, &options](ClientUIScene& scene) {
    Corvane::Testing::AddBatchProbes(scene, batch, options.gameWindows);
  };
  const ClientParts parts = ComposeClient(client);
  batch.session = parts.session;
  batch.network = parts.network;
  batch.ui = parts.ui;
  batch.loginView = parts.loginView;
  Corvane::Testing::AddBatchSession(batch, options);
  return batch;
}

}  // namespace app
