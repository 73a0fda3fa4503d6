// Jail, account locks and roles between a real server and its clients: rights come from the
// server's records, a jail reaches every client and the jailed player's notice, a release lets the
// player out, and the jail notice's text.
#include <gtest/gtest.h>

#include <string>

#include "characters/PlayerJail.h"
#include "session/ports/IAnalyticsManager.h"
#include "session/testing/NullAnalyticsManager.h"
#include "social/moderation/ModerationCommands.h"
#include "social/tests/SocialLoopbackWorld.h"
#include "world/tests/WorldTestSupport.h"

namespace moderation_loopback_test {

using namespace social_loopback;
using BM::CharacterRole;

// Tests compare up to three views of the same player: the stored Record, the server's own
// PlayerBehavior, and the copy spawned on a client. Each helper runs its work in the context it
// needs, so server state is read through OnServer and a client's copy through InClient.
class ModerationLoopback : public SocialLoopback {
 protected:
  // Writes the role straight into the record and so skips the rights checks of
  // RequestSetPlayerRole. Tests need this to get their first moderator or administrator.
  void SetRole(const SocialPlayer& p, CharacterRole role) {
    OnServer([&] { Record(p)->characterRole = role; });
  }
  // The target is named by account, not by object. Settle runs before returning so that the answer
  // has reached the clients when the caller checks. A refused request returns just like an
  // accepted one, so callers must look at the record or the jail id.
  void Jail(SocialPlayer& by, const SocialPlayer& whom, int32_t hours) {
    OnClient(by, [&](PlayerBehavior& player, int32_t token) {
      ModerationCommands::RequestLockJail(player, token, whom.account, hours);
    });
    Settle();
  }
  // The server's centre land with its jail area, where a jailed player is taken.
  platform::Vector2 AddJailLand() {
    // The area's position is also the return value, because a jailed player is expected to stand
    // at exactly this point.
    const platform::Vector2 jail{6, -4};
    OnServer([&] {
      auto land = WorldManager::Instance()->GenerateNewLand(world_test::Land("CenterLand", {0, 0}, 10, 10, 10, 5, 5),
                                                            {0, 0}, false, 5);
      // The assertion leaves only the lambda when it fails; AddJailLand still returns the position
      // and the test goes on.
      ASSERT_NE(land, nullptr);
      land->CreateAreaController(false, platform::Str("Jail_Center"), BM::RuntimeAreaType::Jail, 5, true, true, 0, jail,
                                 platform::Vector2(3, 3), 0, BM::CombatZoneType::Safe, false, false, false);
    });
    return jail;
  }
  platform::Vector2 PositionOnServer(const SocialPlayer& p) {
    return OnServer([&] { return ServerPlayer(p)->Position2D(); });
  }
  // Returns -2 when `on` has no object for `of`, which keeps "not seen at all" apart from -1, not
  // jailed, and 0, a real jail id.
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
  // The land has to exist before the request, as the checks below expect the player to be moved
  // into its jail area.
  const platform::Vector2 jail = AddJailLand();

  Jail(mod, bob, 3);
  EXPECT_TRUE(OnServer([&] { return PlayerJail::IsInsideJailArea(*ServerPlayer(bob)); }))
      << "the jailed player lands in the jail area";
  EXPECT_EQ(PositionOnServer(bob), jail);
  // Zero is a valid jail id and -1 stands for none, so a plain truth test on the id would read
  // this jail as freedom.
  EXPECT_EQ(JailIdOn(bob, bob), 0);
  EXPECT_EQ(JailIdOn(mod, bob), 0) << "the jail reaches every client";
  // The command takes hours while the record keeps seconds: 3 hours become 10800.
  EXPECT_FLOAT_EQ(Record(bob)->jailTime, 3 * 3600.0f);
  EXPECT_EQ(Record(bob)->jailId, 0);
  ASSERT_EQ(mod.notices().size(), 1u) << "the moderator is told it worked";
  ASSERT_EQ(bob.notices().size(), 1u) << "the jailed player gets the notice";
  // Only the end of the duration is searched for, so the check does not depend on the labels or
  // the colour around it. The size assertion above makes the index valid.
  EXPECT_NE(bob.notices()[0].find("3h</color>"), std::string::npos) << bob.notices()[0];

