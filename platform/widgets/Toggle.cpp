/*
 * Flips on/off controls and keeps the members of a group consistent with one another. Presses,
 * submits and SetIsOn all end in Set, which changes the state, lets the group switch the others
 * off, then updates the graphic and tells the listeners. A toggle leaves its group's list when
 * disabled and rejoins it when enabled. Both sides hold Refs and check them for null before use.
 */
#include "platform/widgets/Toggle.h"

#include <algorithm>

#include "platform/widgets/Graphic.h"

namespace platform {

// ---- Toggle

void Toggle::Set(bool on, bool notify) {
  if (isOn_ == on) return;
  // Stored before the group is asked, so AnyTogglesOn counts the new state. When this toggle has
  // just gone on, the others it turns off find it on and are not refused.
  isOn_ = on;
  ToggleGroup* g = group_.get();
  if (g && g->IsActive() && IsActive()) {
    if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff())) {
      isOn_ = true;
      g->NotifyToggleOn(this, notify);
    }
  }
  ShowState();
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::SetGraphic(Graphic* g) {
  graphic_ = g;
  ShowState();
}

void Toggle::ShowState() {
  if (Graphic* g = graphic_.get()) g->SetEnabled(isOn_);
}

void Toggle::Register(ToggleGroup* newGroup, bool setMemberValue) {
  if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
  if (setMemberValue) group_ = newGroup;
  if (newGroup && IsActive()) newGroup->RegisterToggle(this);
  // Joining a group while on turns the others off.
  if (newGroup && isOn_ && IsActive()) newGroup->NotifyToggleOn(this);
}

void Toggle::SetGroup(ToggleGroup* g) { Register(g, true); }

bool Toggle::Click() {
  if (!IsActive() || !IsInteractable()) return false;
  bool before = isOn_;
  SetIsOn(!isOn_);
  // A refused switch-off puts the state back, so this answers false although the listeners were
  // told.
  return isOn_ != before;
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  Click();
}

void Toggle::OnSubmit(BaseEventData&) { Click(); }

// The group pointer survives OnDisable, so enabling only has to join the list again; if the toggle
// is on, the other members then go off.
void Toggle::OnEnable() { Register(group_.get(), false); }

void Toggle::OnDisable() {
  Selectable::OnDisable();
  if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
}

// ---- ToggleGroup

std::vector<Toggle*> ToggleGroup::toggles() const {
  std::vector<Toggle*> out;
  for (auto& r : toggles_)
    if (Toggle* t = r.get()) out.push_back(t);
  return out;
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
  if (!toggle) return;
  for (auto& r : toggles_)
    if (r.get() == toggle) return;
  toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
  std::erase_if(toggles_, [toggle](const Ref<Toggle>& r) { return !r || r.get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
  // toggles() returns a copy, so a listener that registers or unregisters toggles does not disturb
  // the walk.
  for (Toggle* t : toggles()) {
    if (t == toggle) continue;
    if (sendCallback)
      t->SetIsOn(false);
    else
      t->SetIsOnWithoutNotify(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  for (Toggle* t : toggles())
    if (t->isOn()) return true;
  return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : toggles())
    if (t->isOn()) out.push_back(t);
  return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
  auto on = ActiveToggles();
  return on.empty() ? nullptr : on.front();
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  // Without this, Set would refuse to turn off the last toggle.
  bool saved = allowSwitchOff_;
  allowSwitchOff_ = true;
  for (Toggle* t : toggles()) {
    if (sendCallback)
      t->SetIsOn(false);
    else
      t->SetIsOnWithoutNotify(false);
  }
  allowSwitchOff_ = saved;
}

void ToggleGroup::EnsureValidState() {
  auto all = toggles();
  if (!allowSwitchOff_ && !AnyTogglesOn() && !all.empty()) {
    all.front()->SetIsOn(true);
    NotifyToggleOn(all.front());
  }
  auto on = ActiveToggles();
  if (on.size() > 1) {
    Toggle* first = on.front();
    for (Toggle* t : on)
      if (t != first) t->SetIsOn(false);
  }
}

}  // namespace platform
