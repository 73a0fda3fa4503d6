/*
 * Stands in for a character window that stays closed: reloads, set changes and player data are
 * discarded, and the two queries return false. Nothing passed in is stored, so a fake that must
 * check what arrived has to override the method and record it.
 */
#pragma once
// A provider of ICharacterInfoWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/ICharacterInfoWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullCharacterInfoWindow : public ICharacterInfoWindow {
 public:
  // The shared pointer comes by const reference and is neither copied nor dereferenced, so its use
  // count stays the same and a null one is harmless here.
  void ReloadAll(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment) override {}
  void ReloadEquipment() override {}
  void OnIngredientChanged(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment) override {
    (void)equipment;
  }
  void OnVisualEquipmentChange(const std::shared_ptr<KDR::DataModels::BaseModels::EquipmentVisual>& visual) override {
    (void)visual;
  }
  void MoveToCorrectEquipmentSetTab(int index) override { (void)index; }
  void RefreshVipClaimAllButton() override {}
  // False is returned for every level, including 0 and negative ones, so a caller sees the same
  // result whatever it passes.
  bool RedrawVipBlock(int32_t vipLevel) override {
    (void)vipLevel;
    return false;
  }
  bool IsCharacterWindowOpen() const override { return false; }
  void OnGetPlayerInfo(const std::string& userName, const KDR::DataModels::BaseModels::GamePlayerInfo& info) override {
    (void)userName, (void)info;
  }
  void LoadSkinSets(const std::shared_ptr<KDR::DataModels::BaseModels::SkinSetsResponse>& data) override { (void)data; }
  void UpdateSkinSetData(int32_t setIndex) override { (void)setIndex; }
  void UpdateLockSkinInSkinSets(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment) override {
    (void)equipment;
  }
  void OnSkinSetSwitched(int32_t newSetIndex) override { (void)newSetIndex; }
  void LoadEquipmentSets(
      const std::vector<std::shared_ptr<KDR::DataModels::BaseModels::EquipmentSetData>>& sets) override {
    (void)sets;
  }
  // The index is not range-checked against the sets given to LoadEquipmentSets, because that list
  // is not kept.
  void UpdateEquipmentSetData(int32_t index) override { (void)index; }
};

#pragma GCC diagnostic pop
