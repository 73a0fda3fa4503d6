#pragma once
// The team panel that the colosseum, clan war, faction war and survival windows embed: one list of
// member rows per team slot, with placeholders while no real row shows. The legacy arenas hand it
// their team data; the configuration-driven arenas reach it through the event bus while it is
// enabled. Rows are leaderboard rows (name, clan, score and the member's look), copied on demand
// from their slot's template inside the slot's container and kept for the panel's life: only shown
// or hidden, never destroyed.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "clans/ui/ClanLeaderboardUI.h"
#include "data/records/NewArenaRecords.h"
#include "data/records/WorldRecords.h"
#include "events/ArenaEvents.h"
#include "platform/engine/Component.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "ui/ports/IArenaTeamPanel.h"

class NewArenaProxy;

class ArenaUI : public platform::Component, public IArenaTeamPanel {
 public:
  using ArenaPhase = KDR::DataModels::BaseModels::ArenaPhase;
  using ArenaTeamData = KDR::DataModels::BaseModels::ArenaTeamData;
  using MemberBrief = NewArenaProxyRecords::MemberBrief;
  using TeamMembers = std::map<int32_t, std::vector<MemberBrief>>;
  static constexpr int32_t kFactionWarArena = 5;
  static constexpr int32_t kSurvivalArena = 6;

  platform::Ref<platform::Button> watchMatch;
  std::vector<platform::Ref<platform::GameObject>> playerMembersFake;
  std::vector<platform::Ref<platform::GameObject>> contentTeamDatas;
  // One row template per slot: an object holding a ClanLeaderboardUI, copied for each row (a
  // template without one gives rows of bare name, clan and score texts).
  std::vector<platform::Ref<platform::GameObject>> playerMemberTemplates;
  std::map<int32_t, std::vector<platform::Ref<ClanLeaderboardUI>>> memberTeamUIs;
  int32_t arenaId = -1;

  void Init(std::function<void()> onWatch, int32_t hostArenaId);
  void FollowArena(int32_t hostArenaId) override { Init(nullptr, hostArenaId); }
  void PVPTeamUI(const std::vector<std::shared_ptr<ArenaTeamData>>& teams);
  void ClanWarTeamUI(const std::vector<std::shared_ptr<ArenaTeamData>>& teams);
  void FactionWarTeamUI(ArenaPhase phase, const TeamMembers& teams);
  void SurvivalBattleTeamUI(ArenaPhase phase, const std::optional<TeamMembers>& teams);
  // The survival proxy's teams in descending score, the first three (ties keep the map's order).
  std::vector<std::pair<std::string, int32_t>> GetTopThreeTeamScore() const;
  void LoadDefault();

  // The shown rows of a slot, in order (for the windows that read them back).
  std::vector<ClanLeaderboardUI*> ShownRows(int32_t slot) const;
  bool PlaceholdersShown() const;

  // Orders (key, score) pairs by score, highest first, ties in their given order, and keeps `count`.
  template <class T>
  static std::vector<T> TopByScore(std::vector<T> entries, std::size_t count,
                                   const std::function<int32_t(const T&)>& scoreOf);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void UpdateFactionWarTeamUI(const NewArenaData_MemberScoreChange& data);
  void UpdateSurvivalBattleTeamUI(const NewArenaData_TeamScore& data);
  void UpdateSurvivalBattleArenaMember(const NewArenaData_ArenaMember& data);
  void UpdateSurvivalBattlePhaseChange(const NewArenaData_ChangePhase& data);

  bool SlotValid(int32_t slot) const;
  // Makes sure the slot holds at least `count` rows; false for a slot outside the panel.
  bool EnsureRows(int32_t slot, std::size_t count);
  void SetPlaceholders(bool shown);
  void HideTemplate(int32_t slot);
  static const NewArenaProxy* SurvivalProxy();
};

template <class T>
std::vector<T> ArenaUI::TopByScore(std::vector<T> entries, std::size_t count,
                                   const std::function<int32_t(const T&)>& scoreOf) {
  std::stable_sort(entries.begin(), entries.end(), [&](const T& a, const T& b) { return scoreOf(a) > scoreOf(b); });
  if (entries.size() > count) entries.resize(count);
  return entries;
}
