/*
 * Fills and opens the modal notice in one of three forms: a plain text, a text with up to three
 * actions, or a picture whose OK button can open a link. Each form first takes off the listeners
 * that an earlier call here put on the buttons, then sets its content. The two text forms open at
 * once, while the link form opens from a coroutine after its panel has been sized. The stored
 * listener ids tie the parts together: wiring fills them, and closing or reloading uses them to
 * remove those listeners again.
 */
#include "social/notices/NotificationView.h"

#include "core/utils/WebAddress.h"
#include "hud/windows/DialogText.h"
#include "platform/engine/Debug.h"
#include "platform/routines/Routine.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/LayoutRebuilder.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "session/ClientManager.h"
#include "ui/TabButtonUI.h"

namespace {

// Null for a missing wrapper as well as for a wrapper without a button, so callers need only one
// test.
platform::Button* ButtonOfNotice(TabButtonUI* buttonUI) { return buttonUI ? buttonUI->uiButton.get() : nullptr; }

void ShowNoticeButton(TabButtonUI* buttonUI, bool on) {
  if (buttonUI) buttonUI->gameObject().SetActive(on);
}

void SetNoticeButtonText(TabButtonUI* buttonUI, int32_t dialogId) {
  if (buttonUI && buttonUI->text) buttonUI->text->SetText(DialogText::Get(dialogId));
}

}  // namespace

platform::Button* NotificationView::okButton() const { return ButtonOfNotice(okButtonUI.get()); }
platform::Button* NotificationView::cancelButton() const { return ButtonOfNotice(cancelButtonUI.get()); }

platform::Routine NotificationView::OnInitialize() { co_return; }

// Only the listeners whose ids are stored go here; those that other code put on the buttons stay
// until ClearButtonListeners runs.
void NotificationView::OnClosed() {
  BaseView::OnClosed();
  ClearRuntimeListeners();
}

void NotificationView::OnDestroy() { StopCoroutine(loadCO); }

// Overwrites the stored id without removing the listener it named, so the old one must be unbound
// first; the action form of LoadData does this through ClearButtonListeners. An empty action still
// gets a listener, which then only closes the window.
void NotificationView::SetupActionButton(TabButtonUI* buttonUI, Action action,
                                         platform::UIListenerId& runtimeListener) {
  platform::Button* button = ButtonOfNotice(buttonUI);
  if (!button) return;
  const platform::Ref<NotificationView> self(this);
  runtimeListener = button->onClick.AddListener([self, action = std::move(action)] {
    if (action) action();
    // The reference is read after the action has run, since the action may have destroyed the
    // window.
    if (NotificationView* view = self.get()) view->Close();
  });
}

void NotificationView::UnbindRuntimeListener(TabButtonUI* buttonUI, platform::UIListenerId& runtimeListener) {
  if (platform::Button* button = ButtonOfNotice(buttonUI); button && runtimeListener)
    button->onClick.RemoveListener(runtimeListener);
  // Reset even when the button is gone, so a second call finds an empty id and does nothing.
  runtimeListener = {};
}

void NotificationView::ClearRuntimeListeners() {
  UnbindRuntimeListener(okButtonUI.get(), okRuntimeListener);
  UnbindRuntimeListener(cancelButtonUI.get(), cancelRuntimeListener);
  UnbindRuntimeListener(thirdButtonUI.get(), thirdRuntimeListener);
}

// The stored ids are emptied before the buttons are stripped, so none is left naming a listener
// that no longer exists.
void NotificationView::ClearButtonListeners() {
  ClearRuntimeListeners();
  for (TabButtonUI* buttonUI : {okButtonUI.get(), cancelButtonUI.get(), thirdButtonUI.get()})
    if (platform::Button* button = ButtonOfNotice(buttonUI)) button->onClick.RemoveAllListeners();
}

void NotificationView::HideThirdButton() { ShowNoticeButton(thirdButtonUI.get(), false); }

void NotificationView::LoadData(const std::string& message) {
  // Must not become ClearButtonListeners: the OK and Cancel listeners for this very notice are
  // already on the buttons when this runs, and they would be lost.
  ClearRuntimeListeners();
  HideThirdButton();
  if (description) description->SetText(message);
  Load();
}

