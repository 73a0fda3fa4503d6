#include "world/generation/ILandConfig.h"

#include "core/utils/Numeric.h"

using platform::Vector2Int;

namespace {

Vector2Int Add(Vector2Int a, Vector2Int b) {
  return {KDR::Numeric::WrapAdd(a.x, b.x), KDR::Numeric::WrapAdd(a.y, b.y)};
}

}  // namespace

Vector2Int ILandConfig::MainVillageTotalRadius() const { return ZoneMainVillage().SizeRadius; }
Vector2Int ILandConfig::GrassTotalRadius() const { return Add(MainVillageTotalRadius(), ZoneGrass().SizeRadius); }
Vector2Int ILandConfig::UndeadTotalRadius() const { return Add(GrassTotalRadius(), ZoneUndead().SizeRadius); }
Vector2Int ILandConfig::WhiteTotalRadius() const { return Add(UndeadTotalRadius(), ZoneSnow().SizeRadius); }
Vector2Int ILandConfig::SeaTotalRadius() const { return Add(WhiteTotalRadius(), ZoneSea().SizeRadius); }
