#pragma once
// The own clan window's member list: one MemberUI row per member in a recycling list, ordered by
// the clan window (SortKey). The rows' events are forwarded to the window's handlers.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "clans/ui/MemberUI.h"
#include "data/records/Clan.h"
#include "platform/records/Nullable.h"
#include "platform/widgets/RecyclingListView.h"

class ClanMemberPanel : public platform::Component, public platform::IRecyclingListSource {
 public:
  using BriefPtr = MemberUI::BriefPtr;
  using Briefs = platform::List<BriefPtr>;
  using ClanData = KDR::DataModels::BaseModels::ClanData;
  static constexpr float kCellHeight = 160;

  platform::Ref<platform::RecyclingListView> scroller;
  ClanMemberEvents events;
  // The local player's account and synced role (the local player object's by default).
  std::function<std::pair<std::string, KDR::DataModels::BaseModels::MemberRole>()> localMember;

  void OnInitialize(std::function<void(const BriefPtr&)> onRequestKick,
                    std::function<void(const BriefPtr&)> onRequestPromote,
                    std::function<void(const BriefPtr&)> onRequestDemote,
                    std::function<void(const BriefPtr&, bool, int32_t)> onRequestSetStorage);
  void ReloadData(const Briefs& list, const std::shared_ptr<ClanData>& clanData);
  void UpdateStoragePermissionMember(const std::string& target, bool value);
  void OnManagerReload();
  // Descending order of the list: leader first, then co-leaders, then members, each by score.
  static int32_t SortKey(const KDR::DataModels::BaseModels::CharacterBrief& member);
  static void SortMembers(Briefs& members);

  const Briefs& characterBriefs() const { return briefs_; }

  std::size_t GetNumberOfCells() const override { return briefs_.size(); }
  float GetCellViewSize(std::size_t) const override { return kCellHeight; }
  void SetCellView(platform::Component& cell, std::size_t dataIndex) override;

 protected:
  void OnDestroy() override;

 private:
  std::shared_ptr<ClanData> clanData_;
  Briefs briefs_ = Briefs();
};
