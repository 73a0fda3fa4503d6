// Auto-play's per-frame choices at the sizes a long session reaches.
//
// Farm frame: one tile choice of the farm machine at radius 10 (a 21 x 21 square of tiles around
// the centre), reusing its candidate list as it does for 2 s, beside a full rescan of the square
// in every frame.
//
// Merge pass: the decision of one auto-merge pass (rules from 2,000 setting elements, the
// combination search, the ingredients to raise) over 100, 500 and 1,000 ingredients, beside the
// same pass that finds each ingredient's rule by walking the setting elements.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "automation/AutoMergePlanner.h"
#include "automation/PlayerAuto.h"
#include "characters/PlayerBehavior.h"
#include "characters/tests/PlayerTestFakes.h"
#include "core/utils/Numeric.h"
#include "data/records/AutomationSetting.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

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
  void TilesAround(Vector2 centre, int32_t distance, std::vector<BM::MapData*>& out) override {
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

}  // namespace

BENCHMARK_MAIN();
