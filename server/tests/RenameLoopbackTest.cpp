// The rename over a real server and client on the loopback transport: the server's name rule, a
// name another character holds, the price in diamonds (all or nothing), the reply, and the new
// name in the store once the hub is read again.
#include <gtest/gtest.h>

#include <string>

#include "data/records/CharacterData.h"
#include "data/records/GameDataConfig.h"
#include "platform/engine/Debug.h"
#include "server/tests/LoginTestWorld.h"

namespace rename_loopback_test {

using namespace login_test;
using BM::LoginType;

struct Stored {
  std::string name;
  int32_t diamond = 0;
  int32_t renames = 0;
};

class RenameLoopback : public ::testing::Test {
 protected:
  RenameLoopback() {
    world.StartServer();
    c = &world.AddClient();
    world.Login(*c, "ann", "secret", LoginType::Register);
    EXPECT_TRUE(world.JoinedAs(*c, "ann_s1"));
    EXPECT_TRUE(
        world.TickUntil([&] { return LogicWorld::In(*c->context, [&] { return c->session->GetApiToken() != 0; }); }));
    // A known price factor: the next rename costs 100 × n², n the renames so far.
    LogicWorld::In(*world.server, [&] {
      auto config = std::make_shared<BM::GameDataConfig>();
      config->costChangeName = 100;
      world.hub->SetGameDataConfig(config);
    });
    Set("ann", 150, 1);
  }

  void Set(const std::string& name, int32_t diamond, int32_t renames) {
    LogicWorld::In(*world.server, [&] {
      auto record = world.hub->GetCharacterData("ann_s1");
      ASSERT_TRUE(record);
      record->characterName = name;
      record->diamond = diamond;
      record->changeNameNumber = renames;
    });
  }
  Stored Held() {
    return LogicWorld::In(*world.server, [&] {
      auto record = world.hub->GetCharacterData("ann_s1");
      return record ? Stored{record->characterName.str(), record->diamond, record->changeNameNumber} : Stored{};
    });
  }
  void Rename(const std::string& name) {
    PlayerBehavior* local = LoginWorld::LocalPlayer(*c);
    ASSERT_TRUE(local);
    LogicWorld::In(*c->context, [&] { local->RequestChangeName(name, "s1", c->session->GetApiToken()); });
    world.Tick(6);
  }
  std::string ClientName() {
    PlayerBehavior* local = LoginWorld::LocalPlayer(*c);
    return local ? local->characterName.Value().str() : std::string();
  }

  platform::LogCapture log;
  LoginWorld world{"loopback"};
  Client* c = nullptr;
};

TEST_F(RenameLoopback, ARefusedRenameChangesNothingAndSaysWhy) {
  LogicWorld::In(*world.server, [&] { AddCharacter(*world.hub, "bob_s1", 4)->characterName = "bob"; });
  struct Case {
    const char* name;
    int32_t diamond;
    const char* reason;
  };
  const Case cases[] = {
      {"bob", 150, "the name is taken"},
      {"ann", 150, "the name is taken"},  // the character's own name counts as taken
      {"an n", 150, "the name breaks the name rule"},
      {"", 150, "the name breaks the name rule"},
      {"averyveryverylongname", 150, "the name breaks the name rule"},
      {"anna", 99, "not enough diamonds"},
  };
  for (const Case& k : cases) {
    Set("ann", k.diamond, 1);
    log.Clear();
    Rename(k.name);
    EXPECT_TRUE(log.Contains(k.reason)) << "'" << k.name << "'";
    const Stored held = Held();
    EXPECT_EQ(held.name, "ann") << k.name;
    EXPECT_EQ(held.diamond, k.diamond) << k.name << ": nothing was charged";
    EXPECT_EQ(held.renames, 1) << k.name;
  }
  EXPECT_EQ(ClientName(), "ann");
}

TEST_F(RenameLoopback, ARenameIsChargedCountedAndKeptAcrossAHubReload) {
  Rename("anna");
  Stored held = Held();
  EXPECT_EQ(held.name, "anna");
  EXPECT_EQ(held.diamond, 50);
  EXPECT_EQ(held.renames, 2);
  EXPECT_EQ(ClientName(), "anna") << "the new name reached the client with the object's state";
  EXPECT_TRUE(LogicWorld::In(*world.server, [&] {
    return world.hub->IsCharacterNameTaken("anna") && !world.hub->IsCharacterNameTaken("ann");
  }));

  // The next one costs 100 × 2² = 400: refused with 50 diamonds.
  log.Clear();
  Rename("annie");
  EXPECT_TRUE(log.Contains("not enough diamonds"));
  EXPECT_EQ(Held().name, "anna");

  // Written out, then read by a fresh hub over the same folder.
  world.WithRestartedHub([](BattleManager& hub) {
    auto record = hub.GetCharacterData("ann_s1");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->characterName.str(), "anna");
    EXPECT_EQ(record->diamond, 50);
    EXPECT_EQ(record->changeNameNumber, 2);
    EXPECT_TRUE(hub.IsCharacterNameTaken("anna"));
  });
}

TEST_F(RenameLoopback, ARenameWithAStaleTokenIsRefusedUnanswered) {
  PlayerBehavior* local = LoginWorld::LocalPlayer(*c);
  ASSERT_TRUE(local);
  LogicWorld::In(*c->context, [&] { local->RequestChangeName("anna", "s1", 12345); });
  world.Tick(6);
  EXPECT_TRUE(log.Contains("CmdChangeName from ann_s1 carried a request token that is not valid"));
  EXPECT_EQ(Held().name, "ann");
  EXPECT_EQ(Held().diamond, 150);
}

}  // namespace rename_loopback_test
