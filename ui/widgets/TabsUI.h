#pragma once
// The tab bar of every window: a row of TabButtonUI buttons and, in the usual multi-content form, one
// content panel per button (child i of parentContent). It keeps the current and previous tab, shows
// and hides the panels, restyles the buttons by its transition and raises its events:
//
//   user click     OnLastTabSwitch(left), OnTabChange(new), change, OnTabChangeCompleted(new)
//                  (only path that asks CanChangeTab; clicking the current tab does nothing)
//   SetTab         OnTabChange(new), change, OnTabChangeCompleted(new)
//   TabBlind       OnTabBlind(new), change
//   SetTabDefault  change only
//
// Indices outside the buttons are ignored everywhere. It also answers, per tab, which help page the
// window's help button shows (IHelpTabs).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/utils/EnumNames.h"
#include "platform/engine/GameObject.h"
#include "platform/media/Sprite.h"
#include "platform/records/Nullable.h"
#include "platform/widgets/UIEvent.h"
#include "ui/IHelpTabs.h"
#include "ui/TabButtonUI.h"
#include "ui/assets/FAQDataSO.h"

using TabsUIEvent = platform::UIEvent<int>;

GAME_ENUM(TabHelpMode, int32_t, Inherit = 0, Override = 1, Disabled = 2)

class TabsUI;

// A content panel that animates itself in or out instead of being shown or hidden.
class IForceOpen {
 public:
  virtual ~IForceOpen() = default;
  virtual void ForceOpen() = 0;
};
class IForceClose {
 public:
  virtual ~IForceClose() = default;
  virtual void ForceClose() = 0;
};

struct TabHelpBinding {
  TabHelpMode mode = TabHelpMode::Inherit;
  FAQDataSORef dialogSO;
  platform::Ref<TabsUI> childTabsUI;  // a tab bar nested in that tab
};

class TabsUI : public platform::Component, public IHelpTabs {
 public:
  GAME_NESTED_ENUM(Transition, int32_t, None = 0, TweenObject = 1, ColorTint = 2, SpriteSwap = 3, Animation = 4)

  using Path = std::set<const TabsUI*>;

  TabsUIEvent OnTabChange;           // the new index, before a change
  TabsUIEvent OnTabChangeCompleted;  // the current index, after a change
  TabsUIEvent OnTabBlind;
  TabsUIEvent OnLastTabSwitch;  // the index being left, on a user click
  std::function<bool(int)> CanChangeTab;

  // The parents of the button objects and of the content panels.
  platform::Ref<platform::RectTransform> parentButton;
  platform::Ref<platform::RectTransform> parentContent;
  std::vector<platform::Ref<TabButtonUI>> buttons;
  // May be unset; entries may be null.
  platform::List<std::shared_ptr<TabHelpBinding>> helpBindings =
      platform::List<std::shared_ptr<TabHelpBinding>>(nullptr);
  platform::Ref<platform::RectTransform> buttonTweenObj;
  bool initOnAwake = true;
  bool isMultitab = true;
  Transition transition = Transition::None;

  // ---- runtime state
  std::vector<platform::Ref<platform::GameObject>> contents;
  platform::Color tabColorActive, tabColorInactive;
  platform::Color textColorActive, textColorInactive;
  platform::SpriteRef tabSpriteActive, tabSpriteInactive;
  int32_t current = 0;
  int32_t previous = 0;
  int32_t buttonCount = 0;

  static constexpr float kSwitchTime = 0.15f;
  static constexpr float kMarkerTime = 0.1f;

  // Binds the buttons and panels and returns to tab 0 without events; may run again (the earlier
  // click handlers are detached first).
  void Initialize();
  void SetTab(int tabIndex);
  void OnTabButtonClicked(int tabIndex);
  void TabBlind(int tabIndex);
  void SetTabDefault(int tabIndex) { ChangeTab(tabIndex); }
  void RefreshCurrentTab();
  void ChangeTab(int tabIndex);
  void SetTabVisible(int tabIndex, bool visible);
  void UpdateTweenObject();
  bool IsValidTabIndex(int tabIndex) const { return tabIndex >= 0 && tabIndex < static_cast<int>(buttons.size()); }
  int Current() const { return current; }

  HelpResolveResult ResolveCurrentHelp(FAQDataSORef& resolvedDialog) override;
  HelpResolveResult ResolveCurrentHelp(FAQDataSORef& resolvedDialog, Path& path);
  bool HasHelpBindingCycle(Path& path) const;
  bool ValidateConfiguration(std::string& error) const;

  static void CloseContent(platform::GameObject* content);
  static void OpenContent(platform::GameObject* content);

 protected:
  void Awake() override;
  void OnDestroy() override { DetachButtons(); }

 private:
  void DetachButtons();
  TabButtonUI* ButtonAt(int index) const;
  platform::GameObject* ContentAt(int index) const;
  void ChangeButton();

  std::optional<std::vector<platform::UIListenerId>> runtimeButtonListeners;
};
