/*
 * Runs a bar of tab buttons and the contents behind them. Initialize attaches click listeners,
 * takes the active and inactive looks from the first two buttons and opens tab 0. A click goes
 * through OnTabButtonClicked, ChangeTab and ChangeButton, while SetTab and TabBlind enter at
 * ChangeTab with other events. These paths share current and previous, and the selected tab's
 * button is kept not interactable. Help lookup follows the current tab's binding into nested
 * TabsUIs, and ValidateConfiguration tests the authored setup.
 */
#include "ui/widgets/TabsUI.h"

#include <cmath>

#include "core/utils/Numeric.h"
#include "platform/engine/Debug.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Tween.h"

using platform::GameObject;
using platform::Tweens;

namespace {

void SetInteractable(TabButtonUI* b, bool on) {
  if (b && b->uiButton) b->uiButton->SetInteractable(on);
}

platform::Image* ImageOf(TabButtonUI* b) { return b ? b->uiImage.get() : nullptr; }
platform::Text* LabelOf(TabButtonUI* b) { return b ? b->text.get() : nullptr; }

void TintTo(platform::Graphic* g, platform::Color c) {
  if (g) Tweens::ColorTo(g, c, TabsUI::kSwitchTime);
}

platform::RectTransform* RectOf(TabButtonUI* b) {
  if (!b) return nullptr;
  if (b->rectArea) return b->rectArea.get();
  return b->gameObject().GetComponent<platform::RectTransform>();
}

}  // namespace

void TabsUI::Awake() {
  if (initOnAwake) Initialize();
}

TabButtonUI* TabsUI::ButtonAt(int index) const {
  return IsValidTabIndex(index) ? buttons[static_cast<std::size_t>(index)].get() : nullptr;
}

GameObject* TabsUI::ContentAt(int index) const {
  if (index < 0 || index >= static_cast<int>(contents.size())) return nullptr;
  return contents[static_cast<std::size_t>(index)].get();
}

// The first component that implements IForceClose closes the content itself, and SetActive is then
// not called here.
void TabsUI::CloseContent(GameObject* content) {
  if (!content) return;
  for (auto& c : content->components())
    if (auto* f = dynamic_cast<IForceClose*>(c.get())) {
      f->ForceClose();
      return;
    }
  content->SetActive(false);
}

void TabsUI::OpenContent(GameObject* content) {
  if (!content) return;
  for (auto& c : content->components())
    if (auto* f = dynamic_cast<IForceOpen*>(c.get())) {
      f->ForceOpen();
      return;
    }
  content->SetActive(true);
}

// Listener i belongs to button i. Both sizes bound the loop, and an empty id marks a button that
// was skipped when listeners were attached.
void TabsUI::DetachButtons() {
  if (!runtimeButtonListeners) return;
  for (std::size_t i = 0; i < runtimeButtonListeners->size() && i < buttons.size(); ++i) {
    TabButtonUI* b = buttons[i].get();
    if ((*runtimeButtonListeners)[i] && b && b->uiButton)
      b->uiButton->onClick.RemoveListener((*runtimeButtonListeners)[i]);
  }
}

