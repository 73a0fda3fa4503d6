/*
 * Holds what a program needs around its engine loop: checking flags, reading ports and server
 * lists, stopping on request, and building the networked object templates and pools. The readers
 * report bad input through their return value and leave the decision to end the program to the
 * caller. A signal only sets a flag, which RunLifetime polls once per Update and turns into an
 * engine quit. CreateMobs builds on CreateSceneNetworkPools, so both sides get the same pools and
 * a client then adds what it draws and places.
 */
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

#include "appearance/BodyTemplates.h"
#include "appearance/PlayerLookParts.h"
#include "apps/common/ClientEffects.h"
#include "apps/common/MapItemTemplates.h"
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
#include "data/download/ServerRegion.h"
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
#include "platform/engine/FramePeriod.h"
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

// A signal handler may portably do little more than write a volatile sig_atomic_t, so logging and
// quitting wait for the next Update. Nothing here sets it back to 0, so a stop request stays in
// force.
volatile std::sig_atomic_t stopRequested = 0;
void OnSignal(int) { stopRequested = 1; }

}  // namespace

// A negative quitAfter or a frameStatsSeconds of 0 or less switches that part off; a quitAfter of
// 0 quits at the first Update.
void RunLifetime::Update() {
  const double now = engine().realtimeSinceStartup();
  if (StopRequested() || (quitAfter >= 0 && now >= quitAfter)) {
    platform::Debug::Log("[" + tag + "] Stopping");
    engine().Quit(0);
  }
  if (frameStatsSeconds <= 0) return;
  // The first Update only opens a period. The frames taken here are dropped, so that start-up does
  // not count in the first report.
  if (statsSince_ < 0) {
    statsSince_ = now;
    platform::TakeFramePeriod(engine());
    return;
  }
  // A report falls on the first frame at or past the limit, so the time really elapsed is logged
  // and the next period starts from there. With a limit of 1 s and a start at 10.00, a frame at
  // 10.98 is skipped and one at 11.01 reports 1.01 s.
  if (now - statsSince_ < frameStatsSeconds) return;
  const platform::FramePeriodStats stats = platform::TakeFramePeriod(engine());
  platform::Debug::Log("[" + tag + "] " + platform::FormatFramePeriod(stats, now - statsSince_));
  statsSince_ = now;
}

// Until this has run, the default action of either signal ends the process at once, without
// passing through engine().Quit.
void InstallSignalHandlers() {
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
}

bool StopRequested() { return stopRequested != 0; }

