/*
 * Runs the mailbox window: a page of mail rows, a detail panel for one mail, and the claim and
 * delete actions. Widgets are looked up first, then OnInitialize binds the buttons and rows, and
 * each opening reloads the page from the client mail manager. Opening a row makes its mail
 * currentMailData, which the claim and close actions work on until ResetMailDetail drops it.
 * Actions change no mail here; they are sent as requests for the local player with the session's
 * token.
 */
#include "social/mail/MailBoxView.h"

#include <algorithm>

#include "characters/PlayerBehavior.h"
#include "events/ClientMailManager.h"
#include "events/ports/ISession.h"
#include "hud/windows/DialogText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "social/mail/MailCellView.h"
#include "social/mail/MailCommands.h"
#include "ui/UIManager.h"
#include "ui/ports/IRewardPopUpWindow.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::MailState;

void MailBoxView::CachingUIElementType() {
  UIElementHost* host = uiElementHost.get();
  // Without a host the widgets stay unset, which is why the rest of the window tests each one
  // before use.
  if (!host) return;
  maxPage = host->FindText(UIElementType::MaxPage);
  pageInputField = host->FindInputField(UIElementType::CurrentPage);
  claimAllButton = host->FindButton(UIElementType::ClaimAll);
  deleteAllButton = host->FindButton(UIElementType::DeleteAll);
  detailMailPanel = host->FindSceneObject(UIElementType::Mail);
  closeDetailPanelButton = host->FindButton(UIElementType::Close);
  claimRewardButton = host->FindButton(UIElementType::Claim);
  // One element type can name widgets of different kinds: Claim gives both the button and its
  // caption, RewardLine both the reward title and the area around it.
  claimTextButton = host->FindText(UIElementType::Claim);
  detailMailTitle = host->FindText(UIElementType::Title);
  detailMailDes = host->FindText(UIElementType::Description);
  detailMailSender = host->FindText(UIElementType::Sender);
  detailMailTime = host->FindText(UIElementType::Time);
  detailTitleReward = host->FindText(UIElementType::RewardLine);
  detailReward = host->FindSceneObject(UIElementType::RewardLine);
}

platform::Routine MailBoxView::OnInitialize() {
  if (auto* popUp = dynamic_cast<IRewardPopUp*>(rewardPopUpUI.get())) popUp->Init();
  if (platform::GameObject* panel = detailMailPanel.get()) panel->SetActive(false);
  const platform::Ref<MailBoxView> self(this);
  for (const auto& ref : mailCellViews)
    if (MailCellView* cell = ref.get())
      cell->onOpenMail = [self](MailCellView& row) {
        if (MailBoxView* view = self.get()) view->OnClickOpenDetailMail(row);
      };
  // Ties a button to one of the window's methods; a template without that button is simply
  // skipped.
  auto bind = [self](platform::Button* button, void (MailBoxView::*action)()) {
    if (!button) return;
    button->onClick.AddListener([self, action] {
      if (MailBoxView* view = self.get()) (view->*action)();
    });
  };
  bind(claimRewardButton.get(), &MailBoxView::OnClickClaimButton);
  bind(closeDetailPanelButton.get(), &MailBoxView::OnCloseDetailPanel);
  bind(claimAllButton.get(), &MailBoxView::OnClickClaimAll);
  bind(deleteAllButton.get(), &MailBoxView::OnClickDeleteAll);
  co_yield BaseView::OnInitialize();
}

void MailBoxView::OnLoadDataUI(BaseViewParamRef param) {
  CloseDefaultView();
  BaseView::OnLoadDataUI(std::move(param));
  gameObject().SetActive(true);
  ClientMailManager* mail = ClientMailManager::Instance();
  if (mail) mail->CheckIsHaveNewMail();
  // At least 1 even with no mail, so the caption reads "of 1" and the range for the clamp below is
  // valid, as its low end must not exceed its high end.
  maxPageCount = std::max(1, mail ? mail->GetMailPageCount() : 0);
  if (platform::Text* text = maxPage.get()) text->SetText("of " + std::to_string(maxPageCount));
  ResetMailDetail();
  if (platform::GameObject* panel = detailMailPanel.get()) panel->SetActive(false);
  // The mail may fill fewer pages than before: page 5 becomes page 3 when only 3 are left.
  currentPageIndex = std::clamp(currentPageIndex, 1, maxPageCount);
  ReloadUI(currentPageIndex);
}

