// The captcha maze between a real server and its client: tiles broken past the day's allowance
// capture the player into the maze, walking out to its rim releases them with the pass stored,
// running out of time counts a failure and keeps the count for the next capture, the third failure
// jails, and what is not captured or not counted changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "characters/PlayerCaptcha.h"
#include "characters/PlayerJail.h"
#include "data/ports/IDataHub.h"
#include "platform/engine/Service.h"
#include "platform/savefile/AtomicFile.h"
#include "social/tests/SocialLoopbackWorld.h"
#include "ui/ports/ICaptchaWindow.h"
#include "ui/testing/NullCaptchaWindow.h"
#include "world/generation/RuntimeLandData.h"
#include "world/manager/MazeWalls.h"
#include "world/tests/WorldTestSupport.h"

namespace captcha_loopback_test {

// The client walls its maze with the world's rim, the server judges the escape by the captcha's.
static_assert(MazeWalls::kRimWidth == PlayerCaptcha::kRimWidth);

using namespace social_loopback;
using TeleportMode = BM::TeleportData::TeleportMode;

// The client's captcha window: the replies it was handed, in order.
class CaptchaUi : public FakeNoticeUi, public NullCaptchaWindow {
 public:
  struct Release {
    bool escaped;
    int32_t errors;
    int32_t left;
  };
  std::vector<std::string> calls;
  std::vector<float> limits;
  std::vector<float> timesLeft;
  std::vector<Release> releases;

  void OnCaptchaCapture(float maxTime, bool isReset) override {
    calls.push_back(isReset ? "reset" : "capture");
    limits.push_back(maxTime);
  }
  void OnCaptchaReconnect(float currentTime, float maxTime) override {
    calls.push_back("reconnect");
    limits.push_back(maxTime);
    timesLeft.push_back(currentTime);
  }
  void OnCaptchaUpdate(float currentTime) override {
    calls.push_back("update");
    timesLeft.push_back(currentTime);
  }
  void OnCaptchaRelease(bool escapeSuccess, int32_t errorAmount, int32_t errorLeftAmount) override {
    calls.push_back("release");
    releases.push_back({escapeSuccess, errorAmount, errorLeftAmount});
  }

 protected:
  void* FindViewAs(std::type_index type, Cast cast, std::string_view name) override {
    if (type == typeid(ICaptchaWindow)) return static_cast<ICaptchaWindow*>(this);
    return FakeNoticeUi::FindViewAs(type, cast, name);
  }
};

constexpr platform::Vector2Int kMazeCentre{300, 0};

class CaptchaLoopback : public SocialLoopback {
 protected:
  // A player standing in the center land's grass, outside its villages, with a captcha window.
  SocialPlayer& JoinInCenterLand(const std::string& name) {
    SocialPlayer& p = Join(name);
    InClient(p, [&] {
      p.client->notices.reset();
      auto ui = std::make_unique<CaptchaUi>();
      ui_ = ui.get();
      p.client->notices = std::move(ui);
    });
    OnServer([&] {
      Record(p)->landType = BM::LandType::CenterLand;
      ASSERT_TRUE(grass_.has_value());
      ASSERT_TRUE(
          ServerPlayer(p)->TeleportToLand(platform::Str("CenterLand"), Spot(), true, TeleportMode::Normal, 0, false));
    });
    Settle();
    return p;
  }
  void AddLands(bool withMaze) {
    OnServer([&] {
      WorldManager* world = WorldManager::Instance();
      auto centre = world->GenerateNewLand(world_test::Land("CenterLand", {0, 0}, 10, 10, 10, 5, 5), {0, 0}, false, 5);
      ASSERT_NE(centre, nullptr);
      centre->CreateAreaController(false, platform::Str("Jail_Center"), BM::RuntimeAreaType::Jail, 5, true, true, 0,
                                   platform::Vector2(6, -4), platform::Vector2(3, 3), 0, BM::CombatZoneType::Safe,
                                   false, false, false);
      grass_ = world_test::CellOfZone({0, 0}, BM::RuntimeZoneType::Grass);
      if (withMaze) {
        ASSERT_NE(
            world->GenerateNewLand(world_test::Land("MazeLand", kMazeCentre, 2, 2, 2, 2, 2), kMazeCentre, false, 5),
            nullptr);
      }
    });
  }
  platform::Vector2 Spot() const { return {static_cast<float>(grass_->x), static_cast<float>(grass_->y)}; }

