// The rain broadcast between a real server and client: the first announcement starts the rain on
// the client, a second one moves the same rain once its stopping animation has played.
#include <gtest/gtest.h>

#include "appearance/RainFallController.h"
#include "platform/media/Animator.h"
#include "platform/media/EffectPools.h"
#include "server/tests/ServerTestSupport.h"

namespace rain_broadcast_test {

using server_test::LogicWorld;

// Server and client each have their own engine context, entered through LogicWorld::In. The steps
// depend on one another: the second announcement has to find the first rain still falling.
TEST(RainBroadcast, StartsTheRainAndASecondOneMovesIt) {
  LogicWorld world;
  world.StartServer();
  ASSERT_TRUE(world.ConnectClient());
  LogicWorld::In(*world.client, [] {
    // Registered inside the client's context, before the first announcement, so that the template
    // is there when the client needs an effect.
    platform::EffectPools::Register("VFX", RainFallController::kTemplate, [] {
      platform::GameObject* go = platform::GameObject::Create(RainFallController::kTemplate);
      go->SetActive(false);
      auto* anim = go->AddComponent<platform::Animator>();
      anim->AddState("RainDropStart", 1);
      anim->AddState("RainDropStop", 1, false);
      go->AddComponent<RainFallController>()->anim = anim;
      return go;
    });
  });
  // Asks the client for its rain's position. It gives nullopt when there is no current rain or
  // when it is inactive, so a rain back in its pool does not count as one.
  auto rainAt = [&]() -> std::optional<platform::Vector3> {
    return LogicWorld::In(*world.client, []() -> std::optional<platform::Vector3> {
      RainFallController* rain = RainFallController::currentRain();
      if (!rain || !rain->gameObject().activeInHierarchy()) return std::nullopt;
      return rain->transform().position();
    });
  };

  LogicWorld::In(*world.server, [&] { world.serverLogic->SpawnRain({2, 3}, 30, 2); });
  world.Tick(5);
  ASSERT_EQ(rainAt(), std::optional<platform::Vector3>(platform::Vector3(2, 3, 0)));
  LogicWorld::In(*world.server, [&] { world.serverLogic->SpawnRain({7, 8}, 30, 2); });
  // After these 300 ticks the rain is still at (2, 3); the 180 that follow bring it to (7, 8).
  world.Tick(5 * 60);
  EXPECT_EQ(rainAt(), std::optional<platform::Vector3>(platform::Vector3(2, 3, 0)))
      << "the old rain stops first, in place";
  world.Tick(3 * 60);
  EXPECT_EQ(rainAt(), std::optional<platform::Vector3>(platform::Vector3(7, 8, 0)));
  EXPECT_EQ(LogicWorld::In(*world.server, [] { return RainFallController::currentRain(); }), nullptr)
      << "the server shows no rain";
}

}  // namespace rain_broadcast_test
