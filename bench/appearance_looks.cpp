// A mass spawn's looks in one frame: 200 characters whose lists are rewritten 12 times each (three
// changes to each of four worn types), coalesced per type and applied at the end of the frame,
// beside applying every change at once as it arrives. Counters: sheets loaded from resources
// (once per path), sheet requests (one per layer drawn) and renderer assignments.
//
// 1,000 bodies in one frame, 200 of them area-clash pool buildings with 20 scheduled events: the
// visibility, status and protection refreshes on their timers (0.1 s, 0.1 s, 0.25 s), beside the
// plain scan of all three every frame.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "appearance/CharacterBodyStatus.h"
#include "appearance/CharacterVisual.h"
#include "characters/CharacterBody.h"
#include "characters/CharacterBodySprites.h"
#include "characters/PlayerBehavior.h"
#include "characters/PlayerBody.h"
#include "data/records/Card.h"
#include "data/records/GameEvent.h"
#include "data/records/SeasonRecords.h"
#include "data/rules/CharacterHub.h"
#include "data/testing/InMemoryDataHub.h"
#include "events/ports/IUIManager.h"
#include "events/testing/NullUIManager.h"
#include "net/ports/IEventManager.h"
#include "net/testing/NullEventManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkManager.h"
#include "platform/replication/NetworkServer.h"
#include "platform/transport/LoopbackTransport.h"
#include "ui/ports/IAssetManager.h"
#include "ui/testing/NullAssetManager.h"

namespace {

using namespace platform;
namespace BM = KDR::DataModels::BaseModels;
using BM::EquipmentType;
using VisualPtr = std::shared_ptr<BM::EquipmentVisual>;

// Multiplies the work of every frame: 200 characters with 12 changes each make 2,400 calls per
// iteration of the mass spawn.
constexpr int kCharacters = 200;
// The position in this array ties the fakes together: BenchUi gives card 100 + i the type
// kTypes[i], and Changes sends item 100 + i with the same type. Loops over it use a literal 4, so
// adding a type means changing those bounds too.
constexpr EquipmentType kTypes[] = {EquipmentType::Helmet, EquipmentType::Cloth, EquipmentType::Boot,
                                    EquipmentType::Weapons};
constexpr int kRewritesPerType = 3;

// Answers card lookups for ids 100 to 103, the ones Changes sends, and returns null for any other
// id, shop or view.
class BenchUi : public NullUIManager {
 public:
  BenchUi() {
    for (int i = 0; i < 4; ++i) {
      auto card = std::make_shared<BM::Card>();
      card->id = 100 + i;
      card->equipmentType = kTypes[i];
      card->SetName(0, platform::Str("Item" + std::to_string(i)));
      cards_[card->id] = card;
    }
  }
  IShopPanel* GetShopUI(BM::ShopId) override { return nullptr; }
  std::string GetDialog(int32_t) override { return {}; }
  std::shared_ptr<BM::Card> GetCard(int32_t id) const override {
    auto it = cards_.find(id);
    return it == cards_.end() ? nullptr : it->second;
  }

 protected:
  void* FindViewAs(std::type_index, Cast, std::string_view) override { return nullptr; }

 private:
  std::map<int32_t, std::shared_ptr<BM::Card>> cards_;
  // Declared after the cards so that it is destroyed before them; members go in reverse order of
  // declaration.
  ServiceBinding<IUIManager> binding_{this};
};

// Counts sheet traffic while standing in for the asset manager. A path is built on its first
// request and then served from the cache, so 800 requests for one path give requests = 800 and
// loads = 1.
class BenchSheets : public NullAssetManager {
 public:
  int64_t loads = 0, requests = 0;
  // Completes inside the call with a null sprite, so no load stays pending from one frame to the
  // next. The check is needed because calling an empty std::function throws.
  void LoadSprite(const std::string&, std::function<void(SpriteRef)> done) override {
    if (done) done(nullptr);
  }
  void UnloadUnusedAssets() override {}
  std::shared_ptr<const std::vector<SpriteRef>> GetCharacterSprites(const std::string& path) override {
    ++requests;
    // operator[] inserts a null entry for a new path, and the reference lets the assignment below
    // fill that same slot without a second lookup.
    auto& sheet = cache_[path];
    if (!sheet) {
      ++loads;
      auto made = std::make_shared<std::vector<SpriteRef>>();
      // Four sprites per sheet match the four renderers built into each layer in Spawned; the
      // assignment figure in RunMassSpawn relies on the same four.
      for (int i = 0; i < 4; ++i) made->push_back(Sprite::CreateEmpty(path + std::to_string(i), {8, 8}));
      sheet = made;
    }
    return sheet;
  }

