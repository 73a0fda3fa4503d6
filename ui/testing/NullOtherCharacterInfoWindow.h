#pragma once
// A provider of IOtherCharacterInfoWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IOtherCharacterInfoWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullOtherCharacterInfoWindow : public IOtherCharacterInfoWindow {
 public:
  bool OpenOnCharacter(platform::Component& character) override {
    (void)character;
    return false;
  }
  bool IsOtherCharacterInfoOpen() const override { return false; }
  void RequestGetOtherEquipmentsCallback(const std::vector<EquipmentPtr>& items) override { (void)items; }
  void OnGetArenaCountAndQuestScoreCallBack(const KDR::DataModels::BaseModels::GamePlayerInfo& info) override {
    (void)info;
  }
  bool OnGetOtherPlayerInfo(const std::string& userName,
                            const KDR::DataModels::BaseModels::GamePlayerInfo& info) override {
    (void)userName, (void)info;
    return false;
  }
  void RequestLockJailCallBack() override {}
};

#pragma GCC diagnostic pop
