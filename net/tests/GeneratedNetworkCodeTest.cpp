/*
 * Checks that InitReadWriters fills the wire type table and that a second call adds no entries.
 */
#include <gtest/gtest.h>

#include "data/records/RectShape_New.h"
#include "net/GeneratedNetworkCode.h"
#include "platform/replication/NetworkMessages.h"
#include "platform/replication/WireTypeTable.h"

namespace generated_network_code_test {

TEST(GeneratedNetworkCode, FillsTheTableOnce) {
  GeneratedNetworkCode::InitReadWriters();
  const std::size_t count = platform::WireTypeTable::Count();
  GeneratedNetworkCode::InitReadWriters();
  EXPECT_EQ(platform::WireTypeTable::Count(), count);
  EXPECT_TRUE(platform::WireTypeTable::Has<RectShape_New>());
  EXPECT_TRUE(platform::WireTypeTable::Has<platform::Str>());
  EXPECT_TRUE(platform::WireTypeTable::Has<platform::SpawnMessage>());
  // Registering a type twice throws, so the repeated InitReadWriters call above can only succeed
  // by skipping types the table already has.
  EXPECT_THROW(platform::WireTypeTable::Register<RectShape_New>("RectShape_New"), platform::WireRegistrationError);
}

}  // namespace generated_network_code_test
