#pragma once
// The own clan's join requests in a recycling list, one row per applicant with accept and reject.
// A row stays until the reply to its button brings the new list; the title reads
// "<dialog 1074> (count/maximum)" and the "Clan.Request" dot is on while any request waits.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "data/records/ClanRequests.h"
#include "data/records/ClanResponses.h"
#include "platform/engine/Component.h"
#include "platform/widgets/RecyclingListView.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"

// One applicant: avatar, name, trophies, VIP level, mob and boss counts; an inactive account
// shows "??" everywhere and a mask.
class RequestJoinClanCellView : public platform::Component {
 public:
  platform::Ref<platform::Component> avatarUI;  // an IAvatarWidget
  platform::Ref<platform::Text> username, trophy, vipLevel, mobNumber, bossNumber;
  platform::Ref<platform::GameObject> mask;
  platform::Ref<platform::Button> buttonAccept, buttonReject;

  void SetDataToCell(const std::shared_ptr<KDR::DataModels::BaseModels::CharacterBrief>& characterBrief,
                     int32_t playerTrophy, int32_t mobNumberValue, int32_t bossNumberValue, bool isActiveAccount);
};

class ClanRecruitRequestPanel : public platform::Component, public platform::IRecyclingListSource {
 public:
  using Requests = KDR::DataModels::BaseModels::RequestJoinClanDataList;
  using Decision = std::function<void(const std::string& clanName, const std::string& applicant)>;
  static constexpr float kCellHeight = 230;
  static constexpr int32_t kTitleDialog = 1074;
  static constexpr const char* kDotKey = "Clan.Request";

  platform::Ref<platform::RecyclingListView> scroller;
  platform::Ref<platform::Text> total;
  platform::Ref<platform::GameObject> maskAccessDeny;

  void OnInitialize(Decision onAccept, Decision onReject);
  void ReloadData(const Requests& list);
  const Requests& requests() const { return requests_; }
  // The row the list shows now for `applicant`'s request; null while it shows none.
  RequestJoinClanCellView* ShownRowOf(const std::string& applicant) const;

  void OnGetJoinRequests(const KDR::DataModels::BaseModels::GetJoinClanDatasResponse& reply);
  void OnAccepted(const KDR::DataModels::BaseModels::AcceptJoinClanDataResponse& reply);
  void OnRejected(const KDR::DataModels::BaseModels::RejectJoinClanDataResponse& reply);

  // ---- the list's rows
  std::size_t GetNumberOfCells() const override { return requests_.size(); }
  float GetCellViewSize(std::size_t) const override { return kCellHeight; }
  void SetCellView(platform::Component& cell, std::size_t dataIndex) override;

 protected:
  void OnDestroy() override;

 private:
  void Decided(KDR::DataModels::BaseModels::ErrorCode code, const Requests& list);
  Requests requests_ = Requests();
  Decision onAccept_, onReject_;
  bool listening_ = false;
};
