// Prices summed in 64 bits: a sum that would wrap past the 32-bit range, or a negative one, is no
// price at all, so it is neither paid nor credited.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "items/actions/ItemCommandContext.h"

namespace price_sum_test {

namespace BM = KDR::DataModels::BaseModels;
constexpr int64_t kMax = std::numeric_limits<int32_t>::max();

TEST(PriceSum, SumsPerCurrencyAndRefusesWhatWouldWrapOrBeNegative) {
  struct Case {
    const char* name;
    std::vector<std::pair<int32_t, int64_t>> amounts;
    bool priced;
  };
  const Case cases[] = {
      {"two currencies", {{1, 20}, {2, 5}, {1, 30}}, true},
      {"at the top of the range", {{1, kMax - 1}, {1, 1}}, true},
      {"one past it", {{1, kMax}, {1, 1}}, false},
      {"a product that wraps a 32-bit int", {{1, int64_t{70000} * 70000}}, false},
      {"negative", {{1, 10}, {1, -11}}, false},
      {"nothing", {}, true},
  };
  for (const Case& c : cases) {
    PriceSum sum;
    for (const auto& [currency, amount] : c.amounts) sum.Add(currency, amount);
    EXPECT_EQ(sum.Costs().has_value(), c.priced) << c.name;
  }
  PriceSum sum;
  sum.Add(1, 20), sum.Add(2, 0), sum.Add(1, 30);
  const auto costs = sum.Costs();
  ASSERT_TRUE(costs);
  ASSERT_EQ(costs->size(), 1u) << "a currency of 0 is not paid";
  EXPECT_EQ((*costs)[0].value, 50);
  EXPECT_EQ((*costs)[0].currencyId, 1);
}

}  // namespace price_sum_test
