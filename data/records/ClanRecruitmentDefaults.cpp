/*
 * Builds the starting clan recruitment record for the place where it is edited.
 */
#include "data/records/ClanRecruitmentDefaults.h"

namespace KDR::DataModels::BaseModels {

std::shared_ptr<ClanRecruitment> CreateClanRecruitmentDefault(RecruitPanelType type) {
  auto recruitment = std::make_shared<ClanRecruitment>();
  recruitment->isCruiting = false;
  // Only Filter starts at All; CreateClan, Setting and any other value fall to Auto.
  recruitment->recruitType = type == RecruitPanelType::Filter ? ClanRecruitType::All : ClanRecruitType::Auto;
  recruitment->recruitConditions = platform::List<std::shared_ptr<ClanRecruitCondition>>();
  // The order of this list is the order of the conditions in the record.
  for (auto element : {ClanRecruitElement::PlayerTrophy, ClanRecruitElement::VipLevel, ClanRecruitElement::MobNumber,
                       ClanRecruitElement::BossNumber})
    recruitment->recruitConditions.push_back(std::make_shared<ClanRecruitCondition>(false, element, 0));
  return recruitment;
}

}  // namespace KDR::DataModels::BaseModels
