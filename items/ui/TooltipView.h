#pragma once
// The always-present tooltip box. On every press of the primary pointer button it looks at the
// topmost widget under the pointer: a stat row or a help-page source fills the box beside it (opening
// to the upper right and flipping left or down where it would leave the screen), anything else hides
// it. A press on the source already shown keeps the box as it is.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/EventData.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "ui/BaseView.h"
#include "ui/ITooltip.h"
#include "ui/TabButtonUI.h"
#include "ui/assets/FAQDataSO.h"
#include "ui/ports/ITooltipWindow.h"

class StatUI;

class TooltipView : public BaseView, public ITooltipWindow {
 public:
  static constexpr int dialogMaxId = 493;
  static constexpr int dialogCurrentId = 777;
  static constexpr int kCapExplanationDialog = 730;

  platform::Ref<platform::GameObject> tooltip;
  platform::Ref<platform::Text> txtCurrent;
  platform::Ref<platform::Text> txtInfo;
  platform::Ref<platform::RectTransform> txtInfoRectArea;
  platform::Ref<platform::Image> imageStat;
  platform::Ref<platform::Image> imageIngredient;
  platform::Ref<platform::Text> txtMaxStat;
  platform::Ref<TabButtonUI> btnClose;
  platform::Ref<platform::Text> txtIngredient;
  platform::Ref<platform::Text> txtStat;
  platform::Ref<platform::CanvasGroup> fadeGroupTooltip;
  platform::Ref<platform::Component> currentTooltip;
  std::vector<platform::RaycastResult> raycastResults;

  bool CanLoadBeforePlayer() const override { return true; }
  void OnManagerReload() override { SetActiveTooltip(false); }

  // Looks at what lies under the pointer and fills, keeps or hides the box.
  void OnClickScreen();
  void SetActiveTooltip(bool active);
  // The box's close button: hides it until the next press on a source.
  void OnClickClose();
  void SetData(const std::string& statName, const std::string& info, const std::string& currentStat,
               const std::string& maxStatBase, const std::string& maxStatBonus, const platform::SpriteRef& iconStat,
               const platform::SpriteRef& iconIngredient);
  void SetData(const std::string& title, const std::string& info, const platform::SpriteRef& icon);
  void SetData(const platform::SpriteRef& iconStat, const std::string& statName, const std::string& des);
  void Setposition(platform::RectTransform* target, platform::Vector2 offset);
  static bool IsTooltipOutOfScreenX(const platform::RectTransform* tooltipRect);
  static bool IsTooltipOutOfScreenY(const platform::RectTransform* tooltipRect);

 protected:
  platform::Routine OnInitialize() override;
  void CachingUIElementType() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnUpdate() override;
  void OnClosed() override;

 private:
  platform::Routine FillStatAdd(platform::Ref<StatUI> row);
  platform::Routine FillStatMax(platform::Ref<StatUI> row);
  platform::Routine FillHelpPage(FAQDataSORef page, platform::Ref<platform::RectTransform> source,
                                 platform::Vector2 offset, bool translatedName);
  // Shows the box invisible so that its layout can settle before it is placed.
  void BeginFill();
  platform::Routine PlaceAndShow(platform::Ref<platform::RectTransform> source, platform::Vector2 offset);
  UIManager* Manager() const;

  platform::RoutineHandle fill_;
};