 private:
  std::map<std::string, std::shared_ptr<const std::vector<SpriteRef>>> cache_;
  ServiceBinding<IAssetManager> binding_{this};
};

// Given to both managers under one asset id, so server and client make the player from the same
// template.
GameObject* MakeBenchPlayer() {
  GameObject* go = GameObject::Create("Player");
  go->AddComponent<NetworkIdentity>();
  go->AddComponent<PlayerBehavior>();
  return go;
}

// A client connected over the loopback (so the looks' client side is active), and 200 drawn
// characters with four renderers in each layer.
struct Spawned {
  // Shared by both transports, which is what lets the two engines in this process reach each
  // other. Declared first, so this reference is released after both engines are gone.
  std::shared_ptr<LoopbackNetwork> hub = std::make_shared<LoopbackNetwork>();
  Engine server{EngineOptions{"server", true, -1}};
  Engine client{EngineOptions{"client", true, -1}};
  std::vector<CharacterVisual*> looks;
  std::unique_ptr<BenchUi> ui;
  std::unique_ptr<BenchSheets> sheets;
  bool connected = false;

  Spawned() {
    Debug::SetConsoleOutput(false);
    const SpawnTemplate player{"Player", NetworkManager::AssetIdFromName("Player"), &MakeBenchPlayer};
    uint16_t port = 0;
    {
      // The manager and the static NetworkServer calls work on the engine in scope, so the port is
      // read back before this scope closes. The server is started with port 0, and the client
      // dials whatever port is reported.
      EngineScope scope(server);
      auto* m = GameObject::Create("Manager")->AddComponent<NetworkManager>();
      m->transport = std::make_shared<LoopbackTransport>(hub);
      m->port = 0;
      m->playerPrefab = player;
      m->StartServer();
      port = NetworkServer::port();
    }
    EngineScope scope(client);
    auto* m = GameObject::Create("Manager")->AddComponent<NetworkManager>();
    m->transport = std::make_shared<LoopbackTransport>(hub);
    m->networkAddress = "127.0.0.1";
    m->port = port;
    m->playerPrefab = player;
    m->StartClient();
    // Both sides must advance for the handshake to finish, the server under its own nested scope.
    // The limit of 600 ticks is 10 simulated seconds; if no local player has appeared by then,
    // connected stays false and the benchmarks skip themselves.
    for (int i = 0; i < 600 && !connected; ++i) {
      {
        EngineScope s(server);
        server.Tick(1.0f / 60.0f);
      }
      client.Tick(1.0f / 60.0f);
      connected = NetworkClient::localPlayer() != nullptr;
    }
    // Made while the client's scope is open, since the looks that use these services live in that
    // engine.
    ui = std::make_unique<BenchUi>();
    sheets = std::make_unique<BenchSheets>();
    for (int c = 0; c < kCharacters; ++c) {
      GameObject* go = GameObject::Create("Character");
      go->AddComponent<PlayerBehavior>();
      auto* look = go->AddComponent<CharacterVisual>();
      auto* body = GameObject::Create("Body", go)->AddComponent<PlayerBody>();
      auto* doll = GameObject::Create("Figure", &body->gameObject())->AddComponent<CharacterBodySprites>();
      // Builds a layer for every type value from 0 up to and including Horse, not just the four in
      // kTypes.
      for (int type = 0; type <= static_cast<int>(EquipmentType::Horse); ++type) {
        SpriteList layer;
        layer.equipmentType = static_cast<EquipmentType>(type);
        for (int r = 0; r < 4; ++r)
          layer.itemList.emplace_back(GameObject::Create("r", &doll->gameObject())->AddComponent<SpriteRenderer>());
        doll->spriteLists.push_back(layer);
      }
      // The parts are wired by hand and the look is marked initialized here, as no spawn message
      // does it for these characters.
      body->bodySprites = doll;
      look->playerBody = body;
      look->isInitialize = true;
      looks.push_back(look);
    }
  }
  // The constructor's scope has long closed, so the client's is opened again to release the two
  // services where they were bound. This body runs before any member is destroyed, so the engine
  // is still alive.
  ~Spawned() {
    EngineScope scope(client);
    ui.reset();
    sheets.reset();
  }

