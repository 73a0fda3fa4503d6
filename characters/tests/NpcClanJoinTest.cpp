// Joining and leaving an NPC clan against a real server: the player is the connection's own
// whatever sender the request names, and the server applies the joining rules itself.
#include <gtest/gtest.h>

#include "OwnPlayerWorld.h"
#include "data/records/GameDataConfig.h"

namespace npc_clan_join_test {

using namespace own_player;

class NpcClanWorld : public OwnPlayerWorld {
 protected:
  NpcClanWorld() {
    LogicWorld::In(*world.server, [&] {
      config = std::make_shared<BM::GameDataConfig>();
      config->clanDayAppear = 0;
      world.hub->SetGameDataConfig(config);
    });
  }
  // Sends the join straight as the command, so the client's own check does not stand in the way.
  void Join(const std::string& clan, const std::string& sender) {
    LogicWorld::In(*client->context, [&] {
      PlayerBehavior* p = Local();
      p->SendRequest("System.Void PlayerBehavior::RequestJoinClan(System.String,System.String,System.Int32)",
                     "System.Void PlayerBehavior::CmdJoinClan(System.String,System.String,System.Int32)",
                     platform::Str(clan), platform::Str(sender), p->GetApiToken());
    });
    world.Tick(20);
  }
  std::string Clan() {
    return LogicWorld::In(*world.server, [&] { return server->clanId.Value().str(); });
  }
  std::shared_ptr<BM::GameDataConfig> config;
};

TEST_F(NpcClanWorld, TheServerAppliesTheJoiningRules) {
  ASSERT_TRUE(server);
  struct Case {
    const char* name;
    bool canJoin;
    int32_t clanDayAppear;
    std::string clan;
    std::string expected;
  };
  const Case cases[] = {
      {"joining clans is closed", false, 0, "Royal Force", ""},
      {"the season is too young", true, 2147483647, "Royal Force", ""},
      {"a player clan is not joined here", true, 0, "Wolves_1", ""},
      {"the royal force", true, 0, "Royal Force", "Royal Force"},
      {"already in a clan", true, 0, "Assassin", "Royal Force"},
  };
  for (const Case& c : cases) {
    LogicWorld::In(*world.server, [&] {
      config->canJoinClan = c.canJoin;
      config->clanDayAppear = c.clanDayAppear;
    });
    Join(c.clan, "bob_s1");
    EXPECT_EQ(Clan(), c.expected) << c.name;
  }
  EXPECT_TRUE(world.TickUntil([&] {
    return LogicWorld::In(*client->context, [&] { return Local()->clanId.Value().str(); }) == "Royal Force";
  }));

  LogicWorld::In(*client->context, [&] { Local()->RequestLeaveClan(Local()->GetApiToken()); });
  world.Tick(20);
  EXPECT_EQ(Clan(), "");
}

}  // namespace npc_clan_join_test
