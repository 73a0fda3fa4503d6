/*
 * Shows player-facing notices by turning each call into text, finding the matching window through
 * the UI manager and loading it. The simple modal calls funnel into OnNotificationView, which
 * wires the buttons itself, while calls carrying a NotificationRequest pass a duplicate check and
 * hand their actions to the window. Announcements wait in chatDatas: AddAnnouncement queues one,
 * CheckListAnnouncement starts the next when the banner is idle, and the banner's completion
 * callback calls it again, so the queue drains one entry at a time.
 */
#include "events/IngameNotifyManager.h"

#include "core/log/BattleManagerLog.h"
#include "core/utils/WebAddress.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Service.h"

using KDR::DataModels::BaseModels::ChatID;
using KDR::DataModels::BaseModels::GameLogType;

// ---------------------------------------------------------------- the UI

IUIManager* IngameNotifyManager::Ui() { return platform::Service<IUIManager>::Get(); }

// ---------------------------------------------------------------- lifecycle

void IngameNotifyManager::Awake() { SetInstance(this); }

void IngameNotifyManager::Start() {
  IUIManager* ui = Ui();
  if (!ui) {
    platform::Debug::LogWarning("[IngameNotifyManager] UIManager.instance is null - running in headless mode?");
    return;
  }
  FindBanner();
}

void IngameNotifyManager::FindBanner() {
  // Both fields are cleared before the search, so a failed search leaves no pointer to an earlier
  // banner behind.
  announcementUiHud = nullptr;
  bannerComponent = nullptr;
  IUIManager* ui = Ui();
  if (!ui) return;
  if (INoticeHud* hud = ui->FindViewWith<INoticeHud>())
    if (IAnnouncementBanner* banner = hud->announcementBanner()) {
      announcementUiHud = banner;
      bannerComponent = banner->bannerComponent();
    }
}

void IngameNotifyManager::OnDestroy() { ClearInstanceIf(this); }

// announcementUiHud is a raw pointer and cannot tell that its banner is gone; bannerComponent is
// the handle that is tested for that. Code here should get the banner through this method, not
// from the field, since an empty handle also triggers a new search.
IAnnouncementBanner* IngameNotifyManager::Banner() {
  if (!bannerComponent) FindBanner();
  return bannerComponent ? announcementUiHud : nullptr;
}

// ---------------------------------------------------------------- texts

std::string IngameNotifyManager::GetDialogContent(int32_t dialogId) const {
  IUIManager* ui = Ui();
  return ui ? ui->GetDialog(dialogId) : std::string();
}

// -1 means "no dialog", both from the table and when no table is set. The flag reports only the
// mapping: a mapped code gives true even if the UI manager is absent and the text is therefore
// empty.
std::pair<bool, std::string> IngameNotifyManager::GetDialogErrorCode(ErrorCode errorCode) const {
  int32_t id = errorCodeToDialog ? errorCodeToDialog->GetDialogId(errorCode) : -1;
  if (id == -1) return {false, std::string()};
  return {true, GetDialogContent(id)};
}

std::string IngameNotifyManager::GetDialogContent(ErrorCode errorCode) const {
  return GetDialogErrorCode(errorCode).second;
}

// Tests the flag and not the text, so the code's name appears only for an unmapped code, never in
// place of a mapped dialog whose text is empty.
std::string IngameNotifyManager::ErrorText(ErrorCode errorCode) const {
  auto [found, text] = GetDialogErrorCode(errorCode);
  return found ? text : KDR::EnumName(errorCode);
}

// ---------------------------------------------------------------- modal notices

void IngameNotifyManager::Notify(const std::string& dialog) { OnNotificationView(dialog, nullptr, nullptr, false); }
void IngameNotifyManager::Notify(const std::string& dialog, Action onClickOk) {
  OnNotificationView(dialog, std::move(onClickOk), nullptr, true);
}
void IngameNotifyManager::Notify(int32_t dialogId) {
  OnNotificationView(GetDialogContent(dialogId), nullptr, nullptr, false);
}
void IngameNotifyManager::Notify(int32_t dialogId, Action onClickOk) {
  OnNotificationView(GetDialogContent(dialogId), std::move(onClickOk), nullptr, true);
}
void IngameNotifyManager::Notify(int32_t dialogId, Action onClickOk, Action onClickCancel) {
  OnNotificationView(GetDialogContent(dialogId), std::move(onClickOk), std::move(onClickCancel), true);
}
void IngameNotifyManager::Notify(ErrorCode errorCode) {
  OnNotificationView(ErrorText(errorCode), nullptr, nullptr, false);
}
// Cancel stays hidden here, unlike in the text and dialog id overloads that take an OK action.
void IngameNotifyManager::Notify(ErrorCode errorCode, Action onClickOk) {
  OnNotificationView(ErrorText(errorCode), std::move(onClickOk), nullptr, false);
}
// Goes through a modal request instead of OnNotificationView, because only the request route
// carries a third action.
void IngameNotifyManager::Notify(const std::string& dialog, Action onClickOk, Action onClickCancel,
                                 Action onClickThird) {
  Notify(std::make_shared<const NotificationRequest>(NotificationChannel::Modal, dialog, std::move(onClickOk),
                                                     std::move(onClickCancel), std::move(onClickThird)));
}

