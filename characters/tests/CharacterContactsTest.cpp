#include <gtest/gtest.h>

#include "characters/CharacterBehavior.h"
#include "characters/PlayerBehavior.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics2d/TriggerContacts.h"
#include "platform/replication/NetworkIdentity.h"

namespace character_contacts_test {

using platform::Vector2;
using Type = KDR::DataModels::BaseModels::CharacterType;

class CharacterContacts : public ::testing::Test {
 protected:
  CharacterContacts() : scope_(engine_) {
    platform::GameObject::Create("Physics")->AddComponent<platform::TriggerContacts>();
  }

  template <class T>
  T* Make(const char* name, Type type, Vector2 at, int colliders = 1) {
    platform::GameObject* o = platform::GameObject::Create(name);
    o->AddComponent<platform::NetworkIdentity>();
    T* c = o->AddComponent<T>();
    c->characterType = type;
    for (int i = 0; i < colliders; ++i) o->AddComponent<platform::CircleCollider2D>()->isTrigger = true;
    o->transform().SetPosition({at.x, at.y, 0});
    return c;
  }
  static void Move(CharacterBehavior* c, Vector2 at) { c->transform().SetPosition({at.x, at.y, 0}); }

  platform::Engine engine_{{.name = "server", .manualClock = true}};
  platform::EngineScope scope_;
};

TEST_F(CharacterContacts, EnemiesJoinOnceAndLeaveWhenContactEnds) {
  PlayerBehavior* player = Make<PlayerBehavior>("player", Type::Player, {0, 0});
  PlayerBehavior* rival = Make<PlayerBehavior>("rival", Type::Player, {10, 0}, 2);  // two colliders
  CharacterBehavior* npc = Make<CharacterBehavior>("npc", Type::Npc, {0, 0.5f});
  CharacterBehavior* mob = Make<CharacterBehavior>("mob", Type::Mob, {0, -0.5f});
  engine_.Tick(0.1f);
  // The NPC never becomes an enemy; the mob may not attack here (no data hub), so it adds nobody,
  // while the player keeps it as a target in reach.
  EXPECT_FALSE(player->HasEnemy(npc));
  EXPECT_TRUE(player->HasEnemy(mob));
  EXPECT_TRUE(mob->enermies.empty());

  Move(rival, {0.5f, 0});
  engine_.Tick(0.1f);
  engine_.Tick(0.1f);  // staying adds nothing more
  ASSERT_TRUE(player->HasEnemy(rival));
  EXPECT_EQ(player->enermies.size(), 2u);  // the mob and the rival, each once

  Move(rival, {10, 0});
  engine_.Tick(0.1f);
  EXPECT_FALSE(player->HasEnemy(rival));
  Move(rival, {0.5f, 0});
  engine_.Tick(0.1f);
  EXPECT_EQ(player->enermies.size(), 2u);
}

}  // namespace character_contacts_test