void MapLargeBuffersFromTheSystem() {
#if defined(__GLIBC__)
  // Only a setting that names the threshold counts: with other tunables alone in the variable, the
  // threshold is still set below.
  const char* tunables = std::getenv("GLIBC_TUNABLES");
  if (tunables && std::string_view(tunables).find("glibc.malloc.mmap_threshold") != std::string_view::npos) return;
  // Setting it also stops the allocator from raising it.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

void InitWire() { GeneratedNetworkCode::InitReadWriters(); }

namespace {

// How high a player's labels stand over its feet, unmounted (a mount lifts the name anchor).
constexpr float kPlayerLabelHeight = 0.55f;

// A client's copy of a player: its name and clan over the body and the health bar above them, its
// parts drawn as one; the figure it rides (from the pool "Mounts") brings its own status tint.
void AddBodyParts(platform::GameObject& player) {
  auto* body = player.GetComponentInChildren<CharacterBody>(true);
  // Without a body there is nothing to hang labels on, and the sounds below are not set either.
  if (!body) return;
  BodyTemplates::AddLabels(*body, kPlayerLabelHeight);
  BodyTemplates::AddHealthBar(*body, kPlayerLabelHeight);
  BodyTemplates::AddSortingGroup(*body);
  // What a client hears of it (scripts/make-sounds makes the clips).
  if (auto* behavior = player.GetComponent<PlayerBehavior>()) {
    behavior->deadSounds = {"Dead"};
    behavior->hitBlockSounds = {"HitBlock"};
    behavior->hitPlayerSounds = {"HitPlayer"};
  }
}

}  // namespace

platform::SpawnTemplate PlayerTemplate() {
  // Every player object carries its looks, its vault and its auto-play component beside its item
  // parts, on the server and on every client; a client's copy also its labels and health bar.
  platform::SpawnTemplate player = PlayerLookParts::PlayerTemplate();
  // makeBase copies the earlier create function before the assignment replaces it, so the new
  // function calls the old one and not itself. If there is none, or it makes nothing, the result
  // is null and no component is added.
  player.create = [makeBase = player.create]() -> platform::GameObject* {
    platform::GameObject* made = makeBase ? makeBase() : nullptr;
    if (made) {
      made->AddComponent<CharacterWallet>();
      made->AddComponent<PlayerAuto>();
      // Asked each time an object is made, not when the template is built, so the server's state
      // at that moment decides whether the copy gets labels.
      if (!platform::NetworkServer::active()) AddBodyParts(*made);
    }
    return made;
  };
  return player;
}

// ComposeClient falls back to this list when its options carry no spawn templates, so a kind added
// here reaches those clients too.
std::vector<platform::SpawnTemplate> SceneSpawnTemplates() {
  std::vector<platform::SpawnTemplate> templates{GameLogicBehavior::Template(),    ChatNetworkBehavior::Template(),
                                                 GameSynDataBehavior::Template(),  NewArena::Template(),
                                                 NewArenaProxy::Template(),        ArenaBehavior::Template(),
                                                 ArenaBehavior::ClanWarTemplate(), MapBehavior::Template()};
  for (platform::SpawnTemplate& totem : VillageTotemTemplates::Templates()) templates.push_back(std::move(totem));
  for (platform::SpawnTemplate& zone : AreaObjectTemplates::Templates()) templates.push_back(std::move(zone));
  for (platform::SpawnTemplate& item : MapItemTemplates()) templates.push_back(std::move(item));
  return templates;
}

void CreateSceneNetworkPools() {
  namespace BM = KDR::DataModels::BaseModels;
  // This has to come before LoadKinds and the pool builders, which work from the static data. The
  // check keeps tables that are already initialized from being loaded again.
  if (!BM::DataHolder::hasInitialized()) BM::DataHolder::Instance().Init(false);
  platform::GameObject::Create("Physics")->AddComponent<platform::TriggerContacts>();
  std::vector<platform::Ref<NetworkPools>> pools = MobTemplates::CreatePools(MobTemplates::LoadKinds());
  for (auto& pool : BuildingTemplates::CreatePools()) pools.push_back(pool);
  for (auto& pool : TrapTemplates::CreatePools()) pools.push_back(pool);
  for (auto& pool : NpcTemplates::CreatePools()) pools.push_back(pool);
  // The manager takes the whole list in one move, so the pools of a new networked kind must be
  // appended above. ComposeClient later walks the manager's pools to set their stock to 0 for a
  // client without game windows.
  NetworkPoolManager::Create(std::move(pools));
}

void CreateMobs(bool isServer) {
  CreateSceneNetworkPools();
  // A networked pool belongs in CreateSceneNetworkPools, not below this return, or the server
  // would lack it.
  if (isServer) return;
  // The effects: the fights' numbers and marks, and what the monsters' skills fire.
  RegisterClientEffects(MobTemplates::LoadKinds());
  platform::GameObject::Create("BuildingEquipmentCache")->AddComponent<BuildingEquipmentCache::Host>();
  // What a tap on the world opens, and the characters' removal on the way back to the login.
  platform::GameObject::Create("CharacterObjects")->AddComponent<CharacterObjects>();
  TrapTemplates::CreateClientBodyPool();
  BuildingPlacementGridOwner::CreateClientBodyPools();
  // The monsters' and NPCs' bodies, and the figures players ride.
  BodyTemplates::CreateCharacterPools();
  BodyTemplates::CreateMountPools();
  // The one placement of buildings and traps that the build menu and the trap items start.
  BuildingPlacementController::CreateInScene();
  platform::GameObject::Create("MergeIngredientRules")->AddComponent<AutoSellMergeRules>();
  PetTemplates::CreatePools();
}

// Arguments are read left to right and the first decisive one wins: an unknown option followed by
// --help answers 2, the other way round 0.
std::optional<int> CheckCommandLine(int argc, const char* const* argv, std::string_view usage,
                                    std::span<const Flag> flags) {
  for (int i = 1; i < argc; ++i) {
    // A null entry reads as an empty string, which matches no named flag and is reported as
    // unknown.
    const std::string_view arg = argv[i] ? argv[i] : "";
    if (arg == "--help" || arg == "-help" || arg == "-h") {
      std::string text(usage);
      text += "\nOptions:\n";
      for (const Flag& flag : flags) {
        std::string name(flag.name);
        if (name.ends_with('=')) name += "<value>";
        // Pads the name to 26 characters so the help texts line up: "-port=<value>" has 13 and
        // gets 13 spaces. A name of 26 or more still gets one.
        text += "  " + name + std::string(name.size() < 26 ? 26 - name.size() : 1, ' ') + std::string(flag.help) + "\n";
      }
      text += "  --help                    this text\n";
      std::fputs(text.c_str(), stdout);
      std::fflush(stdout);
      return 0;
    }
    bool known = false;
    // A flag ending in "=" matches by prefix, any other only as a whole. So "-port=abc" passes
    // here and is left to ReadPort, while "-port" alone is unknown.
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
  // Set before anything can fail, so a bad value also leaves 7777 in port; callers must go by the
  // return value.
  port = 7777;
  auto text = environment.ArgValue("-port=");
  if (!text) return true;
  unsigned value = 0;
  auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
  // from_chars accepts no sign or leading space, and the end check refuses trailing text such as
  // "7000x". A value like 70000 parses and is caught by the range test; one too large for unsigned
  // sets ec.
  if (ec != std::errc() || end != text->data() + text->size() || value == 0 || value > 65535) {
    platform::Debug::LogError("Bad -port value \"" + *text + "\": give a number from 1 to 65535");
    return false;
  }
  port = static_cast<uint16_t>(value);
  return true;
}

// The list is all or nothing: the first bad entry discards those already read. `error` may be null
// and is written only on failure.
std::optional<std::vector<ServerRegion>> ParseServerList(std::string_view text, std::string* error) {
  const auto fail = [error](std::string why) -> std::optional<std::vector<ServerRegion>> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  constexpr std::size_t kMaxServers = 64;
  constexpr std::size_t kMaxIdLength = 32;
  constexpr std::size_t kMaxHostLength = 253;
  std::vector<ServerRegion> servers;
  std::size_t start = 0;
  // With <=, an empty text or a trailing comma still yields one empty entry, which fails below.
  // For "a@h:1," the second round starts at 6, equal to the size. Without the trailing comma,
  // start passes the size and the loop ends.
  while (start <= text.size()) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    const std::string_view entry = text.substr(start, comma - start);
    start = comma + 1;
    // The first "@" and the last ":" split the entry, so a host may contain colons: "2@::1:7777"
    // gives id 2, host ::1 and port 7777. Refusing a colon before the "@" also keeps the host
    // length below from wrapping around.
    const std::size_t at = entry.find('@');
    const std::size_t colon = entry.rfind(':');
    if (at == std::string_view::npos || colon == std::string_view::npos || colon < at)
      return fail("\"" + std::string(entry) + "\" is not <id>@<host>:<port>");
    const std::string_view id = entry.substr(0, at);
    const std::string_view host = entry.substr(at + 1, colon - at - 1);
    const std::string_view portText = entry.substr(colon + 1);
    // Spelled-out ranges keep the test independent of the locale and refuse bytes outside ASCII.
    const auto plain = [](char c) {
      return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    };
    if (id.empty() || id.size() > kMaxIdLength || !std::all_of(id.begin(), id.end(), plain))
      return fail("the server id \"" + std::string(id) + "\" takes 1 to 32 letters, digits, _ or -");
    // Only the length and the characters are tested; the name is not looked up. Brackets are
    // refused, so an IPv6 address is written bare.
    if (host.empty() || host.size() > kMaxHostLength ||
        !std::all_of(host.begin(), host.end(), [&](char c) { return plain(c) || c == '.' || c == ':'; }))
      return fail("the host \"" + std::string(host) + "\" of server " + std::string(id) +
                  " is not a host name or address");
    unsigned port = 0;
    auto [end, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
    if (ec != std::errc() || end != portText.data() + portText.size() || port == 0 || port > 65535)
      return fail("the port \"" + std::string(portText) + "\" of server " + std::string(id) + " is not 1 to 65535");
    // Ids are compared exactly, so "EU" and "eu" count as two servers.
    if (std::any_of(servers.begin(), servers.end(), [&](const ServerRegion& s) { return s.RegionId == id; }))
      return fail("server " + std::string(id) + " is named twice");
    // Tested before the entry is added, so 64 servers pass and the 65th fails the list.
    if (servers.size() == kMaxServers) return fail("more than 64 servers");
    ServerRegion server;
    server.RegionId = std::string(id);
    // The list has no separate name and one port per server, so the id doubles as the name and TCP
    // and UDP share the port.
    server.RegionName = std::string(id);
    server.ServerIp = std::string(host);
    server.tcpPort = static_cast<uint16_t>(port);
    server.udpPort = static_cast<uint16_t>(port);
    servers.push_back(std::move(server));
  }
  return servers;
}

bool ReadServers(const platform::Environment& environment, std::vector<ServerRegion>& servers) {
  // Cleared first, so a missing flag succeeds with an empty list and a bad value leaves no earlier
  // entries behind.
  servers.clear();
  auto text = environment.ArgValue("-servers=");
  if (!text) return true;
  std::string error;
  auto parsed = ParseServerList(*text, &error);
  if (!parsed) {
    platform::Debug::LogError("Bad -servers value: " + error);
    return false;
  }
  servers = std::move(*parsed);
  return true;
}

}  // namespace app
