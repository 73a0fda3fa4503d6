#include "apps/common/AppCommon.h"

#include <algorithm>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "appearance/CharacterBodyStatus.h"
#include "appearance/PlayerLookParts.h"
#include "apps/common/ClientEffects.h"
#include "arenas/arena/ArenaBehavior.h"
#include "arenas/newarena/NewArena.h"
#include "arenas/newarena/NewArenaProxy.h"
#include "automation/AutoSellMergeRules.h"
#include "automation/PlayerAuto.h"
#include "characters/CharacterBody.h"
#include "characters/CharacterObjects.h"
#include "characters/PlayerBehavior.h"
#include "clans/BuildingEquipmentCache.h"
#include "clans/BuildingTemplates.h"
#include "clans/placement/BuildingPlacementController.h"
#include "clans/placement/BuildingPlacementGridOwner.h"
#include "core/utils/Numeric.h"
#include "data/static/DataHolder.h"
#include "hud/widgets/HealthBar.h"
#include "market/CharacterWallet.h"
#include "mobs/AreaObjectTemplates.h"
#include "mobs/MobTemplates.h"
#include "mobs/NpcTemplates.h"
#include "mobs/PetTemplates.h"
#include "mobs/TrapService.h"
#include "mobs/VillageTotemTemplates.h"
#include "net/GameSynDataBehavior.h"
#include "net/GeneratedNetworkCode.h"
#include "net/NetworkPoolManager.h"
#include "net/NetworkPools.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Environment.h"
#include "platform/engine/GameObject.h"
#include "platform/media/Sprite.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/media/Texture2D.h"
#include "platform/physics2d/TriggerContacts.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkServer.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UIBuilder.h"
#include "server/services/GameLogicBehavior.h"
#include "social/chat/ChatNetworkBehavior.h"
#include "world/view/MapBehavior.h"