  void Hit(const SocialPlayer& p, int times = 1) {
    OnServer([&] {
      for (int i = 0; i < times; ++i) ServerPlayer(p)->CheckCaptcha();
    });
    Settle();
  }
  bool Captured(const SocialPlayer& p) {
    return OnServer([&] { return PlayerCaptcha::IsCaptured(p.account); });
  }
  bool InLand(const SocialPlayer& p, std::string_view land) {
    return OnServer([&] { return ServerPlayer(p)->IsInLand(land); });
  }
  int32_t Allowance(const SocialPlayer& p) { return PlayerCaptcha::DailyAllowance(*Record(p)); }
  // Captured from an allowance's worth of counted tiles.
  void CaptureByHits(const SocialPlayer& p) {
    OnServer([&] { Record(p)->todayCaptchaHitmap = std::max(Record(p)->todayCaptchaHitmap, Allowance(p)); });
    Hit(p);
  }
  // The capture's clock run by hand past its limit.
  void RunOutOfTime(const SocialPlayer& p) {
    OnServer([&] { PlayerCaptcha::Tick(*ServerPlayer(p), 1000); });
    Settle();
  }
  struct Counters {
    int32_t total, correct, wrong, current;
    bool operator==(const Counters&) const = default;
  };
  Counters Stored(const SocialPlayer& p) {
    const auto r = Record(p);
    return {r->totalCaptcha, r->totalCorrectCaptcha, r->totalWrongCaptcha, r->currentWrongCaptcha};
  }

  int32_t JailIdOn(const SocialPlayer& p) {
    return OnServer([&] { return ServerPlayer(p)->jailId.Value(); });
  }

  // The player logged in from another client with a captcha window of its own; the window once it
  // has heard a reply, else null.
  CaptchaUi* LogInAgain(Client& again, const std::string& name, const SocialPlayer& p) {
    CaptchaUi* ui = nullptr;
    LogicWorld::In(*again.context, [&] {
      again.network->spawnPrefabs = {GameLogicBehavior::Template(), MapBehavior::Template()};
      again.notices.reset();
      auto made = std::make_unique<CaptchaUi>();
      ui = made.get();
      again.notices = std::move(made);
    });
    world.Login(again, name, "secret", BM::LoginType::Login);
    if (!world.JoinedAs(again, p.account)) return nullptr;
    const bool heard =
        world.TickUntil([&] { return LogicWorld::In(*again.context, [&] { return !ui->calls.empty(); }); });
    return heard ? ui : nullptr;
  }

