#pragma once
// Which items a screen can take: the predicates with which cells and panels grey out the others.
// Each screen that owns a panel makes its own condition.
#include <functional>
#include <memory>

#include "data/records/Card.h"
#include "data/records/Equipment.h"

class IngredientUI;

class IEquipmentCondition {
 public:
  using Equipment = KDR::DataModels::BaseModels::Equipment;
  using Card = KDR::DataModels::BaseModels::Card;
  virtual ~IEquipmentCondition() = default;
  virtual bool IsValid(const Equipment* e) const = 0;
  bool IsValid(const std::shared_ptr<Equipment>& e) const { return IsValid(e.get()); }
};

// The craft window's bag (a craftable, uncrafted item), or with IsForgeCraft the forge's (a free,
// unlocked, uncrafted blueprint).
class CraftCondition : public IEquipmentCondition {
 public:
  using IEquipmentCondition::IsValid;
  bool IsForgeCraft = false;
  bool IsValid(const Equipment* e) const override;
};

// The craft ingredients that fit the item being crafted, the first item of `equipmentCraftView`.
class IngredientArtifactCondition : public IEquipmentCondition {
 public:
  using IEquipmentCondition::IsValid;
  bool IsForgeCraft = false;
  IngredientUI* equipmentCraftView = nullptr;
  // The item of that id among the player's items; the local player's when unset.
  std::function<std::shared_ptr<Equipment>(const std::string&)> findTarget;
  // The forge's rule for a blueprint and an ingredient, given by the forge screen; without it a
  // forge ingredient is refused.
  std::function<bool(const Equipment& blueprint, const Card* card, const Equipment& ingredient)> forgeRule;
  bool IsValid(const Equipment* e) const override;
};

class ClanStorageCondition : public IEquipmentCondition {
 public:
  using IEquipmentCondition::IsValid;
  bool IsValid(const Equipment* e) const override;
};

class EventItemCondition : public IEquipmentCondition {
 public:
  using IEquipmentCondition::IsValid;
  bool IsValid(const Equipment* e) const override;
};

class WalletNFTCondition : public IEquipmentCondition {
 public:
  using IEquipmentCondition::IsValid;
  bool IsValid(const Equipment* e) const override;
};

class SendWalletCondition : public IEquipmentCondition {
 public:
  using IEquipmentCondition::IsValid;
  bool IsValid(const Equipment* e) const override;
};

// The artifact exchange: base equipment or a skin, never an artifact.
class ArtifactCondition : public IEquipmentCondition {
 public:
  using IEquipmentCondition::IsValid;
  bool IsValid(const Equipment* e) const override;
};
