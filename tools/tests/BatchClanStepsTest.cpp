// What the clan step of the batch session decides by: the clan name both players derive from the
// founder's account, whether a server clan id is that clan, and the file a run leaves for the next
// (read back as outside input).
#include "tools/e2e/BatchClanSteps.h"

#include <gtest/gtest.h>

namespace batch_clan_steps_test {

using namespace Corvane::Testing::ClanSteps;

TEST(BatchClanSteps, TheClanNameKeepsTheAccountsLettersAndDigitsWithinTwelve) {
  const struct Case {
    const char* account;
    const char* name;
  } cases[] = {
      {"e2e_partner", "e2epartner"},
      // The underscore is the server's separator and a space is refused: both are dropped.
      {"a b_c", "abc"},
      {"abcdefghijklmnopq", "abcdefghijkl"},
      {"___", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ClanNameFor(c.account), c.name) << c.account;
}

TEST(BatchClanSteps, AServerClanIdIsTheTypedNameWithTheServersIndex) {
  const struct Case {
    const char* id;
    const char* typed;
    bool is;
  } cases[] = {
      {"e2epartner_0", "e2epartner", true},
      {"e2epartner_12", "e2epartner", true},
      {"e2epartner", "e2epartner", false},
      {"e2epartner_", "e2epartner", false},
      {"e2epartnerx_0", "e2epartner", false},
      {"e2epartner_0x", "e2epartner", false},
      // Another founder whose name begins the same is another clan.
      {"e2epartner2_0", "e2epartner", false},
      {"e2e_0", "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsClanTyped(c.id, c.typed), c.is) << c.id << " / " << c.typed;
}

TEST(BatchClanSteps, OnlyAClanIdThisClientWroteIsReadBack) {
  const struct Case {
    const char* text;
    const char* id;  // null: refused
  } cases[] = {
      {"clan=e2epartner_0", "e2epartner_0"},
      {"clan=e2epartner_0\r\n", "e2epartner_0"},
      {"clan=", nullptr},
      {"clan=e2epartner", nullptr},
      {"clan=_0", nullptr},
      {"clan=a/b_0", nullptr},
      {"clan=e2e partner_0", nullptr},
      {"market=e2epartner_0", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    const auto parsed = ParseKept(c.text);
    if (c.id) {
      ASSERT_TRUE(parsed) << c.text;
      EXPECT_EQ(*parsed, c.id);
    } else {
      EXPECT_FALSE(parsed) << c.text << " read as " << parsed.value_or("");
    }
  }
}

}  // namespace batch_clan_steps_test
