// The free rewards over a real server and client on the loopback transport: a social reward is
// claimed once and only from the fixed keys, its diamonds come from the server, and the client
// follows the server's list of claimed keys. A formatted gift code is told by its length.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/records/CharacterData.h"
#include "market/RewardCommands.h"
#include "market/tests/MarketLoopbackWorld.h"

namespace reward_loopback_test {

using namespace market_loopback;
using namespace login_test;

TEST(RewardCodes, AFormattedCodeHasExactlyTwelveCharacters) {
  const struct {
    platform::Str code;
    bool valid;
  } cases[] = {{"ABCD1234EFGH", true},
               {"ABCD1234EFG", false},
               {"ABCD1234EFGHI", false},
               {"ÄBCD1234EFGH", true},
               {"", false},
               {platform::Str::Null(), false}};
  for (const auto& c : cases)
    EXPECT_EQ(RewardCommands::ValidateFromFormattedCode(c.code), c.valid) << std::string_view(c.code);
}

class RewardLoopback : public MarketLoopback {
 protected:
  int32_t Diamonds(const std::string& account) {
    return OnServer([&] { return world.hub->GetCharacterData(account)->diamond; });
  }
  std::vector<std::string> ClientKeys(Client& c) {
    return LogicWorld::In(*c.context, [&] {
      std::vector<std::string> keys;
      for (const auto& key : LoginWorld::LocalPlayer(c)->claimedSocialRewards) keys.push_back(key.str());
      return keys;
    });
  }
  void Claim(Client& c, const std::string& key) {
    InClient(c, [&](PlayerBehavior& p) { RewardCommands::RequestClaimSocialReward(p, key, Api(c)); });
    world.Tick(30);
  }
};

TEST_F(RewardLoopback, ASocialRewardIsClaimedOnceAndOnlyForAKnownKey) {
  Client& ann = Join("ann", 0, "device-1");
  const int32_t before = Diamonds("ann_s1");
  Claim(ann, "Fanpage");
  EXPECT_EQ(Diamonds("ann_s1"), before + 20);
  ASSERT_TRUE(Until([&] { return ClientKeys(ann) == std::vector<std::string>{"Fanpage"}; }));

  Claim(ann, "Fanpage");
  Claim(ann, "Twitter");
  Claim(ann, "fanpage");
  EXPECT_EQ(Diamonds("ann_s1"), before + 20) << "a second claim and unknown keys give nothing";
  EXPECT_EQ(OnServer([&] { return world.hub->GetCharacterData("ann_s1")->claimedSocialRewards.size(); }), 1u);

  InClient(ann, [&](PlayerBehavior& p) { RewardCommands::RequestClaimSocialReward(p, "Rate Us", Api(ann) + 1); });
  world.Tick(30);
  EXPECT_EQ(Diamonds("ann_s1"), before + 20) << "a wrong request token is refused";
  Claim(ann, "Rate Us");
  EXPECT_EQ(Diamonds("ann_s1"), before + 40);
  EXPECT_TRUE(Until([&] { return ClientKeys(ann) == std::vector<std::string>{"Fanpage", "Rate Us"}; }));
}

}  // namespace reward_loopback_test
