/*
 * Builds each ring's outer radius from the one inside it, so a change to an inner ring moves those
 * outside it too.
 */
#include "world/generation/ILandConfig.h"

#include "core/utils/Numeric.h"

using platform::Vector2Int;

using KDR::Numeric::WrapAdd;

Vector2Int ILandConfig::MainVillageTotalRadius() const { return ZoneMainVillage().SizeRadius; }
// A village radius of (10, 10) and a grass ring of (20, 15) give (30, 25).
Vector2Int ILandConfig::GrassTotalRadius() const { return WrapAdd(MainVillageTotalRadius(), ZoneGrass().SizeRadius); }
Vector2Int ILandConfig::UndeadTotalRadius() const { return WrapAdd(GrassTotalRadius(), ZoneUndead().SizeRadius); }
Vector2Int ILandConfig::WhiteTotalRadius() const { return WrapAdd(UndeadTotalRadius(), ZoneSnow().SizeRadius); }
Vector2Int ILandConfig::SeaTotalRadius() const { return WrapAdd(WhiteTotalRadius(), ZoneSea().SizeRadius); }
