/*
 * Absorbs clan callbacks without storing members, buildings or clan data, and reports the window
 * as closed throughout. The callbacks can therefore come in any order or repeat.
 */
#pragma once
// A provider of IClanWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IClanWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullClanWindow : public IClanWindow {
 public:
  void RequestClanDataCallback(const std::shared_ptr<KDR::DataModels::BaseModels::ClanData>& clanData) override {
    (void)clanData;
  }
  void RequestGetClanMemberCallback(const CharacterBriefList& members) override { (void)members; }
  void OnKickMemberCallback() override {}
  void RequestLeaveClanCallback() override {}
  void OnOtherPlayerJoinClan() override {}
  // Success and failure are treated alike; a test that tells them apart needs its own override.
  void RequestPromoteCallback(bool success) override { (void)success; }
  void RequestDemoteCallback(bool success) override { (void)success; }
  void OnShopClanChange() override {}
  void SetHaveNewRequestJoinClan(bool value) override { (void)value; }
  void RequestGetClanBuildingCallback(const CharacterBriefList& buildings) override { (void)buildings; }
  void LeaderChangeStoragePermissionCallback(const std::string& member, bool hasPermission) override {
    (void)member, (void)hasPermission;
  }
  // This is a constant, not a tracked state, so it remains false even after clan data has been
  // delivered through RequestClanDataCallback.
  bool IsClanWindowOpen() const override { return false; }
};

#pragma GCC diagnostic pop
