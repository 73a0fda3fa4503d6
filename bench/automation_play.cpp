// Auto-play's per-frame choices at the sizes a long session reaches.
//
// Farm frame: one tile choice of the farm machine at radius 10 (a 21 x 21 square of tiles around
// the centre), reusing its candidate list as it does for 2 s, beside a full rescan of the square
// in every frame.
//
// Merge pass: the decision of one auto-merge pass (rules from 2,000 setting elements, the
// combination search, the ingredients to raise) over 100, 500 and 1,000 ingredients, beside the
// same pass that finds each ingredient's rule by walking the setting elements.
//
// Path following: one server frame of 1,000 auto-playing characters, each walking a taken path of
// 20 waypoints through the server's movement rules (reported per character), beside the same
// characters moved by their own input through the same movement rules.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "automation/AutoMergePlanner.h"
#include "automation/PlayerAuto.h"
#include "characters/AuthorativePlayerMovement.h"
#include "characters/PlayerBehavior.h"
#include "characters/tests/PlayerTestFakes.h"
#include "core/utils/Numeric.h"
#include "data/records/AutomationSetting.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/NetworkIdentity.h"
#include "world/generation/LandConfig.h"
#include "world/manager/WorldManager.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;
using BM::AutoType;
using BM::RareType;
using platform::Vector2;

class BenchFarmWorld : public IAutoFarmWorld {
 public:
  explicit BenchFarmWorld(int32_t radius) {
    for (int32_t x = -radius; x <= radius; ++x)
      for (int32_t y = -radius; y <= radius; ++y) {
        BM::MapData tile(x, y);
        tile.health = 100;
        tile.pos = {x, y};
        tiles_.insert_or_assign({x, y}, tile);
      }
  }
  void TilesAround(Vector2 centre, int32_t distance, std::vector<const BM::MapData*>& out) override {
    out.clear();
    const platform::Vector2Int c{KDR::Numeric::RoundToInt(centre.x), KDR::Numeric::RoundToInt(centre.y)};
    for (int32_t x = c.x - distance; x <= c.x + distance; ++x)
      for (int32_t y = c.y - distance; y <= c.y + distance; ++y)
        if (auto it = tiles_.find({x, y}); it != tiles_.end() && it->second.health > 0) out.push_back(&it->second);
  }
  const BM::MapData* TileAt(platform::Vector2Int cell) override {
    auto it = tiles_.find({cell.x, cell.y});
    return it == tiles_.end() ? nullptr : &it->second;
  }
  bool IsFarmableCell(platform::Vector2Int) override { return true; }
  bool IsIgnoredCell(PlayerBehavior&, platform::Vector2Int) override { return false; }
  bool IsVillageCell(platform::Vector2Int) override { return false; }
  int32_t FindMobs(PlayerBehavior&, Vector2, float, std::span<AutoFarmMob>) override { return 0; }
  std::optional<AutoFarmMob> MobByKey(PlayerBehavior&, uint32_t) override { return std::nullopt; }

 private:
  std::map<std::pair<int32_t, int32_t>, BM::MapData> tiles_;
};

void FarmFrame(benchmark::State& state, bool rescanEveryFrame) {
  platform::Engine engine{{.name = "bench", .manualClock = true}};
  platform::EngineScope scope(engine);
  platform::GameObject* go = platform::GameObject::Create("Player");
  go->AddComponent<PlayerBehavior>();
  go->AddComponent<chartest::FakeHealth>();
  auto* autoPlay = go->AddComponent<PlayerAuto>();
  chartest::AddBody(go);
  autoPlay->farmWorld = std::make_unique<BenchFarmWorld>(10);
  autoPlay->GetClientAutomationData().UpdateElement(
      BM::AutoSettingElement(AutoType::FarmRadius, 10, -1, RareType::Common), 1);
  for (auto _ : state) {
    autoPlay->targetMapData.reset();
    autoPlay->lastSetMapTargetTime = -10;
    if (rescanEveryFrame) autoPlay->cachedFarmRadius = -1;
    autoPlay->SetMapTarget("");
    benchmark::DoNotOptimize(autoPlay->targetMapData);
  }
}
void BM_AutoFarmFrameRadius10(benchmark::State& state) { FarmFrame(state, false); }
void BM_AutoFarmFrameRadius10_FullRescanBaseline(benchmark::State& state) { FarmFrame(state, true); }
BENCHMARK(BM_AutoFarmFrameRadius10);
BENCHMARK(BM_AutoFarmFrameRadius10_FullRescanBaseline);

