/*
 * Puts arena state into the header's widgets along two paths. Direct calls through ITeamBattleUI
 * write at once, while bus events first pass IsMine and are then turned into text and fill
 * amounts. Both end in the same row helpers, which skip a missing widget or a team index without a
 * row, so a partly wired scene shows less instead of failing. Bus events arrive only between
 * OnEnable and OnDisable.
 */
#include "hud/main/TeamBattleUI.h"

#include "events/EventDispatcher.h"
#include "hud/widgets/HUDFeatureSupport.h"
#include "hud/widgets/UiTimeHelper.h"
#include "ui/UIManager.h"

namespace {

void SetText(const platform::Ref<platform::Text>& text, const std::string& value) {
  if (platform::Text* t = text.get()) t->SetText(value);
}

// Compares with the object's own active flag first, so a repeated request does not call SetActive
// again.
void Show(const platform::Ref<platform::Text>& text, bool on) {
  if (platform::Text* t = text.get(); t && t->gameObject().activeSelf() != on) t->gameObject().SetActive(on);
}

void Fill(const platform::Ref<platform::Image>& image, float amount) {
  if (platform::Image* i = image.get()) i->SetFillAmount(amount);
}

// Count and limit as one text: 3 of 5 gives "3/5". Nothing is clamped, so a count above the limit
// is shown as it is.
std::string Ratio(int32_t count, int32_t max) { return std::to_string(count) + "/" + std::to_string(max); }

}  // namespace

// ---- one row

void TeamInfoUI::UpdateInfo(float percent, const std::string& scoreText, const std::string& members,
                            const std::string& buildings) {
  UpdateTeamScore(percent, scoreText);
  UpdateTeamMember(members);
  UpdateTeamBuilding(buildings);
}

// Also turns the score text back on, so a score update undoes an earlier DeActiveScoreText or
// SetScoreTextsVisible(false) for this row.
void TeamInfoUI::UpdateTeamScore(float percent, const std::string& scoreText) {
  Fill(scoreProgress, percent);
  SetText(score, scoreText);
  Show(score, true);
}

void TeamInfoUI::UpdateTeamMember(const std::string& text) { SetText(member, text); }
void TeamInfoUI::UpdateTeamBuilding(const std::string& text) { SetText(building, text); }
void TeamInfoUI::SetProgressZero() { Fill(scoreProgress, 0); }
void TeamInfoUI::DeActiveScoreText() { Show(score, false); }

// ---- the header

std::string TeamBattleUI::PhaseText(ArenaPhase phase) {
  switch (phase) {
    case ArenaPhase::Closing: return hudfeature::Dialog(1013);
    case ArenaPhase::Init: return hudfeature::Dialog(1019);
    case ArenaPhase::Matchmaking: return hudfeature::Dialog(1014);
    case ArenaPhase::Battle: return hudfeature::Dialog(1015);
    case ArenaPhase::End: return hudfeature::Dialog(1016);
  }
  // Reached when the number cast in ShowPhase matches no case above.
  return "??";
}

// The cast comes before the division because whole numbers would give 0 until the score reached
// the maximum: 30 of 120 gives 0.25. The limit check also keeps a zero maximum out of the
// division. A score above the maximum gives more than 1.
float TeamBattleUI::ScoreFill(int32_t score, int32_t maxScore) {
  return maxScore < 1 ? 0.0f : static_cast<float>(score) / static_cast<float>(maxScore);
}

// The negative test must come first: cast to size_t, -1 would become a huge index. A row inside
// the range can still be null when its reference is empty, so callers test the result in both
// cases.
TeamInfoUI* TeamBattleUI::Row(int teamIndex) const {
  if (teamIndex < 0 || static_cast<std::size_t>(teamIndex) >= teams.size()) return nullptr;
  return teams[static_cast<std::size_t>(teamIndex)].get();
}

void TeamBattleUI::UpdateStateMatch(ArenaPhase phase) {
  if (platform::Text* t = stateMatch.get()) t->SetText(PhaseText(phase));
}

void TeamBattleUI::UpdateTimeMatch(float seconds) { UiTimeHelper::UpdateTimeText(seconds, timeMatch); }

