#pragma once
// The client's pooled pets: one template per pet card in the pool family "Pets" (pool
// "Pets/<card name>"), each a pet that walks beside its owner (PetFollowBehavior) with its body
// drawn and animated from "Figures/Pets/<card name>" (run, idle0), the owner's pet skins' looks
// over it (from "Figures/Pets/Skins"), its shadow and name label. The character's look takes them
// out and binds them.
#include <string>

#include "data/records/Card.h"
#include "platform/engine/GameObject.h"

namespace PetTemplates {

inline constexpr const char* kPool = "Pets";
// The sheet of the pet skins' looks, a state per skin and "Default" for none.
inline constexpr const char* kSkins = "Skins";

// A new pet object of that card's name.
platform::GameObject* Build(const std::string& name);
// One pool per pet card of the static data (once per name) in the context's object pools; the
// number of pools made.
int CreatePools();

}  // namespace PetTemplates
