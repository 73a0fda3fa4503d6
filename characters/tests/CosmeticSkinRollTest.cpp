// The cosmetic roll that both sides compute: the generator against a second, independently written
// form of it and the runtime's published first values, the seed's wrap-around, the name hash and
// the candidate draw.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "characters/CosmeticSkinRoll.h"

namespace cosmetic_skin_roll_test {

using KDR::DataModels::BaseModels::EquipmentType;
using namespace CosmeticSkinRoll;

// The same generator written from its description with 64-bit values cut back to 32 bits as the
// runtime's integers wrap, and a ring of 55 values indexed from 0, so that an index or sign slip in
// either form shows as a difference.
class ReferenceGenerator {
 public:
  static constexpr int64_t M = 2147483647;
  explicit ReferenceGenerator(int32_t seed) {
    const int64_t s = seed == std::numeric_limits<int32_t>::min() ? M : (seed < 0 ? -int64_t{seed} : seed);
    int64_t mj = 161803398 - s;
    ring_[54] = mj;  // slot 55
    int64_t mk = 1;
    for (int i = 1; i <= 54; ++i) {
      const int k = (21 * i) % 55;  // 1..54, never 0
      ring_[k - 1] = mk;
      mk = Mod(Wrap(mj - mk));
      mj = ring_[k - 1];
    }
    for (int pass = 0; pass < 4; ++pass)
      for (int i = 1; i <= 55; ++i) ring_[i - 1] = Mod(Wrap(ring_[i - 1] - ring_[(i + 30) % 55]));
  }
  int64_t Next() {
    a_ = a_ % 55 + 1;
    b_ = b_ % 55 + 1;
    int64_t v = Wrap(ring_[a_ - 1] - ring_[b_ - 1]);
    if (v == M) v = M - 1;
    v = Mod(v);
    ring_[a_ - 1] = v;
    return v;
  }

 private:
  static int64_t Mod(int64_t v) { return v < 0 ? v + M : v; }
  static int64_t Wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }
  int64_t ring_[55]{};
  int a_ = 0, b_ = 21;
};

TEST(CosmeticSkinRoll, TheGeneratorMatchesAnIndependentFormAndThePublishedFirstValues) {
  SubtractiveGenerator zero(0);
  for (int32_t expected : {1559595546, 1755192844, 1649316166, 1198642031, 442452829}) EXPECT_EQ(zero.Next(), expected);
  for (int32_t seed : {1, -1, 12345, 161803398, 161803399, std::numeric_limits<int32_t>::max(),
                       std::numeric_limits<int32_t>::min(), -987654321}) {
    SubtractiveGenerator ours(seed);
    ReferenceGenerator reference(seed);
    for (int i = 0; i < 200; ++i) ASSERT_EQ(ours.Next(), reference.Next()) << "seed " << seed << " value " << i;
  }
  // The two extreme seeds seed alike (|min| is taken as the modulus, |max| is the modulus).
  SubtractiveGenerator low(std::numeric_limits<int32_t>::min()), high(std::numeric_limits<int32_t>::max());
  EXPECT_EQ(low.Next(), high.Next());
}

TEST(CosmeticSkinRoll, HashDaySeedAndWrapAround) {
  struct Case {
    const char* name;
    int32_t hash;
  };
  for (const Case& c : {Case{"", 0}, Case{"abc", 294}, Case{"\xC3\xA9", 0xE9},  // é: one unit
                        Case{"\xF0\x9F\x98\x80", 0xD83D + 0xDE00},              // U+1F600: two units
                        Case{"\xFF", 0xFFFD}})                                  // invalid byte
    EXPECT_EQ(HashUserName(c.name), c.hash) << c.name;

  EXPECT_EQ(ServerDay(platform::DateTime(2024, 12, 31, 23, 0, 0)), 366);
  EXPECT_EQ(ServerDay(platform::DateTime(2025, 12, 31)), 365);
  EXPECT_EQ(ServerDay(platform::DateTime(2025, 1, 1)), 1);

  EXPECT_EQ(Seed(2, EquipmentType::Body, 100, 294), 2 + 7 + 100 + 294);
  EXPECT_EQ(Seed(std::numeric_limits<int32_t>::max(), EquipmentType::FaceHair, 0, 0),
            std::numeric_limits<int32_t>::min())
      << "wraps as 32-bit two's complement";
}

TEST(CosmeticSkinRoll, CandidatesAreDrawnWithoutRepeatsAndWithoutTheExchangedSkin) {
  const std::vector<int32_t> pool = {5, 6, 7, 8, 9, 6, 10};
  const int32_t seed = Seed(1, EquipmentType::Hair, 200, HashUserName("ann"));

  // The draw by hand: picks below the shrinking pool in draw order.
  std::vector<int32_t> remaining = {5, 7, 8, 9, 10};  // 6 excluded, the repeat gone
  ReferenceGenerator random(seed);
  std::vector<int32_t> expected;
  for (int i = 0; i < 3; ++i) {
    const auto at = static_cast<std::size_t>(static_cast<double>(random.Next()) * (1.0 / ReferenceGenerator::M) *
                                             static_cast<double>(remaining.size()));
    expected.push_back(remaining[at]);
    remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(at));
  }
  EXPECT_EQ(DrawCandidates(pool, 6, 3, seed), expected);
  EXPECT_EQ(DrawCandidates(pool, 6, 3, seed), expected) << "the same inputs give the same ids";

  EXPECT_EQ(DrawCandidates(pool, 6, 10, seed).size(), 5u) << "at most the pool";
  EXPECT_TRUE(DrawCandidates(pool, 6, 0, seed).empty());
  EXPECT_TRUE(DrawCandidates(pool, 6, -2, seed).empty());
  EXPECT_TRUE(DrawCandidates({}, 6, 3, seed).empty());
}

}  // namespace cosmetic_skin_roll_test
