#pragma once
// The client's single holder of the local player's clan state: the clan record as last received,
// whether a clan reply has arrived since the session reset, the centre of the clan's village and
// the member list; with the handling of the clan replies from the event bus (the state, the clan,
// building and placement windows, notices). Provider of IClientClanManager. A second copy in one
// context removes its own object.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/ports/IClientClanManager.h"
#include "data/records/ClanBuildingRecords.h"
#include "data/records/ClanResponses.h"
#include "events/ClanEvents.h"
#include "platform/engine/Component.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/Service.h"
#include "platform/engine/Vector.h"
#include "platform/records/Nullable.h"

class ClientClanManager : public platform::Component,
                          public IClientClanManager,
                          public platform::SingleInstance<ClientClanManager> {
 public:
  using ClanData = KDR::DataModels::BaseModels::ClanData;
  using CharacterBrief = KDR::DataModels::BaseModels::CharacterBrief;
  using CharacterBriefList = platform::List<std::shared_ptr<CharacterBrief>>;

  static constexpr int32_t kCreateFailedDialog = 41;
  static constexpr int32_t kKickedMemberDialog = 918;
  static constexpr int32_t kLeftDialog = 919;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // ---- the state
  std::shared_ptr<const ClanData> clanData() const override { return clanData_; }
  std::shared_ptr<ClanData> GetClanData() const { return clanData_; }
  bool HaveData() const override { return haveData_; }
  platform::Vector2Int baseCenter() const { return baseCenter_; }
  std::optional<platform::Vector2Int> BaseCenter() const override;
  const CharacterBriefList& ClanMembers() const { return clanMembers_; }
  // The first member whose account is `name`; null for none.
  std::shared_ptr<CharacterBrief> FindClanMember(std::string_view name) const;
  // Null empties the list.
  void SetClanMembers(CharacterBriefList list);
  int32_t GetBuildingNumber() const;
  bool IsLocalPlayerHaveClanVillage() const override;
  bool IsPositionInsideVillage(const KDR::DataModels::BaseModels::VillageData& village,
                               platform::Vector2 position) const override;
  void OnReload() override;
  void SetLocalStorePermission(bool granted) override;

  // ---- the login's requests
  void RequestInitGetClanData() override;
  void RequestGetClanBuildingEquipments() override;

  // ---- the replies (the bus handlers; the building replies also come straight through the port)
  void HandleBuildingResponse(const KDR::DataModels::BaseModels::BuildingResponse& response) override;
  void HandleGetClanBuildingEquipments(
      const KDR::DataModels::BaseModels::GetBuildingEquipmentResponse& response) override;
  void HandleProtectClan(bool success, bool ended) override;
  void HandleClanResponse(const KDR::DataModels::BaseModels::ClanResponse& response) override;
  void OnInitClanData(const KDR::DataModels::BaseModels::InitClanDataResponse& response);
  void OnCreateBuilding(const KDR::DataModels::BaseModels::CreateBuildingResponse& response);
  void OnKickMember(const KDR::DataModels::BaseModels::KickClanMemberResponse& response);
  void OnLeaveClan(const KDR::DataModels::BaseModels::LeaveClanResponse& response);
  void OnClanQuestPoint(const KDR::DataModels::BaseModels::ClanQuestPointResponse& response);
  void OnClanMembers(const GetClanMemberResponse& response);
  void OnClanShopReload(const ClanShopReloadResponse& response);
  void OnClanPetStable(const KDR::DataModels::BaseModels::ClanPetStableResponse& response);

 private:
  void SetClanData(std::shared_ptr<ClanData> clan);
  // The local player's character name; empty without one.
  std::string LocalCharacterName() const;

  std::shared_ptr<ClanData> clanData_;
  bool haveData_ = false;
  platform::Vector2Int baseCenter_{0, 0};
  CharacterBriefList clanMembers_;
  bool registered_ = false;
  std::optional<platform::ServiceBinding<IClientClanManager>> binding_;
};
