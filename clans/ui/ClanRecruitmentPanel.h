#pragma once
// The own clan window's recruitment tab: the join requests (tab 0) and the clan's recruitment
// settings (tab 1). Leaving the settings with unsaved changes asks first (dialog 1313): OK saves
// and moves on, Cancel stays.
#include <functional>
#include <string>

#include "clans/ui/ClanRecruitRequestPanel.h"
#include "clans/ui/ClanRecruitSettingPanel.h"
#include "platform/engine/Component.h"
#include "ui/widgets/TabsUI.h"

class PlayerBehavior;

class ClanRecruitmentPanel : public platform::Component {
 public:
  static constexpr int TAB_REQUEST_JOIN = 0;
  static constexpr int TAB_SETTING = 1;
  static constexpr int32_t kUnsavedDialog = 1313;

  platform::Ref<TabsUI> tabRecruits;
  platform::Ref<ClanRecruitRequestPanel> requestPanel;
  platform::Ref<ClanRecruitSettingPanel> settingPanel;

  void OnInitialize(std::function<void()> onChangeTabRequest, std::function<void()> onChangeTabSetting,
                    std::function<void()> onSaveSetting);
  void OnTabChange(int tabIndex);
  void ExecuteTabChange(int tabIndex) { OnTabChange(tabIndex); }
  bool CanChangeTab(int nextTabIndex);
  // The decisions on an applicant, sent by the local player object with the session's token.
  static void RequestAcceptJoinClan(const std::string& clanName, const std::string& targetUsername);
  static void RequestRejectJoinClan(const std::string& clanName, const std::string& targetUsername);

  TabsUI* Tabs() const { return tabRecruits.get(); }
  ClanRecruitSettingPanel* SettingPanel() const { return settingPanel.get(); }

 private:
  std::function<void()> onChangeTabRequest_, onChangeTabSetting_, onSaveSetting_;
};