constexpr int32_t kSettingElements = 2000;

struct MergeFixture {
  ClientAutomationData settings;
  std::vector<std::shared_ptr<BM::Equipment>> owned;
  AutoMergePlanner::Ingredients ingredients;

  explicit MergeFixture(int32_t count) {
    // 250 cards x 4 rarities allowed, each with a level setting of 5 (level 4 required).
    BM::AutomationSetting setting;
    for (int32_t i = 0; i < kSettingElements / 2; ++i) {
      const auto rarity = static_cast<RareType>(i % 4);
      setting.elements.push_back(
          std::make_shared<BM::AutoSettingElement>(AutoType::AutoMergeAllowedIngredient, 1, 1000 + i / 4, rarity));
      setting.elements.push_back(
          std::make_shared<BM::AutoSettingElement>(AutoType::AutoMergeAllowedIngredientLevel, 5, 1000 + i / 4, rarity));
    }
    settings.UpdateFromSnapshot(setting);
    for (int32_t i = 0; i < count; ++i) {
      auto e = std::make_shared<BM::Equipment>();
      e->id = platform::Str("i" + std::to_string(i));
      e->itemId = 1000 + (i * 7) % 250;
      e->rareType = static_cast<RareType>(i % 3);
      e->level = i % 6;
      e->equipmentType = BM::EquipmentType::Ingredient;
      owned.push_back(e);
      ingredients.push_back(e.get());
    }
  }
};

const auto kGoldSeller = [](const BM::Equipment&) { return 1; };

void BM_AutoMergePass(benchmark::State& state) {
  const MergeFixture f(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) {
    const AutoMergePlanner::RuleTable rules = AutoMergePlanner::BuildRules(f.settings);
    auto combo = AutoMergePlanner::FindCombination(f.ingredients, rules, false, false, kGoldSeller);
    if (!combo) benchmark::DoNotOptimize(AutoMergePlanner::IngredientsToUpgrade(f.ingredients, rules, {}));
    benchmark::DoNotOptimize(combo);
  }
}

// The plain form: each ingredient's rule found by walking the setting elements.
void BM_AutoMergePass_SettingWalkBaseline(benchmark::State& state) {
  const MergeFixture f(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) {
    AutoMergePlanner::RuleTable rules;
    for (const BM::Equipment* e : f.ingredients) {
      for (const ClientAutomationElement& s : f.settings.elements()) {
        if (s.GetAutoType() != AutoType::AutoMergeAllowedIngredient || s.GetItemId() != e->itemId ||
            s.GetRareType() != e->rareType || !(s.GetValue() > 0))
          continue;
        const float level =
            f.settings.GetValueDirect(AutoType::AutoMergeAllowedIngredientLevel, e->itemId, e->rareType);
        rules[AutoMergePlanner::RuleKeyOf(e)] = {
            e->itemId, e->rareType, AutoMergePlanner::RequiredLevelFromSetting(KDR::Numeric::RoundToInt(level)), false};
        break;
      }
    }
    auto combo = AutoMergePlanner::FindCombination(f.ingredients, rules, false, false, kGoldSeller);
    if (!combo) benchmark::DoNotOptimize(AutoMergePlanner::IngredientsToUpgrade(f.ingredients, rules, {}));
    benchmark::DoNotOptimize(combo);
  }
}
BENCHMARK(BM_AutoMergePass)->Arg(100)->Arg(500)->Arg(1000);
BENCHMARK(BM_AutoMergePass_SettingWalkBaseline)->Arg(100)->Arg(500)->Arg(1000);

