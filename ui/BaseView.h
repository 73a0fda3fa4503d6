#pragma once
// The base of every window. The UI manager drives one lifecycle for all of them:
//
//   None --InitializeInternal--> Open --Close (by the manager)--> Ready <--Load / Close--> Open
//
// a one-time initialisation at start-up (the view finds its widgets in CachingUIElementType and runs
// OnInitialize), then any number of open/close cycles, a throttled OnUpdate (every updatePerSecond
// seconds of game time while open, or while closed with UpdateOnClose), OnManagerReload when the UI
// returns to the login window and ChangeLanguage when the language changes. Load and Close are
// no-ops in the wrong state: a caller that must know tests IsOpen.
//
// A view that needs the local player (RequiresPlayerForInput, the default) takes no input and no
// periodic updates before the player is ready, and opens before it only with CanLoadBeforePlayer.
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/utils/EnumNames.h"
#include "data/ports/IDataHub.h"
#include "data/records/ErrorCode.h"
#include "events/ports/ILocalPlayer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/records/DateTime.h"
#include "platform/records/Nullable.h"
#include "platform/routines/Routine.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Text.h"
#include "ui/UIElementHost.h"
#include "ui/assets/FAQDataSO.h"
#include "ui/ports/IViewRender.h"
#include "ui/ports/UIForward.h"

GAME_ENUM(ViewState, int32_t, None = 0, Ready = 1, Open = 2, Deinitialized = 3)

// The base of each window's open arguments; a view opened without arguments receives null.
class BaseViewParam {
 public:
  virtual ~BaseViewParam() = default;
};
using BaseViewParamRef = std::shared_ptr<BaseViewParam>;

class BaseView : public platform::Component {
 public:
  using TextElement = ::TextElement;
  using RichTextElement = ::RichTextElement;
  using ImageElement = ::ImageElement;
  using SceneObjectElement = ::SceneObjectElement;
  using ButtonElement = ::ButtonElement;
  using ButtonUiElement = ::ButtonUiElement;
  using ColorElement = ::ColorElement;
  using SliderElement = ::SliderElement;
  using CanvasGroupElement = ::CanvasGroupElement;
  using InputFieldLegacyElement = ::InputFieldLegacyElement;

  // ---- the view's definition
  platform::Ref<platform::CanvasGroup> FadeGroup;
  float updatePerSecond = 1;
  std::vector<std::string> uiSound{"Click"};
  platform::List<platform::Ref<platform::RectTransform>> rectArea = nullptr;
  std::vector<platform::Ref<platform::Component>> adjustWidths;       // IWidthAdjuster components
  std::vector<platform::Ref<platform::Component>> hudPanels;          // HUD panel components
  std::vector<platform::Ref<platform::GameObject>> viewRenderObject;  // objects with an IViewRender
  std::vector<IViewRender*> viewRenders;                              // filled at initialisation
  std::vector<platform::Ref<platform::Component>> animators;
  std::vector<platform::Ref<platform::Component>> disableLayout;
  platform::List<platform::Vector2> rectPositionOriginal{nullptr};
  std::vector<platform::Ref<platform::Component>> uis;     // ILanguageLabel components
  std::vector<platform::Ref<platform::Component>> uisDes;  // ILanguageLabel components
  platform::Ref<UIElementHost> uiElementHost;
  FAQDataSORef dialogSO;
  platform::Ref<platform::Component> helpTabsUI;  // an IHelpTabs component
  ViewState viewState = ViewState::None;
  bool isBlockManagerRayscast = false;
  platform::Ref<UIManager> uiManager;
  float timer = 0;

  bool IsDefaultView() const { return isDefaultView_; }
  void SetIsDefaultView(bool on) { isDefaultView_ = on; }
  bool UpdateOnClose() const { return updateOnClose_; }
  void SetUpdateOnClose(bool on) { updateOnClose_ = on; }

  // ---- the player rule
  virtual bool RequiresPlayerForInput() const { return true; }
  virtual bool CanLoadBeforePlayer() const { return !RequiresPlayerForInput(); }

  bool IsOpen() const { return viewState == ViewState::Open; }
  ViewState GetState() const { return viewState; }
  float UpdatePerSecond() const { return updatePerSecond; }
  // The local player object; null without a session.
  ILocalPlayer* myCharacter() const;
  bool HasReadyPlayer() const;
  bool CanReceiveSessionInput() const { return !RequiresPlayerForInput() || HasReadyPlayer(); }
  bool CanLoadInCurrentSession() const { return CanLoadBeforePlayer() || HasReadyPlayer(); }
  // The data hub; null while none runs.
  KDR::DataModels::BaseModels::IDataHub* battleManager() const;
  std::string Password() const;
  std::string WalletPasscode() const;

