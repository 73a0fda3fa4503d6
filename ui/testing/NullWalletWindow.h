#pragma once
// A provider of IWalletWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IWalletWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullWalletWindow : public IWalletWindow {
 public:
  void OnPlayerInventoryChange() override {}
  void OnplayerEquipmentChange(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment) override {
    (void)equipment;
  }
  void OnPlayerIngredientChange() override {}
  void OnProtectedItemsReceived() override {}
  void OnWalletItemAdded(const EquipmentPtr& equipment) override { (void)equipment; }
  void OnWalletItemUpdated(const EquipmentPtr& equipment) override { (void)equipment; }
  void OnWalletItemRemoved(const EquipmentPtr& equipment) override { (void)equipment; }
  void OnWalletDataChanged() override {}
  void OnWalletSlotChanged() override {}
  void SetTargetSendGift(const std::string& targetUserId, const std::string& targetCharacterName) override {
    (void)targetUserId, (void)targetCharacterName;
  }
};

#pragma GCC diagnostic pop