  // A release lets the player out and every client sees it.
  OnServer([&] { PlayerJail::ReleaseFromJail(*ServerPlayer(bob)); });
  // The release runs on the server alone; the clients' jail ids are checked only after it has had
  // time to travel.
  Settle();
  EXPECT_EQ(JailIdOn(bob, bob), -1);
  EXPECT_EQ(JailIdOn(mod, bob), -1);
  EXPECT_FALSE(OnServer([&] { return PlayerJail::IsInsideJailArea(*ServerPlayer(bob)); }));
  EXPECT_NE(PositionOnServer(bob), jail) << "the release takes the player out of the jail";
}

// The steps build on each other: ann starts as a plain player, is made a moderator by the last row
// of the role table, and uses that role at the end.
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

  // Unlike the fixture's SetRole, this one sends the real command as `by`, so the server's rights
  // checks apply.
  const auto setRole = [&](SocialPlayer& by, const SocialPlayer& whom, CharacterRole role) {
    OnClient(by, [&](PlayerBehavior& player, int32_t token) {
      ModerationCommands::RequestSetPlayerRole(player, token, whom.account, role);
    });
    Settle();
  };
  // `expected` is the role in the target's record after the attempt; for a refused row that is the
  // role held before it.
  struct Case {
    const char* what;
    SocialPlayer* by;
    SocialPlayer* whom;
    CharacterRole role;
    CharacterRole expected;
  };
  // Row order matters. Ann must still be a plain player in the rows that expect Player, so the one
  // change that succeeds comes last, and the steps after the loop need it.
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
  // Read from ann's own client rather than from the record, so this covers the way from the stored
  // role to the player.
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

// Failed captchas count towards the jail: the client hears how many are left, the last one jails the
// player, and a passed captcha starts the count again.
TEST_F(ModerationLoopback, TheLastFailedCaptchaJailsThePlayer) {
  SocialPlayer& bob = Join("bob");
  OnServer([&] { Record(bob)->landType = BM::LandType::CenterLand; });
  AddJailLand();
  // Ends a captcha directly on the server; `escaped` true is a pass and false a failure.
  const auto end = [&](bool escaped) {
    OnServer([&] { ServerPlayer(bob)->ServerEndCaptcha(escaped); });
    Settle();
  };
  const auto failuresCounted = [&] { return OnServer([&] { return ServerPlayer(bob)->currentWrongCaptcha; }); };
  // The values expected after the step: the failures counted since the last reset, and the jail id
  // bob's client sees.
  struct Step {
    bool escaped;
    int32_t counted;
    int32_t jailId;
  };
  // A failure counts 1 and the pass sets it back to 0. Then 1, 2, and the third failure in a row
  // jails the player and clears the count, hence the final {false, 0, 0}. Without the reset by the
  // pass, the jail would come one step too early.
  const Step steps[] = {{false, 1, -1}, {true, 0, -1}, {false, 1, -1}, {false, 2, -1}, {false, 0, 0}};
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    end(steps[i].escaped);
    EXPECT_EQ(failuresCounted(), steps[i].counted) << "step " << i;
    EXPECT_EQ(JailIdOn(bob, bob), steps[i].jailId) << "step " << i;
  }
  EXPECT_FLOAT_EQ(Record(bob)->jailTime, PlayerBehavior::kCaptchaJailHours * 3600.0f);
  EXPECT_EQ(Record(bob)->jailId, 0);
  EXPECT_TRUE(OnServer([&] { return PlayerJail::IsInsideJailArea(*ServerPlayer(bob)); }));
  // The total is cleared neither by a pass nor by the jail: the five steps hold four failures.
  EXPECT_EQ(OnServer([&] { return ServerPlayer(bob)->totalWrongCaptcha; }), 4);
}

