#pragma once
// The one computation of a cosmetic skin roll, shared by the server (which draws and later checks
// the candidates) and the cosmetic shop (which shows them): the seed from the roll count, the skin
// type, the server day and the user name, Knuth's subtractive generator in its seeded form, and the
// draw of the candidates from the type's pool. Both sides must get the same ids from the same
// inputs, so all of the arithmetic wraps as 32-bit two's complement.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "data/model/ModelEnums.h"
#include "platform/records/DateTime.h"

namespace CosmeticSkinRoll {

// Knuth's subtractive generator with the seeding of the common runtime's default random source.
class SubtractiveGenerator {
 public:
  static constexpr int32_t kModulus = 2147483647;  // 2^31 - 1

  explicit SubtractiveGenerator(int32_t seed);
  // The next value, 0 <= v < kModulus.
  int32_t Next();
  // floor(v / kModulus * n) in double precision: 0 <= draw < n for n > 0.
  int32_t NextBelow(int32_t n);

 private:
  std::array<int32_t, 56> table_{};
  int32_t a_ = 0, b_ = 21;
};

// The sum of the name's UTF-16 code units (a character outside the basic plane counts both of its
// units), wrapping in 32 bits. Invalid UTF-8 counts as U+FFFD.
int32_t HashUserName(std::string_view userName);
// The day of the year (1-366) of the server clock.
int32_t ServerDay(platform::DateTime serverNow);
// rollCount + type + day + nameHash, wrapping in 32 bits.
int32_t Seed(int32_t rollCount, KDR::DataModels::BaseModels::EquipmentType type, int32_t day, int32_t nameHash);
// The candidates: min(count, pool size) ids drawn without repeats from the pool in list order,
// without `excludedItemId` and without repeated ids; none for a count of 0 or less.
std::vector<int32_t> DrawCandidates(const std::vector<int32_t>& pool, int32_t excludedItemId, int32_t count,
                                    int32_t seed);

}  // namespace CosmeticSkinRoll