  CaptchaUi* ui_ = nullptr;
  std::optional<platform::Vector2Int> grass_;
};

TEST_F(CaptchaLoopback, HitsPastTheAllowanceCaptureAndWalkingOutReleases) {
  AddLands(true);
  SocialPlayer& bob = JoinInCenterLand("bob");
  ASSERT_TRUE(grass_.has_value());
  const int32_t allowance = Allowance(bob);
  EXPECT_EQ(allowance, 10000) << "VIP level 0";

  OnServer([&] { Record(bob)->todayCaptchaHitmap = allowance - 1; });
  Hit(bob);
  EXPECT_EQ(Record(bob)->todayCaptchaHitmap, allowance);
  EXPECT_FALSE(Captured(bob)) << "the allowance itself is still allowed";
  Hit(bob);
  ASSERT_TRUE(Captured(bob));
  EXPECT_TRUE(InLand(bob, "MazeLand")) << "the capture takes the player into the maze";
  EXPECT_EQ(ui_->calls, (std::vector<std::string>{"capture"}));
  EXPECT_EQ(ui_->limits, (std::vector<float>{120}));

  // Captured tiles do not count again.
  const int32_t counted = Record(bob)->todayCaptchaHitmap;
  Hit(bob, 3);
  EXPECT_EQ(Record(bob)->todayCaptchaHitmap, counted);

  // The clock run by hand: the client hears the time left at each interval.
  OnServer([&] { PlayerCaptcha::Tick(*ServerPlayer(bob), PlayerCaptcha::kUpdateInterval); });
  Settle();
  ASSERT_EQ(ui_->timesLeft.size(), 1u);
  EXPECT_NEAR(ui_->timesLeft[0], 120 - PlayerCaptcha::kUpdateInterval, 1.0f);

  // Standing still in the maze is no escape; the rim is.
  EXPECT_TRUE(Captured(bob));
  OnServer([&] {
    ServerPlayer(bob)->TeleportInCurrent({kMazeCentre.x + 7.0f, kMazeCentre.y + 0.0f}, true, TeleportMode::Normal, 0,
                                         false);
  });
  Settle();
  EXPECT_FALSE(Captured(bob));
  EXPECT_EQ(Stored(bob), (Counters{1, 1, 0, 0}));
  EXPECT_EQ(Record(bob)->todayCaptchaHitmap, 0) << "a pass starts the count again";
  ASSERT_EQ(ui_->releases.size(), 1u);
  EXPECT_TRUE(ui_->releases[0].escaped);
  EXPECT_TRUE(InLand(bob, "CenterLand")) << "back where the capture took the player from";
  EXPECT_EQ(OnServer([&] { return ServerPlayer(bob)->Position2D(); }), Spot());
  EXPECT_EQ(JailIdOn(bob), -1);
}

TEST_F(CaptchaLoopback, RunningOutOfTimeCountsAndTheThirdFailureJails) {
  AddLands(true);
  SocialPlayer& bob = JoinInCenterLand("bob");
  ASSERT_TRUE(grass_.has_value());
  struct Step {
    int32_t errors, left, jailId;
    Counters stored;
  };
  const Step steps[] = {
      {1, 2, -1, {1, 0, 1, 1}},
      {2, 1, -1, {2, 0, 2, 2}},
      {3, 0, 0, {3, 0, 3, 0}},
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    const Step& s = steps[i];
    CaptureByHits(bob);
    ASSERT_TRUE(Captured(bob)) << "step " << i;
    RunOutOfTime(bob);
    EXPECT_FALSE(Captured(bob)) << "step " << i;
    EXPECT_EQ(Stored(bob), s.stored) << "step " << i;
    ASSERT_EQ(ui_->releases.size(), i + 1);
    EXPECT_FALSE(ui_->releases[i].escaped) << "step " << i;
    EXPECT_EQ(ui_->releases[i].errors, s.errors) << "step " << i;
    EXPECT_EQ(ui_->releases[i].left, s.left) << "step " << i;
    EXPECT_EQ(JailIdOn(bob), s.jailId) << "step " << i;
    if (s.left > 0) {
      EXPECT_GT(Record(bob)->todayCaptchaHitmap, Allowance(bob)) << "a failure keeps the count: step " << i;
      EXPECT_TRUE(InLand(bob, "CenterLand")) << "step " << i;
    }
  }
  EXPECT_TRUE(OnServer([&] { return PlayerJail::IsInsideJailArea(*ServerPlayer(bob)); }));
  EXPECT_EQ(Record(bob)->todayCaptchaHitmap, 0) << "the jail stands in for the next captcha";
  EXPECT_FLOAT_EQ(Record(bob)->jailTime, PlayerBehavior::kCaptchaJailHours * 3600.0f);
  // A jailed player's tiles do not count.
  Hit(bob, 2);
  EXPECT_EQ(Record(bob)->todayCaptchaHitmap, 0);
}

TEST_F(CaptchaLoopback, WhatIsNotCapturedOrNotCountedChangesNothing) {
  AddLands(false);
  SocialPlayer& bob = JoinInCenterLand("bob");
  ASSERT_TRUE(grass_.has_value());

  // Ending a capture that does not exist is refused and stores nothing.
  EXPECT_FALSE(OnServer([&] { return PlayerCaptcha::End(*ServerPlayer(bob), true); }));
  EXPECT_FALSE(OnServer([&] { return PlayerCaptcha::End(*ServerPlayer(bob), false); }));
  Settle();
  EXPECT_EQ(Stored(bob), (Counters{0, 0, 0, 0}));
  EXPECT_TRUE(ui_->calls.empty());

  // Without a maze land the allowance passes without a capture; the count goes on.
  CaptureByHits(bob);
  EXPECT_FALSE(Captured(bob));
  EXPECT_EQ(Record(bob)->todayCaptchaHitmap, Allowance(bob) + 1);
  EXPECT_TRUE(ui_->calls.empty());

  // In a village of the center land tiles do not count.
  const int32_t before = Record(bob)->todayCaptchaHitmap;
  OnServer([&] { ServerPlayer(bob)->TeleportInCurrent({0, 0}, true, TeleportMode::Normal, 0, false); });
  Settle();
  Hit(bob, 3);
  EXPECT_EQ(Record(bob)->todayCaptchaHitmap, before);
}

TEST_F(CaptchaLoopback, ALoadedCharacterTakesTheStoredCountersAndACaptureResumes) {
  AddLands(true);
  SocialPlayer& bob = JoinInCenterLand("bob");
  ASSERT_TRUE(grass_.has_value());
  OnServer([&] {
    const auto record = Record(bob);
    record->totalCaptcha = 5;
    record->totalCorrectCaptcha = 3;
    record->totalWrongCaptcha = 2;
    record->currentWrongCaptcha = 2;
    PlayerCaptcha::OnCharacterLoaded(*ServerPlayer(bob));
  });
  EXPECT_EQ(OnServer([&] { return ServerPlayer(bob)->currentWrongCaptcha; }), 2)
      << "the count towards jail survives a relog";
  EXPECT_EQ(OnServer([&] { return ServerPlayer(bob)->totalCaptcha; }), 5);

  CaptureByHits(bob);
  ASSERT_TRUE(Captured(bob));
  OnServer([&] { PlayerCaptcha::Tick(*ServerPlayer(bob), 30); });
  // Back after a reconnect: still captured, into the maze again, with the time it had left.
  OnServer([&] {
    ServerPlayer(bob)->TeleportToLand(platform::Str("CenterLand"), Spot(), true, TeleportMode::Normal, 0, false);
    PlayerCaptcha::OnCharacterLoaded(*ServerPlayer(bob));
  });
  Settle();
  EXPECT_TRUE(InLand(bob, "MazeLand"));
  ASSERT_FALSE(ui_->calls.empty());
  EXPECT_EQ(ui_->calls.back(), "reconnect");
  ASSERT_FALSE(ui_->timesLeft.empty());
  EXPECT_NEAR(ui_->timesLeft.back(), 90, 1.0f);

  // The failure that follows is the third in a row: it jails.
  RunOutOfTime(bob);
  ASSERT_FALSE(ui_->releases.empty());
  EXPECT_EQ(ui_->releases.back().errors, 3);
  EXPECT_EQ(ui_->releases.back().left, 0);
  EXPECT_EQ(Stored(bob), (Counters{6, 3, 3, 0}));
}

// Other systems that move a captured player: a jail outranks the maze and counts nothing; any other
// move out puts the player back at the maze's start with the time left; a player found in the maze
// at login without a capture is let out.
TEST_F(CaptchaLoopback, AJailEndsTheCaptureUncountedAndOtherMovesLeadBackIn) {
  AddLands(true);
  SocialPlayer& bob = JoinInCenterLand("bob");
  ASSERT_TRUE(grass_.has_value());
  CaptureByHits(bob);
  ASSERT_TRUE(Captured(bob));

  OnServer([&] {
    ServerPlayer(bob)->TeleportToLand(platform::Str("CenterLand"), Spot(), true, TeleportMode::Normal, 0, false);
    PlayerCaptcha::Tick(*ServerPlayer(bob), 5);
  });
  Settle();
  EXPECT_TRUE(Captured(bob));
  EXPECT_TRUE(InLand(bob, "MazeLand"));
  ASSERT_EQ(ui_->calls.size(), 2u);
  EXPECT_EQ(ui_->calls[1], "reset");
  EXPECT_NEAR(ui_->limits[1], 115, 1.0f) << "the reset keeps the time left, no more";

  OnServer([&] {
    EXPECT_TRUE(
        PlayerJail::Sentence(*platform::Service<BM::IDataHub>::Get(), bob.account, 2, BM::BannedReason::Mod, 0, "mod"));
  });
  Settle();
  EXPECT_FALSE(Captured(bob));
  EXPECT_TRUE(OnServer([&] { return PlayerJail::IsInsideJailArea(*ServerPlayer(bob)); }))
      << "the jail keeps the player";
  EXPECT_EQ(Stored(bob), (Counters{0, 0, 0, 0})) << "a jail is no failed captcha";
  ASSERT_EQ(ui_->releases.size(), 1u);
  EXPECT_FALSE(ui_->releases[0].escaped);
  EXPECT_EQ(ui_->releases[0].left, 0) << "the window closes without the failure notice";

  // Found in the maze at login, with no capture held for it.
  OnServer([&] {
    PlayerJail::ReleaseFromJail(*ServerPlayer(bob));
    ServerPlayer(bob)->TeleportToLand(platform::Str("MazeLand"), {0, 0}, false, TeleportMode::Normal, 0, false);
  });
  Settle();
  ASSERT_TRUE(InLand(bob, "MazeLand"));
  OnServer([&] { PlayerCaptcha::OnCharacterLoaded(*ServerPlayer(bob)); });
  Settle();
  EXPECT_TRUE(InLand(bob, "CenterLand"));
}

// A real reconnect: the player drops while captured and logs in again from another client; the new
// client hears it is still captured, with the time that was left, and the player is in the maze.
TEST_F(CaptchaLoopback, AReconnectWhileCapturedResumesTheCapture) {
  AddLands(true);
  SocialPlayer& bob = JoinInCenterLand("bob");
  ASSERT_TRUE(grass_.has_value());
  CaptureByHits(bob);
  ASSERT_TRUE(Captured(bob));
  OnServer([&] { PlayerCaptcha::Tick(*ServerPlayer(bob), 40); });

  OnServer([&] {
    for (platform::RemoteClient* connection : platform::NetworkServer::Connections()) connection->Disconnect();
  });
  ASSERT_TRUE(world.Dropped(*bob.client));
  EXPECT_TRUE(Captured(bob)) << "a capture outlives the connection";

  Client& again = world.AddClient("device-bob-again");
  CaptchaUi* ui = LogInAgain(again, "bob", bob);
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(LogicWorld::In(*again.context, [&] { return ui->calls; }), (std::vector<std::string>{"reconnect"}));
  ASSERT_EQ(ui->timesLeft.size(), 1u);
  EXPECT_NEAR(ui->timesLeft[0], 80, 1.0f);
  EXPECT_FLOAT_EQ(ui->limits[0], 120);
  EXPECT_TRUE(OnServer([&] {
    for (platform::RemoteClient* connection : platform::NetworkServer::Connections()) {
      auto* player = connection->identity() ? connection->identity()->GetComponent<PlayerBehavior>() : nullptr;
      if (player && player->authenticatedAccount() == bob.account) return player->IsInLand("MazeLand");
    }
    return false;
  }));
}

// The held captures live in a store file: what a restarted server reads back is the capture with the
// time it had when its player left, and nothing once it has ended. A file that does not read, or
// entries no capture could have written, resume nothing.
TEST_F(CaptchaLoopback, ACaptureIsStoredSoARestartedServerResumesIt) {
  AddLands(true);
  SocialPlayer& bob = JoinInCenterLand("bob");
  ASSERT_TRUE(grass_.has_value());
  CaptureByHits(bob);
  ASSERT_TRUE(Captured(bob));
  EXPECT_TRUE(OnServer([] { return std::filesystem::exists(PlayerCaptcha::StorePath()); }));
  OnServer([&] { PlayerCaptcha::Tick(*ServerPlayer(bob), 40); });
  OnServer([&] {
    for (platform::RemoteClient* connection : platform::NetworkServer::Connections()) connection->Disconnect();
  });
  ASSERT_TRUE(world.Dropped(*bob.client));
  Settle();

  // As a server starting on this data folder finds it.
  const auto resumed = [&]() -> std::optional<float> {
    return OnServer([&]() -> std::optional<float> {
      PlayerCaptcha::LoadStored();
      const PlayerCaptcha::Capture* held = PlayerCaptcha::Find(bob.account);
      if (!held) return std::nullopt;
      return held->timeLeft;
    });
  };
  const std::optional<float> left = resumed();
  ASSERT_TRUE(left.has_value()) << "the capture outlives the server";
  EXPECT_NEAR(*left, 80, 1.0f) << "with the time it had when the player left";

  Client& again = world.AddClient("device-bob-again");
  CaptchaUi* ui = LogInAgain(again, "bob", bob);
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(LogicWorld::In(*again.context, [&] { return ui->calls; }), (std::vector<std::string>{"reconnect"}))
      << "back in the maze, not let out as a stray";
  EXPECT_NEAR(LogicWorld::In(*again.context, [&] { return ui->timesLeft.at(0); }), 80, 1.0f);

  OnServer([&] {
    PlayerBehavior* player = dynamic_cast<PlayerBehavior*>(world.hub->GetOnlinePlayer(bob.account));
    ASSERT_NE(player, nullptr);
    PlayerCaptcha::Tick(*player, 1000);
  });
  EXPECT_FALSE(resumed().has_value()) << "an ended capture is gone from the store too";

  struct Case {
    const char* name;
    std::string text;
    bool resumes;
  };
  const auto entry = [&](const std::string& fields) {
    return std::string(R"({"captures":{")") + bob.account + R"(":{)" + fields + "}}}";
  };
  const Case cases[] = {
      {"sound", entry(R"("maxDuration":120,"timeLeft":50,"returnLand":"CenterLand","returnX":1,"returnY":2)"), true},
      {"no time left", entry(R"("maxDuration":120,"timeLeft":0)"), false},
      {"more left than the limit", entry(R"("maxDuration":120,"timeLeft":500)"), false},
      {"a limit no capture has", entry(R"("maxDuration":1e9,"timeLeft":100)"), false},
      {"a number of the wrong kind", entry(R"("maxDuration":"long","timeLeft":100)"), false},
      {"not JSON", "{\"captures\":{\"", false},
  };
  for (const Case& c : cases) {
    OnServer([&] { platform::WriteFileAtomic(PlayerCaptcha::StorePath(), c.text); });
    EXPECT_EQ(resumed().has_value(), c.resumes) << c.name;
  }
}

// Beside the tile count, the time mark: a counted tile after it captures below the allowance, and the
// captcha's end sets the next mark a threshold ahead. The maze the player meets has its walls.
TEST_F(CaptchaLoopback, ATimeMarkPassedCapturesIntoAWalledMaze) {
  AddLands(true);
  SocialPlayer& bob = JoinInCenterLand("bob");
  ASSERT_TRUE(grass_.has_value());
  const auto mark = [&] { return OnServer([&] { return ServerPlayer(bob)->newCaptchaTime; }); };
  const auto now = [&] { return OnServer([] { return PlayerCaptcha::Now(); }); };
  OnServer([&] { PlayerCaptcha::OnCharacterLoaded(*ServerPlayer(bob)); });
  EXPECT_NEAR(mark(), now() + PlayerBehavior::captchaTimeThreshold, 1.0f) << "a login sets the mark";
  Hit(bob);
  EXPECT_FALSE(Captured(bob)) << "before the mark";

  OnServer([&] { ServerPlayer(bob)->newCaptchaTime = std::max(PlayerCaptcha::Now(), 0.001f); });
  Hit(bob);
  ASSERT_TRUE(Captured(bob));
  EXPECT_LT(Record(bob)->todayCaptchaHitmap, Allowance(bob));

  // No straight walk from the start leads out of the maze.
  const std::optional<bool> walled = OnServer([&]() -> std::optional<bool> {
    RuntimeLandData* maze = WorldManager::Instance()->GetLandData("MazeLand");
    if (!maze) return std::nullopt;
    const platform::Vector2Int r = maze->LandRadiusWithoutSea();
    const platform::Vector2 start{static_cast<float>(kMazeCentre.x), static_cast<float>(kMazeCentre.y)};
    const float out = static_cast<float>(std::min(r.x, r.y) - 1);
    for (const platform::Vector2 step :
         {platform::Vector2{out, 0}, platform::Vector2{-out, 0}, platform::Vector2{0, out}, platform::Vector2{0, -out}})
      if (!maze->IsPathBlocked(start, {start.x + step.x, start.y + step.y})) return false;
    return true;
  });
  ASSERT_TRUE(walled.has_value());
  EXPECT_TRUE(*walled);

  RunOutOfTime(bob);
  EXPECT_FALSE(Captured(bob));
  EXPECT_NEAR(mark(), now() + PlayerBehavior::captchaTimeThreshold, 1.0f) << "the end sets the next mark";
}

}  // namespace captcha_loopback_test