void MailBoxView::OnClosed() {
  // The next opening starts at the first page again.
  currentPageIndex = 1;
  LoadDefaultView();
  ResetMailDetail();
  if (platform::GameObject* panel = detailMailPanel.get()) panel->SetActive(false);
  if (ClientMailManager* mail = ClientMailManager::Instance()) mail->CheckIsHaveNewMail();
  BaseView::OnClosed();
}

void MailBoxView::ClearReward() {
  for (const auto& ref : mailCellViews)
    if (MailCellView* cell = ref.get())
      if (auto* popUp = dynamic_cast<IRewardPopUp*>(cell->rewardPopUpUI.get())) popUp->Clear();
}

void MailBoxView::ReloadUI(int32_t page) {
  // Rewards of the page shown before are cleared first, so none linger in rows that are refilled
  // or emptied.
  ClearReward();
  if (platform::InputField* field = pageInputField.get()) field->SetText(std::to_string(page));
  ClientMailManager* manager = ClientMailManager::Instance();
  const std::shared_ptr<ClientMailManager::MailList> mails = manager ? manager->GetMailDatasByPageIndex(page) : nullptr;
  if (!mails || mails->empty()) {
    // A missing manager and an empty page look the same: each row is cleared and hidden.
    for (const auto& ref : mailCellViews)
      if (MailCellView* cell = ref.get()) cell->ClearAndDeActive();
    return;
  }
  currentPageMailDatas = *mails;
  // Mails fill the rows in order and spare rows are hidden: with 8 rows and 5 mails, rows 0 to 4
  // are loaded and 5 to 7 cleared. Mails beyond the last row are not shown.
  for (std::size_t i = 0; i < mailCellViews.size(); ++i) {
    MailCellView* cell = mailCellViews[i].get();
    if (!cell) continue;
    if (i < mails->size())
      cell->LoadDataUI((*mails)[i]);
    else
      cell->ClearAndDeActive();
  }
}

void MailBoxView::OnClickMovePage(int32_t delta) {
  // Steps past either end stop at it: on page 2 of 3, a step of 5 leads to page 3. At the end
  // itself the page does not change and nothing is reloaded.
  const int32_t next = std::clamp(currentPageIndex + delta, 1, std::max(1, maxPageCount));
  if (next == currentPageIndex) return;
  currentPageIndex = next;
  ReloadUI(next);
}

bool MailBoxView::IsDetailPanelOpen() const {
  const platform::GameObject* panel = detailMailPanel.get();
  // Tests the whole parent chain, so a panel left active inside a hidden window does not count as
  // open.
  return panel && panel->activeInHierarchy();
}

void MailBoxView::UpdateDetailPanelWhenClaimSuccess(std::shared_ptr<MailData> mail) {
  // A null mail keeps the one on display; with neither there is no caption to change.
  if (mail) currentMailData = std::move(mail);
  if (!currentMailData) return;
  if (platform::Text* text = claimTextButton.get()) text->SetText(DialogText::Get(kCloseDialog));
}

void MailBoxView::OnClickOpenDetailMail(MailCellView& row) {
  // A row without a mail clears the details and leaves the panel as it was.
  if (!row.mailData) {
    ResetMailDetail();
    return;
  }
  // Shared with the row, so the mail stays alive here when the row is given another one.
  currentMailData = row.mailData;
  const MailData& mail = *currentMailData;
  UIManager* ui = UIManager::instance();
  // Without a UI manager the raw server text is shown.
  auto parse = [ui](const std::string& raw) { return ui ? ui->ParseServerDialog(raw) : raw; };
  if (platform::Text* t = detailMailTitle.get()) t->SetText(parse(mail.title.str()));
  if (platform::Text* t = detailMailDes.get())
    t->SetText(ui ? ui->RemoveRegionId(parse(mail.description.str())) : mail.description.str());
  if (platform::Text* t = detailMailSender.get()) t->SetText(parse(mail.sender.str()));
  if (platform::Text* t = detailMailTime.get()) t->SetText(MailCellView::CalculateTimeCreateMail(mail.created.str()));
  const bool rewards = MailCellView::IsHaveReward(mail);
  if (platform::Text* t = claimTextButton.get()) {
    // A new or read mail offers the claim only if it has rewards; otherwise the same button closes
    // the panel, as OnClickClaimButton does for a claimed mail.
    if (mail.mailState == MailState::New || mail.mailState == MailState::Read)
      t->SetText(DialogText::Get(rewards ? kClaimDialog : kCloseDialog));
    else if (mail.mailState == MailState::Claimed)
      t->SetText(DialogText::Get(kCloseDialog));
  }
  if (rewards) MailCellView::DisplayReward(mail, rewardPopUpUI.get());
  if (platform::GameObject* area = detailReward.get()) area->SetActive(rewards);
  if (platform::Text* t = detailTitleReward.get())
    t->SetText(DialogText::Get(rewards ? kRewardsDialog : kNoRewardsDialog));
  // Shown last, once the texts belong to this mail.
  if (platform::GameObject* panel = detailMailPanel.get()) panel->SetActive(true);
}

