/*
 * Gives null, empty or false from the getters and ignores the request and handler calls, so a fake
 * for the clan interface overrides just the members its test reads. The class holds no state, and
 * a handled response never changes a later answer.
 */
#pragma once
// A provider of IClientClanManager that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "data/ports/IClientClanManager.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullClientClanManager : public IClientClanManager {
 public:
  std::shared_ptr<const KDR::DataModels::BaseModels::ClanData> clanData() const override { return nullptr; }
  std::optional<platform::Vector2Int> BaseCenter() const override { return std::nullopt; }
  bool IsLocalPlayerHaveClanVillage() const override { return false; }
  void RequestInitGetClanData() override {}
  void RequestGetClanBuildingEquipments() override {}
  void HandleBuildingResponse(const KDR::DataModels::BaseModels::BuildingResponse& response) override {
    (void)response;
  }
  void HandleGetClanBuildingEquipments(
      const KDR::DataModels::BaseModels::GetBuildingEquipmentResponse& response) override {
    (void)response;
  }
  void HandleProtectClan(bool success, bool ended) override { (void)success, (void)ended; }
  void HandleClanResponse(const KDR::DataModels::BaseModels::ClanResponse& response) override { (void)response; }
  void OnReload() override {}
  bool IsPositionInsideVillage(const KDR::DataModels::BaseModels::VillageData& village,
                               platform::Vector2 position) const override {
    (void)village, (void)position;
    return false;
  }
  // Asks the virtual clanData instead of returning false outright. A fake that overrides clanData
  // to return a record therefore gets true here, with no second override to keep in step.
  bool HaveData() const override { return clanData() != nullptr; }
  void SetLocalStorePermission(bool granted) override { (void)granted; }
};

#pragma GCC diagnostic pop