void TabsUI::Initialize() {
  platform::Transform* buttonParent = parentButton ? &parentButton->transform() : nullptr;
  platform::Transform* contentParent = parentContent ? &parentContent->transform() : nullptr;
  buttonCount = buttonParent ? buttonParent->childCount() : 0;
  // One slot per child of the button parent, not per entry of buttons: four children and three
  // buttons give four slots, the last of which stays null.
  contents.assign(static_cast<std::size_t>(buttonCount), nullptr);
  auto contentChild = [&](int i) -> GameObject* {
    if (!contentParent || i >= contentParent->childCount()) return nullptr;
    return &contentParent->GetChild(i)->gameObject();
  };

  // The removal needs the old ids, so it comes before emplace replaces them; otherwise a second
  // Initialize would leave buttons with two listeners.
  DetachButtons();
  runtimeButtonListeners.emplace(buttons.size());

  for (std::size_t i = 0; i < buttons.size(); ++i) {
    TabButtonUI* b = buttons[i].get();
    if (!b || !b->uiButton) continue;
    const int index = static_cast<int>(i);
    (*runtimeButtonListeners)[i] = b->uiButton->onClick.AddListener([this, index] { OnTabButtonClicked(index); });
    b->uiButton->SetInteractable(true);
    if (isMultitab && i < contents.size()) {
      contents[i] = contentChild(index);
      CloseContent(contents[i].get());
    }
  }
  if (!isMultitab && !contents.empty()) contents[0] = contentChild(0);
  current = 0;
  previous = 0;

  // Button 0 must wear the active look and button 1 the inactive one at this point, since their
  // colours or sprites are sampled as the two states.
  TabButtonUI* b0 = ButtonAt(0);
  TabButtonUI* b1 = ButtonAt(1);
  platform::Image* i0 = ImageOf(b0);
  platform::Image* i1 = ImageOf(b1);
  switch (transition) {
    case Transition::TweenObject:
      // The image colours serve as a fallback for the text colours; a button's label, where
      // present, overwrites its value below.
      if (i0) {
        textColorActive = i0->color();
        if (i1) textColorInactive = i1->color();
      }
      break;
    case Transition::ColorTint:
      if (i0) tabColorActive = i0->color();
      if (i1) tabColorInactive = i1->color();
      break;
    case Transition::SpriteSwap:
      if (i0) tabSpriteActive = i0->sprite();
      if (i1) tabSpriteInactive = i1->sprite();
      break;
    default: break;
  }
  if (buttons.empty())
    platform::Debug::LogWarning("TabsUI - Buttons missing index 0");
  else if (platform::Text* t = LabelOf(b0))
    textColorActive = t->color();
  if (buttons.size() < 2)
    platform::Debug::LogWarning("TabsUI - Buttons missing index 1");
  else if (platform::Text* t = LabelOf(b1))
    textColorInactive = t->color();

  // Tab 0 is shown directly, without raising any of the tab events.
  SetInteractable(b0, false);
  OpenContent(ContentAt(0));
}

void TabsUI::ChangeTab(int tabIndex) {
  if (!IsValidTabIndex(tabIndex)) return;
  // Both indices are set before ChangeButton, which reads them. In multitab mode, selecting the
  // current tab again closes its content and then opens it, so it ends open.
  previous = current;
  current = tabIndex;
  if (isMultitab) {
    CloseContent(ContentAt(previous));
    OpenContent(ContentAt(current));
  }
  ChangeButton();
}

void TabsUI::ChangeButton() {
  TabButtonUI* prev = ButtonAt(previous);
  TabButtonUI* cur = ButtonAt(current);
  // The order matters when both are the same tab: the last call leaves its button disabled.
  SetInteractable(prev, true);
  SetInteractable(cur, false);
  switch (transition) {
    case Transition::TweenObject: {
      // The previous button decides whether labels or images are tinted; both use the text
      // colours, which Initialize may have taken from the images.
      if (LabelOf(prev)) {
        TintTo(LabelOf(prev), textColorInactive);
        TintTo(LabelOf(cur), textColorActive);
      } else {
        TintTo(ImageOf(prev), textColorInactive);
        TintTo(ImageOf(cur), textColorActive);
      }
      platform::RectTransform* marker = buttonTweenObj.get();
      platform::RectTransform* target = RectOf(cur);
      if (marker && target) {
        // Snapped to whole units so the underline never sits between pixels.
        Tweens::To([marker] { return marker->anchoredPosition(); },
                   [marker](platform::Vector2 v) {
                     marker->SetAnchoredPosition({std::round(v.x), std::round(v.y)});
                   },
                   target->anchoredPosition(), kSwitchTime)
            .SetLink(marker);
      }
      break;
    }
    case Transition::SpriteSwap:
      if (platform::Text* t = LabelOf(prev)) t->SetColor(textColorInactive);
      if (platform::Text* t = LabelOf(cur)) t->SetColor(textColorActive);
      if (platform::Image* i = ImageOf(prev)) i->SetSprite(tabSpriteInactive);
      if (platform::Image* i = ImageOf(cur)) i->SetSprite(tabSpriteActive);
      break;
    case Transition::ColorTint:
      // Repaints the whole bar as inactive before the current button, so the result does not
      // depend on which tab was previous.
      for (auto& ref : buttons) {
        if (platform::Text* t = LabelOf(ref.get())) t->SetColor(textColorInactive);
        if (platform::Image* i = ImageOf(ref.get())) i->SetColor(tabColorInactive);
      }
      if (platform::Text* t = LabelOf(cur)) t->SetColor(textColorActive);
      if (platform::Image* i = ImageOf(cur)) i->SetColor(tabColorActive);
      break;
    default: break;
  }
}

