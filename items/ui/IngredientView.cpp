/*
 * Slides a panel of the player's ingredients in and out. OnInitialize records the panel's resting
 * place and sets up the grid, OnLoadDataUI slides the panel to that place, and OnClosed slides it
 * above and then deactivates the object. Filling the grid is a separate step through Load, which
 * needs an owner.
 */
#include "items/ui/IngredientView.h"

#include "events/ports/ILocalPlayer.h"
#include "items/ui/ItemWidgetServices.h"
#include "platform/widgets/Tween.h"
#include "ui/UIExtension.h"
#include "ui/UIManager.h"

void IngredientView::Load(ILocalPlayer* owner) {
  IngredientUI* grid = ingredientUI.get();
  if (!owner || !grid) return;
  // The capacity goes in first, because LoadOutOfRange locks and greys cells by it.
  grid->ForceSetNumberSlot(owner->GetFinalIngredientSlot());
  grid->LoadOutOfRange(owner->GetContainerItems(ILocalPlayer::ItemContainer::Ingredient));
}

void IngredientView::OnSetIngredient(ILocalPlayer*, const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& e) {
  if (IngredientUI* grid = ingredientUI.get()) grid->ReloadEquipment(e);
}

void IngredientView::OnIngredientSlotChange() {
  // A closed bag is not refilled; it reads the capacity again at its next Load.
  if (IsOpen()) Load(UIManager::LocalPlayer());
}

void IngredientView::Extend() {
  // Switches between two values: with the default, 0 becomes 320 and the next call brings back 0.
  bottomValue = bottomValue == 0 ? buttomValueDefault : 0;
  ChangeSize();
}

void IngredientView::OnScrollBeginDrag() { ItemWidgetServices::SetIconFocus(nullptr); }

void IngredientView::ChangeSize() {
  if (platform::RectTransform* bag = bagRectArea.get()) {
    platform::Vector2 min = bag->offsetMin();
    bag->SetOffsetMin({min.x, bottomValue});
  }
}

void IngredientView::DeActive() {
  if (IngredientUI* grid = ingredientUI.get()) grid->Close();
  UIExtension::DisableCanvas(parent.get());
  ItemUI::SetObject(&gameObject(), false);
}

void IngredientView::CachingUIElementType() {
  if (UIElementHost* host = uiElementHost.get())
    if (platform::CanvasGroup* group = host->FindFadeGroup(UIElementType::Parent)) parent = group;
}

platform::Routine IngredientView::OnInitialize() {
  if (platform::RectTransform* panel = mainPanel.get()) {
    platform::Vector2 p = panel->anchoredPosition();
    // Read before any slide has moved the panel. Both slides aim at places worked out from this
    // one, so repeated opening and closing does not make the panel drift.
    originalMainPanel = {p.x, p.y, 0};
  }
  ChangeSize();
  // No condition and no double click: a click opens the bag's own item window.
  if (IngredientUI* grid = ingredientUI.get()) {
    grid->itemView = itemView.get();
    grid->OnInitialize(nullptr, nullptr);
  }
  if (ItemView* view = itemView.get()) co_yield InitItemView(view, false);
}

void IngredientView::OnLoadDataUI(BaseViewParamRef param) {
  BaseView::OnLoadDataUI(std::move(param));
  ChangeSize();
  // An item window left open from an earlier use is closed before the bag shows again.
  if (ItemView* view = itemView.get(); view && view->IsOpen()) view->Close();
  ItemUI::SetObject(&gameObject(), true);
  UIExtension::EnableCanvas(parent.get());
  if (platform::RectTransform* panel = mainPanel.get())
    platform::Tweens::AnchorPos(panel, {originalMainPanel.x, originalMainPanel.y}, kSlideSeconds).SetLink(this);
}

void IngredientView::OnClosed() {
  ItemWidgetServices::SetIconFocus(nullptr);
  // Closed, it takes no tap while it slides away.
  if (platform::CanvasGroup* group = parent.get()) {
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    platform::Tweens::Fade(group, 0, kSlideSeconds).SetLink(this);
  }
  platform::Ref<IngredientView> self(this);
  if (platform::RectTransform* panel = mainPanel.get()) {
    platform::Tweens::AnchorPos(panel, {originalMainPanel.x, originalMainPanel.y + kSlideUp}, kSlideSeconds)
        .SetLink(this)
        .OnComplete([self] {
          // The view may be gone by the time the slide ends, so it is looked up again through the
          // handle.
          if (IngredientView* v = self.get()) v->DeActive();
        });
  } else {
    // With no panel there is no slide to wait for.
    DeActive();
  }
}
