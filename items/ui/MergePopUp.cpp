/*
 * Plays a merge result as one timed coroutine over pooled cells. Init builds the pools and has to
 * run before Load, because without them the stat and ingredient steps show nothing. Load starts
 * the sequence and replaces a running one; Close stops it and hides what it laid out. The result
 * cell, the pools and successIngres are shared by all three, and the handle in sequence_ keeps two
 * runs from driving them at once.
 */
#include "items/ui/MergePopUp.h"

#include <algorithm>

#include "data/records/Stat.h"
#include "platform/engine/Debug.h"
#include "platform/widgets/Tween.h"
#include "platform/widgets/UIBuilder.h"
#include "ui/TweenUI.h"
#include "ui/UIElementHost.h"
#include "ui/UIExtension.h"

namespace {

bool MergeListHas(const std::vector<std::string>& ids, const std::string& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

// Returns null when the cell has no element host or no glow image, so callers test the result
// before use.
platform::Image* MergePopUp::GlowOf(ItemUI& cell) {
  UIElementHost* host = cell.gameObject().GetComponent<UIElementHost>();
  return host ? host->FindImage(UIElementType::Glow) : nullptr;
}

// May be called again: each pool is built only while it doesn't exist and its template is set. The
// result cell and the canvas start hidden until Sequence shows them.
void MergePopUp::Init() {
  gameObject().SetActive(true);
  if (ItemUI* result = equipmentUI.get()) result->gameObject().SetActive(false);
  successIngres.clear();
  if (ItemUI* tmpl = ingredientUITemplate.get(); tmpl && !itemUiElement) itemUiElement.emplace(tmpl, poolSize);
  if (StatUI* tmpl = statUITemplate.get(); tmpl && !statUIElement) {
    // A stat row has no copy of its own: each row is built beside the template with its icon and value.
    statUIElement.emplace(tmpl, poolSize, [parent = platform::Ref<platform::GameObject>(tmpl->gameObject().parent())] {
      platform::GameObject& row = platform::UIBuilder::CreateRect("Stat", parent.get())->gameObject();
      auto* stat = row.AddComponent<StatUI>();
      stat->icon = platform::UIBuilder::CreateImage("Icon", &row);
      stat->value = platform::UIBuilder::CreateText("Value", &row, "");
      return stat;
    });
  }
  if (platform::CanvasGroup* canvas = rewardCanvas.get()) UIExtension::DisableCanvas(canvas);
}

void MergePopUp::Load(const EquipmentPtr& oldEqupment, const EquipmentPtr& equipment,
                      const std::vector<EquipmentPtr>& ingredients,
                      const std::vector<std::string>& ingredientCraftSuccess,
                      const std::vector<std::string>& ingredientCraftFail) {
  // Stopping the earlier run first keeps two sequences from writing to the same cells. Sequence
  // takes its arguments by value, so the lists passed here may go away while it waits.
  if (sequence_) StopCoroutine(sequence_);
  sequence_ =
      StartCoroutine(Sequence(oldEqupment, equipment, ingredients, ingredientCraftSuccess, ingredientCraftFail));
}

// The routine is stopped before the cells are hidden, so no later step can show them again. The
// move tween runs apart from the routine and has to be killed separately.
void MergePopUp::Close() {
  if (sequence_) StopCoroutine(sequence_);
  sequence_ = {};
  move_.Kill();
  successIngres.clear();
  if (itemUiElement) itemUiElement->HideAll(0);
  if (statUIElement) statUIElement->HideAll(0);
  if (platform::CanvasGroup* canvas = rewardCanvas.get()) UIExtension::DisableCanvas(canvas);
}

platform::Routine MergePopUp::Sequence(EquipmentPtr oldEqupment, EquipmentPtr equipment,
                                       std::vector<EquipmentPtr> ingredients, std::vector<std::string> success,
                                       std::vector<std::string> fail) {
  if (platform::CanvasGroup* canvas = rewardCanvas.get()) UIExtension::EnableCanvas(canvas);

  platform::Debug::Log("LoadCraftIcon");
  if (ItemUI* result = equipmentUI.get(); result && equipment) {
    platform::Vector3 p = result->transform().localPosition();
    // Puts x back to 0 and keeps y, because an earlier run left the cell moved aside.
    result->transform().SetLocalPosition(platform::Vector3{0, p.y, 0});
    result->LoadData(equipment);
    result->gameObject().SetActive(true);
    if (TweenUI* tween = result->gameObject().GetComponent<TweenUI>()) {
      tween->TweenScaleWithEase(0);
      co_yield platform::WaitForSeconds{delayPopupOffset};
    }
  }

  platform::Debug::Log("MoveTransform");
  if (ItemUI* result = equipmentUI.get()) {
    platform::Transform* t = &result->transform();
    const platform::Vector3 at = t->position();
    // The target x is craftMoveDistance itself in world space, not an offset from the present
    // place; y and z are kept.
    move_ = platform::Tweens::Move(t, platform::Vector3{craftMoveDistance, at.y, at.z}, delayPopupOffset).SetLink(this);
  }
  co_yield platform::WaitForSeconds{delayPopupOffset};

  platform::Debug::Log("DisplayCraftStatIcon");
  if (equipment && statUIElement) {
    // The index advances only for stats that exist, so null entries leave no gap between rows.
    int i = 0;
    for (const auto& stat : equipment->stats) {
      if (!stat) continue;
      if (StatUI* row = statUIElement->GetElement(i++)) {
        row->LoadIcon(stat->statType);
        row->SetValueText("???");
      }
    }
  }
  co_yield platform::WaitForSeconds{delayPopupOffset};

  platform::Debug::Log("DisplayIngredient");
  std::vector<ItemUI*> cells;
  if (itemUiElement) {
    for (size_t i = 0; i < ingredients.size(); ++i) {
      ItemUI* cell = itemUiElement->GetElement(static_cast<int>(i));
      if (!cell || !ingredients[i]) continue;
      cell->SetLockSlot(false);
      cell->LoadData(ingredients[i]);
      ItemUI::SetObject(cell->LockSceneObject(), false);
      if (platform::Image* glow = GlowOf(*cell)) glow->SetEnabled(false);
      if (TweenUI* tween = cell->gameObject().GetComponent<TweenUI>()) tween->TweenScaleWithEase(0);
      cells.push_back(cell);
    }
  }
  co_yield platform::WaitForSeconds{delayPopupOffset};

  platform::Debug::Log("DisplayIngredientAlpha");
  // An id in both lists counts as a success, since that test comes first. An id in neither is left
  // unmarked, yet its cell still takes its turn in the delay.
  for (ItemUI* cell : cells) {
    const std::string id = cell && cell->Cache ? cell->Cache->id.str() : std::string();
    if (!id.empty() && MergeListHas(success, id)) {
      successIngres.emplace_back(cell);
      if (platform::Image* glow = GlowOf(*cell)) glow->SetEnabled(true);
      if (TweenUI* tween = cell->gameObject().GetComponent<TweenUI>()) tween->Fade(0);
    } else if (!id.empty() && MergeListHas(fail, id)) {
      ItemUI::SetObject(cell->LockSceneObject(), true);
      if (TweenUI* tween = cell->gameObject().GetComponent<TweenUI>()) tween->Fade(0);
    }
    co_yield platform::WaitForSeconds{delayIngredientResult};
  }
  co_yield platform::WaitForSeconds{delayIngredientResult};

  platform::Debug::Log("MoveIngredient");
  co_yield platform::WaitForSeconds{delayPopupOffset};

  // The short ending needs both records and the same itemId. If either record is null, the longer
  // ending runs.
  if (equipment && oldEqupment && equipment->itemId == oldEqupment->itemId) {
    platform::Debug::Log("DisplayCraftStatValue");
    co_yield platform::NextFrame{};
  } else {
    platform::Debug::Log("DisplayCraftEvo");
    co_yield platform::WaitForSeconds{delayPopupOffset};
  }
}