  // The 12 changes of one character in the frame `frame`: each type three times, the rarity
  // moving so that every frame's last form differs from the one drawn before.
  static std::vector<VisualPtr> Changes(int frame) {
    std::vector<VisualPtr> out;
    for (int k = 0; k < kRewritesPerType; ++k)
      for (int i = 0; i < 4; ++i) {
        auto v = std::make_shared<BM::EquipmentVisual>();
        v->itemId = 100 + i;
        v->equipmentType = kTypes[i];
        // Frame 1 sends rarities 1, 2, 3 and ends on 3; frame 2 sends 2, 3, 0 and ends on 0.
        // Without the frame number the last form would repeat, and a look that skips unchanged
        // visuals could have nothing to draw.
        v->rareType = static_cast<BM::RareType>((frame + k) % 4);
        out.push_back(v);
      }
    return out;
  }
};

// sheet_loads is a total since the fakes were made, while the other two are divided by the number
// of iterations. Requests made before the timed loop are subtracted through requestsBefore.
void Report(benchmark::State& state, const Spawned& s, int64_t requestsBefore, int64_t assignments) {
  state.counters["sheet_loads"] = static_cast<double>(s.sheets->loads);
  state.counters["sheet_requests_per_frame"] =
      benchmark::Counter(static_cast<double>(s.sheets->requests - requestsBefore), benchmark::Counter::kAvgIterations);
  state.counters["renderer_assignments_per_frame"] =
      benchmark::Counter(static_cast<double>(assignments), benchmark::Counter::kAvgIterations);
}

// One frame per iteration: every character's 12 changes arrive, then the frame ends.
void RunMassSpawn(benchmark::State& state, bool coalesced) {
  Spawned s;
  if (!s.connected) {
    state.SkipWithError("no connection");
    return;
  }
  EngineScope scope(s.client);
  const int64_t before = s.sheets->requests;
  int frame = 0;
  for (auto _ : state) {
    // One list of 12 visuals is built per frame and shared by all 200 characters, so its cost is
    // inside the timing but small, and the same in both variants.
    const std::vector<VisualPtr> changes = Spawned::Changes(++frame);
    for (CharacterVisual* look : s.looks)
      for (const VisualPtr& v : changes) {
        // The coalesced path only reports the change and leaves the drawing to the Tick below:
        // 2,400 reports come down to 800 applications, one per character and type. The other path
        // applies all 2,400 here, yet still ticks, so both pay for the frame itself.
        if (coalesced)
          look->OnEquipmentChange(SyncListOperation::Set, 0, nullptr, v);
        else
          look->ApplyAddOrSetVisual(v);
      }
    s.client.Tick(1.0f / 60.0f);
  }
  // Assignments are worked out, not counted: each request stands for one layer of four renderers,
  // so 800 requests are reported as 3,200. Change the factor together with the renderers per
  // layer.
  const int64_t drawn = s.sheets->requests - before;
  Report(state, s, before, drawn * 4);
}

void BM_MassSpawnCoalescedFlush(benchmark::State& state) { RunMassSpawn(state, true); }
BENCHMARK(BM_MassSpawnCoalescedFlush)->Unit(benchmark::kMillisecond);

// Baseline: every change applied to the doll as it arrives.
void BM_MassSpawnEachDeltaAtOnceBaseline(benchmark::State& state) { RunMassSpawn(state, false); }
BENCHMARK(BM_MassSpawnEachDeltaAtOnceBaseline)->Unit(benchmark::kMillisecond);

// Supplies ten village protection and ten area clash events, alternating, with their windows
// spread over the weekdays.
class BenchSchedule : public NullEventManager {
 public:
  BenchSchedule() {
    for (int i = 0; i < 20; ++i) {
      auto event = std::make_shared<GameEventData>();
      event->eventId = i % 2 ? BM::GameEventId::AreaClash : BM::GameEventId::VillageProtection;
      event->haveTime = true;
      auto window = std::make_shared<BM::GameEventTime>();
      window->timeStart = Str("20:00:00.000Z");
      window->timeEnd = Str("21:00:00.000Z");
      window->dayOfWeek = i % 7;
      event->gameEventTimes.push_back(window);
      events_.push_back(event);
    }
  }
  // Returns the list by value, so each call copies 20 shared pointers, and a refresh that asks for
  // the events pays for that.
  std::vector<std::shared_ptr<GameEventData>> GetLocalGameEventDatas() const override { return events_; }
  // Every event counts as being on an active day, so none drops out for want of day data, which
  // these records don't set.
  bool IsInActiveDay(const GameEventData&, DateTime) const override { return true; }

