/*
 * Turns a clan's member briefs into rows of a recycling list. ReloadData keeps a null-free copy of
 * the briefs, and the list then calls SetCellView for the rows it needs, which reads that copy by
 * index. A row's request goes to the panel's events and from there to the handlers given to
 * OnInitialize. ReloadData keeps the order it receives, so a caller that wants ranking runs
 * SortMembers first.
 */
#include "clans/ui/ClanMemberPanel.h"

#include <algorithm>

#include "characters/PlayerBehavior.h"
#include "clans/ui/ClanListSupport.h"
#include "core/utils/Numeric.h"
#include "hud/windows/LocalPlayerObject.h"
#include "platform/engine/GameObject.h"

namespace BM = KDR::DataModels::BaseModels;

// A member without a clan record counts as role value 2. One role step weighs as much as 10000
// points of score: score 500 with role 2 gives 500 - 20000 + 100000 = 80500, and score 0 with role
// 1 gives 90000, which sorts ahead of it.
int32_t ClanMemberPanel::SortKey(const BM::CharacterBrief& member) {
  const int32_t role = member.clanMember ? static_cast<int32_t>(member.clanMember->memberRole) : 2;
  return KDR::Numeric::WrapAdd(KDR::Numeric::WrapSub(member.clanScore, KDR::Numeric::WrapMul(role, 10000)), 100000);
}

void ClanMemberPanel::SortMembers(Briefs& members) {
  std::stable_sort(members.begin(), members.end(), [](const BriefPtr& a, const BriefPtr& b) {
    // Null entries go to the end. For two nulls this returns false, which keeps the comparison a
    // valid strict ordering for the sort.
    if (!a || !b) return static_cast<bool>(a);
    return SortKey(*a) > SortKey(*b);
  });
}

void ClanMemberPanel::OnInitialize(std::function<void(const BriefPtr&)> onRequestKick,
                                   std::function<void(const BriefPtr&)> onRequestPromote,
                                   std::function<void(const BriefPtr&)> onRequestDemote,
                                   std::function<void(const BriefPtr&, bool, int32_t)> onRequestSetStorage) {
  // Clearing first means a repeated call replaces the handlers, so one click is not reported
  // twice.
  events.Clear();
  if (onRequestKick) events.RequestKick.AddListener(std::move(onRequestKick));
  if (onRequestPromote) events.RequestPromote.AddListener(std::move(onRequestPromote));
  if (onRequestDemote) events.RequestDemote.AddListener(std::move(onRequestDemote));
  if (onRequestSetStorage) events.RequestSetStorage.AddListener(std::move(onRequestSetStorage));
  BindClanList(scroller.get(), this, kCellHeight);
}

void ClanMemberPanel::OnDestroy() { UnbindClanList(scroller.get(), this); }

void ClanMemberPanel::ReloadData(const Briefs& list, const std::shared_ptr<ClanData>& clanData) {
  clanData_ = clanData;
  briefs_ = Briefs();
  // Nulls are dropped here, which is what lets SetCellView dereference a brief without a check.
  // Row indexes therefore refer to briefs_, not to the list passed in.
  if (!list.IsNull())
    for (const auto& b : list)
      if (b) briefs_.push_back(b);
  if (platform::RecyclingListView* view = scroller.get()) view->ReloadData();
}

void ClanMemberPanel::UpdateStoragePermissionMember(const std::string& target, bool value) {
  platform::RecyclingListView* view = scroller.get();
  if (!view) return;
  // Patches just the row now on display, without reloading the list. A target that has no active
  // row changes nothing.
  for (const auto& active : view->ActiveCells()) {
    auto* row = dynamic_cast<MemberUI*>(active.cell.get());
    if (!row || !row->characterBrief || row->characterBrief->id.str() != target) continue;
    if (platform::Image* icon = row->iconPermissionStorage.get()) icon->gameObject().SetActive(value);
    row->havePermission = value;
    return;
  }
}

void ClanMemberPanel::OnManagerReload() {
  clanData_ = nullptr;
  briefs_ = Briefs();
  if (platform::RecyclingListView* view = scroller.get()) view->ReloadData();
}

void ClanMemberPanel::SetCellView(platform::Component& cell, std::size_t dataIndex) {
  if (dataIndex >= briefs_.size()) return;
  auto* row = dynamic_cast<MemberUI*>(&cell);
  if (!row) return;
  row->gameObject().SetName(std::string("Cell ").append(std::to_string(dataIndex)));
  std::pair<std::string, BM::MemberRole> me{std::string(), BM::MemberRole::Member};
  // A set localMember takes precedence over the local player object. With neither, the row loads
  // with an empty name and the plain Member role.
  if (localMember) {
    me = localMember();
  } else if (const PlayerBehavior* local = HUDWindows::LocalPlayerObject()) {
    me = {local->NetworkuserName().str(), local->memberRole.Value()};
  }
  const BriefPtr& brief = briefs_[dataIndex];
  row->Load(brief, me.first, me.second, clanData_);
  row->SetStatus(brief->isOnline);
  // Cells are reused for other members, so the old listeners go before new ones are added. Each
  // listener checks its reference to the panel when called and does nothing once that is null.
  row->ClearEvent();
  const platform::Ref<ClanMemberPanel> self(this);
  row->events.RequestKick.AddListener([self](const BriefPtr& b) {
    if (ClanMemberPanel* p = self.get()) p->events.RequestKick.Invoke(b);
  });
  row->events.RequestPromote.AddListener([self](const BriefPtr& b) {
    if (ClanMemberPanel* p = self.get()) p->events.RequestPromote.Invoke(b);
  });
  row->events.RequestDemote.AddListener([self](const BriefPtr& b) {
    if (ClanMemberPanel* p = self.get()) p->events.RequestDemote.Invoke(b);
  });
  row->events.RequestSetStorage.AddListener([self](const BriefPtr& b, bool wanted, int32_t scoreValue) {
    if (ClanMemberPanel* p = self.get()) p->events.RequestSetStorage.Invoke(b, wanted, scoreValue);
  });
}