namespace app {
namespace {

volatile std::sig_atomic_t stopRequested = 0;
void OnSignal(int) { stopRequested = 1; }

}  // namespace

void RunLifetime::Update() {
  const double now = engine().realtimeSinceStartup();
  if (StopRequested() || (quitAfter >= 0 && now >= quitAfter)) {
    platform::Debug::Log("[" + tag + "] Stopping");
    engine().Quit(0);
  }
  if (frameStatsSeconds <= 0) return;
  if (statsSince_ < 0) {
    statsSince_ = now;
    engine().TakeFrameStats();
    return;
  }
  if (now - statsSince_ < frameStatsSeconds) return;
  const platform::FrameStats stats = engine().TakeFrameStats();
  auto ms = [](double seconds) { return KDR::Numeric::FormatF(seconds * 1000, 2) + " ms"; };
  platform::Debug::Log("[" + tag + "] Frames " + std::to_string(stats.frames) + " in " +
                       KDR::Numeric::FormatF(now - statsSince_, 2) + " s: mean " + ms(stats.MeanSeconds()) + ", p50 " +
                       ms(stats.PercentileSeconds(0.5)) + ", p99 " + ms(stats.PercentileSeconds(0.99)) + ", max " +
                       ms(stats.maxSeconds) + ", over 16.6 ms " + std::to_string(stats.FramesOver(1.0 / 60)));
  statsSince_ = now;
}

void InstallSignalHandlers() {
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
}

bool StopRequested() { return stopRequested != 0; }

void MapLargeBuffersFromTheSystem() {
#if defined(__GLIBC__)
  const char* tunables = std::getenv("GLIBC_TUNABLES");
  if (tunables && std::string_view(tunables).find("glibc.malloc.mmap_threshold") != std::string_view::npos) return;
  // Setting it also stops the allocator from raising it.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

void InitWire() { GeneratedNetworkCode::InitReadWriters(); }

namespace {

// The bar's picture: a white strip that the bar tints with its owner's colour.
platform::SpriteRef BarSprite() {
  static const platform::ContextLocal<platform::SpriteRef> sprite;
  platform::SpriteRef& made = sprite.Get();
  if (!made) {
    auto texture = platform::Texture2D::Create(64, 8, platform::TextureFormat::RGBA32, false);
    texture->SetPixels32(std::vector<platform::Color32>(64 * 8, platform::Color32{255, 255, 255, 255}));
    texture->Apply();
    made = platform::Sprite::Create(texture, platform::Rect{0, 0, 64, 8}, {0.5f, 0.5f}, 64);
    made->name = "HealthBar";
  }
  return made;
}

// A label over the body, in world units.
platform::Text* BodyLabel(const char* name, platform::GameObject* parent, float y) {
  platform::Text* label = platform::UIBuilder::CreateText(name, parent, "");
  label->transform().SetLocalPosition({0, y, 0});
  label->transform().SetLocalScale({0.01f, 0.01f, 1});
  label->SetFontSize(40);
  label->SetAlignment(platform::TextAnchor::MiddleCenter);
  label->rectTransform()->SetSizeDelta({400, 50});
  return label;
}

// A client's copy of a player: its name and clan over the body, the health bar above them and the
// status tint of its figure.
void AddBodyParts(platform::GameObject& player) {
  auto* body = player.GetComponentInChildren<CharacterBody>(true);
  if (!body) return;
  platform::GameObject* anchor = body->nameAnchor ? body->nameAnchor.get() : &body->gameObject();
  body->playerNameText = BodyLabel("PlayerName", anchor, 1.1f);
  body->clanNameText = BodyLabel("ClanName", anchor, 0.8f);
  platform::GameObject* barObject = platform::GameObject::Create("HealthBar", &body->gameObject());
  barObject->SetActive(false);
  barObject->transform().SetLocalPosition({0, 1.5f, 0});
  auto* bar = barObject->AddComponent<HealthBar>();
  bar->bar = platform::GameObject::Create("Bar", barObject)->AddComponent<platform::SpriteRenderer>();
  bar->bar->sprite = BarSprite();
  bar->bar->sortingOrder = 1001;
  bar->healthPercent = platform::UIBuilder::CreateText("Percent", barObject, "");
  bar->effectStatusHolder = platform::GameObject::Create("Effects", barObject);
  barObject->SetActive(true);
  body->healthBar = platform::Ref<platform::Component>(bar);
  if (platform::GameObject* figure = body->body.get()) {
    auto* tint = figure->AddComponent<CharacterBodyStatus>();
    tint->target = platform::Ref<platform::GameObject>(figure);
    tint->SetUp();
    body->characterBodyStatus = platform::Ref<platform::Component>(tint);
  }
}

}  // namespace

platform::SpawnTemplate PlayerTemplate() {
  // Every player object carries its looks, its vault and its auto-play component beside its item
  // parts, on the server and on every client; a client's copy also its health bar and status tint.
  platform::SpawnTemplate player = PlayerLookParts::PlayerTemplate();
  player.create = [makeBase = player.create]() -> platform::GameObject* {
    platform::GameObject* made = makeBase ? makeBase() : nullptr;
    if (made) {
      made->AddComponent<CharacterWallet>();
      made->AddComponent<PlayerAuto>();
      if (!platform::NetworkServer::active()) AddBodyParts(*made);
    }
    return made;
  };
  return player;
}

std::vector<platform::SpawnTemplate> SceneSpawnTemplates() {
  std::vector<platform::SpawnTemplate> templates{GameLogicBehavior::Template(),    ChatNetworkBehavior::Template(),
                                                 GameSynDataBehavior::Template(),  NewArena::Template(),
                                                 NewArenaProxy::Template(),        ArenaBehavior::Template(),
                                                 ArenaBehavior::ClanWarTemplate(), MapBehavior::Template()};
  for (platform::SpawnTemplate& totem : VillageTotemTemplates::Templates()) templates.push_back(std::move(totem));
  for (platform::SpawnTemplate& zone : AreaObjectTemplates::Templates()) templates.push_back(std::move(zone));
  return templates;
}

void CreateSceneNetworkPools() {
  namespace BM = KDR::DataModels::BaseModels;
  if (!BM::DataHolder::hasInitialized()) BM::DataHolder::Instance().Init(false);
  platform::GameObject::Create("Physics")->AddComponent<platform::TriggerContacts>();
  std::vector<platform::Ref<NetworkPools>> pools = MobTemplates::CreatePools(MobTemplates::LoadKinds());
  for (auto& pool : BuildingTemplates::CreatePools()) pools.push_back(pool);
  for (auto& pool : TrapTemplates::CreatePools()) pools.push_back(pool);
  for (auto& pool : NpcTemplates::CreatePools()) pools.push_back(pool);
  NetworkPoolManager::Create(std::move(pools));
}

void CreateMobs(bool isServer) {
  CreateSceneNetworkPools();
  if (isServer) return;
  // The effects: the fights' numbers and marks, and what the monsters' skills fire.
  RegisterClientEffects(MobTemplates::LoadKinds());
  platform::GameObject::Create("BuildingEquipmentCache")->AddComponent<BuildingEquipmentCache::Host>();
  // What a tap on the world opens, and the characters' removal on the way back to the login.
  platform::GameObject::Create("CharacterObjects")->AddComponent<CharacterObjects>();
  TrapTemplates::CreateClientBodyPool();
  BuildingPlacementGridOwner::CreateClientBodyPools();
  // The one placement of buildings and traps that the build menu and the trap items start.
  BuildingPlacementController::CreateInScene();
  platform::GameObject::Create("MergeIngredientRules")->AddComponent<AutoSellMergeRules>();
  PetTemplates::CreatePools();
}

std::optional<int> CheckCommandLine(int argc, const char* const* argv, std::string_view usage,
                                    std::span<const Flag> flags) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i] ? argv[i] : "";
    if (arg == "--help" || arg == "-help" || arg == "-h") {
      std::string text(usage);
      text += "\nOptions:\n";
      for (const Flag& flag : flags) {
        std::string name(flag.name);
        if (name.ends_with('=')) name += "<value>";
        text += "  " + name + std::string(name.size() < 26 ? 26 - name.size() : 1, ' ') + std::string(flag.help) + "\n";
      }
      text += "  --help                    this text\n";
      std::fputs(text.c_str(), stdout);
      std::fflush(stdout);
      return 0;
    }
    bool known = false;
    for (const Flag& flag : flags)
      known = known || (flag.name.ends_with('=') ? arg.starts_with(flag.name) : arg == flag.name);
    if (!known) {
      const std::string shown(arg.substr(0, std::min(arg.find('='), arg.size())));
      std::fprintf(stderr, "%s: unknown option '%s' (--help lists the options)\n", argv[0] ? argv[0] : "program",
                   shown.c_str());
      return 2;
    }
  }
  return std::nullopt;
}

bool ReadPort(const platform::Environment& environment, uint16_t& port) {
  port = 7777;
  auto text = environment.ArgValue("-port=");
  if (!text) return true;
  unsigned value = 0;
  auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (ec != std::errc() || end != text->data() + text->size() || value == 0 || value > 65535) {
    platform::Debug::LogError("Bad -port value \"" + *text + "\": give a number from 1 to 65535");
    return false;
  }
  port = static_cast<uint16_t>(value);
  return true;
}

}  // namespace app
