#pragma once
// How generation and lookups read one land's configuration: the five rings inside out, the area
// rules, and the cumulative radii that the rings add up to.
#include <cstdint>
#include <memory>

#include "data/records/WorldConfigRecords.h"
#include "data/records/WorldLandRecords.h"
#include "platform/engine/Vector.h"
#include "platform/records/Nullable.h"
#include "world/generation/IMapBreaker.h"

class ILandConfig {
 public:
  using ZoneConfig = KDR::DataModels::BaseModels::ZoneConfig;
  using LandAreaConfigStruct = KDR::DataModels::BaseModels::LandAreaConfigStruct;

  virtual ~ILandConfig() = default;

  virtual const platform::Str& LandName() const = 0;
  virtual int32_t ZoneSize() const = 0;
  virtual const ZoneConfig& ZoneMainVillage() const = 0;
  virtual const ZoneConfig& ZoneGrass() const = 0;
  virtual const ZoneConfig& ZoneUndead() const = 0;
  virtual const ZoneConfig& ZoneSnow() const = 0;  // the white ring
  virtual const ZoneConfig& ZoneSea() const = 0;
  // May be null or empty.
  virtual const platform::List<LandAreaConfigStruct>& AreaConfigs() const = 0;
  virtual bool UsingCollision() const = 0;

  // Component-wise 32-bit sums (wrapping) of the rings' SizeRadius, from the centre outward.
  platform::Vector2Int MainVillageTotalRadius() const;
  platform::Vector2Int GrassTotalRadius() const;
  platform::Vector2Int UndeadTotalRadius() const;
  platform::Vector2Int WhiteTotalRadius() const;
  platform::Vector2Int SeaTotalRadius() const;
  platform::Vector2Int LandRadiusWithoutSea() const { return WhiteTotalRadius(); }
  platform::Vector2Int LandRadius() const { return SeaTotalRadius(); }

  // A new tile breaker for a land built from this configuration; null: its tiles yield nothing.
  virtual std::unique_ptr<IMapBreaker> BuildMapBreaker() const { return nullptr; }
  // The record the configuration reads, when it reads one: lands of equal records, centres and
  // seasons are generated once for the whole process (GeneratedLandCache). Null: made every time.
  virtual const KDR::DataModels::BaseModels::LandConfigStruct* Record() const { return nullptr; }
};
