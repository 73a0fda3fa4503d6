// The text forms chat lines carry, and a missing line on the wire.
#include <gtest/gtest.h>

#include <limits>

#include "data/records/ChatRecords.h"
#include "data/tests/WireTestSupport.h"

namespace records_chat_test {

using namespace KDR::DataModels::BaseModels;
using namespace wire_test;

// The fraction is dropped, so -12.5 gives -12 and -0.1 gives 0 without a sign. Values beyond the
// integer range stop at its ends and NaN becomes 0, since a plain cast of these would be
// undefined.
TEST(RecordsChat, PositionLinksTruncateTowardZero) {
  struct Case {
    float x, y;
    const char* text;
  };
  const Case cases[] = {
      {-0.7f, 4.9f, "[0,4]"},
      {12.99f, -3.2f, "[12,-3]"},
      {-12.5f, -0.1f, "[-12,0]"},
      {0, 0, "[0,0]"},
      {3e10f, -3e10f, "[2147483647,-2147483648]"},
      {std::numeric_limits<float>::quiet_NaN(), 1, "[0,1]"},
  };
  for (const Case& c : cases) EXPECT_EQ(ChatPositionText(c.x, c.y), c.text) << c.x << "," << c.y;
  EXPECT_EQ(ChatPositionLinkText("My position", 5.5f, -6.5f), "My position [5,-6]");
}

// A minus counts as a sign just when a digit follows directly: "a-1b2" gives -1 and 2, "1 - 2"
// gives 1 and 2. A number too large for 32 bits fails the whole reading.
TEST(RecordsChat, APositionIsReadFromTheFirstTwoIntegers) {
  struct Case {
    const char* text;
    bool ok;
    int32_t x, y;
  };
  const Case cases[] = {
      {"My position [12,-3]", true, 12, -3}, {"a-1b2", true, -1, 2}, {"[5]", false, 0, 0}, {"-", false, 0, 0},
      {"[99999999999,1]", false, 0, 0},      {"1 - 2", true, 1, 2},
  };
  for (const Case& c : cases) {
    int32_t x = 0, y = 0;
    EXPECT_EQ(TryReadChatPosition(c.text, x, y), c.ok) << c.text;
    // The outputs are compared after success alone; their content after a failure is left open.
    if (c.ok) {
      EXPECT_EQ(std::pair(x, y), std::pair(c.x, c.y)) << c.text;
    }
  }
}

TEST(RecordsChat, AMissingLineIsOneZeroByte) {
  EXPECT_EQ(Encode(std::shared_ptr<ChatData>()), Hex("00"));
  EXPECT_EQ(Decode<std::shared_ptr<ChatData>>(Hex("00")), nullptr);
}

}  // namespace records_chat_test
