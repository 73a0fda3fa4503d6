// Which buildings count as the caller's clan storage.
#include <gtest/gtest.h>

#include <limits>

#include "clans/rules/ClanStorageRules.h"

namespace clan_storage_rules_test {

using Type = ClanStorageRules::CharacterType;

// Each row that expects false fails for one reason: the stable flag, the clan id, its case, an
// empty id, the card or the character type. Allowing the stable does not loosen the rest, which is
// why several refused rows pass true for it. Two empty ids are equal as strings and still give
// false, so callers without a clan match nothing.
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

TEST(ClanStorageRules, ASlotStatGivesWholeSlotsUpToTheGridsSize) {
  struct Case {
    float stat;
    int32_t slots;
  };
  // C++ leaves the conversion of NaN or infinity to an integer undefined, so the rule has to
  // settle both before a cast: NaN counts as no slots, infinity as the full 56.
  for (const Case& c :
       {Case{60, 56}, Case{56, 56}, Case{3.7f, 3}, Case{0.9f, 0}, Case{0, 0}, Case{-4, 0},
        Case{std::numeric_limits<float>::quiet_NaN(), 0}, Case{std::numeric_limits<float>::infinity(), 56}}) {
    EXPECT_EQ(ClanStorageRules::UsableSlots(c.stat), c.slots) << c.stat;
  }
}

// The minimum score is inclusive, with 499 refused and 500 accepted, and a high score does not
// replace the permission. A co-leader gets no exemption from the score.
TEST(ClanStorageRules, TheLeaderAlwaysUsesTheStorageOthersNeedThePermissionAndTheScore) {
  using Role = KDR::DataModels::BaseModels::MemberRole;
  struct Case {
    const char* what;
    Role role;
    bool permission;
    int32_t score;
    bool access;
  };
  for (const Case& c : {
           Case{"a leader with no score nor permission", Role::Leader, false, 0, true},
           Case{"a co-leader at 499", Role::Coleader, true, 499, false},
           Case{"a member at 500 with the permission", Role::Member, true, 500, true},
           Case{"a member at 9000 without it", Role::Member, false, 9000, false},
       }) {
    EXPECT_EQ(ClanStorageRules::HasStorageAccess(c.role, c.permission, c.score, 500), c.access) << c.what;
  }
}

}  // namespace clan_storage_rules_test
