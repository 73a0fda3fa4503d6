/*
 * Draws skin candidates reproducibly from a list of ids. The inputs are summed into one seed, the
 * seed fills the generator's table, and each draw scales the next value to the number of ids still
 * left. Any change to the order of steps or to the arithmetic changes the ids that come out.
 */
#include "characters/CosmeticSkinRoll.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/utils/Utf8.h"

namespace CosmeticSkinRoll {

namespace {

constexpr int32_t kSeedBase = 161803398;

// Two's complement wrap-around without signed overflow.
int32_t WrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
int32_t WrapSub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

}  // namespace

SubtractiveGenerator::SubtractiveGenerator(int32_t seed) {
  // The absolute value of the smallest int32 does not fit, so the largest stands in. Seeds 5 and
  // -5 give the same sequence.
  const int32_t subtraction = seed == std::numeric_limits<int32_t>::min() ? kModulus : std::abs(seed);
  int32_t mj = kSeedBase - subtraction;
  table_[55] = mj;
  int32_t mk = 1;
  for (int32_t i = 1; i < 55; ++i) {
    // 21 and 55 share no factor, so k visits 1 to 54 once each: 21, 42, 8, 29 and so on. Slot 55
    // is set above and slot 0 stays unused.
    const int32_t k = (21 * i) % 55;
    table_[static_cast<std::size_t>(k)] = mk;
    mk = WrapSub(mj, mk);
    if (mk < 0) mk += kModulus;
    mj = table_[static_cast<std::size_t>(k)];
  }
  for (int pass = 0; pass < 4; ++pass)
    for (std::size_t i = 1; i < 56; ++i) {
      // A seed near the largest leaves a negative entry, so this difference can wrap.
      table_[i] = WrapSub(table_[i], table_[1 + (i + 30) % 55]);
      if (table_[i] < 0) table_[i] += kModulus;
    }
}

int32_t SubtractiveGenerator::Next() {
  // The first call pairs slots 1 and 22. Both indices wrap from 55 to 1, never to 0.
  if (++a_ >= 56) a_ = 1;
  if (++b_ >= 56) b_ = 1;
  int32_t v = WrapSub(table_[static_cast<std::size_t>(a_)], table_[static_cast<std::size_t>(b_)]);
  if (v == kModulus) --v;
  if (v < 0) v += kModulus;
  table_[static_cast<std::size_t>(a_)] = v;
  return v;
}

int32_t SubtractiveGenerator::NextBelow(int32_t n) {
  const double sample = Next() * (1.0 / kModulus);
  return static_cast<int32_t>(sample * n);
}

int32_t HashUserName(std::string_view userName) {
  uint32_t sum = 0;
  for (char16_t unit : KDR::Utf8::ToUtf16(userName)) sum += static_cast<uint16_t>(unit);
  return static_cast<int32_t>(sum);
}

int32_t ServerDay(platform::DateTime serverNow) { return serverNow.DayOfYear(); }

int32_t Seed(int32_t rollCount, KDR::DataModels::BaseModels::EquipmentType type, int32_t day, int32_t nameHash) {
  return WrapAdd(WrapAdd(WrapAdd(rollCount, static_cast<int32_t>(type)), day), nameHash);
}

std::vector<int32_t> DrawCandidates(const std::vector<int32_t>& pool, int32_t excludedItemId, int32_t count,
                                    int32_t seed) {
  std::vector<int32_t> remaining;
  remaining.reserve(pool.size());
  for (int32_t id : pool)
    if (id != excludedItemId && std::find(remaining.begin(), remaining.end(), id) == remaining.end())
      remaining.push_back(id);
  std::vector<int32_t> drawn;
  if (count <= 0) return drawn;
  // The bound keeps the loop from drawing out of an empty list: pool {5, 7, 5, 9} without 7 leaves
  // {5, 9}, so a count of 3 yields two ids.
  const std::size_t wanted = std::min(static_cast<std::size_t>(count), remaining.size());
  SubtractiveGenerator random(seed);
  while (drawn.size() < wanted) {
    const auto at = static_cast<std::size_t>(random.NextBelow(static_cast<int32_t>(remaining.size())));
    drawn.push_back(remaining[at]);
    // Erasing keeps the others in order, which the next index relies on; swapping in the last id
    // would change the result.
    remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(at));
  }
  return drawn;
}

}  // namespace CosmeticSkinRoll
