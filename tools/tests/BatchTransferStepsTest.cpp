// What the transfer step of the batch session decides by: the server it moves the character to
// (the first of the client's list other than the one it plays on, so that runs go back and forth),
// and the file a run leaves for the next (read back as outside input).
#include "tools/e2e/BatchTransferSteps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace batch_transfer_steps_test {

using namespace Corvane::Testing::TransferSteps;

TEST(BatchTransferSteps, TheDestinationIsTheFirstOtherServer) {
  const std::vector<std::string> pair = {"0", "1"};
  EXPECT_EQ(DestinationFor("0", pair), "1");
  EXPECT_EQ(DestinationFor("1", pair), "0") << "the next run moves it back";
  EXPECT_EQ(DestinationFor("2", pair), "0");
  EXPECT_EQ(DestinationFor("0", {"0"}), "") << "nowhere to go";
  EXPECT_EQ(DestinationFor("0", {"", "0"}), "");
}

TEST(BatchTransferSteps, TheKeptServerIsReadOnlyAsAServerId) {
  EXPECT_EQ(ParseKept("1"), "1");
  EXPECT_EQ(ParseKept("server_2-b"), "server_2-b");
  const std::string tooLong(33, '1');
  for (const std::string& bad : {std::string(), std::string("1 2"), std::string("../1"), std::string("1\r"), tooLong})
    EXPECT_FALSE(ParseKept(bad)) << bad;
}

}  // namespace batch_transfer_steps_test
