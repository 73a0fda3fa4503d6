// A real server and client over the loopback transport: the server's damage, heal and projectile
// calls become effects from the right pools on the client, and every pool holds its objects again
// once their time is over.
#include <gtest/gtest.h>

#include <optional>

#include "LookTestSupport.h"
#include "appearance/AutoDestroy.h"
#include "appearance/VfxManager.h"
#include "appearance/movement/ILifeTime.h"
#include "appearance/movement/NormalMove.h"
#include "events/ports/ISession.h"
#include "events/testing/NullSession.h"
#include "platform/media/EffectPools.h"
#include "platform/replication/NetworkTime.h"
#include "platform/widgets/Text.h"

namespace effects_loopback_test {

using namespace looktest;
using platform::EffectPools;
using platform::GameObject;

// Bound before any character exists, so `player` stays null until the test has found the spawned
// local player and stores it here. Code on the client that asks for its character earlier gets
// null.
class ClientSession : public NullSession {
 public:
  ILocalPlayer* player = nullptr;
  ILocalPlayer* myCharacter() override { return player; }
};

// `tween` picks how the effect ends: with true its animation returns it, with false it goes back
// after the delay AutoDestroy has by default, which this template leaves alone.
GameObject* TimedEffect(const std::string& pool, bool tween) {
  GameObject* go = GameObject::Create(pool);
  // Deactivated before AutoDestroy is added, so that the component is not enabled while `poolName`
  // and `useTween` still have their defaults.
  go->SetActive(false);
  auto* label = GameObject::Create("label", go)->AddComponent<platform::RichText>();
  auto* a = go->AddComponent<AutoDestroy>();
  a->poolName = pool;
  a->useTween = tween;
  a->floatingLabel = label;
  return go;
}

// The lifetime child has to be there before SetUp, which prepares the mover with the lifetimes it
// has; 0.2 s keeps the fade after landing well inside the two seconds the test waits.
GameObject* Arrow() {
  GameObject* go = GameObject::Create("Arrow");
  go->SetActive(false);
  GameObject::Create("glow", go)->AddComponent<ConfigLifeTime>()->config = 0.2f;
  go->AddComponent<KDRMovement::NormalMove>()->SetUp();
  return go;
}

class EffectsWorld : public ::testing::Test {
 protected:
  EffectsWorld() : world_([] { return std::make_shared<LoopbackTransport>(); }) {
    for (Peer* p : {&world_.server, &world_.a, &world_.b}) p->manager->playerPrefab = PlayerLookParts::PlayerTemplate();
    // Pools, manager and session binding belong to the context they are made in. Registering them
    // inside client `a` leaves the server without these pools, which the last expectation of the
    // test relies on.
    world_.a.In([&] {
      EffectPools::Register("PlayerHitEffect", "PlayerHitEffect", [] { return TimedEffect("PlayerHitEffect", true); });
      EffectPools::Register("PlayerHealEffect", "PlayerHealEffect",
                            [] { return TimedEffect("PlayerHealEffect", false); });
      EffectPools::Register("VFX", "VFXHealSingleTarget", [] { return TimedEffect("VFX", false); });
      EffectPools::Register("VFX", "Arrow", &Arrow);
      GameObject::Create("VfxManager")->AddComponent<VfxManager>();
      binding_.emplace(&session_);
    });
  }
  ~EffectsWorld() override {
    // The binding was made in client `a`'s context and is taken down there, while `world_` and
    // `session_` still exist.
    world_.a.In([&] { binding_.reset(); });
  }

  // Copies away from their pool: instances made minus instances free. A pool that was not found
  // also gives 0.
  static std::size_t Out(Peer& p, std::string_view pool) {
    return p.In([pool] {
      platform::ObjectPool* found = platform::ObjectPools::Current().Find(pool);
      return found ? found->InstanceCount() - found->FreeCount() : 0;
    });
  }
  // Unlike Out, this count does not fall when an effect comes back, so it proves that an effect
  // was shown even if its time is already over.
  static std::size_t Made(Peer& p, std::string_view pool) {
    return p.In([pool] {
      platform::ObjectPool* found = platform::ObjectPools::Current().Find(pool);
      return found ? found->InstanceCount() : 0;
    });
  }

  World world_;
  ClientSession session_;
  std::optional<platform::ServiceBinding<ISession>> binding_;
};

TEST_F(EffectsWorld, ServerCallsBecomePooledEffectsThatComeBack) {
  ASSERT_TRUE(world_.StartServer());
  world_.StartClient(world_.a);
  PlayerBehavior* local = nullptr;
  ASSERT_TRUE(world_.TickUntil([&] {
    local = world_.a.In([]() -> PlayerBehavior* {
      NetworkIdentity* id = NetworkClient::localPlayer();
      return id ? id->GetComponent<PlayerBehavior>() : nullptr;
    });
    return local != nullptr;
  }));
  // Set before the server's calls, as a damage number on the client needs a local character.
  world_.a.In([&] { session_.player = &local->LocalPlayer(); });
  // The client's pointer means nothing to the server; the network id is what finds the server's
  // own copy of the same player.
  const uint32_t netId = world_.a.In([&] { return local->netId(); });
  world_.server.In([&] {
    auto* copy = NetworkServer::FindSpawned(netId)->GetComponent<PlayerBehavior>();
    copy->RpcNormalDamage(copy->connectionToClient(), {1, 2}, false, 42);
    copy->ClientRpcHeal({3, 4}, 250);
    copy->SpawnMovementObject(Str("Arrow"), {0, 0}, {5, 0}, 0.5f, platform::NetworkTime::time());
    // A name without a template has to leave the other three effects untouched, so it travels in
    // the same batch.
    copy->SpawnMovementObject(Str("NoSuchTemplate"), {0, 0}, {5, 0}, 0.5f, platform::NetworkTime::time());
  });
  ASSERT_TRUE(
      world_.TickUntil([&] { return Out(world_.a, "PlayerHitEffect") == 1 && Out(world_.a, "VFX/Arrow") == 1; }));
  EXPECT_EQ(Made(world_.a, "PlayerHealEffect"), 1u);         // the heal number
  EXPECT_EQ(Made(world_.a, "VFX/VFXHealSingleTarget"), 1u);  // and the heal effect at the call's place
  world_.a.In([&] {
    // The walk also meets templates and free copies; the active check leaves the effects now on
    // show.
    for (platform::Component* c : platform::ObjectOps::CurrentComponents())
      if (auto* a = dynamic_cast<AutoDestroy*>(c); a && a->gameObject().activeInHierarchy()) {
        if (a->poolName == "PlayerHitEffect") {
          EXPECT_EQ(a->floatingLabel->text(), "42");
        }
        if (a->poolName == "PlayerHealEffect") {
          EXPECT_EQ(a->floatingLabel->text(), "+ 250");
        }
      }
  });
  world_.Tick(120);  // two seconds: every effect has run its time
  for (std::string_view pool : {"PlayerHitEffect", "PlayerHealEffect", "VFX/VFXHealSingleTarget", "VFX/Arrow"}) {
    EXPECT_EQ(Out(world_.a, pool), 0u) << pool;
    EXPECT_EQ(Made(world_.a, pool), 1u) << pool;
  }
  EXPECT_EQ(Made(world_.server, "PlayerHitEffect"), 0u);  // the server shows nothing
}

}  // namespace effects_loopback_test
