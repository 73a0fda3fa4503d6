#pragma once
// The wallet (`WalletView`). The UI manager finds and opens it by this interface; the local player's
// bag and ingredients tell it of their changes while it is open, and the replicated vault
// (`CharacterWallet`) of the vault's.
#include <memory>
#include <string>

#include "data/ports/RecordsForward.h"

class IWalletWindow {
 public:
  virtual ~IWalletWindow() = default;
  virtual void OnPlayerInventoryChange() = 0;
  virtual void OnplayerEquipmentChange(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment) = 0;
  virtual void OnPlayerIngredientChange() = 0;
  // The protected items arrived: the window clears its first-load flag and asks no more until it
  // is set again.
  virtual void OnProtectedItemsReceived() = 0;
  // The vault's items, slots or balance changed (the session's record is rebuilt first).
  using EquipmentPtr = std::shared_ptr<KDR::DataModels::BaseModels::Equipment>;
  virtual void OnWalletItemAdded(const EquipmentPtr& equipment) = 0;
  virtual void OnWalletItemUpdated(const EquipmentPtr& equipment) = 0;
  virtual void OnWalletItemRemoved(const EquipmentPtr& equipment) = 0;
  virtual void OnWalletDataChanged() = 0;
  virtual void OnWalletSlotChanged() = 0;
  // The friend a gift started from the friends window goes to.
  virtual void SetTargetSendGift(const std::string& targetUserId, const std::string& targetCharacterName) = 0;
};
