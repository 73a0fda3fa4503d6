/*
 * Runs the friends window: it wires three list tabs and a chat panel to their actions and passes
 * friend requests on to ClientFriendManager. Row clicks come back through callbacks set in
 * OnInitialize; deleting and recalling ask for confirmation first, while accepting and rejecting
 * are sent at once. The lists shown change only through ReloadTabs, so a click leaves its row in
 * place until new lists are handed in.
 */
#include "social/friends/FriendView.h"

#include "core/log/BattleManagerLog.h"
#include "data/ports/INoticeManager.h"
#include "events/ClientFriendManager.h"
#include "events/ports/INotifyDotManager.h"
#include "events/ports/IUIManager.h"
#include "hud/windows/DialogText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "social/friends/FriendChatPanel.h"
#include "social/friends/FriendListTab.h"
#include "ui/UIManager.h"
#include "ui/ports/IWalletWindow.h"
#include "ui/widgets/TabsUI.h"

namespace BM = KDR::DataModels::BaseModels;

// Without a host the marker stays unset, which is why its users check it before touching it.
void FriendView::CachingUIElementType() {
  if (UIElementHost* host = uiElementHost.get()) notifyNewRequest = host->FindSceneObject(UIElementType::Request);
}

// The marker and the chat panel start hidden, and the callbacks are wired before the base routine
// is yielded. Each callback holds a Ref to the window and looks it up when it runs, so one that
// outlives the window does nothing.
platform::Routine FriendView::OnInitialize() {
  if (platform::GameObject* marker = notifyNewRequest.get()) marker->SetActive(false);
  if (FriendChatPanel* panel = chatPanel.get()) panel->gameObject().SetActive(false);
  const platform::Ref<FriendView> self(this);
  if (TabsUI* tabs = tabsUI.get()) {
    tabs->Initialize();
    tabs->OnTabChange.AddListener([self](int index) {
      if (FriendView* view = self.get()) view->OnTabChange(index);
    });
  }
  if (FriendTabAllFriend* tab = tabAllFriend.get())
    tab->OnInitialize(
        [self](const std::string& user) {
          if (FriendView* view = self.get()) view->RequestDeleteFriend(user);
        },
        [self](const std::string& user, const std::shared_ptr<BM::CharacterBrief>& brief, bool active) {
          if (FriendView* view = self.get()) view->OnClickFriendChat(user, brief, active);
        },
        [self](const std::string& user, const std::string& name, bool active) {
          if (FriendView* view = self.get()) view->OnClickSendGift(user, name, active);
        });
  if (FriendTabRequest* tab = tabRequest.get())
    tab->OnInitialize(
        [self](const std::string& user) {
          if (FriendView* view = self.get()) view->AcceptRequestAddFriend(user);
        },
        [self](const std::string& user) {
          if (FriendView* view = self.get()) view->RejectRequestAddFriend(user);
        },
        kMaxRequests, kRequestsTitleDialog);
  // Sent requests have no accept action; the null callback makes the tab hide that button on its
  // rows.
  if (FriendTabRequest* tab = tabMyRequest.get())
    tab->OnInitialize(
        nullptr,
        [self](const std::string& user) {
          if (FriendView* view = self.get()) view->RecallRequestAddFriend(user);
        },
        kMaxRequests, kMyRequestsTitleDialog);
  // The action given to the chat panel closes this whole window, not just the panel.
  if (FriendChatPanel* panel = chatPanel.get())
    panel->OnInitialize([self] {
      if (FriendView* view = self.get()) view->Close();
    });
  co_yield BaseView::OnInitialize();
}

// The tabs show the entries they already hold while fresh lists are requested. CloseDefaultView
// here is paired with LoadDefaultView in OnClosed, so a change to one needs the same care in the
// other.
void FriendView::OnLoadDataUI(BaseViewParamRef param) {
  if (TabsUI* tabs = tabsUI.get()) tabs->RefreshCurrentTab();
  if (ClientFriendManager* friends = ClientFriendManager::Instance()) friends->RequestRefreshFriendList();
  CloseDefaultView();
  BaseView::OnLoadDataUI(std::move(param));
  gameObject().SetActive(true);
}

void FriendView::OnClosed() {
  LoadDefaultView();
  BaseView::OnClosed();
}

void FriendView::ReloadTabs(const platform::List<BM::FriendEntry>& friends,
                            const platform::List<BM::FriendEntry>& incomingPending,
                            const platform::List<BM::FriendEntry>& outgoingPending) {
  if (FriendTabAllFriend* tab = tabAllFriend.get()) tab->ReloadData(friends);
  if (FriendTabRequest* tab = tabRequest.get()) tab->ReloadData(incomingPending);
  if (FriendTabRequest* tab = tabMyRequest.get()) tab->ReloadData(outgoingPending);
}

// Values other than TAB_REQUEST lead to the friends tab, unknown ones included.
void FriendView::SwitchTab(int32_t tab) {
  if (tab == TAB_REQUEST)
    MoveToTabRequest();
  else
    MoveToTabAllFriend();
}