void IngameNotifyManager::AddActionToButton(platform::Button* button, const Action& action) {
  if (!button) return;
  button->onClick.RemoveAllListeners();
  // The lambda holds its own copy of the action, because the click comes long after the caller's
  // reference has ended. An empty action is tested at the click, since calling an empty
  // std::function throws.
  button->onClick.AddListener([action] {
    if (action) action();
  });
}

void IngameNotifyManager::ActiveCancelButton(INotificationView* view, bool isActive) {
  if (!view) return;
  if (platform::Button* cancel = view->cancelButton()) cancel->gameObject().SetActive(isActive);
}

// Nothing is shown unless the window has both buttons. With an OK action, haveCancel decides
// whether Cancel is visible and wired; without one, both buttons keep no listener from here and
// haveCancel only sets the visibility of Cancel.
void IngameNotifyManager::OnNotificationView(const std::string& message, Action onClickOk, Action onClickCancel,
                                             bool haveCancel) {
  IUIManager* ui = Ui();
  if (!ui) return;
  INotificationView* view = ui->FindViewWith<INotificationView>(NOTICE_VIEW);
  if (!view || !view->okButton() || !view->cancelButton()) return;
  // The same window serves one notice after another, so the previous notice's listeners must go
  // first; otherwise its OK action would run again when this notice is confirmed.
  view->cancelButton()->onClick.RemoveAllListeners();
  view->okButton()->onClick.RemoveAllListeners();
  if (onClickOk) {
    AddActionToButton(view->okButton(), onClickOk);
    if (haveCancel) {
      ActiveCancelButton(view, true);
      AddActionToButton(view->cancelButton(), onClickCancel);
    } else {
      ActiveCancelButton(view, false);
    }
  } else {
    ActiveCancelButton(view, haveCancel);
  }
  view->LoadData(message);
}

void IngameNotifyManager::Notify(const std::shared_ptr<const NotificationRequest>& request) {
  IUIManager* ui = Ui();
  if (!request || !ui) return;
  const platform::Str& key = request->DeduplicationKey();
  // A request repeats only if its policy is DropDuplicate, the window is still open and its
  // non-empty key equals the last one stored. With key "a" showing, a second "a" is dropped; once
  // the window has closed, "a" is shown again. The stored key is null until the first request,
  // hence the IsNull test before the comparison.
  auto repeats = [&](bool open, const platform::Str& active) {
    return request->QueuePolicy() == NotificationQueuePolicy::DropDuplicate && open && !key.empty() &&
           !active.IsNull() && static_cast<const std::string&>(key) == static_cast<const std::string&>(active);
  };
  // Toasts and modals keep separate active keys, so the same key can be showing in both at once. A
  // toast uses only the message; the request's actions are ignored.
  if (request->Channel() == NotificationChannel::Toast) {
    IToastView* toast = ui->FindViewWith<IToastView>();
    if (!toast || repeats(toast->IsOpen(), activeToastDeduplicationKey)) return;
    activeToastDeduplicationKey = key;
    toast->Load(request->Message());
    return;
  }
  INotificationView* view = ui->FindViewWith<INotificationView>(NOTICE_VIEW);
  if (!view || repeats(view->IsOpen(), activeModalDeduplicationKey)) return;
  // The key is stored for each request shown, even an empty one, so a request without a key ends
  // the previous key's hold on duplicates.
  activeModalDeduplicationKey = key;
  view->LoadData(request->Message(), request->OkAction(), request->CancelAction(), request->ThirdAction());
}

// ---------------------------------------------------------------- other notices

platform::GameObject* IngameNotifyManager::Notify(const std::string& message, float time) {
  (void)time;
  IUIManager* ui = Ui();
  if (!ui) return nullptr;
  INotificationView* view = ui->FindViewWith<INotificationView>(AUTO_CLOSE_NOTICE_VIEW);
  if (!view) return nullptr;
  view->LoadData(message);
  return view->sceneObject();
}

void IngameNotifyManager::OnToastView(const std::string& des) {
  IUIManager* ui = Ui();
  if (!ui) return;
  if (IToastView* toast = ui->FindViewWith<IToastView>()) toast->Load(des);
}
void IngameNotifyManager::OnToastView(int32_t dialogId) { OnToastView(GetDialogContent(dialogId)); }
void IngameNotifyManager::OnToastView(ErrorCode errorCode) { OnToastView(ErrorText(errorCode)); }

void IngameNotifyManager::OnToastView(const KDR::DataModels::BaseModels::NotifyData& notifyData) {
  IUIManager* ui = Ui();
  if (!ui) return;
  if (IToastView* toast = ui->FindViewWith<IToastView>(TOAST_VIEW_LEFT)) toast->Load(notifyData, true);
}

