#pragma once
// The clan storage tab's checks before each request: what the local player can see (its clan, its
// clan score or the lead, the item in its bag, a full bag, a locked item, the card's clan storage
// mark, the VIP level an ingredient not priced in gold needs). A failed check shows its notice or
// nothing; the server decides the rest. Each request carries the request token read as it is sent.
#include <cstdint>
#include <memory>
#include <string>

#include "data/records/Equipment.h"
#include "platform/engine/Object.h"

class PlayerBehavior;

class ClanStorageRequestHandler {
 public:
  using Equipment = KDR::DataModels::BaseModels::Equipment;
  using EquipmentPtr = std::shared_ptr<Equipment>;

  // Bag full, item locked, ingredient needing VIP level 4.
  static constexpr int32_t kBagFullDialog = 28, kLockedDialog = 272, kVipDialog = 991;
  static constexpr int32_t kIngredientVipLevel = 4;

  std::string buildingId;
  platform::Ref<PlayerBehavior> myCharacter;
  int32_t minStorageScore = 500;

  ClanStorageRequestHandler(std::string buildingId, PlayerBehavior* myCharacter, int32_t minStorageScore);

  bool IsValid() const;
  bool CanPerformAction(const Equipment* item) const;
  void MoveEquipmentToClan(const EquipmentPtr& item);
  void TakeEquipmentFromClan(const EquipmentPtr& item);
  void MoveIngredientToClan(const EquipmentPtr& item);
  void TakeIngredientFromClan(const EquipmentPtr& item);
  void LockItemOnStorage(const EquipmentPtr& item);

 private:
  int32_t Token() const;
};
