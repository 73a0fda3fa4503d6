#pragma once
// The villages' healing totems, the networked objects that a land's healing-pool areas ask the
// server for ("VillageTotem", and "BeginnerLandVillageTotem" in the beginner land): a village heal
// area over a circle, the same object on the server (which heals) and on the clients (which show
// the heal).
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/replication/NetworkManager.h"

namespace VillageTotemTemplates {

inline constexpr std::string_view kVillageTotem = "VillageTotem";
inline constexpr std::string_view kBeginnerLandVillageTotem = "BeginnerLandVillageTotem";
inline constexpr float kRadius = 4;
// Health per second: the beginner land's totem heals newcomers faster.
inline constexpr int32_t kVillageHeal = 2;
inline constexpr int32_t kBeginnerLandHeal = 5;

// Both templates, for the network manager's spawnable list on the server and the clients.
std::vector<platform::SpawnTemplate> Templates();

}  // namespace VillageTotemTemplates
