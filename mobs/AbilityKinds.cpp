/*
 * Ties each ability's name to a function that attaches that ability to a game object, and hands
 * the pairs to the mob templates. It has to run before a template looks up an ability by name.
 */
#include "mobs/AbilityKinds.h"

#include "mobs/AreaAttackAbilities.h"
#include "mobs/BuffAbilities.h"
#include "mobs/MobTemplates.h"
#include "mobs/MovementAbilities.h"
#include "mobs/SpawnMobAbility.h"

namespace KDR::Ability {
namespace {

template <class A>
void RegisterAbilityKind(const char* name) {
  // The lambda captures nothing and adds a new component on each call, so mobs do not share
  // ability state.
  MobTemplates::RegisterAbility(name,
                                [](platform::GameObject& object) -> Ability* { return object.AddComponent<A>(); });
}

}  // namespace

void RegisterAbilityKinds() {
  // A local static is initialised once, so repeated calls register nothing again. A new kind needs
  // its line inside this initialiser.
  static const bool registered = [] {
    RegisterAbilityKind<ChaseAbility>("ChaseAbility");
    RegisterAbilityKind<PatrolAbility>("PatrolAbility");
    RegisterAbilityKind<GuardianMovementAbility>("GuardianMovementAbility");
    RegisterAbilityKind<QuickEscapeAbility>("QuickEscapeAbility");
    RegisterAbilityKind<StaticPosAbility>("StaticPosAbility");
    RegisterAbilityKind<StopMovementAbility>("StopMovementAbility");
    RegisterAbilityKind<ShockWaveAbility>("ShockWaveAbility");
    RegisterAbilityKind<ShotAoeAbility>("ShotAoeAbility");
    RegisterAbilityKind<SummonShotAoeAbility>("SummonShotAoeAbility");
    RegisterAbilityKind<BuffAbility>("BuffAbility");
    RegisterAbilityKind<BuffTargetAbility>("BuffTargetAbility");
    RegisterAbilityKind<StatChangeAbility>("StatChangeAbility");
    RegisterAbilityKind<GiveBuffOnDeathAbility>("GiveBuffOnDeathAbility");
    RegisterAbilityKind<SpawnMobAbility>("SpawnMobAbility");
    return true;
  }();
  (void)registered;
}

}  // namespace KDR::Ability