// Opening the request tab counts as having seen the new requests, so the notice is cleared in
// three places: the marker in this window, the stored dot state and the HUD menu. Other tabs leave
// all three as they are.
void FriendView::OnTabChange(int32_t tabIndex) {
  if (tabIndex != TAB_REQUEST) return;
  ActiveNotifyNewRequest(false);
  if (INotifyDotManager* dots = platform::Service<INotifyDotManager>::Get())
    dots->SetState(ClientFriendManager::kFriendDot, false);
  if (IUIManager* ui = platform::Service<IUIManager>::Get())
    if (IHudMenuDots* hud = ui->FindViewWith<IHudMenuDots>()) hud->ActiveNewNotify(IHudMenuDots::kFriendElement, false);
}

void FriendView::ActiveNotifyNewRequest(bool active) {
  if (platform::GameObject* marker = notifyNewRequest.get()) marker->SetActive(active);
}

// Does nothing while the window is closed. The switch goes through the tab control, not straight
// to OnTabChange, so the control's own selection is involved.
void FriendView::MoveToTabAllFriend() {
  if (!IsOpen()) return;
  BattleManagerLog::Log(BM::GameLogType::Debug, "Move to tab All Friend");
  if (TabsUI* tabs = tabsUI.get()) tabs->OnTabButtonClicked(TAB_FRIEND);
}

void FriendView::MoveToTabRequest() {
  if (!IsOpen()) return;
  BattleManagerLog::Log(BM::GameLogType::Debug, "Move to tab Request");
  if (TabsUI* tabs = tabsUI.get()) tabs->OnTabButtonClicked(TAB_REQUEST);
}

namespace {

// Asks before a removal; OK removes, Cancel does nothing.
void FriendViewConfirmRemoval(int32_t dialog, const std::string& targetUserId) {
  // With no notice service the question cannot be asked, and nothing is removed.
  INoticeManager* notices = platform::Service<INoticeManager>::Get();
  if (!notices) return;
  // The id is captured by value, since the answer may come after this function has returned and
  // its reference argument is gone.
  notices->Notify(
      DialogText::Get(dialog),
      [targetUserId] {
        if (ClientFriendManager* friends = ClientFriendManager::Instance()) friends->RequestRemoveFriend(targetUserId);
      },
      [] {});
}

}  // namespace

void FriendView::RequestDeleteFriend(const std::string& targetUserId) {
  FriendViewConfirmRemoval(kDeleteFriendDialog, targetUserId);
}

void FriendView::RecallRequestAddFriend(const std::string& targetUserId) {
  // Withdrawing a sent request is a removal.
  FriendViewConfirmRemoval(kRecallRequestDialog, targetUserId);
}

void FriendView::AcceptRequestAddFriend(const std::string& targetUserId) {
  if (ClientFriendManager* friends = ClientFriendManager::Instance()) friends->RequestAcceptFriend(targetUserId);
}

void FriendView::RejectRequestAddFriend(const std::string& targetUserId) {
  if (ClientFriendManager* friends = ClientFriendManager::Instance()) friends->RequestRejectFriend(targetUserId);
}

// The active flag is the one captured when the row was filled, so it is as old as the last list
// given to the tab. An inactive friend gets a notice and the panel is not opened.
void FriendView::OnClickFriendChat(const std::string& targetUserId,
                                   const std::shared_ptr<BM::CharacterBrief>& characterBrief, bool isActiveAccount) {
  if (!isActiveAccount) {
    Notify(DialogText::Get(kInactiveAccountDialog));
    return;
  }
  if (FriendChatPanel* panel = chatPanel.get()) panel->OnLoadDataUI(targetUserId, characterBrief);
}

void FriendView::OnClickSendGift(const std::string& targetUserId, const std::string& targetCharacterName,
                                 bool isActiveAccount) {
  if (!isActiveAccount) {
    Notify(DialogText::Get(kInactiveAccountDialog));
    return;
  }
  // The wallet is looked up before anything is closed; if it is not found, the friends window
  // stays as it was. A wallet found also means ui is not null, which the last line relies on.
  IUIManager* ui = platform::Service<IUIManager>::Get();
  IWalletWindow* wallet = ui ? ui->FindViewWith<IWalletWindow>() : nullptr;
  if (!wallet) return;
  // The recipient is set before the wallet opens, so it is known by the time the window is shown.
  // The other views are closed before OpenView, as closing them afterwards could take the wallet
  // down too.
  wallet->SetTargetSendGift(targetUserId, targetCharacterName);
  if (UIManager* manager = UIManager::instance()) manager->CloseAllView(false);
  // IWalletWindow is only an interface, while OpenView needs the component behind it, hence the
  // cast at run time.
  if (auto* view = dynamic_cast<platform::Component*>(wallet)) ui->OpenView(*view);
}

// New messages go to the panel whether or not it is showing; which conversation they belong to is
// not checked here.
void FriendView::OnHaveNewFriendChat(std::shared_ptr<BM::ChatData> chatData) {
  if (FriendChatPanel* panel = chatPanel.get()) panel->OnHaveNewChat(chatData);
}

void FriendView::OnGetFriendChatHistory(const platform::List<std::shared_ptr<BM::ChatData>>& chatHistory) {
  if (FriendChatPanel* panel = chatPanel.get()) panel->RequestGetFriendChatCallBack(chatHistory);
}
