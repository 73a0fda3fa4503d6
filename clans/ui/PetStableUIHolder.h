#pragma once
// One slot of the clan pet stable tab: empty (a hint to add an egg), an egg (its possible pets,
// feeding until it may hatch, the tap to hatch, and the member who put it in) or a hatched pet
// (locked or unlocked in the stable by a leader or co-leader).
#include <functional>
#include <memory>
#include <string>

#include "data/records/Equipment.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/media/Animator.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "ui/TabButtonUI.h"

class PlayerBehavior;

class PetStableUIHolder : public platform::Component {
 public:
  using Equipment = KDR::DataModels::BaseModels::Equipment;
  using EquipmentPtr = std::shared_ptr<Equipment>;
  using OnEquipment = std::function<void(const EquipmentPtr&)>;

  // The titles of a pet, an egg and an empty slot; the notice of a lock without the right.
  static constexpr int32_t kPetTitleDialog = 125, kEggTitleDialog = 1474, kEmptyTitleDialog = 1473,
                           kNoLockRightDialog = 320;
  // The empty slot's background colour, as the layout gives it (205 itself, above the 0..1 range:
  // it is drawn white).
  static constexpr platform::Color kEmptySlotColor{205.0f, 205.0f, 205.0f, 1.0f};

  // ---- fields (declaration order)
  platform::Ref<TabButtonUI> buttonUI;
  platform::Ref<platform::Text> title;
  platform::Ref<platform::GameObject> addEgg;
  platform::Ref<platform::Image> icon;
  platform::Ref<TabButtonUI> lockButtonUI;
  platform::Ref<TabButtonUI> previewButtonUI;
  platform::Ref<TabButtonUI> feedButtonUI;
  platform::Ref<platform::Text> tapToHatch;
  platform::Ref<platform::Image> backgroundRarity;
  platform::Ref<platform::Animator> tapToHatchAnimator;
  platform::Ref<platform::Animator> titleAnimator;
  EquipmentPtr equipmentCache;
  platform::Ref<PlayerBehavior> buildingCache;
  platform::Ref<platform::Text> ownerName;
  platform::Ref<platform::GameObject> ownerNameObject;
  bool ownerNameReferencesCached = false;

  void OnLoadDataUI(OnEquipment onClickButtonUI, OnEquipment onClickFeed, PlayerBehavior* building,
                    EquipmentPtr equipment, bool canHatch, const std::string& ownerCharacterName);
  void CachingUIElementType();
  void RefreshOwnerName(const EquipmentPtr& equipment, const std::string& ownerCharacterName);
  void SetTapToHatchActive(bool isActive);
  void PlayAnimChooseEgg(bool isActive);
  bool IsDisplayingEquipment(const std::string& equipmentId) const;
  void RefreshLockState(bool isLock);
  void OnClickLockEquipment();
  void OnClickPreviewEquipment();
  void OnClickHatchPet();
  void OnClosed() {}

 protected:
  void OnDisable() override;

 private:
  void SetLockSprite(bool locked);
};