PlayerBehavior* MailBoxView::LocalPlayer() {
  platform::NetworkIdentity* local = platform::NetworkClient::localPlayer();
  // Null while there is no local player; the senders below then send nothing.
  return local ? local->GetComponent<PlayerBehavior>() : nullptr;
}

void MailBoxView::SendUpdateState(const MailData& mail, bool isClaim) {
  PlayerBehavior* player = LocalPlayer();
  ISession* session = platform::Service<ISession>::Get();
  // One request serves two purposes: true claims the mail, false marks it read.
  if (player && session) MailCommands::RequestUpdateStateMail(*player, mail.id.str(), isClaim, session->GetApiToken());
}

void MailBoxView::OnClickClaimButton() {
  if (!currentMailData) {
    Notify(DialogText::Get(kNoMailShownDialog));
    return;
  }
  // Nothing is left to claim, so the button acts as Close and no request goes out.
  if (currentMailData->mailState == MailState::Claimed) {
    OnCloseDetailPanel();
    return;
  }
  // A pointer of its own keeps this mail for the test after the send, even if currentMailData is
  // changed meanwhile.
  const std::shared_ptr<MailData> mail = currentMailData;
  SendUpdateState(*mail, true);
  // A new mail without attachments is done with: the claim, then the mark-read as the panel closes.
  if (mail->mailState == MailState::New && !MailCellView::IsHaveReward(*mail)) OnCloseDetailPanel();
}

void MailBoxView::OnCloseDetailPanel() {
  // Must come before ResetMailDetail, which drops the mail whose id is sent. Only a new mail needs
  // the mark-read.
  if (currentMailData && currentMailData->mailState == MailState::New) SendUpdateState(*currentMailData, false);
  ResetMailDetail();
  if (platform::GameObject* panel = detailMailPanel.get()) panel->SetActive(false);
}

void MailBoxView::OnClickClaimAll() {
  PlayerBehavior* player = LocalPlayer();
  ISession* session = platform::Service<ISession>::Get();
  // Names the session's account rather than a mail, so it is not limited to the page on display.
  if (player && session) MailCommands::RequestClaimAllMail(*player, session->userName(), session->GetApiToken());
}

void MailBoxView::OnClickDeleteAll() {
  PlayerBehavior* player = LocalPlayer();
  ISession* session = platform::Service<ISession>::Get();
  if (player && session) MailCommands::RequestDeleteAllMail(*player, session->userName(), session->GetApiToken());
}

void MailBoxView::ResetMailDetail() {
  if (platform::Text* t = detailMailTitle.get()) t->SetText("No title");
  if (platform::Text* t = detailMailDes.get()) t->SetText("No description");
  if (platform::Text* t = detailMailSender.get()) t->SetText("---");
  if (platform::Text* t = detailMailTime.get()) t->SetText("---");
  if (platform::Text* t = detailTitleReward.get()) t->SetText("No reward");
  if (platform::GameObject* area = detailReward.get()) area->SetActive(false);
  if (auto* popUp = dynamic_cast<IRewardPopUp*>(rewardPopUpUI.get())) popUp->Clear();
  // With no current mail, a later claim shows the notice and a later close sends nothing.
  currentMailData = nullptr;
}
