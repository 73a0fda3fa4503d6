// The shared cosmetic roll on the worked cases: the name number, the seed, the draws from a pool with
// and without an excluded skin, the seed that has no absolute value, and the shop's diagnostic roll.
// Every draw is checked against a generator written here from its description, apart from the one
// the code uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "appearance/ui/CosmeticShopView.h"
#include "characters/CosmeticSkinRoll.h"
#include "data/ports/IDataHub.h"
#include "data/testing/NullDataHub.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"

namespace cosmetic_roll_cases_test {

namespace BM = KDR::DataModels::BaseModels;
using BM::EquipmentType;
using namespace CosmeticSkinRoll;

// The subtractive generator as described, in 64-bit arithmetic folded back to 32 bits at each step.
class DescribedGenerator {
 public:
  static constexpr int64_t kBig = 2147483647, kSeed = 161803398;
  explicit DescribedGenerator(int32_t s) {
    const int64_t d = s == std::numeric_limits<int32_t>::min() ? kBig : std::llabs(static_cast<int64_t>(s));
    int64_t mj = kSeed - d;
    table_[55] = mj;
    int64_t mk = 1;
    for (int i = 1; i <= 54; ++i) {
      const int ii = (21 * i) % 55;
      table_[ii] = mk;
      mk = mj - mk;
      if (mk < 0) mk += kBig;
      mj = table_[ii];
    }
    for (int k = 0; k < 4; ++k)
      for (int i = 1; i <= 55; ++i) {
        table_[i] -= table_[1 + (i + 30) % 55];
        if (table_[i] < 0) table_[i] += kBig;
      }
  }
  double Fraction() {
    if (++next_ >= 56) next_ = 1;
    if (++nextp_ >= 56) nextp_ = 1;
    int64_t r = table_[next_] - table_[nextp_];
    if (r == kBig) --r;
    if (r < 0) r += kBig;
    table_[next_] = r;
    return static_cast<double>(r) * (1.0 / static_cast<double>(kBig));
  }

 private:
  int64_t table_[56] = {};
  int next_ = 0, nextp_ = 21;
};

// The pool without the excluded id and without repeats, then `count` picks each taken out.
std::vector<int32_t> DescribedDraw(const std::vector<int32_t>& pool, int32_t excluded, int count, int32_t seed) {
  std::vector<int32_t> left;
  for (int32_t id : pool)
    if (id != excluded && std::find(left.begin(), left.end(), id) == left.end()) left.push_back(id);
  DescribedGenerator random(seed);
  std::vector<int32_t> out;
  for (int i = 0; i < count && !left.empty(); ++i) {
    const auto at = static_cast<std::size_t>(random.Fraction() * static_cast<double>(left.size()));
    out.push_back(left[at]);
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(at));
  }
  return out;
}

TEST(CosmeticRollCases, TheWorkedRollsAndTheSeedWithoutAnAbsoluteValue) {
  EXPECT_EQ(HashUserName("abc"), 294);
  const int32_t seed = Seed(1, EquipmentType::Hair, 100, HashUserName("abc"));
  EXPECT_EQ(seed, 395);
  const struct Case {
    std::vector<int32_t> pool;
    int32_t excluded;
    std::vector<int32_t> drawn;
  } cases[] = {
      {{11, 12, 13, 14, 15}, -1, {11, 14, 15}},
      {{11, 12, 13, 14, 15, 12}, 13, {11, 15, 14}},
      {{13}, 13, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DrawCandidates(c.pool, c.excluded, 3, seed), c.drawn) << c.pool.size();
    EXPECT_EQ(DescribedDraw(c.pool, c.excluded, 3, seed), c.drawn) << c.pool.size();
  }
  // The lowest seed has no absolute value: it seeds as the highest.
  const std::vector<int32_t> wide = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  const int32_t lowest = std::numeric_limits<int32_t>::min(), highest = std::numeric_limits<int32_t>::max();
  EXPECT_EQ(DrawCandidates(wide, -1, 6, lowest), DrawCandidates(wide, -1, 6, highest));
  EXPECT_EQ(DrawCandidates(wide, -1, 6, lowest), DescribedDraw(wide, -1, 6, lowest));
  SubtractiveGenerator low(lowest), high(highest);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(low.Next(), high.Next()) << i;
}

// The hub's pool for the diagnostic roll: hair only.
class PoolHub : public BM::NullDataHub {
 public:
  std::vector<int32_t> GetCosmeticSkinPool(EquipmentType type) const override {
    return type == EquipmentType::Hair ? std::vector<int32_t>{11, 12, 13, 14, 15} : std::vector<int32_t>();
  }
};

TEST(CosmeticRollCases, TheDiagnosticRollLogsItsSeedAndExtendsTheResultWithoutDrawing) {
  platform::Engine engine{platform::EngineOptions{"cosmetic-roll-cases-test", true, -1}};
  platform::EngineScope scope{engine};
  PoolHub hub;
  platform::ServiceBinding<BM::IDataHub> binding(&hub);
  auto* shop = platform::GameObject::Create("CosmeticShopView")->AddComponent<CosmeticShopView>();
  shop->candidates = {7};
  platform::LogCapture log;
  // Its seed adds day, count, kind and name number: 100 + 1 + 0 + 294.
  shop->TestRollClient("abc", 100, 1, EquipmentType::Hair, -1);
  EXPECT_TRUE(log.Contains("Seed: 395"));
  EXPECT_EQ(shop->candidates, (std::vector<int32_t>{7, 11, 14, 15})) << "appended, not replaced";
  for (const char* line : {"Rolled Skin ID: 7", "Rolled Skin ID: 11", "Rolled Skin ID: 14", "Rolled Skin ID: 15"})
    EXPECT_TRUE(log.Contains(line)) << line;
  EXPECT_EQ(shop->rollContext, CosmeticShopView::RollSnapshot{}) << "no roll is recorded";
  EXPECT_TRUE(shop->cellSnapshots.empty());

  log.Clear();
  shop->TestRollClient("abc", 100, 1, EquipmentType::Eye, -1);
  EXPECT_TRUE(log.Contains("Seed: 403")) << "the kind's value counts: eye is 8";
  EXPECT_FALSE(log.Contains("Rolled Skin ID")) << "no pool for the kind: it stops";
  EXPECT_EQ(shop->candidates.size(), 4u);
}

}  // namespace cosmetic_roll_cases_test
