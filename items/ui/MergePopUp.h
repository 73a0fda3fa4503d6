#pragma once
// The animated result of a merge or craft: the new item pops in and moves aside, its stats are
// listed with their values hidden, the ingredients are laid out and then marked one after another
// as successes (glow) or failures (lock), and a last short step depends on whether the result kept
// the card of the item it replaced. Close stops it at once.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/records/Equipment.h"
#include "items/ui/ItemUI.h"
#include "items/ui/StatUI.h"
#include "platform/engine/Component.h"
#include "platform/routines/Routine.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Tween.h"
#include "ui/UIElementCache.h"

class MergePopUp : public platform::Component {
 public:
  using Equipment = KDR::DataModels::BaseModels::Equipment;
  using EquipmentPtr = std::shared_ptr<Equipment>;

  platform::Ref<platform::CanvasGroup> rewardCanvas;
  int32_t poolSize = 1;
  platform::Ref<ItemUI> equipmentUI;
  platform::Ref<ItemUI> ingredientUITemplate;
  platform::Ref<StatUI> statUITemplate;
  float delayPopupOffset = 0.25f;
  float delayIngredientResult = 0.25f;
  float craftMoveDistance = 20;
  std::optional<UIElementCache<ItemUI>> itemUiElement;
  std::optional<UIElementCache<StatUI>> statUIElement;
  std::vector<platform::Ref<ItemUI>> successIngres;

  void Init();
  void Load(const EquipmentPtr& oldEqupment, const EquipmentPtr& equipment,
            const std::vector<EquipmentPtr>& ingredients, const std::vector<std::string>& ingredientCraftSuccess,
            const std::vector<std::string>& ingredientCraftFail);
  void Close();
  bool IsRunning() const { return sequence_.IsRunning(); }

 private:
  platform::Routine Sequence(EquipmentPtr oldEqupment, EquipmentPtr equipment, std::vector<EquipmentPtr> ingredients,
                             std::vector<std::string> success, std::vector<std::string> fail);
  static platform::Image* GlowOf(ItemUI& cell);

  platform::RoutineHandle sequence_;
  platform::Tween move_;
};
