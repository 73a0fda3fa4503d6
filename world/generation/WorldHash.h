#pragma once
// A stable 64-bit digest of generated lands, for the server and the clients to log and compare: two
// sides that print the same value hold the same world. It covers, land after land, the name, centre
// and grid, every cell's tile kind, health and ring, the areas in list order (all their fields; an
// id generated on this side counts only as "generated"), the villages and the orc villages'
// breakable cells. The bytes are fixed-width little-endian, so the value is the same on every
// platform. Compare it right after generation: play changes tile health.
#include <cstdint>
#include <span>
#include <string>

class RuntimeLandData;

namespace WorldHash {

uint64_t OfLand(const RuntimeLandData& land);
// Null entries are skipped.
uint64_t OfWorld(std::span<const RuntimeLandData* const> lands);
// Sixteen lower-case hexadecimal digits.
std::string ToText(uint64_t hash);

}  // namespace WorldHash
