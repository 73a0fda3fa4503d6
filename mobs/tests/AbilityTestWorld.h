#pragma once
// The mob world of the ability tests: a boss that neither walks, fights nor expires, abilities
// given to it (initialised with it as their owner), players whose colliders are on the mob layer
// with gold and timed effects, and scripted draws.
#include <string>

#include "MobTestWorld.h"
#include "characters/tests/LootSpyPlayer.h"
#include "items/containers/CharacterEffects.h"
#include "items/containers/CharacterInventory.h"
#include "mobs/AbilityDraws.h"

namespace mobtest {

constexpr int32_t kBoss = 3400;

class AbilityWorld : public MobWorld {
 public:
  using Spy = chartest::LootSpyPlayer;

  AbilityWorld() { cards->Add(MobCard(kBoss, "Boss", 100000, 0, 0)); }

  MobBehavior* Boss(Vector2 at = {0, 0}, float sight = 8) {
    MobKind kind = Still();
    kind.canAttack = false;
    kind.visualRange->radius = sight;
    MobBehavior* mob = Spawn(kBoss, at, kind);
    mob->gameObject().AddComponent<CharacterEffects>();
    return mob;
  }
  template <class A>
  A* Give(MobBehavior& mob) {
    A* ability = GameObject::Create("ability", &mob.gameObject())->AddComponent<A>();
    ability->Init(&mob);
    return ability;
  }
  // A player the area attacks can find, with its gold and an effects component.
  Spy* Target(const std::string& user, Vector2 at, float health = 1000, int32_t gold = 0) {
    Spy* p = Player<Spy>(user, at, health);
    p->GetComponent<platform::CircleCollider2D>()->layer = KDR::Ability::Ability::kMobLayer;
    p->gameObject().AddComponent<CharacterEffects>();
    auto* bag = p->gameObject().AddComponent<CharacterInventory>();
    if (gold > 0) bag->SetCurrency(BM::CurrencyID::Gold, gold);
    return p;
  }
  static bool HasEffect(CharacterBehavior& c, int32_t effectId) {
    auto* effects = c.GetComponent<CharacterEffects>();
    return effects && effects->HaveEffect(effectId);
  }
};

}  // namespace mobtest