 private:
  std::vector<std::shared_ptr<GameEventData>> events_;
  ServiceBinding<IEventManager> binding_{this};
};

// Server time stands still while the engine ticks, so each iteration meets the schedule at the
// same moment and no window opens or closes midway through a run.
class BenchClock : public BM::InMemoryDataHub {
 public:
  DateTime ServerNow() const override { return DateTime(2027, 3, 10, 18, 0, 0); }

 private:
  ServiceBinding<BM::IDataHub> binding_{this};
};

// Spawned's 200 dressed characters live in the same engine and are ticked along with the 1,000
// bodies, so both variants carry that constant cost. The server is not ticked once the loop
// starts.
void RunBodies(benchmark::State& state, bool onTimers) {
  Spawned s;
  if (!s.connected) {
    state.SkipWithError("no connection");
    return;
  }
  EngineScope scope(s.client);
  // Declared after the scope, so both services are bound in the client's engine and are gone
  // before the scope closes.
  BenchSchedule schedule;
  BenchClock clock;
  std::vector<CharacterBody*> bodies;
  for (int i = 0; i < 1000; ++i) {
    GameObject* go = GameObject::Create("Character");
    auto* character = go->AddComponent<CharacterBehavior>();
    // The first 200 are buildings and carry the pool name; the remaining 800 are mobs without a
    // name.
    const bool building = i < 200;
    character->characterType = building ? BM::CharacterType::Building : BM::CharacterType::Mob;
    if (building) character->userName = Str("area_clash_pool_" + std::to_string(i));
    auto* body = GameObject::Create("Body")->AddComponent<CharacterBody>();
    GameObject* figure = GameObject::Create("Figure", &body->gameObject());
    body->body = figure;
    body->animator = figure->AddComponent<Animator>();
    auto* tint = figure->AddComponent<CharacterBodyStatus>();
    tint->material = Material::Create("ColorRamp");
    body->characterBodyStatus = tint;
    body->protectIcon = GameObject::Create("protect", &body->gameObject());
    // An interval of 0 makes each refresh run on every frame. With the timers kept, 0.1 s is about
    // 6 frames at this tick and 0.25 s about 15, so a body's protection is looked at some 4 times
    // a second instead of 60.
    if (!onTimers)
      body->visibilityRefreshInterval = body->bodyStatusRefreshInterval = body->buildingProtectionRefreshInterval = 0;
    body->LoadData(character);
    bodies.push_back(body);
  }
  // Only the client's frame is timed; building the bodies and LoadData happen before the loop.
  for (auto _ : state) s.client.Tick(1.0f / 60.0f);
  benchmark::DoNotOptimize(bodies.data());
}

void BM_ThousandBodiesOnTimers(benchmark::State& state) { RunBodies(state, true); }
BENCHMARK(BM_ThousandBodiesOnTimers)->Unit(benchmark::kMillisecond);

// Baseline: visibility, status and protection scanned on every frame.
void BM_ThousandBodiesEveryFrameBaseline(benchmark::State& state) { RunBodies(state, false); }
BENCHMARK(BM_ThousandBodiesEveryFrameBaseline)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
