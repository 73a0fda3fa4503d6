#pragma once
// One row of the bag: its cells twice, a main layer the player touches and an animation layer of
// look-alike copies shown while an item flies into the row, so a flight lands without disturbing
// the main layer. The row locks the cells beyond the character's usable slots and sweeps the cells
// a refill did not touch.
#include <cstdint>
#include <vector>

#include "items/ui/ItemUI.h"
#include "platform/engine/Component.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/RectTransform.h"

class InventorySlotUI : public platform::Component {
 public:
  platform::Ref<platform::GameObject> TweenParent;
  platform::Ref<platform::GameObject> main;
  std::vector<platform::Ref<ItemUI>> ItemUIs;
  std::vector<platform::Ref<ItemUI>> ItemUIsTween;
  platform::Ref<platform::CanvasGroup> TweenFadeGroup;
  std::vector<platform::Ref<platform::RectTransform>> rects;
  float originalCellSize = 115;
  float originalLevelCellSize = 40;
  int32_t lastSlotNumber = 0;

  void SetLock(int32_t numberSlotUnlock);
  void Reset();
  void SetAllItemUiIsChange();
  void ClearSlotNotChange(bool clearLockedSlots);
  void Reload();
  int32_t GetSlotFree() const;
  int32_t GetUITweenSlotFree() const;
  void CopyDataToView();
  void EnableTweenFadeGroup();
  void DisableTweenFadeGroup();
  void SetEnable(int32_t number);
  void SetDisable(int32_t number);
  void AdjustLevelCellSize(platform::Vector2 cellSize);

 protected:
  void Awake() override;
};
