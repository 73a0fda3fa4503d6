#pragma once
// The networked objects that a land's white village, fire-craft and jail areas ask the server for
// ("WhiteVillage", "FireCraft", "Jail"): each a zone of its kind at the area's centre, the same
// object on the server and the clients. The white village's zone is where a viking camp may be
// summoned: a local player who walks into it with a summon map in the bag gets the summon button.
// The areas' own rules (walls, combat, safety) stay with the land's areas; these zones add none.
#include <string_view>
#include <vector>

#include "items/actions/VikingSummon.h"
#include "platform/replication/NetworkManager.h"

namespace AreaObjectTemplates {

inline constexpr std::string_view kWhiteVillage = "WhiteVillage";
inline constexpr std::string_view kFireCraft = "FireCraft";
inline constexpr std::string_view kJail = "Jail";
// The summon button shows only where the summon is accepted (within a village's size plus the reach).
inline constexpr float kVikingZoneRadius = VikingSummon::kSiteReach;
// A layer no character query asks for, so the wide zone never stands in for a character.
inline constexpr int32_t kZoneLayer = 2;

// The three templates, for the network manager's spawnable list on the server and the clients.
std::vector<platform::SpawnTemplate> Templates();

}  // namespace AreaObjectTemplates
