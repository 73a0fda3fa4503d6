#pragma once
// The ingredient bag: a panel that drops from the top of the screen with all of the local player's
// ingredients in one grid, the cells beyond the ingredient capacity locked and ingredients held
// beyond it greyed. A click opens the ingredient in the item window embedded in the bag.
#include "items/ui/IngredientUI.h"
#include "items/ui/ItemView.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/RectTransform.h"
#include "ui/BaseView.h"
#include "ui/ports/IIngredientWindow.h"

class IngredientView : public BaseView, public IIngredientWindow {
 public:
  static constexpr float kSlideSeconds = 0.3f;
  static constexpr float kSlideUp = 350;

  platform::Ref<ItemView> itemView;
  platform::Ref<platform::RectTransform> bagRectArea;
  float buttomValueDefault = 320;
  platform::Ref<platform::RectTransform> mainPanel;
  platform::Ref<IngredientUI> ingredientUI;
  platform::Ref<platform::CanvasGroup> parent;
  float bottomValue = 0;
  platform::Vector3 originalMainPanel;

  void Load(ILocalPlayer* owner);
  void SetOwner(ILocalPlayer* owner) override { Load(owner); }
  void OnSetIngredient(ILocalPlayer* owner, const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& e) override;
  void OnIngredientSlotChange() override;
  void Extend();
  void OnScrollBeginDrag();

 protected:
  void CachingUIElementType() override;
  platform::Routine OnInitialize() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnClosed() override;

 private:
  void ChangeSize();
  void DeActive();
};
