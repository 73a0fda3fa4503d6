#pragma once
// One clan in the search results or in the player's own applications: name, members, and either
// the icons of the clan's recruitment conditions (white when on, black when off) or a cancel
// button for the application.
#include <functional>
#include <memory>
#include <string>

#include "data/records/Clan.h"
#include "platform/engine/Component.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "ui/UIElementCache.h"

class ClanSearchCellView : public platform::Component {
 public:
  using Brief = KDR::DataModels::BaseModels::ClanSearchDataBrief;
  using Condition = KDR::DataModels::BaseModels::ClanRecruitCondition;
  enum class ClanSearchCellViewType : int32_t { None = 0, Search = 1, CancelApply = 2 };
  static constexpr int kInitialIcons = 4;
  static constexpr int32_t kMembersDialog = 184;

  platform::Ref<platform::CanvasGroup> fadeGroup;
  platform::Ref<platform::Button> openDetailInfoButton;
  platform::Ref<platform::Text> clanName, clanMember;
  platform::Ref<platform::Button> cancelButtonUI;
  platform::Ref<platform::GameObject> conditionParent;
  platform::Ref<platform::Image> conditionTemplate;
  // Makes a condition icon (the scene's copy of the template).
  std::function<platform::Image*()> makeIcon;

  void SetDataToCell(const std::shared_ptr<Brief>& data, ClanSearchCellViewType type);
  void AddEventToCell(std::function<void(const std::string&)> onCancelApply,
                      std::function<void(const std::shared_ptr<Brief>&)> onClickClanDetailPanel);
  void ActiveIconRecruitCondition(platform::Image& icon, const Condition& condition);
  void ClearAndDeActive();

  const std::shared_ptr<Brief>& searchClanDataBrief() const { return brief_; }
  UIElementCache<platform::Image>* ConditionIcons();

 private:
  std::shared_ptr<Brief> brief_;
  std::unique_ptr<UIElementCache<platform::Image>> icons_;
};
