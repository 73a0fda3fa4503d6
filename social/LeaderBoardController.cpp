/*
 * Supplies a scrolled list with leaderboard rows, choosing the template by the runtime type of
 * each entry. Init clears the entries and attaches the controller to the list, so the entries have
 * to be filled in after it and before Load, which stores the configuration and makes the list ask
 * for its rows again.
 */
#include "social/LeaderBoardController.h"

#include "data/records/CharacterRecords.h"
#include "data/records/Clan.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/RectTransform.h"

namespace BM = KDR::DataModels::BaseModels;

namespace {

// Gives 0 when the template or its rectangle is missing.
float RowHeightOf(const ClanLeaderboardUI* row) {
  const platform::RectTransform* rect = row ? row->GetComponent<platform::RectTransform>() : nullptr;
  return rect ? rect->rect().height : 0;
}

}  // namespace

void LeaderBoardController::Init() {
  _data.clear();
  if (SocialListView* list = scroller.get()) list->SetSource(this);
  cellHeight = RowHeightOf(clanDataTemplate.get());
  // The player template's height wins when both templates are set, as the list uses one height for
  // all rows.
  if (playerDataTemplate) cellHeight = RowHeightOf(playerDataTemplate.get());
}

void LeaderBoardController::OnDestroy() {
  // Detaches only if the list still points here, so a source set by someone else since then is
  // left alone.
  if (SocialListView* list = scroller.get(); list && list->source() == this) list->SetSource(nullptr);
}

void LeaderBoardController::Load(ClanLeaderboardUI::ViewReward, ClanLeaderboardUI::ConfigPtr config) {
  leaderboardConfig = std::move(config);
  if (SocialListView* list = scroller.get()) list->ReloadData(0);
}

platform::GameObject* LeaderBoardController::GetCellView(SocialListView& list, int32_t dataIndex) {
  // The index is checked for being negative before the cast, which would turn -1 into a huge
  // number.
  if (dataIndex < 0 || static_cast<std::size_t>(dataIndex) >= _data.size()) return nullptr;
  const Entry& entry = _data[static_cast<std::size_t>(dataIndex)];
  // A null entry fails both casts and ends at the null return below.
  if (const auto* clan = dynamic_cast<const BM::ClanDataBrief*>(entry.get())) {
    if (!clanDataTemplate) return nullptr;
    platform::GameObject* row = list.TakeRow(clanDataTemplate->gameObject());
    if (auto* cell = row ? row->GetComponent<ClanLeaderboardUI>() : nullptr)
      cell->Load(*clan, dataIndex, lederboardView, leaderboardConfig), cell->SetDataIndex(dataIndex);
    return row;
  }
  if (const auto* player = dynamic_cast<const BM::CharacterBrief*>(entry.get())) {
    if (!playerDataTemplate) return nullptr;
    platform::GameObject* row = list.TakeRow(playerDataTemplate->gameObject());
    if (auto* cell = row ? row->GetComponent<ClanLeaderboardUI>() : nullptr)
      cell->Load(*player, dataIndex, lederboardView, leaderboardConfig), cell->SetDataIndex(dataIndex);
    return row;
  }
  return nullptr;
}