void TeamBattleUI::UpdateTimeMatch(const std::string& text) {
  if (platform::RichText* t = timeMatch.get()) t->SetText(text);
}

void TeamBattleUI::UpdateTeamInfo(int teamIndex, float percent, const std::string& score, const std::string& members,
                                  const std::string& buildings) {
  if (TeamInfoUI* row = Row(teamIndex)) row->UpdateInfo(percent, score, members, buildings);
}

void TeamBattleUI::UpdateTeamMember(int teamIndex, const std::string& text) {
  if (TeamInfoUI* row = Row(teamIndex)) row->UpdateTeamMember(text);
}

void TeamBattleUI::UpdateTeamBuilding(int teamIndex, const std::string& text) {
  if (TeamInfoUI* row = Row(teamIndex)) row->UpdateTeamBuilding(text);
}

void TeamBattleUI::DeActiveScoreText() {
  for (const auto& team : teams)
    if (TeamInfoUI* row = team.get()) row->DeActiveScoreText();
}

void TeamBattleUI::SetProgressZero() {
  for (const auto& team : teams)
    if (TeamInfoUI* row = team.get()) row->SetProgressZero();
}

// Takes the phase as a plain number and does not check the arena id, unlike OnChangePhase, so the
// caller decides whether the phase belongs here.
void TeamBattleUI::ShowPhase(int32_t phase, float remainingTime) {
  UpdateStateMatch(static_cast<ArenaPhase>(phase));
  UpdateTimeMatch(remainingTime);
}

void TeamBattleUI::SetScoreTextsVisible(bool visible) {
  for (const auto& team : teams)
    if (TeamInfoUI* row = team.get()) Show(row->score, visible);
}

// Moves the bar alone; the score text and its visibility stay as they were, unlike
// UpdateTeamScore.
void TeamBattleUI::SetProgress(int team, float ratio) {
  if (TeamInfoUI* row = Row(team)) Fill(row->scoreProgress, ratio);
}

void TeamBattleUI::SetScoreText(int team, const std::string& text) {
  if (TeamInfoUI* row = Row(team)) SetText(row->score, text);
}

// ---- the bus

void TeamBattleUI::OnChangePhase(const NewArenaData_ChangePhase& data) {
  if (!IsMine(data.ArenaID)) return;
  UpdateStateMatch(data.NewPhase);
  UpdateTimeMatch(static_cast<float>(data.NewPhaseTime));
}

// The bar gets the share and the text the bare score: 45 of 60 fills 0.75 and reads "45".
void TeamBattleUI::OnTeamScore(const NewArenaData_TeamScore& data) {
  if (!IsMine(data.ArenaID)) return;
  if (TeamInfoUI* row = Row(data.TeamIndex))
    row->UpdateTeamScore(ScoreFill(data.NewScore, data.MaxScore), std::to_string(data.NewScore));
}

void TeamBattleUI::OnTeamMember(const NewArenaData_TeamMember& data) {
  if (!IsMine(data.ArenaID)) return;
  UpdateTeamMember(data.TeamIndex, Ratio(data.MemberCount, data.MaxMember));
}

void TeamBattleUI::OnTeamBuilding(const NewArenaData_TeamBuiding& data) {
  if (!IsMine(data.ArenaID)) return;
  UpdateTeamBuilding(data.TeamIndex, Ratio(data.BuildingCount, data.MaxBuilding));
}

// These four registrations must match the four removals in OnDisable; a handler left registered
// could still be called on a disabled or destroyed header.
void TeamBattleUI::OnEnable() {
  EventDispatcher::Register(GAME_EVENT_HANDLER(this, &TeamBattleUI::OnChangePhase));
  EventDispatcher::Register(GAME_EVENT_HANDLER(this, &TeamBattleUI::OnTeamScore));
  EventDispatcher::Register(GAME_EVENT_HANDLER(this, &TeamBattleUI::OnTeamMember));
  EventDispatcher::Register(GAME_EVENT_HANDLER(this, &TeamBattleUI::OnTeamBuilding));
}

void TeamBattleUI::OnDisable() {
  EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &TeamBattleUI::OnChangePhase));
  EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &TeamBattleUI::OnTeamScore));
  EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &TeamBattleUI::OnTeamMember));
  EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &TeamBattleUI::OnTeamBuilding));
}
