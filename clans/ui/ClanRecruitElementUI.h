#pragma once
// One condition row of the recruitment settings panel: icon, title, the range 0..maximum, a slider
// with the current value and an enable toggle whose mask covers the row while the condition is
// off. The row edits the condition it was given in place.
#include <cstdint>
#include <functional>
#include <memory>

#include "data/records/Clan.h"
#include "platform/engine/Component.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Toggle.h"
#include "platform/widgets/Tween.h"
#include "ui/ports/IClanRecruitSettingPanel.h"

namespace KDR::DataModels::BaseModels {
struct GameDataConfig;
}  // namespace KDR::DataModels::BaseModels

class ClanRecruitElementUI : public platform::Component, public IClanRecruitElement {
 public:
  using Condition = KDR::DataModels::BaseModels::ClanRecruitCondition;
  using Element = KDR::DataModels::BaseModels::ClanRecruitElement;
  static constexpr float kMaskSeconds = 0.5f;

  platform::Ref<platform::Text> title;
  platform::Ref<platform::Image> icon;
  platform::Ref<platform::Text> minValue, maxValue;
  platform::Ref<platform::Slider> slider;
  platform::Ref<platform::Text> currentSliderValue;
  platform::Ref<platform::Toggle> isEnableSetting;
  platform::Ref<platform::Image> mask;

  std::shared_ptr<Condition> clanRecruitConditionData() const override { return condition_; }

  void LoadDataUI(std::shared_ptr<Condition> condition, std::function<void(float)> onSliderValueChange,
                  std::function<void(bool)> onToggleValueChange);
  void OnSliderValueChange(float value);
  void OnToggleValueChange(bool isOn);

  // The title dialog of an element (0: none, the title is left as it was) and its slider's
  // maximum from the tuning record (defaults without one); 1 for an element that is none of the four.
  static int32_t TitleDialog(Element element);
  static int32_t Maximum(Element element, const KDR::DataModels::BaseModels::GameDataConfig* config);

 private:
  std::shared_ptr<Condition> condition_;
  platform::Tween maskTween_;
};
