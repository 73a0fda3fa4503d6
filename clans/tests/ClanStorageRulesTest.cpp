// Which buildings count as the caller's clan storage.
#include <gtest/gtest.h>

#include "clans/rules/ClanStorageRules.h"

namespace clan_storage_rules_test {

using Type = ClanStorageRules::CharacterType;

TEST(ClanStorageRules, OnlyTheStorageAndTheAllowedStableOfTheCallersOwnClanCount) {
  struct Case {
    const char* what;
    Type type;
    int32_t mob;
    const char* buildingClan;
    const char* callerClan;
    bool allowStable, storage;
  };
  for (const Case& c : {
           Case{"the own storage", Type::Building, 171, "Wolves", "Wolves", false, true},
           Case{"the stable when allowed", Type::Building, 2368, "Wolves", "Wolves", true, true},
           Case{"the stable when not allowed", Type::Building, 2368, "Wolves", "Wolves", false, false},
           Case{"another clan's storage", Type::Building, 171, "Bears", "Wolves", true, false},
           Case{"a clan id differing in case", Type::Building, 171, "wolves", "Wolves", true, false},
           Case{"two empty clan ids", Type::Building, 171, "", "", true, false},
           Case{"another building", Type::Building, 126, "Wolves", "Wolves", true, false},
           Case{"a player of card 171", Type::Player, 171, "Wolves", "Wolves", true, false},
       }) {
    EXPECT_EQ(ClanStorageRules::IsClanStorageBuilding(c.type, c.mob, c.buildingClan, c.callerClan, c.allowStable),
              c.storage)
        << c.what;
  }
}

}  // namespace clan_storage_rules_test
