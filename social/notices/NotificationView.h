#pragma once
// The modal notice: a text and up to three buttons, or (the instance "LinkNoticeView") a picture
// whose OK button opens a web page. The listeners this window adds to its buttons are kept so that
// exactly those go again when it closes or loads new content: an action of an earlier notice never
// fires on a later one. The dialog takes input before a player exists and survives a UI reload.
#include <functional>
#include <string>

#include "events/NoticeViews.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector.h"
#include "platform/routines/Routine.h"
#include "platform/widgets/UIEvent.h"
#include "ui/BaseView.h"

class TabButtonUI;
namespace platform {
class Image;
class RectTransform;
}  // namespace platform

class NotificationView : public BaseView, public INotificationView {
 public:
  using Action = INotificationView::Action;
  using UrlOpener = std::function<void(const std::string&)>;

  static constexpr int32_t kOkDialog = 90;
  static constexpr int32_t kCancelDialog = 89;
  static constexpr int32_t kThirdDialog = 1337;
  static constexpr float kLinkLayoutDelay = 0.2f;
  static constexpr float kLinkPanelPadding = 70;

  // ---- set with the scene
  platform::Color hightlightColor;  // other windows mark a name in a notice text with it
  platform::Ref<TabButtonUI> okButtonUI, cancelButtonUI, thirdButtonUI;
  platform::Ref<platform::Text> description;
  platform::Ref<platform::RectTransform> panel, content;
  platform::Ref<platform::Image> imageLink;
  // Opens a link page; unset: the session's opener (none on a headless platform).
  UrlOpener urlOpener;

  // ---- run-time state
  platform::UIListenerId okRuntimeListener, cancelRuntimeListener, thirdRuntimeListener;
  platform::RoutineHandle loadCO;

  bool RequiresPlayerForInput() const override { return false; }
  bool CanLoadBeforePlayer() const override { return true; }
  bool IsOpen() const override { return BaseView::IsOpen(); }
  void OnManagerReload() override {}

  platform::Button* okButton() const override;
  platform::Button* cancelButton() const override;
  platform::GameObject* sceneObject() const override { return &const_cast<NotificationView*>(this)->gameObject(); }

  // Text only: the notice manager wires OK and Cancel itself before it calls this.
  void LoadData(const std::string& message) override;
  // Each button shown exactly when its action is present.
  void LoadData(const std::string& message, Action onClickOk, Action onClickCancel, Action onClickThird) override;
  // Opens after kLinkLayoutDelay, sized to its content. OK opens `linkTarget` only when it passes
  // IsSafeWebAddress; else OK only closes.
  void LoadData(platform::SpriteRef linkImage, const std::string& linkTarget, bool haveCancel, float time) override;
  platform::Color HighlightColor() const override { return hightlightColor; }

  // A listener that runs `action` (when present) and then closes, stored in `runtimeListener`.
  void SetupActionButton(TabButtonUI* buttonUI, Action action, platform::UIListenerId& runtimeListener);
  void UnbindRuntimeListener(TabButtonUI* buttonUI, platform::UIListenerId& runtimeListener);
  void ClearRuntimeListeners();
  void HideThirdButton();

 protected:
  platform::Routine OnInitialize() override;
  void OnClosed() override;
  void OnDestroy() override;

 private:
  // Every run-time listener of the three buttons, the notice manager's included.
  void ClearButtonListeners();
  void OpenLink(const std::string& target);
  platform::Routine LoadCO();
};
