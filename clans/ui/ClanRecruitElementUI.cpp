/*
 * Binds one recruitment condition to a slider and a toggle. LoadDataUI attaches the listeners and
 * then fills the widgets from the condition; after that, OnSliderValueChange and
 * OnToggleValueChange write user input straight back into the shared condition. The caller's
 * callbacks run after the row's own handlers, so they find the condition already updated.
 */
#include "clans/ui/ClanRecruitElementUI.h"

#include <string>

#include "core/utils/Numeric.h"
#include "data/ports/IDataHub.h"
#include "data/records/GameDataConfig.h"
#include "hud/windows/DialogText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "ui/assets/UIRes.h"

namespace BM = KDR::DataModels::BaseModels;

int32_t ClanRecruitElementUI::TitleDialog(Element element) {
  switch (element) {
    case Element::PlayerTrophy: return 1164;
    case Element::VipLevel: return 1297;
    case Element::MobNumber: return 1298;
    case Element::BossNumber: return 1299;
  }
  return 0;
}

int32_t ClanRecruitElementUI::Maximum(Element element, const BM::GameDataConfig* config) {
  const BM::GameDataConfig defaults;
  // Without a tuning record the limits come from a default-constructed one, so the fallback
  // numbers live in GameDataConfig and not here.
  const BM::GameDataConfig& c = config ? *config : defaults;
  switch (element) {
    case Element::PlayerTrophy: return c.MaxPlayerTrophyRecruit;
    case Element::VipLevel: return c.MaxVipLevelRecruit;
    case Element::MobNumber: return c.MaxMobNumberRecruit;
    case Element::BossNumber: return c.MaxBossNumberRecruit;
  }
  return 1;
}

void ClanRecruitElementUI::LoadDataUI(std::shared_ptr<Condition> condition,
                                      std::function<void(float)> onSliderValueChange,
                                      std::function<void(bool)> onToggleValueChange) {
  // The condition is replaced before the null check. Given null, the row lets go of its former
  // condition and leaves the widgets as they are, and later input has nothing to write to.
  condition_ = std::move(condition);
  if (!condition_) return;
  const platform::Ref<ClanRecruitElementUI> self(this);
  if (platform::Slider* s = slider.get()) {
    // The row can be loaded more than once; removing the old listeners keeps callbacks of an
    // earlier load from firing.
    s->onValueChanged.RemoveAllListeners();
    s->onValueChanged.AddListener([self, onSliderValueChange](float value) {
      if (ClanRecruitElementUI* row = self.get()) row->OnSliderValueChange(value);
      if (onSliderValueChange) onSliderValueChange(value);
    });
  }
  if (platform::Toggle* t = isEnableSetting.get()) {
    t->onValueChanged.RemoveAllListeners();
    t->onValueChanged.AddListener([self, onToggleValueChange](bool isOn) {
      if (ClanRecruitElementUI* row = self.get()) row->OnToggleValueChange(isOn);
      if (onToggleValueChange) onToggleValueChange(isOn);
    });
  }
  const Element element = condition_->recruitElementType;
  if (platform::Image* i = icon.get()) i->SetSprite(UIRes::FindUIElement<Element, platform::SpriteRef>(element));
  if (platform::Text* t = minValue.get()) t->SetText("0");
  if (const int32_t dialog = TitleDialog(element))
    if (platform::Text* t = title.get()) t->SetText(DialogText::Get(dialog));
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const auto config = hub ? hub->GetGameDataConfig() : nullptr;
  const int32_t maximum = Maximum(element, config.get());
  if (platform::Text* t = maxValue.get()) t->SetText(std::to_string(maximum));
  // The stored value goes first: the slider's change writes the rounded value back into it.
  const int32_t value = condition_->requireValue;
  const bool enabled = condition_->isEnable;
  if (platform::Slider* s = slider.get()) {
    // The maximum goes in before the value, so the value is placed on the new range and not on the
    // one left from an earlier load.
    s->SetMaxValue(static_cast<float>(maximum));
    s->SetValue(static_cast<float>(value));
  }
  // Reads the condition again instead of the local copy, so the label shows what the slider
  // handler wrote back.
  if (platform::Text* t = currentSliderValue.get()) t->SetText(std::to_string(condition_->requireValue));
  if (platform::Toggle* t = isEnableSetting.get()) t->SetIsOn(enabled);
  // Must stay after SetIsOn, whose listener can start the mask animation. Killing it and setting
  // the scale directly makes a freshly loaded row show its final state at once.
  maskTween_.Kill();
  if (platform::Image* m = mask.get()) m->transform().SetLocalScale({enabled ? 0.0f : 1.0f, 1, 1});
}

void ClanRecruitElementUI::OnSliderValueChange(float value) {
  if (!condition_) return;
  // The slider works in floats but the condition holds whole numbers: 12.4 is stored and shown as
  // 12.
  condition_->requireValue = KDR::Numeric::RoundToInt(value);
  if (platform::Text* t = currentSliderValue.get()) t->SetText(std::to_string(condition_->requireValue));
}

void ClanRecruitElementUI::OnToggleValueChange(bool isOn) {
  if (platform::Image* m = mask.get()) {
    // Stops a fade still running from a previous click, so two animations never pull the mask in
    // opposite directions. An x scale of 0 uncovers the row and 1 covers it.
    maskTween_.Kill();
    maskTween_ = platform::Tweens::Scale(&m->transform(), platform::Vector3{isOn ? 0.0f : 1.0f, 1, 1}, kMaskSeconds);
  }
  if (condition_) condition_->isEnable = isOn;
}