// A click from tab 0 to tab 2 raises OnLastTabSwitch(0) and OnTabChange(2), switches, then raises
// OnTabChangeCompleted(2). During the first two events current is still 0. CanChangeTab can refuse
// before anything is raised or changed.
void TabsUI::OnTabButtonClicked(int tabIndex) {
  if (!IsValidTabIndex(tabIndex) || tabIndex == current) return;
  if (CanChangeTab && !CanChangeTab(tabIndex)) return;
  OnLastTabSwitch.Invoke(current);
  OnTabChange.Invoke(tabIndex);
  ChangeTab(tabIndex);
  OnTabChangeCompleted.Invoke(tabIndex);
}

// Unlike a click, this does not ask CanChangeTab, raises no OnLastTabSwitch and also accepts the
// current tab, whose events then run again.
void TabsUI::SetTab(int tabIndex) {
  if (!IsValidTabIndex(tabIndex)) return;
  OnTabChange.Invoke(tabIndex);
  ChangeTab(tabIndex);
  OnTabChangeCompleted.Invoke(tabIndex);
}

// Switches without OnTabChange or OnTabChangeCompleted; OnTabBlind is raised instead, while
// current is still the old tab.
void TabsUI::TabBlind(int tabIndex) {
  if (!IsValidTabIndex(tabIndex) || tabIndex == current) return;
  OnTabBlind.Invoke(tabIndex);
  ChangeTab(tabIndex);
}

// Raises the events for the current tab again; buttons and contents are not touched here.
void TabsUI::RefreshCurrentTab() {
  OnTabChange.Invoke(current);
  OnTabChangeCompleted.Invoke(current);
}

void TabsUI::SetTabVisible(int tabIndex, bool visible) {
  if (!IsValidTabIndex(tabIndex)) return;
  TabButtonUI* b = ButtonAt(tabIndex);
  if (b) b->gameObject().SetActive(visible);
  if (isMultitab && !visible) CloseContent(ContentAt(tabIndex));
  if (!visible && tabIndex == current) {
    // Takes the first other button that is visible and interactable: if tab 0 was current and tab
    // 1 is hidden too, tab 2 is selected. If there is none, for example because the whole bar is
    // inactive, current keeps the hidden index.
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
      TabButtonUI* other = ButtonAt(i);
      if (i == tabIndex || !other || !other->uiButton) continue;
      if (!other->gameObject().activeInHierarchy() || !other->uiButton->interactable()) continue;
      SetTab(i);
      break;
    }
  }
  UpdateTweenObject();
}

void TabsUI::UpdateTweenObject() {
  platform::RectTransform* marker = buttonTweenObj.get();
  if (!marker) return;
  TabButtonUI* target = ButtonAt(current);
  // When the current button is hidden, the marker goes to the first visible one, while current
  // itself is unchanged. With no visible button target stays null, RectOf returns null and the
  // marker stays put.
  if (!target || !target->gameObject().activeInHierarchy()) {
    target = nullptr;
    for (auto& ref : buttons)
      if (TabButtonUI* b = ref.get(); b && b->gameObject().activeInHierarchy()) {
        target = b;
        break;
      }
  }
  platform::RectTransform* rect = RectOf(target);
  if (!rect) return;
  Tweens::Kill(marker);
  Tweens::AnchorPos(marker, rect->anchoredPosition(), kMarkerTime);
  Tweens::To([marker] { return marker->sizeDelta(); }, [marker](platform::Vector2 v) { marker->SetSizeDelta(v); },
             rect->sizeDelta(), kMarkerTime)
      .SetLink(marker);
}

HelpResolveResult TabsUI::ResolveCurrentHelp(FAQDataSORef& resolvedDialog) {
  Path path;
  return ResolveCurrentHelp(resolvedDialog, path);
}

