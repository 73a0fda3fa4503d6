// Jail, account locks and roles between a real server and its clients: rights come from the
// server's records, a jail reaches every client and the jailed player's notice, a release lets the
// player out, and the jail notice's text.
#include <gtest/gtest.h>

#include <string>

#include "characters/PlayerJail.h"
#include "social/moderation/ModerationCommands.h"
#include "social/tests/SocialLoopbackWorld.h"

namespace moderation_loopback_test {

using namespace social_loopback;
using BM::CharacterRole;

class ModerationLoopback : public SocialLoopback {
 protected:
  void SetRole(const SocialPlayer& p, CharacterRole role) {
    OnServer([&] { Record(p)->characterRole = role; });
  }
  void Jail(SocialPlayer& by, const SocialPlayer& whom, int32_t hours) {
    OnClient(by, [&](PlayerBehavior& player, int32_t token) {
      ModerationCommands::RequestLockJail(player, token, whom.account, hours);
    });
    Settle();
  }
  int32_t JailIdOn(SocialPlayer& on, const SocialPlayer& of) {
    PlayerBehavior* seen = SeenOn(on, of);
    return seen ? InClient(on, [&] { return seen->jailId.Value(); }) : -2;
  }
};

TEST_F(ModerationLoopback, AModeratorJailsAPlayerAndEveryClientSeesIt) {
  SocialPlayer& mod = Join("mod");
  SocialPlayer& bob = Join("bob");
  SetRole(mod, CharacterRole::Mod);
  OnServer([&] { Record(bob)->landType = BM::LandType::CenterLand; });

  Jail(mod, bob, 3);
  EXPECT_EQ(JailIdOn(bob, bob), 0);
  EXPECT_EQ(JailIdOn(mod, bob), 0) << "the jail reaches every client";
  EXPECT_FLOAT_EQ(Record(bob)->jailTime, 3 * 3600.0f);
  EXPECT_EQ(Record(bob)->jailId, 0);
  ASSERT_EQ(mod.notices().size(), 1u) << "the moderator is told it worked";
  ASSERT_EQ(bob.notices().size(), 1u) << "the jailed player gets the notice";
  EXPECT_NE(bob.notices()[0].find("3h</color>"), std::string::npos) << bob.notices()[0];

  // A release lets the player out and every client sees it.
  OnServer([&] { PlayerJail::ReleaseFromJail(*ServerPlayer(bob)); });
  Settle();
  EXPECT_EQ(JailIdOn(bob, bob), -1);
  EXPECT_EQ(JailIdOn(mod, bob), -1);
  EXPECT_FALSE(OnServer([&] { return PlayerJail::IsInsideJailArea(*ServerPlayer(bob)); }));
}

TEST_F(ModerationLoopback, RightsComeFromTheServersRecords) {
  SocialPlayer& ann = Join("ann");
  SocialPlayer& bob = Join("bob");
  SocialPlayer& admin = Join("boss");
  OnServer([&] { Record(ann)->landType = BM::LandType::CenterLand; });
  SetRole(admin, CharacterRole::Admin);

  // A plain player's jail and lock commands are refused and change nothing; the refusal shows nothing.
  Jail(bob, ann, 3);
  OnClient(bob, [&](PlayerBehavior& player, int32_t token) {
    ModerationCommands::RequestLockPlayer(player, token, ann.account, 3);
  });
  Settle();
  EXPECT_EQ(JailIdOn(ann, ann), -1);
  EXPECT_EQ(Record(ann)->jailTime, 0.0f);
  EXPECT_TRUE(Record(ann)->lockTime.empty());
  EXPECT_TRUE(bob.notices().empty());

  // Hours out of range are refused even for an administrator.
  for (int32_t hours : {0, -3, ModerationCommands::kMaxHours + 1}) {
    Jail(admin, ann, hours);
    EXPECT_EQ(Record(ann)->jailTime, 0.0f) << hours;
  }

  const auto setRole = [&](SocialPlayer& by, const SocialPlayer& whom, CharacterRole role) {
    OnClient(by, [&](PlayerBehavior& player, int32_t token) {
      ModerationCommands::RequestSetPlayerRole(player, token, whom.account, role);
    });
    Settle();
  };
  struct Case {
    const char* what;
    SocialPlayer* by;
    SocialPlayer* whom;
    CharacterRole role;
    CharacterRole expected;
  };
  const Case cases[] = {
      {"a player raises himself", &bob, &bob, CharacterRole::Admin, CharacterRole::Player},
      {"a player raises another", &bob, &ann, CharacterRole::Mod, CharacterRole::Player},
      {"an admin makes another admin", &admin, &ann, CharacterRole::Admin, CharacterRole::Player},
      {"an admin changes himself", &admin, &admin, CharacterRole::Player, CharacterRole::Admin},
      {"a role that names no member", &admin, &ann, static_cast<CharacterRole>(-1), CharacterRole::Player},
      {"an admin makes a moderator", &admin, &ann, CharacterRole::Mod, CharacterRole::Mod},
  };
  for (const Case& c : cases) {
    setRole(*c.by, *c.whom, c.role);
    EXPECT_EQ(Record(*c.whom)->characterRole, c.expected) << c.what;
  }
  EXPECT_EQ(InClient(ann, [&] { return LoginWorld::LocalPlayer(*ann.client)->characterRole.Value(); }),
            CharacterRole::Mod)
      << "the new role reaches the player";

  // The new moderator may jail now, but not a player of the same role or above.
  Jail(ann, admin, 1);
  EXPECT_EQ(Record(admin)->jailTime, 0.0f);
  OnServer([&] { Record(bob)->landType = BM::LandType::CenterLand; });
  Jail(ann, bob, 1);
  EXPECT_EQ(JailIdOn(bob, bob), 0);
}

TEST(JailNotice, TheReasonOpensNoTagAndABlankOneReadsAdmin) {
  struct Case {
    const char* reason;
    int32_t hour;
    const char* expected;
  };
  const Case cases[] = {
      {"<b>spam</b>", 3,
       "A<color=#FFCC00>\xEF\xBC\x9C"
       "b\xEF\xBC\x9Espam\xEF\xBC\x9C/b\xEF\xBC\x9E</color>\nB<color=#FFCC00>3h</color>"},
      {"  ", 1, "A<color=#FFCC00>Admin</color>\nB<color=#FFCC00>1h</color>"},
      {"", 0, "A<color=#FFCC00>Admin</color>\nB<color=#FFCC00>0h</color>"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ModerationCommands::JailNoticeText(c.reason, c.hour, "FFCC00", "A", "B"), c.expected) << c.reason;
}

}  // namespace moderation_loopback_test
