/*
 * Holds a list of options, the index of the chosen one and an open flag, and mirrors the choice
 * into the caption widgets. A pick goes through SelectOption, which needs the open flag and
 * notifies listeners of a changed value; changing the list itself does not notify. The index stays
 * at 0 while the list is empty.
 */
#include "platform/widgets/Dropdown.h"

#include <algorithm>

namespace platform {

void Dropdown::Set(int v, bool notify) {
  if (options_.empty() || v == value_) return;
  int clamped = std::clamp(v, 0, static_cast<int>(options_.size()) - 1);
  // Out-of-range requests may clamp back to the current value: with three options and value 2,
  // asking for 9 changes nothing and notifies nobody.
  if (clamped == value_) return;
  value_ = clamped;
  RefreshShownValue();
  if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::SetOptions(std::vector<OptionData> options) {
  options_ = std::move(options);
  value_ = options_.empty() ? 0 : std::clamp(value_, 0, static_cast<int>(options_.size()) - 1);
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
  options_.insert(options_.end(), options.begin(), options.end());
  // An empty list leaves value_ at 0, so the first option added becomes the shown one.
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (auto& t : texts) options_.emplace_back(t);
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<SpriteRef>& images) {
  for (auto& i : images) options_.emplace_back(std::string(), i);
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options_.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  const OptionData* shown =
      value_ >= 0 && value_ < static_cast<int>(options_.size()) ? &options_[static_cast<std::size_t>(value_)] : nullptr;
  if (Text* t = captionText_.get()) t->SetText(shown ? shown->text : std::string());
  if (Image* i = captionImage_.get()) {
    i->SetSprite(shown ? shown->image : nullptr);
    i->SetEnabled(i->sprite() != nullptr);
  }
}

void Dropdown::SetCaptionText(Text* t) {
  captionText_ = t;
  RefreshShownValue();
}

void Dropdown::SetCaptionImage(Image* i) {
  captionImage_ = i;
  RefreshShownValue();
}

bool Dropdown::Show() {
  if (!IsActive() || !IsInteractable()) return false;
  expanded_ = true;
  return true;
}

bool Dropdown::SelectOption(int index) {
  if (!expanded_ || index < 0 || index >= static_cast<int>(options_.size())) return false;
  SetValue(index);
  // Closing comes after the notification, so listeners still see the list open, and picking the
  // current option closes it too.
  Hide();
  return true;
}

void Dropdown::OnPointerClick(PointerEventData& e) {
  if (e.button == PointerButton::Left) Show();
}

void Dropdown::OnSubmit(BaseEventData&) { Show(); }

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  Hide();
}

}  // namespace platform