void NotificationView::LoadData(const std::string& message, Action onClickOk, Action onClickCancel,
                                Action onClickThird) {
  // The plain notices wire OK and Cancel in the notice manager; those actions belong to the notice
  // they came with, not to this one.
  ClearButtonListeners();
  if (description) description->SetText(message);
  // Read before the moves below, because a moved-from action no longer tells whether one was
  // given.
  const bool hasOk = onClickOk != nullptr, hasCancel = onClickCancel != nullptr, hasThird = onClickThird != nullptr;
  SetupActionButton(okButtonUI.get(), std::move(onClickOk), okRuntimeListener);
  SetupActionButton(cancelButtonUI.get(), std::move(onClickCancel), cancelRuntimeListener);
  SetupActionButton(thirdButtonUI.get(), std::move(onClickThird), thirdRuntimeListener);
  SetNoticeButtonText(okButtonUI.get(), kOkDialog);
  SetNoticeButtonText(thirdButtonUI.get(), kThirdDialog);
  SetNoticeButtonText(cancelButtonUI.get(), kCancelDialog);
  ShowNoticeButton(okButtonUI.get(), hasOk);
  ShowNoticeButton(cancelButtonUI.get(), hasCancel);
  ShowNoticeButton(thirdButtonUI.get(), hasThird);
  Load();
}

// An opener set on this window takes precedence over the session's. The target is not tested here;
// LoadData does that before it adds the listener that calls this.
void NotificationView::OpenLink(const std::string& target) {
  if (urlOpener) {
    urlOpener(target);
    return;
  }
  ClientManager* session = ClientManager::Instance();
  if (session && session->openUrl) session->openUrl(target);
}

void NotificationView::LoadData(platform::SpriteRef linkImage, const std::string& linkTarget, bool haveCancel,
                                float time) {
  ClearButtonListeners();
  HideThirdButton();
  if (platform::Image* image = imageLink.get()) {
    if (linkImage) image->SetSprite(linkImage);
    // Without a picture the image object is hidden, so the sprite of an earlier notice does not
    // show.
    image->gameObject().SetActive(linkImage != nullptr);
  }
  const platform::Ref<NotificationView> self(this);
  if (platform::Button* ok = okButton()) {
    if (KDR::DataModel::Utils::IsSafeWebAddress(linkTarget)) {
      SetNoticeButtonText(okButtonUI.get(), kOkDialog);
      okRuntimeListener = ok->onClick.AddListener([self, linkTarget] {
        NotificationView* view = self.get();
        if (!view) return;
        view->Close();
        view->OpenLink(linkTarget);
      });
    } else {
      if (!linkTarget.empty())
        platform::Debug::LogWarning("[NotificationView] the link notice's target is not a safe web address");
      okRuntimeListener = ok->onClick.AddListener([self] {
        if (NotificationView* view = self.get()) view->Close();
      });
    }
  }
  if (haveCancel) {
    SetNoticeButtonText(cancelButtonUI.get(), kCancelDialog);
    ShowNoticeButton(cancelButtonUI.get(), true);
  }
  // Written once, with the fraction cut off: 5.9 shows 5 and 0.5 shows 0. A time of 0 or less
  // leaves the text as it was.
  if (time > 0)
    if (UIElementHost* host = uiElementHost.get())
      if (platform::Text* timeText = host->FindText(UIElementType::Time))
        timeText->SetText(std::to_string(static_cast<int64_t>(time)));
  // A second link notice within the delay replaces the waiting routine; otherwise both would reach
  // Load.
  StopCoroutine(loadCO);
  loadCO = StartCoroutine(LoadCO());
}

platform::Routine NotificationView::LoadCO() {
  co_yield platform::WaitForSeconds{kLinkLayoutDelay};
  platform::RectTransform* panelRect = panel.get();
  platform::RectTransform* contentRect = content.get();
  if (panelRect && contentRect) {
    // The width is kept and only the height follows the content: a content height of 300 gives a
    // panel of 370. If either rectangle is missing, the notice opens at the size it has.
    panelRect->SetSizeDelta({panelRect->sizeDelta().x, contentRect->rect().height + kLinkPanelPadding});
    platform::LayoutRebuilder::ForceRebuildLayoutImmediate(panelRect);
  }
  Load();
}
