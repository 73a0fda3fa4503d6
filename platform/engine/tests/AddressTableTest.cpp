#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/engine/AddressTable.h"

namespace address_table_test {

struct Thing {
  int id = 0;
};

// Keys next to each other in memory, as a crowd's objects often are, collide in a table this small
// unless the hash spreads them: every one must still come back with its own value, through growth
// and after the table is cleared.
TEST(AddressTable, EveryKeyFindsItsOwnValueThroughGrowthAndClearing) {
  std::vector<Thing> things(3000);
  std::vector<Thing> strangers(50);
  platform::AddressTable<Thing, int> table;
  EXPECT_EQ(table.Find(&things[0]), nullptr);  // never filled
  for (const std::size_t expected : {std::size_t{0}, std::size_t{3000}}) {
    table.Clear(expected);
    EXPECT_EQ(table.size(), 0u);
    for (std::size_t i = 0; i < things.size(); ++i) table[&things[i]] = static_cast<int>(i);
    for (std::size_t i = 0; i < things.size(); i += 2) table[&things[i]] += 1;  // the same slot again
    ASSERT_EQ(table.size(), things.size());
    for (std::size_t i = 0; i < things.size(); ++i) {
      const int* value = table.Find(&things[i]);
      ASSERT_NE(value, nullptr) << i;
      EXPECT_EQ(*value, static_cast<int>(i) + (i % 2 == 0 ? 1 : 0)) << i;
    }
    for (const Thing& stranger : strangers) EXPECT_EQ(table.Find(&stranger), nullptr);
  }
  table.Clear();
  EXPECT_EQ(table.Find(&things[7]), nullptr);
  EXPECT_EQ(table[&things[7]], 0);  // a new key starts from the default value
}

}  // namespace address_table_test
