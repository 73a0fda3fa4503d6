/*
 * Switches between the join requests and the recruitment settings and stops a tab change that
 * would leave unsaved settings behind. The tabs widget gets CanChangeTab as its gate and
 * OnTabChange as its listener, and the latter only forwards to the callbacks given to
 * OnInitialize. Decisions on applicants take a separate path: the request panel calls the static
 * methods, which send a command through the local player object.
 */
#include "clans/ui/ClanRecruitmentPanel.h"

#include "characters/PlayerBehavior.h"
#include "clans/protocol/ClanRecruitmentCommands.h"
#include "data/ports/INoticeManager.h"
#include "events/ports/ISession.h"
#include "hud/windows/DialogText.h"
#include "hud/windows/LocalPlayerObject.h"
#include "platform/engine/Service.h"

namespace {

// The local player object and the session's request token; null off a client.
PlayerBehavior* RecruitSender(int32_t& token) {
  ISession* session = platform::Service<ISession>::Get();
  // A missing session yields token 0 and does not stop the request; only a null player object
  // does.
  token = session ? session->GetApiToken() : 0;
  return HUDWindows::LocalPlayerObject();
}

}  // namespace

void ClanRecruitmentPanel::OnInitialize(std::function<void()> onChangeTabRequest,
                                        std::function<void()> onChangeTabSetting, std::function<void()> onSaveSetting) {
  onChangeTabRequest_ = std::move(onChangeTabRequest);
  onChangeTabSetting_ = std::move(onChangeTabSetting);
  onSaveSetting_ = std::move(onSaveSetting);
  const platform::Ref<ClanRecruitmentPanel> self(this);
  if (TabsUI* tabs = tabRecruits.get()) {
    tabs->Initialize();
    tabs->CanChangeTab = [self](int next) {
      ClanRecruitmentPanel* panel = self.get();
      // Once the panel is gone the gate answers true, so it cannot block the tabs.
      return !panel || panel->CanChangeTab(next);
    };
    tabs->OnTabChange.RemoveAllListeners();
    tabs->OnTabChange.AddListener([self](int index) {
      if (ClanRecruitmentPanel* panel = self.get()) panel->OnTabChange(index);
    });
  }
  if (ClanRecruitRequestPanel* requests = requestPanel.get())
    requests->OnInitialize(&ClanRecruitmentPanel::RequestAcceptJoinClan, &ClanRecruitmentPanel::RequestRejectJoinClan);
  // The save button gets a copy of the same callback that CanChangeTab runs on OK, so both ways of
  // saving do the same. The create callback is null because Setting mode does not bind the create
  // button.
  if (ClanRecruitSettingPanel* setting = settingPanel.get())
    setting->OnInitialize(onSaveSetting_, nullptr, ClanRecruitSettingPanel::RecruitPanelType::Setting);
}

void ClanRecruitmentPanel::OnTabChange(int tabIndex) {
  if (tabIndex == TAB_REQUEST_JOIN) {
    if (onChangeTabRequest_) onChangeTabRequest_();
  } else if (onChangeTabSetting_) {
    onChangeTabSetting_();
  }
}

// The dialog answers through callbacks, so the result cannot be returned from here. The method
// refuses the change with false, and the OK callback later carries it out itself. Without a notice
// service there is no way to ask, and the change goes ahead.
bool ClanRecruitmentPanel::CanChangeTab(int nextTabIndex) {
  const ClanRecruitSettingPanel* setting = settingPanel.get();
  const TabsUI* tabs = tabRecruits.get();
  if (!setting || !setting->IsHaveChange() || !tabs || tabs->current != TAB_SETTING) return true;
  INoticeManager* notices = platform::Service<INoticeManager>::Get();
  if (!notices) return true;
  const platform::Ref<ClanRecruitmentPanel> self(this);
  notices->Notify(
      DialogText::Get(kUnsavedDialog),
      [self, nextTabIndex] {
        ClanRecruitmentPanel* panel = self.get();
        if (!panel) return;
        // The save callback runs before the tab callback, so anything the new tab requests comes
        // after the save.
        if (panel->onSaveSetting_) panel->onSaveSetting_();
        panel->OnTabChange(nextTabIndex);
        if (TabsUI* t = panel->tabRecruits.get()) t->SetTabDefault(nextTabIndex);
      },
      [] {});
  return false;
}

void ClanRecruitmentPanel::RequestAcceptJoinClan(const std::string& clanName, const std::string& targetUsername) {
  int32_t token = 0;
  if (PlayerBehavior* me = RecruitSender(token))
    ClanRecruitmentCommands::RequestAcceptApplyClan(*me, clanName, targetUsername, token);
}

void ClanRecruitmentPanel::RequestRejectJoinClan(const std::string& clanName, const std::string& targetUsername) {
  int32_t token = 0;
  if (PlayerBehavior* me = RecruitSender(token))
    ClanRecruitmentCommands::RequestRejectApplyClan(*me, clanName, targetUsername, token);
}
