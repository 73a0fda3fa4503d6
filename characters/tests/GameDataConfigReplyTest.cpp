// The tuning values a client asks for, against a real server with its data hub over the loopback
// transport: the server makes their text once and reuses it, and a configuration set on the server
// is what the next request gets.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "OwnPlayerWorld.h"
#include "data/records/GameDataConfig.h"

namespace game_data_config_reply_test {

using namespace own_player;

class GameDataConfigReply : public OwnPlayerWorld {
 protected:
  GameDataConfigReply() {
    // Whatever the login itself asked for has come in.
    world.Tick(30);
    LogicWorld::In(*client->context, [&] {
      if (PlayerBehavior* p = Local())
        p->MarketFilterConfigReceived.Subscribe(
            [this](const std::shared_ptr<BM::GameDataConfig>& config) { received.push_back(config); });
    });
  }
  void SetOnServer(std::shared_ptr<BM::GameDataConfig> config) {
    LogicWorld::In(*world.server, [&] { world.hub->SetGameDataConfig(std::move(config)); });
  }
  static std::shared_ptr<BM::GameDataConfig> Tuned(int32_t costChangeName) {
    auto config = std::make_shared<BM::GameDataConfig>();
    config->costChangeName = costChangeName;
    return config;
  }
  // The configuration the reply to one request from the client brought; null when none came.
  std::shared_ptr<BM::GameDataConfig> Ask() {
    const std::size_t before = received.size();
    LogicWorld::In(*client->context, [&] {
      PlayerBehavior* p = Local();
      p->RequestGetGameDataConfig(p->GetApiToken());
    });
    if (!world.TickUntil([&] { return received.size() > before; }, 300)) return nullptr;
    return received.back();
  }
  int32_t AskCost() {
    const auto config = Ask();
    return config ? config->costChangeName : -1;
  }

  std::vector<std::shared_ptr<BM::GameDataConfig>> received;
};

TEST_F(GameDataConfigReply, EachRequestGetsTheConfigurationTheServerHoldsWhenItAsks) {
  ASSERT_TRUE(server);
  const int32_t builtIn = BM::GameDataConfig{}.costChangeName;
  ASSERT_NE(builtIn, 250);
  const auto first = Tuned(250);
  SetOnServer(first);
  EXPECT_EQ(AskCost(), 250);
  EXPECT_EQ(AskCost(), 250) << "asked again";
  SetOnServer(Tuned(300));
  EXPECT_EQ(AskCost(), 300) << "a new configuration is what the next request gets";
  SetOnServer(nullptr);
  EXPECT_EQ(AskCost(), builtIn) << "without one, the built-in values";
  SetOnServer(first);
  EXPECT_EQ(AskCost(), 250) << "an earlier configuration set again";
}

}  // namespace game_data_config_reply_test
