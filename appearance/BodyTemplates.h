#pragma once
// The client's pooled bodies of the characters of the static data, each drawn with a picture of its
// own (scripts/make-pictures), and the parts every body shows over its figure.
//
//   - "Characters/<card name> Body": a monster's or an NPC's body, its figure animated from
//     "Figures/Characters/<card name>", its name and clan labels over it and its health bar;
//   - "Mounts/Unit" and "Mounts/<horse card name>": the player's figure, unmounted or on that horse:
//     the parts of the rig of "Figures/Player" holding the paper doll's layers, and an animator whose
//     states are the rig's clips (idle, run, attack, dead, open chest and the skins' variants).
#include <string>

#include "platform/engine/EngineForward.h"

class CharacterBody;

namespace BodyTemplates {

inline constexpr const char* kCharacterPool = "Characters";
inline constexpr const char* kMountPool = "Mounts";
inline constexpr const char* kUnit = "Unit";
inline constexpr const char* kRigSheet = "Figures/Player";

// The name and clan labels over the body, at `height` units above its feet.
void AddLabels(CharacterBody& body, float height);
// The health bar over the body, at `height` units above its feet.
void AddHealthBar(CharacterBody& body, float height);
// The sorting group that draws the body's parts as one (CharacterBody::SetSortingOrder sets it).
void AddSortingGroup(CharacterBody& body);

// The body of a monster or NPC card, inactive; its figure is "Figures/Characters/<name>".
platform::GameObject* BuildCharacterBody(const std::string& cardName);
// The player's figure named `name`, inactive: on a horse when `mounted`.
platform::GameObject* BuildMount(const std::string& name, bool mounted);

// One pool per monster and NPC card of the static data, in the running context; the pools made.
int CreateCharacterPools();
// "Mounts/Unit" and one pool per horse card; the pools made.
int CreateMountPools();

}  // namespace BodyTemplates
