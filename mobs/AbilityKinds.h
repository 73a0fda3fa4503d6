#pragma once
// The ability kinds a mob kind's row may name, each under its class name, with the class's field
// defaults.

namespace KDR::Ability {

// Registers them with the mob templates once per process.
void RegisterAbilityKinds();

}  // namespace KDR::Ability
