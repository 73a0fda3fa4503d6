#pragma once
// The mailbox: the player's mail a page at a time, a detail panel for one mail, claiming its
// attachments, and claiming or deleting all mail. The list and its pages are the client mail
// manager's; the window sends the changes through the player object and the server decides.
#include <cstdint>
#include <memory>
#include <vector>

#include "data/records/MailRecords.h"
#include "events/ClientWindows.h"
#include "platform/engine/Object.h"
#include "platform/records/Nullable.h"
#include "ui/BaseView.h"

class MailCellView;
class PlayerBehavior;
namespace platform {
class Button;
class InputField;
}  // namespace platform

class MailBoxView : public BaseView, public IMailBoxWindow {
 public:
  using MailData = KDR::DataModels::BaseModels::MailData;
  static constexpr int32_t kClaimDialog = 545;
  static constexpr int32_t kNoMailShownDialog = 1263;
  static constexpr int32_t kCloseDialog = 1264;
  static constexpr int32_t kRewardsDialog = 1265;
  static constexpr int32_t kNoRewardsDialog = 1266;

  std::vector<platform::Ref<MailCellView>> mailCellViews;
  int32_t currentPageIndex = 1;
  int32_t maxPageCount = 1;
  std::shared_ptr<MailData> currentMailData;
  platform::List<std::shared_ptr<MailData>> currentPageMailDatas;
  platform::Ref<platform::Component> rewardPopUpUI;  // an IRewardPopUp

  platform::Ref<platform::Text> maxPage;
  platform::Ref<platform::InputField> pageInputField;
  platform::Ref<platform::Button> claimAllButton;
  platform::Ref<platform::Button> deleteAllButton;
  platform::Ref<platform::GameObject> detailMailPanel;
  platform::Ref<platform::Button> closeDetailPanelButton;
  platform::Ref<platform::Button> claimRewardButton;
  platform::Ref<platform::Text> claimTextButton;
  platform::Ref<platform::Text> detailMailTitle;
  platform::Ref<platform::Text> detailMailDes;
  platform::Ref<platform::Text> detailMailSender;
  platform::Ref<platform::Text> detailMailTime;
  platform::Ref<platform::Text> detailTitleReward;
  platform::Ref<platform::GameObject> detailReward;

  // ---- IMailBoxWindow
  void ReloadUI(int32_t page) override;
  int32_t currentPage() const override { return currentPageIndex; }
  void SetCurrentPage(int32_t page) override { currentPageIndex = page; }
  bool IsDetailPanelOpen() const override;
  void UpdateDetailPanelWhenClaimSuccess(std::shared_ptr<MailData> mail) override;

  void OnClickMovePage(int32_t delta);
  void OnClickOpenDetailMail(MailCellView& row);
  void OnClickClaimButton();
  void OnCloseDetailPanel();
  void OnClickClaimAll();
  void OnClickDeleteAll();
  void ResetMailDetail();
  void ClearReward();

 protected:
  void CachingUIElementType() override;
  platform::Routine OnInitialize() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnClosed() override;

 private:
  static PlayerBehavior* LocalPlayer();
  void SendUpdateState(const MailData& mail, bool isClaim);
};