constexpr int kWalkers = 1000;
constexpr float kWalkFrame = 1.0f / 60;

BM::ZoneConfig WalkRing(int r) {
  BM::ZoneConfig zone;
  zone.SizeRadius = {r, r};
  return zone;
}

// A land of radius 100 with 1,000 characters on a grid, each with auto-play on.
struct WalkScene {
  platform::Engine engine{{.name = "bench", .manualClock = true}};
  platform::EngineScope scope{engine};
  std::vector<PlayerAuto*> walkers;
  std::vector<AuthorativePlayerMovement*> movements;
  std::vector<Vector2> starts;

  WalkScene() {
    // A thousand settings applied at set-up would each log a line.
    platform::Debug::SetConsoleOutput(false);
    BM::LandConfigStruct config;
    config.landName = "Bench";
    config.zoneSize = 10;
    config.usingCollision = true;
    config.mainVillageArea = WalkRing(10);
    config.grassArea = WalkRing(30);
    config.undeadArea = WalkRing(30);
    config.whiteArea = WalkRing(20);
    config.seaArea = WalkRing(10);
    WorldManager::Instance()->GenerateNewLand(config, {0, 0}, false, 1);
    for (int i = 0; i < kWalkers; ++i) {
      const Vector2 at{static_cast<float>(i % 40) * 3 - 60, static_cast<float>(i / 40) * 3 - 40};
      platform::GameObject* o = platform::GameObject::Create("Player");
      o->AddComponent<platform::NetworkIdentity>();
      auto* p = o->AddComponent<PlayerBehavior>();
      o->AddComponent<chartest::FakeHealth>();
      movements.push_back(o->AddComponent<AuthorativePlayerMovement>());
      auto* autoPlay = o->AddComponent<PlayerAuto>();
      o->transform().SetPosition({at.x, at.y, 0});
      p->speed = 5.0f;
      autoPlay->GetClientAutomationData().UpdateElement(
          BM::AutoSettingElement(AutoType::AutoMove, 1, -1, RareType::Common), 1);
      walkers.push_back(autoPlay);
      starts.push_back(at);
    }
  }
  // Twenty waypoints back and forth two units along x from the character's start.
  static std::vector<Vector2> PathFrom(Vector2 start) {
    std::vector<Vector2> path;
    for (int i = 0; i < PlayerAuto::MaxSubmittedWaypoints; ++i)
      path.push_back({start.x + (i % 2 ? 0.0f : 2.0f), start.y});
    return path;
  }
};

void BM_ServerPathFollowing1000(benchmark::State& state) {
  WalkScene scene;
  std::vector<int32_t> sequence(kWalkers, 0);
  for (auto _ : state) {
    for (std::size_t i = 0; i < scene.walkers.size(); ++i) {
      PlayerAuto* walker = scene.walkers[i];
      // A finished path is followed by the next one, as the client's machine would submit it.
      if (!walker->ServerPathActive()) {
        const std::vector<Vector2> path = WalkScene::PathFrom(scene.starts[i]);
        benchmark::DoNotOptimize(walker->ServerTakePath(++sequence[i], path.back(), path));
      }
      walker->ServerFollowPath(kWalkFrame);
    }
  }
  state.SetItemsProcessed(state.iterations() * kWalkers);  // per character
}
BENCHMARK(BM_ServerPathFollowing1000);

void BM_ServerPathFollowing1000_InputMovementBaseline(benchmark::State& state) {
  WalkScene scene;
  for (std::size_t i = 0; i < scene.movements.size(); ++i)
    scene.movements[i]->ServerReceiveInput({i % 2 ? 1.0f : -1.0f, 0}, 1);
  for (auto _ : state)
    for (AuthorativePlayerMovement* m : scene.movements) m->ServerUpdate(kWalkFrame);
  state.SetItemsProcessed(state.iterations() * kWalkers);
}
BENCHMARK(BM_ServerPathFollowing1000_InputMovementBaseline);

}  // namespace

BENCHMARK_MAIN();
