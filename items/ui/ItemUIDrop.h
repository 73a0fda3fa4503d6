#pragma once
// The flying item: a pooled icon that jumps from where an item appeared into its bag cell, into the
// ingredient-bag button, or (the advertisement flyer) into the head-up display.
#include <memory>
#include <string>

#include "data/ports/RecordsForward.h"
#include "items/ui/TweenSlotTarget.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"
#include "platform/widgets/Image.h"
#include "ui/ports/IAdFlyer.h"

class InventoryView;

class ItemUIDrop : public platform::Component, public IAdFlyer {
 public:
  static constexpr const char* kItemPool = "ItemUIDrop";
  static constexpr const char* kAdPool = "AdButton";
  static constexpr float kFlightSeconds = 0.5f;
  static constexpr float kAdFlightSeconds = 0.7f;

  platform::Ref<platform::Image> icon;
  std::string poolName = kItemPool;
  std::shared_ptr<KDR::DataModels::BaseModels::Equipment> cache;
  TweenSlotTarget tweenSlotTarget;
  platform::Ref<InventoryView> inventoryView;

  void LoadUi(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment);
  void RunAnimation(InventoryView* view, platform::Vector3 target, TweenSlotTarget slot);
  void SetUpIngredient(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment, InventoryView* view);
  // Flies to the head-up display's ad target (a local position), then shows the ad entry.
  void SetUpAd(platform::Vector3 adTargetLocal) override;
  // Back to the pool at once, without landing.
  void ForceComplete();

  void OnComplete();
  void OnIngredientComplete();
  void OnAdComplete();

 private:
  void Jump(platform::Vector3 target, std::function<void()> done);
  void ReturnToPool();
};
