#pragma once
// The client's pooled pets: one template per pet card in the pool family "Pets" (pool
// "Pets/<card name>"), each a pet that walks beside its owner (PetFollowBehavior) with its body,
// shadow, name label and animator. The character's look takes them out and binds them.
#include <string>

#include "data/records/Card.h"
#include "platform/engine/GameObject.h"

namespace PetTemplates {

inline constexpr const char* kPool = "Pets";

// A new pet object of that card's name.
platform::GameObject* Build(const std::string& name);
// One pool per pet card of the static data (once per name) in the context's object pools; the
// number of pools made.
int CreatePools();

}  // namespace PetTemplates
