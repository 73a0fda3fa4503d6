#include "ui/widgets/UINoticeBridge.h"

#include "events/IngameNotifyManager.h"
#include "ui/UIManager.h"

namespace {

// The first view that implements I, with that object name when one is given.
template <class I>
I* FindViewAs(std::string_view name) {
  UIManager* ui = UIManager::instance();
  if (!ui) return nullptr;
  for (const platform::Ref<BaseView>& ref : ui->Views()) {
    BaseView* view = ref.get();
    if (!view) continue;
    if (!name.empty() && view->gameObject().name() != name) continue;
    if (I* i = dynamic_cast<I*>(view)) return i;
  }
  return nullptr;
}

}  // namespace

bool UINoticeBridge::IsAvailable() const { return UIManager::instance() != nullptr; }

INotificationView* UINoticeBridge::FindNotificationView(std::string_view name) {
  return FindViewAs<INotificationView>(name);
}
IToastView* UINoticeBridge::FindToastView(std::string_view name) { return FindViewAs<IToastView>(name); }
INoticeHud* UINoticeBridge::FindHud() { return FindViewAs<INoticeHud>({}); }
std::string UINoticeBridge::GetDialog(int32_t dialogId) { return UIManager::GetDialog(dialogId); }

void UINoticeBridge::Notify(const std::string& message, std::function<void()> onClickOk,
                            std::function<void()> onCancel) {
  IngameNotifyManager* m = IngameNotifyManager::instance();
  if (!m) return;
  if (!onClickOk && !onCancel) return m->Notify(message);
  // Exactly the buttons that have an action.
  m->Notify(message, std::move(onClickOk), std::move(onCancel), nullptr);
}

void UINoticeBridge::NotifyErrorCode(KDR::DataModels::BaseModels::ErrorCode errorCode,
                                     std::function<void()> onClickOk) {
  if (IngameNotifyManager* m = IngameNotifyManager::instance()) m->Notify(errorCode, std::move(onClickOk));
}

void UINoticeBridge::Toast(const std::string& message) {
  if (IngameNotifyManager* m = IngameNotifyManager::instance()) m->OnToastView(message);
}

void UINoticeBridge::Awake() {
  INoticeUi::Install(this);
  UIServices& services = UIServices::Current();
  if (!services.notices) {
    services.notices = this;
    installedService_ = true;
  }
}

void UINoticeBridge::OnDestroy() {
  INoticeUi::Uninstall(this);
  UIServices& services = UIServices::Current();
  if (installedService_ && services.notices == this) services.notices = nullptr;
  installedService_ = false;
}