  // ---- driven by the UI manager
  // Once per view at start-up; the manager then closes it.
  platform::Routine InitializeInternal(UIManager* uIManager);
  void Load(BaseViewParamRef param = nullptr);
  void Close();
  // Every frame while the view is in the manager's update list.
  void UpdateInternal();
  void Preload() {}
  virtual void OnManagerReload() { Close(); }
  virtual void ChangeLanguage();

  // ---- shared operations for derived views
  void LoadDefaultView();
  void CloseDefaultView();
  void DisableIconFocus();
  void OnClickHelp();
  void OnScreenOrientationChange();
  // Each rectangle of rectArea `value` above (or back at) its remembered position.
  void MoveYRect(float value);
  void ResetYRect();
  void EnsureRectPositionOriginal();
  // Initialises an item view nested in this one, closing it afterwards when asked.
  platform::Routine InitItemView(BaseView* itemView, bool closeAfterInit);

  // `haveCancel` has no effect. (Only a real bool selects these, so an action is never taken for it.)
  template <std::same_as<bool> B>
  void Notify(int dialog, B haveCancel) {
    NotifyDialog(dialog, haveCancel, nullptr);
  }
  template <std::same_as<bool> B>
  void Notify(int dialog, B haveCancel, std::function<void()> onClickOk) {
    NotifyDialog(dialog, haveCancel, std::move(onClickOk));
  }
  void Notify(const std::string& message);
  void Notify(const std::string& message, std::function<void()> onClickOk);
  // Nothing for Unknown and UnknownError.
  void Notify(KDR::DataModels::BaseModels::ErrorCode errorCode);
  void Notify(KDR::DataModels::BaseModels::ErrorCode errorCode, std::function<void()> onClickOk);
  void Notify(int dialog, std::function<void()> onClickOk, std::function<void()> cancel);
  void NotifyNotEnoughtMoney() { NotifyDialog(224, false, nullptr); }
  void NotifyInventoryFull() { NotifyDialog(28, false, nullptr); }
  void ToastView(int id);
  bool DontHaveClan() const;
  bool IsClanDataInvalid() const;

  // ---- time-span texts
  // HH:MM:SS with `hms`, else MM:SS with `ms`, else the total seconds with `s`, else "".
  static std::string ConvertTimeSpanToString(platform::TimeSpan timeSpan, bool hms, bool ms, bool s);
  static void DisplayTextTime(platform::Text* text, platform::TimeSpan timeSpan, bool hms, bool ms, bool s);
  // "02h03m04s": the hours component (days dropped), minutes, seconds.
  static void DisplayTextTime(platform::Text* text, platform::TimeSpan timeSpan);
  // The same with the whole total hours; a negative span shows as zero.
  static void DisplayTextTimeTotalHours(platform::Text* text, platform::TimeSpan timeSpan);

 protected:
  // One-time set-up. The base collects the view renders, fits the width adjusters and switches the
  // layout components off 0.2 s later; a view that overrides it runs the base when it wants those.
  virtual platform::Routine OnInitialize();
  virtual void CachingUIElementType() {}
  // Fills the view when it opens; the base shows FadeGroup.
  virtual void OnLoadDataUI(BaseViewParamRef param);
  virtual void OnUpdate() {}
  // The base hides FadeGroup.
  virtual void OnClosed();
  // The help page to show now: the view's own, or what its tab bar says.
  virtual bool TryResolveHelpDialog(FAQDataSORef& helpDialog);

  platform::Routine DisableComponent();
  void TryAutoOpenFirstHelp();

 private:
  void NotifyDialog(int dialog, bool haveCancel, std::function<void()> onClickOk);
  void GetUIDependency();
  void RegisterHUDPanels();

  bool isDefaultView_ = false;
  bool updateOnClose_ = false;
};

// Switches one button between usable and greyed out, and remembers what it was while a request it
// started is under way (SetPending).
class BlockInteractable : public platform::Component {
 public:
  platform::Ref<platform::Selectable> selectable;
  std::vector<platform::Ref<platform::Graphic>> graphics;
  bool pending = false;
  bool interactableBeforePending = false;

  // graphics = every graphic below this object.
  void SetUp();
  void Enable(bool changeMaterial);
  void Disable(bool changeMaterial);
  void SetPending(bool isPending);
};
