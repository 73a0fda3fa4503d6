#pragma once
// The collection (`CollectionView`). The UI manager finds and opens it by this interface; the local
// player's collection, title and worn items tell it of their changes while it is open.
#include <memory>

#include "data/ports/RecordsForward.h"

class ICollectionWindow {
 public:
  using EquipmentPtr = std::shared_ptr<KDR::DataModels::BaseModels::Equipment>;
  virtual ~ICollectionWindow() = default;
  // The current tab, the worn items and the preview are shown again.
  virtual void Reload() = 0;
  // The tab of the item's type is selected.
  virtual void SwitchTab(const EquipmentPtr& equipment) = 0;
  // A worn item came, went or changed.
  virtual void OnEquipmentChange(const EquipmentPtr& equipment) = 0;
  // A collection item reached the vault.
  virtual void OnAddEquipmentToWalletCallback(const EquipmentPtr& equipment) = 0;
};
