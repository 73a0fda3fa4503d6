#pragma once
#include "platform/engine/EngineForward.h"
// The clan recruitment settings panel (`ClanRecruitSettingPanel`) and its `ClanRecruitElementUI`
// children.
#include <cstdint>
#include <memory>

namespace KDR::DataModels::BaseModels {
struct ClanRecruitCondition;
enum class ClanRecruitType : int32_t;
}  // namespace KDR::DataModels::BaseModels

class IClanRecruitSettingPanel {
 public:
  virtual ~IClanRecruitSettingPanel() = default;
  virtual bool isCruiting() const = 0;
  virtual KDR::DataModels::BaseModels::ClanRecruitType recruitType() const = 0;
  // The container of the element objects; null when the panel has none.
  virtual platform::Transform* contentRecruitElements() const = 0;
};

class IClanRecruitElement {
 public:
  virtual ~IClanRecruitElement() = default;
  // Null when the element carries no condition.
  virtual std::shared_ptr<KDR::DataModels::BaseModels::ClanRecruitCondition> clanRecruitConditionData() const = 0;
};
