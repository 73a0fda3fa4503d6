/*
 * Keeps one land record by value and answers the name, size, zone and area getters straight from
 * its fields, computing nothing on the way.
 */
#pragma once
// A land's configuration as it arrives in the world configuration, read through ILandConfig.
#include "data/records/WorldLandRecords.h"
#include "world/generation/ILandConfig.h"

class LandConfig final : public ILandConfig {
 public:
  using LandConfigStruct = KDR::DataModels::BaseModels::LandConfigStruct;

  // A caller that passes a temporary or moves its record in gives it up; a named record is copied
  // and stays the caller's.
  explicit LandConfig(LandConfigStruct data) : data_(std::move(data)) {}

  const LandConfigStruct& Data() const { return data_; }
  platform::Vector2Int LandCenter() const { return data_.landCenter; }

  // The references returned by these getters point into data_, so they must not outlive this
  // object.
  const platform::Str& LandName() const override { return data_.landName; }
  int32_t ZoneSize() const override { return data_.zoneSize; }
  const ZoneConfig& ZoneMainVillage() const override { return data_.mainVillageArea; }
  const ZoneConfig& ZoneGrass() const override { return data_.grassArea; }
  const ZoneConfig& ZoneUndead() const override { return data_.undeadArea; }
  const ZoneConfig& ZoneSnow() const override { return data_.whiteArea; }
  const ZoneConfig& ZoneSea() const override { return data_.seaArea; }
  const platform::List<LandAreaConfigStruct>& AreaConfigs() const override { return data_.areaConfigs; }
  bool UsingCollision() const override { return data_.usingCollision; }
  // The static loot rules (StaticLandMapBreaker); defined beside them in world/manager.
  std::unique_ptr<IMapBreaker> BuildMapBreaker() const override;
  // Points at this object's own member, so it is not null and the caller must not delete it.
  const LandConfigStruct* Record() const override { return &data_; }

 private:
  LandConfigStruct data_;
};
