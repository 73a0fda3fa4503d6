/*
 * Reduces generated lands to one running 64-bit hash and prints it as text. Land walks a land's
 * fields in a fixed sequence and hands areas and villages to their own helpers; all of them write
 * through the typed methods of one Digest. The sequence of writes is part of the result, so
 * adding, dropping or reordering a field changes every hash, and both sides of a comparison must
 * run the same sequence.
 */
#include "world/generation/WorldHash.h"

#include <cstring>
#include <string_view>

#include "world/generation/RuntimeLandData.h"

namespace WorldHash {

namespace {

// FNV-1a, 64 bits.
class Digest {
 public:
  // The xor comes before the multiplication, and the unsigned product wraps modulo 2^64, so the
  // order of the bytes matters as well as their values.
  void Bytes(const unsigned char* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
      hash_ ^= p[i];
      hash_ *= 0x100000001B3ull;
    }
  }
  void U8(uint8_t v) { Bytes(&v, 1); }
  // Shifts pick the bytes, not the memory layout, so 0x01020304 is hashed as 04 03 02 01 on any
  // host.
  void U32(uint32_t v) {
    const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    Bytes(b, 4);
  }
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  void Bool(bool v) { U8(v ? 1 : 0); }
  // Takes the bit pattern, so 0.0 and -0.0 hash differently although they compare equal, and a
  // last-bit rounding difference changes the result.
  void F32(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    U32(bits);
  }
  void Cell(platform::Vector2Int v) {
    I32(v.x);
    I32(v.y);
  }
  void Vec(platform::Vector2 v) {
    F32(v.x);
    F32(v.y);
  }
  // Length first, so "ab" + "c" and "a" + "bc" differ; a null text differs from an empty one.
  void Text(const platform::Str& s) {
    Bool(s.IsNull());
    U32(static_cast<uint32_t>(s.size()));
    Bytes(reinterpret_cast<const unsigned char*>(s.data()), s.size());
  }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 0xCBF29CE484222325ull;
};

void Area(Digest& d, const RuntimeAreaController& a) {
  d.Bool(a.IdGenerated());
  if (!a.IdGenerated()) d.Text(a.Id());
  d.Vec(a.Position());
  d.Vec(a.Radius());
  d.Vec(a.ClampOutsideOffset());
  d.Vec(a.ClampInsideOffset());
  d.Bool(a.IsCircle());
  d.I32(static_cast<int32_t>(a.Type()));
  d.I32(a.Priority());
  d.Bool(a.Passable());
  d.Bool(a.IgnoreAuto());
  d.Bool(a.Active());
  d.I32(static_cast<int32_t>(a.GetCombatZoneType()));
  d.F32(a.GoldLostRate());
  d.I32(a.EquipmentLostAmount());
  d.Bool(a.LostTrophy());
  d.I32(static_cast<int32_t>(a.OnEnterAssignTeamType()));
  d.I32(static_cast<int32_t>(a.OnExitAssignTeamType()));
  d.U8(static_cast<uint8_t>(a.GetSpawnAction()));
}

// Entries are hashed in the order the map yields them, so two sides agree only if their maps
// iterate alike. The flag after each cell keeps a null village distinct from a present one.
void Villages(Digest& d, const RuntimeLandData::VillageMap& villages) {
  d.U32(static_cast<uint32_t>(villages.size()));
  for (const auto& [cell, village] : villages) {
    d.Cell(cell);
    d.Bool(village != nullptr);
    if (!village) continue;
    d.Text(village->id);
    d.I32(village->centerPosX);
    d.I32(village->centerPosY);
    d.U32(static_cast<uint32_t>(village->villageBuildings.size()));
    for (const auto& [id, building] : village->villageBuildings) {
      d.Text(platform::Str(id));
      if (building) d.Cell({building->posX, building->posY});
    }
  }
}

void Land(Digest& d, const RuntimeLandData& land) {
  d.Text(land.LandName());
  d.Cell(land.LandCenter());
  d.I32(land.GridWidth());
  d.I32(land.GridHeight());
  const auto rings = land.AreaLookup();
  const std::size_t tiles = land.TileCount();
  d.U32(static_cast<uint32_t>(tiles));
  for (std::size_t i = 0; i < tiles; ++i) {
    const auto& tile = land.TileAt(i);
    d.I32(static_cast<int32_t>(tile.mapType));
    d.I32(tile.health);
    // A tile beyond the end of the ring lookup is hashed with 0xFF in place of a ring, so a short
    // or empty lookup is not read out of bounds.
    d.U8(i < rings.size() ? static_cast<uint8_t>(rings[i]) : 0xFF);
  }
  const auto& areas = land.RuntimeAreas();
  // The count goes in before the items, so the end of one list cannot pass for the start of the
  // next.
  d.U32(static_cast<uint32_t>(areas.size()));
  for (const auto& area : areas) Area(d, *area);
  Villages(d, land.OrcVillageData());
  Villages(d, land.WhiteVillageData());
  const auto& breakable = land.OrcVillageBreakableTiles();
  d.U32(static_cast<uint32_t>(breakable.size()));
  for (platform::Vector2Int cell : breakable) d.Cell(cell);
}

}  // namespace

uint64_t OfLand(const RuntimeLandData& land) {
  Digest d;
  Land(d, land);
  return d.value();
}

// One digest runs through the lands, so their order counts; a span with a single land gives the
// same value as OfLand.
uint64_t OfWorld(std::span<const RuntimeLandData* const> lands) {
  Digest d;
  for (const RuntimeLandData* land : lands)
    if (land) Land(d, *land);
  return d.value();
}

std::string ToText(uint64_t hash) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out(16, '0');
  // Fills from the right, taking the low four bits each time, so leading zeros stay: 0x2F becomes
  // fourteen zeros followed by 2f.
  for (int i = 15; i >= 0; --i, hash >>= 4) out[static_cast<std::size_t>(i)] = kDigits[hash & 0xF];
  return out;
}

}  // namespace WorldHash