HelpResolveResult TabsUI::ResolveCurrentHelp(FAQDataSORef& resolvedDialog, Path& path) {
  resolvedDialog = nullptr;
  // path holds the chain of TabsUIs being resolved; meeting one of them again ends the recursion
  // with Inherit, so a cycle cannot loop forever.
  if (path.count(this)) return HelpResolveResult::Inherit;
  path.insert(this);
  HelpResolveResult answer = HelpResolveResult::Inherit;
  const std::size_t at = static_cast<std::size_t>(current);
  if (IsValidTabIndex(current) && at < helpBindings.size() && helpBindings[at]) {
    const TabHelpBinding& binding = *helpBindings[at];
    HelpResolveResult child = HelpResolveResult::Inherit;
    if (TabsUI* nested = binding.childTabsUI.get()) child = nested->ResolveCurrentHelp(resolvedDialog, path);
    // The nested answer has priority: a child that says Disabled wins over an Override here. The
    // binding's own mode counts when the child inherits, and an Override without a dialogSO stays
    // Inherit.
    if (child != HelpResolveResult::Inherit)
      answer = child;
    else if (binding.mode == TabHelpMode::Override && binding.dialogSO) {
      resolvedDialog = binding.dialogSO;
      answer = HelpResolveResult::Resolved;
    } else if (binding.mode == TabHelpMode::Disabled) {
      resolvedDialog = nullptr;
      answer = HelpResolveResult::Disabled;
    }
  }
  path.erase(this);
  return answer;
}

bool TabsUI::HasHelpBindingCycle(Path& path) const {
  if (path.count(this)) return true;
  path.insert(this);
  bool found = false;
  for (const auto& binding : helpBindings)
    if (binding && binding->childTabsUI && binding->childTabsUI->HasHelpBindingCycle(path)) {
      found = true;
      break;
    }
  // Leaving the path on the way back lets two bindings share a child without counting as a cycle;
  // a TabsUI met again below itself does count.
  if (!found) path.erase(this);
  return found;
}

// Stops at the first problem and returns false with its text in error; on true, error is empty.
// Later checks build on earlier ones: the image check reads buttons 0 and 1 after the count of two
// has been confirmed.
bool TabsUI::ValidateConfiguration(std::string& error) const {
  using KDR::Numeric::FormatText;
  error.clear();
  auto fail = [&](std::string text) {
    error = std::move(text);
    return false;
  };
  if (!parentButton) return fail("parentButton is missing");
  if (!parentContent) return fail("parentContent is missing");
  if (buttons.empty()) return fail("buttons are missing");
  const int count = static_cast<int>(buttons.size());
  if (parentButton->transform().childCount() < count)
    return fail("button parent child count is smaller than button array");
  if (isMultitab && parentContent->transform().childCount() < count)
    return fail("content count is smaller than button count");
  for (int i = 0; i < count; ++i) {
    TabButtonUI* b = ButtonAt(i);
    if (!b || !b->uiButton) return fail(FormatText("button {0} or its uiButton is missing", i));
  }
  if (!helpBindings.empty()) {
    if (static_cast<int>(helpBindings.size()) != count) return fail("help binding count must match button count");
    for (std::size_t i = 0; i < helpBindings.size(); ++i)
      if (helpBindings[i] && helpBindings[i]->mode == TabHelpMode::Override && !helpBindings[i]->dialogSO)
        return fail(FormatText("help binding {0} overrides without a dialogSO", static_cast<int>(i)));
    for (std::size_t i = 0; i < helpBindings.size(); ++i)
      if (helpBindings[i] && helpBindings[i]->childTabsUI.get() == this)
        return fail(FormatText("help binding {0} references its own TabsUI", static_cast<int>(i)));
    Path path;
    if (HasHelpBindingCycle(path)) return fail("help bindings contain a child TabsUI cycle");
  }
  const bool needsTwo = transition == Transition::TweenObject || transition == Transition::ColorTint ||
                        transition == Transition::SpriteSwap;
  if (needsTwo && count < 2)
    return fail(FormatText("transition {0} requires at least two buttons", KDR::EnumName(transition)));
  if ((transition == Transition::ColorTint || transition == Transition::SpriteSwap) &&
      (!ImageOf(ButtonAt(0)) || !ImageOf(ButtonAt(1))))
    return fail(FormatText("transition {0} requires image references", KDR::EnumName(transition)));
  return true;
}