// A sentence is the record's: logging out keeps the time left, logging in again goes back into the
// jail, and a served sentence lets the player out and clears the record.
TEST_F(ModerationLoopback, ASentenceOutlivesARelogAndEndsOnceServed) {
  SocialPlayer& mod = Join("mod");
  SocialPlayer& bob = Join("bob");
  SetRole(mod, CharacterRole::Mod);
  OnServer([&] { Record(bob)->landType = BM::LandType::CenterLand; });
  AddJailLand();
  Jail(mod, bob, 1);
  ASSERT_EQ(JailIdOn(bob, bob), 0);
  // Some of the sentence must be served online, or the record could not fall below the full hour
  // checked further down.
  world.Tick(60);

  OnServer([&] {
    // This drops every connection, the moderator's included. The steps after it use only the
    // server and the new client.
    for (platform::RemoteClient* connection : platform::NetworkServer::Connections()) connection->Disconnect();
  });
  ASSERT_TRUE(world.Dropped(*bob.client));
  world.Tick(5);
  EXPECT_EQ(Record(bob)->jailId, 0) << "the sentence is kept while the player is away";
  // One hour is 3600 seconds. The two bounds together demand that some time was taken off, but
  // less than ten seconds.
  EXPECT_LT(Record(bob)->jailTime, 3600.0f) << "the time served online counts";
  EXPECT_GT(Record(bob)->jailTime, 3590.0f);

  // `bob` still refers to the dropped client. His record is read through it as before, while the
  // live player has to be looked up by account.
  Client& again = world.AddClient("device-bob-again");
  LogicWorld::In(*again.context, [&] {
    // The templates are set before the login, so they are in place when the server spawns objects
    // for this client.
    again.network->spawnPrefabs = {GameLogicBehavior::Template(), MapBehavior::Template()};
  });
  world.Login(again, "bob", "secret", BM::LoginType::Login);
  ASSERT_TRUE(world.JoinedAs(again, bob.account));
  // Finds the live player by account and must be called inside OnServer, since it walks the
  // server's connections. A connection without an identity yet is skipped, and the result is null
  // until the player exists.
  const auto onServer = [&]() -> PlayerBehavior* {
    for (platform::RemoteClient* connection : platform::NetworkServer::Connections()) {
      auto* player = connection->identity() ? connection->identity()->GetComponent<PlayerBehavior>() : nullptr;
      if (player && player->authenticatedAccount() == bob.account) return player;
    }
    return nullptr;
  };
  // Waits for the loaded data, not just for the object, because the jail state is read next. The
  // null check comes first, as early ticks may find no player.
  ASSERT_TRUE(world.TickUntil([&] { return OnServer([&] { return onServer() && onServer()->isDataInitialized; }); }));
  EXPECT_EQ(OnServer([&] { return onServer()->jailId.Value(); }), 0) << "the login puts the player back in jail";
  EXPECT_TRUE(OnServer([&] { return PlayerJail::IsInsideJailArea(*onServer()); }));
  // The live countdown keeps running while the record holds a stored value, so the two may differ
  // by up to a second.
  EXPECT_NEAR(OnServer([&] { return onServer()->jailTime; }), Record(bob)->jailTime, 1.0f);

  // The last second of the sentence runs out.
  OnServer([&] { onServer()->jailTime = 1.0f; });
  // The test calls no release itself: the server's own countdown has to reach the end and set the
  // id to -1.
  ASSERT_TRUE(world.TickUntil([&] { return OnServer([&] { return onServer()->jailId.Value() == -1; }); }, 300));
  world.Tick(5);
  EXPECT_FALSE(OnServer([&] { return PlayerJail::IsInsideJailArea(*onServer()); }));
  EXPECT_EQ(Record(bob)->jailId, -1);
  EXPECT_EQ(Record(bob)->jailTime, 0.0f);
}

// The spending the analytics hear of: what the player paid.
class JailSpendingAnalytics : public NullAnalyticsManager {
 public:
  std::vector<std::pair<int32_t, std::string>> spent;
  void BeginInitialization() override {}
  void ReportPremiumSpending(int32_t amount, std::string_view destination) override {
    // The destination is copied into a string, because a view need not stay valid after the call.
    spent.emplace_back(amount, std::string(destination));
  }
};

TEST_F(ModerationLoopback, AReleaseThatCostNothingReportsNoSpending) {
  SocialPlayer& bob = Join("bob");
  JailSpendingAnalytics analytics;
  InClient(bob, [&] {
    // The binding lives inside the lambda and the recorder outside it, so the recorded amounts can
    // still be read once the binding is gone.
    platform::ServiceBinding<IAnalyticsManager> binding{&analytics};
    PlayerBehavior* local = LoginWorld::LocalPlayer(*bob.client);
    ASSERT_NE(local, nullptr);
    // The handler is called directly on the client, without a server message. The first call has a
    // cost of 0 and the second of 30.
    local->UserCode_RpcUnlockJail(nullptr, 0);
    local->UserCode_RpcUnlockJail(nullptr, 30);
  });
  // Comparing the whole list shows both that 0 left no entry and that 30 was reported exactly
  // once.
  EXPECT_EQ(analytics.spent, (std::vector<std::pair<int32_t, std::string>>{{30, "unlock_jail"}}));
}

TEST(JailNotice, TheReasonOpensNoTagAndABlankOneReadsAdmin) {
  struct Case {
    const char* reason;
    int32_t hour;
    const char* expected;
  };
  // Each angle bracket in the reason is replaced by a three-byte character, so it cannot open a
  // tag. The first expected text is split before the `b` because that letter is a hex digit and
  // would otherwise be read as part of the escape. A reason of spaces counts as blank, just like
  // an empty one.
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