// The first-land texts are 700 to 704 inclusive. For example, 702 is dropped in CenterLand and
// BeginnerLand but shown in UndeadLand, while 135 is dropped in BeginnerLand but shown in
// CenterLand and UndeadLand. A land not listed drops nothing.
bool IngameNotifyManager::IsDroppedInLand(LandType land, int32_t dialogId) {
  const bool firstLandTexts = dialogId >= 700 && dialogId <= 704;
  switch (land) {
    case LandType::CenterLand: return firstLandTexts;
    case LandType::BeginnerLand:
    case LandType::WarLand:
    case LandType::SurvivalLand:
      return (dialogId >= 133 && dialogId <= 140) || dialogId == 230 || dialogId == 432 || firstLandTexts;
    case LandType::UndeadLand: return dialogId == 137 || dialogId == 230 || dialogId == 432;
    default: return false;
  }
}

void IngameNotifyManager::OnToastView(const std::string& firstText, int32_t dialogId, const std::string& lastText) {
  // The filter applies to this overload alone; toasts given as plain text, a dialog id or an error
  // code are not checked. An unknown land lets the toast through.
  if (landTypeSource)
    if (std::optional<LandType> land = landTypeSource(); land && IsDroppedInLand(*land, dialogId)) return;
  OnToastView(firstText + " " + GetDialogContent(dialogId) + " " + lastText);
}

void IngameNotifyManager::OnMiddleNotify(int32_t dialogId, const std::string& lastText) {
  // No space is added between the parts: dialog text "Winner: " with lastText "Red" gives "Winner:
  // Red!".
  OnMiddleNotify(GetDialogContent(dialogId) + lastText + "!");
}

void IngameNotifyManager::OnMiddleNotify(const std::string& message) {
  IUIManager* ui = Ui();
  if (!ui) return;
  if (INoticeHud* hud = ui->FindViewWith<INoticeHud>()) hud->OnNotifyMiddle(message);
}

void IngameNotifyManager::OnLinkNotify(platform::SpriteRef linkImage, const std::string& linkTarget, bool haveCancel,
                                       float time) {
  IUIManager* ui = Ui();
  if (!ui) return;
  INotificationView* view = ui->FindViewWith<INotificationView>(LINK_NOTICE_VIEW);
  if (!view) return;
  // A target that merely mentions "http" must not be opened as a link.
  std::string link;
  if (KDR::DataModel::Utils::IsSafeWebAddress(linkTarget)) {
    link = linkTarget;
  } else if (!linkTarget.empty()) {
    platform::Debug::LogWarning("[IngameNotifyManager] link notice target is not a web address; shown without link");
  }
  view->LoadData(std::move(linkImage), link, haveCancel, time);
}

// ---------------------------------------------------------------- announcements

void IngameNotifyManager::AddAnnouncement(std::shared_ptr<ChatData> response, uint8_t count) {
  if (!response) {
    BattleManagerLog::Log(GameLogType::Error, "[IngameNotifyManager] announcement is null!");
    return;
  }
  // For a count above one, PlayerChat is overwritten in the caller's shared record with the dialog
  // text repeated. A count of 3 gives text, separator, text, separator, text; 0 and 1 both leave
  // PlayerChat as it arrived.
  if (count > 1) {
    const std::string text = GetDialogContent(response->DialogId);
    std::string repeated;
    for (int i = 0; i < count; ++i) {
      if (i > 0) repeated += kRepeatSeparator;
      repeated += text;
    }
    response->PlayerChat = std::move(repeated);
  }
  switch (response->ChatId) {
    case ChatID::Player: chatDatas.push_back(std::move(response)); break;
    // System entries jump the queue, the newest first: adding player P1, P2 and then system S1, S2
    // while the banner is busy leaves S2, S1, P1, P2. An entry already playing is not interrupted.
    case ChatID::System: chatDatas.push_front(std::move(response)); break;
    default: BattleManagerLog::Log(GameLogType::Error, "ChatId not exist!"); break;
  }
  CheckListAnnouncement();
}

void IngameNotifyManager::CheckListAnnouncement() {
  IAnnouncementBanner* banner = Banner();
  if (!banner) {
    // With no banner nothing would ever drain the queue, so it is emptied instead of growing.
    chatDatas.clear();
    return;
  }
  // While an entry plays, new ones just wait; the completion callback returns here for them.
  if (banner->IsPlaying() || chatDatas.empty()) return;
  std::shared_ptr<ChatData> next = std::move(chatDatas.front());
  // The entry leaves the queue before it is displayed, so a callback that re-enters this method
  // finds the following entry and not the same one.
  chatDatas.pop_front();
  if (next) Display(std::move(next));
}

void IngameNotifyManager::Display(std::shared_ptr<ChatData> chatData) {
  IAnnouncementBanner* banner = Banner();
  if (!banner) return;
  // The callback may fire after this manager is gone, so it holds a Ref and checks it instead of
  // capturing this.
  platform::Ref<IngameNotifyManager> self(this);
  banner->DisplayAnnouncement(std::move(chatData), [self] {
    if (IngameNotifyManager* m = self.get()) m->CheckListAnnouncement();
  });
}
