/*
 * Fills lists of fighter rows from arena data and falls back to placeholder objects when there is
 * nothing to list. The legacy arenas are drawn through direct calls, while the faction war and the
 * survival battle also redraw from events registered between OnEnable and OnDisable. The drawing
 * methods ask EnsureRows for the rows of a slot, then write and activate them. Rows stay in
 * memberTeamUIs and are reused, so LoadDefault hides them without destroying them. The survival
 * methods look up the proxy on every call and draw all their teams into slot 0.
 */
#include "arenas/ui/ArenaUI.h"

#include <algorithm>

#include "arenas/newarena/NewArenaManager_Client.h"
#include "arenas/newarena/NewArenaProxy.h"
#include "characters/PlayerBehavior.h"
#include "events/EventDispatcher.h"
#include "events/ports/ISession.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Service.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::ArenaPhase;

namespace {

// Rows requested per slot by the faction war and the survival battle, and the limit passed to
// TopByScore.
constexpr std::size_t kBestRows = 3;

// In these phases the faction war shows its default view, and the survival battle lists members
// instead of teams.
bool IsWaitingPhase(ArenaPhase phase) { return phase == ArenaPhase::Init || phase == ArenaPhase::Matchmaking; }

void SetShown(platform::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

void SetRowText(const platform::Ref<platform::Text>& text, const std::string& value) {
  if (platform::Text* t = text.get()) t->SetText(value);
}

// A fighter's row: name, look and the score given (the user name alone without a summary).
void ShowTeamBattleRow(ClanLeaderboardUI& row, const ArenaUI::MemberBrief& member, int32_t score) {
  if (member.characterBrief) {
    row.LoadPlayerTeamBattle(*member.characterBrief, score);
  } else {
    SetRowText(row.playerName, member.username.str());
    row.SetScore(score);
  }
  // Needed in both branches, since EnsureRows creates rows inactive and earlier draws may have
  // hidden them.
  row.gameObject().SetActive(true);
}

}  // namespace

// An empty onWatch adds no listener. The templates are hidden because they serve as models for
// EnsureRows to copy, not as rows of their own.
void ArenaUI::Init(std::function<void()> onWatch, int32_t hostArenaId) {
  arenaId = hostArenaId;
  if (onWatch)
    if (platform::Button* button = watchMatch.get()) button->onClick.AddListener(std::move(onWatch));
  for (const auto& row : playerMemberTemplates) SetShown(row.get(), false);
}

void ArenaUI::OnEnable() {
  EventDispatcher::Register(GAME_EVENT_HANDLER(this, &ArenaUI::UpdateFactionWarTeamUI));
  EventDispatcher::Register(GAME_EVENT_HANDLER(this, &ArenaUI::UpdateSurvivalBattleTeamUI));
  EventDispatcher::Register(GAME_EVENT_HANDLER(this, &ArenaUI::UpdateSurvivalBattleArenaMember));
  EventDispatcher::Register(GAME_EVENT_HANDLER(this, &ArenaUI::UpdateSurvivalBattlePhaseChange));
}

// Mirrors OnEnable handler by handler. The handlers are bound to this object, so one added there
// must also be removed here, or it would keep being called while the window is disabled.
void ArenaUI::OnDisable() {
  EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &ArenaUI::UpdateFactionWarTeamUI));
  EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &ArenaUI::UpdateSurvivalBattleTeamUI));
  EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &ArenaUI::UpdateSurvivalBattleArenaMember));
  EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &ArenaUI::UpdateSurvivalBattlePhaseChange));
}

// A slot needs an entry in both lists and a live container, but the template object itself may be
// null. With two templates, slot 2 fails because 2 < 2 is false.
bool ArenaUI::SlotValid(int32_t slot) const {
  return slot >= 0 && static_cast<std::size_t>(slot) < playerMemberTemplates.size() &&
         static_cast<std::size_t>(slot) < contentTeamDatas.size() && contentTeamDatas[slot].get();
}

// Grows the slot to at least `count` rows and never shrinks it, so callers must deal with surplus
// rows from earlier draws. False means the slot is unusable and nothing was created; callers check
// this before they index memberTeamUIs.
bool ArenaUI::EnsureRows(int32_t slot, std::size_t count) {
  if (!SlotValid(slot)) return false;
  auto& rows = memberTeamUIs[slot];
  platform::GameObject* container = contentTeamDatas[slot].get();
  platform::GameObject* rowTemplate = playerMemberTemplates[slot].get();
  // Null when the template is missing or carries no row component; the loop then builds plain rows
  // instead.
  const ClanLeaderboardUI* model = rowTemplate ? rowTemplate->GetComponent<ClanLeaderboardUI>() : nullptr;
  while (rows.size() < count) {
    // Numbered from the current size, so a slot that already holds two rows continues with "Member
    // 2".
    const std::string name = "Member " + std::to_string(rows.size());
    ClanLeaderboardUI* row = model ? platform::Instantiate(model, container) : nullptr;
    if (row) {
      row->gameObject().SetName(name);
    } else {
      // Fallback row with just the three texts that this class writes itself: name, clan and
      // score.
      auto* go = platform::GameObject::Create(name, container);
      row = go->AddComponent<ClanLeaderboardUI>();
      row->playerName = platform::GameObject::Create("Name", go)->AddComponent<platform::Text>();
      row->clanName = platform::GameObject::Create("Clan", go)->AddComponent<platform::Text>();
      row->score = platform::GameObject::Create("Score", go)->AddComponent<platform::Text>();
    }
    // New rows stay hidden until a drawing method has put data into them.
    row->gameObject().SetActive(false);
    rows.emplace_back(row);
  }
  return true;
}

// Placeholders are switched as one group, not per slot or per row.
void ArenaUI::SetPlaceholders(bool shown) {
  for (const auto& fake : playerMembersFake) SetShown(fake.get(), shown);
}

// An index outside the template list is ignored, so callers may pass a slot unchecked.
void ArenaUI::HideTemplate(int32_t slot) {
  if (slot >= 0 && static_cast<std::size_t>(slot) < playerMemberTemplates.size())
    SetShown(playerMemberTemplates[slot].get(), false);
}

void ArenaUI::LoadDefault() {
  for (auto& [slot, rows] : memberTeamUIs)
    for (const auto& row : rows)
      if (ClanLeaderboardUI* r = row.get()) r->gameObject().SetActive(false);
  SetPlaceholders(true);
}

// Uses find, because operator[] would insert an empty slot and cannot be called in a const method.
// A slot that was never filled gives an empty list. The pointers returned do not own the rows.
std::vector<ClanLeaderboardUI*> ArenaUI::ShownRows(int32_t slot) const {
  std::vector<ClanLeaderboardUI*> shown;
  auto it = memberTeamUIs.find(slot);
  if (it == memberTeamUIs.end()) return shown;
  for (const auto& row : it->second)
    if (ClanLeaderboardUI* r = row.get(); r && r->gameObject().activeSelf()) shown.push_back(r);
  return shown;
}

// One active placeholder is enough; null references are skipped.
bool ArenaUI::PlaceholdersShown() const {
  return std::any_of(playerMembersFake.begin(), playerMembersFake.end(),
                     [](const auto& fake) { return fake.get() && fake->activeSelf(); });
}

// ---- the legacy arenas

void ArenaUI::PVPTeamUI(const std::vector<std::shared_ptr<ArenaTeamData>>& teams) {
  if (teams.empty()) return LoadDefault();
  SetPlaceholders(false);
  ISession* session = platform::Service<ISession>::Get();
  for (const auto& team : teams) {
    if (!team) continue;
    // Team ids count from 1 and slots from 0: id 1 fills slot 0, while id 0 becomes -1 and is
    // refused by EnsureRows.
    const int32_t slot = team->id - 1;
    const std::size_t memberCount = team->members.IsNull() ? 0 : team->members.size();
    if (!EnsureRows(slot, memberCount)) continue;
    const auto& rows = memberTeamUIs[slot];
    // Runs over all rows, not just the members, to clear leftovers: with five rows and three
    // members, rows 3 and 4 get an empty name and are hidden.
    for (std::size_t i = 0; i < rows.size(); ++i) {
      ClanLeaderboardUI* row = rows[i].get();
      if (!row) continue;
      const std::string name = i < memberCount ? team->members[i].str() : std::string();
      // Without a name or a session there is no speaker, and the row is hidden. Past that check
      // the session is known to be non-null, which the clan lookup below relies on.
      IChatSpeaker* speaker = name.empty() || !session ? nullptr : session->GetLocalPlayerBehavior(name);
      if (!speaker) {
        row->gameObject().SetActive(false);
        continue;
      }
      // The player object here gives name, clan and look; a stand-in without one gives the texts.
      if (const auto* player = dynamic_cast<const PlayerBehavior*>(speaker)) {
        row->Load(*player);
        continue;
      }
      SetRowText(row->playerName, name);
      SetRowText(row->clanName, session->GetPlayerClanId(name).value_or(std::string()));
      SetRowText(row->score, "--");
      row->gameObject().SetActive(true);
    }
  }
}

void ArenaUI::ClanWarTeamUI(const std::vector<std::shared_ptr<ArenaTeamData>>& teams) {
  if (teams.empty()) return LoadDefault();
  SetPlaceholders(false);
  for (const auto& team : teams) {
    if (!team) continue;
    const int32_t slot = team->id - 1;
    // One row is enough, as a clan war shows the team's stringId and no single members.
    if (!EnsureRows(slot, 1)) continue;
    for (const auto& row : memberTeamUIs[slot])
      if (ClanLeaderboardUI* r = row.get()) {
        SetRowText(r->clanName, team->stringId.str());
        r->gameObject().SetActive(true);
      }
  }
}

// ---- the faction war

void ArenaUI::UpdateFactionWarTeamUI(const NewArenaData_MemberScoreChange& data) {
  if (data.ArenaID != kFactionWarArena) return;
  TeamMembers teams;
  // Null Members leaves `teams` empty, which FactionWarTeamUI answers with the default view in any
  // phase. A null list adds no entry for its index.
  if (data.Members)
    for (const auto& [index, list] : *data.Members)
      if (!list.IsNull()) teams[index].assign(list.begin(), list.end());
  FactionWarTeamUI(data.ArenaPhase, teams);
}

// The map key is used directly as the slot, without the minus one of the legacy arenas. Phases
// other than waiting and Battle leave the rows as they were, unless `teams` is empty.
void ArenaUI::FactionWarTeamUI(ArenaPhase phase, const TeamMembers& teams) {
  if (teams.empty() || IsWaitingPhase(phase)) return LoadDefault();
  if (phase != ArenaPhase::Battle) return;
  for (const auto& [index, members] : teams) {
    if (!EnsureRows(index, kBestRows)) continue;
    HideTemplate(index);
    const auto& rows = memberTeamUIs[index];
    for (std::size_t i = 0; i < rows.size(); ++i) {
      ClanLeaderboardUI* row = rows[i].get();
      if (!row) continue;
      // A member without a summary hides the row here, so the name-only form of ShowTeamBattleRow
      // is not reached from the faction war.
      if (i < members.size() && members[i].characterBrief)
        ShowTeamBattleRow(*row, members[i], members[i].score);
      else
        row->gameObject().SetActive(false);
    }
  }
}

// ---- the survival battle

const NewArenaProxy* ArenaUI::SurvivalProxy() {
  NewArenaProxy* proxy = nullptr;
  // A failed lookup gives null whatever was left in `proxy`, so callers need only test the
  // pointer.
  return NewArenaManager_Client::TryGetProxy(kSurvivalArena, proxy) ? proxy : nullptr;
}

std::vector<std::pair<std::string, int32_t>> ArenaUI::GetTopThreeTeamScore() const {
  const NewArenaProxy* proxy = SurvivalProxy();
  if (!proxy) return {};
  std::vector<std::pair<std::string, int32_t>> scores;
  // Copied into a vector so that TopByScore can take the entries over and leave the proxy's scores
  // untouched.
  for (const auto& [team, score] : proxy->teamScore) scores.emplace_back(team, score);
  return TopByScore<std::pair<std::string, int32_t>>(std::move(scores), kBestRows,
                                                     [](const auto& entry) { return entry.second; });
}

// Draws one row per member while waiting, and one row per team, shown by its first member, in
// Battle or End. `teams` is not read while waiting, so callers pass nullopt then.
void ArenaUI::SurvivalBattleTeamUI(ArenaPhase phase, const std::optional<TeamMembers>& teams) {
  const NewArenaProxy* proxy = SurvivalProxy();
  if (!proxy) return LoadDefault();
  constexpr int32_t kSlot = 0;
  if (!EnsureRows(kSlot, kBestRows)) return;
  HideTemplate(kSlot);
  SetPlaceholders(false);
  const auto& rows = memberTeamUIs[kSlot];
  std::size_t shown = 0;
  // Writes entry i into row i, hides the rows beyond the entries, and records in `shown` how many
  // were filled.
  auto showRows = [&](const std::vector<std::pair<MemberBrief, int32_t>>& entries) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      ClanLeaderboardUI* row = rows[i].get();
      if (!row) continue;
      if (i < entries.size()) {
        const auto& [member, score] = entries[i];
        ShowTeamBattleRow(*row, member, score);
      } else {
        row->gameObject().SetActive(false);
      }
    }
    shown = std::min(entries.size(), rows.size());
  };

  if (IsWaitingPhase(phase)) {
    std::vector<MemberBrief> waiting;
    for (const std::string& name : proxy->GetMembers()) {
      MemberBrief brief;
      if (proxy->TryGetMemberBrief(name, brief)) waiting.push_back(std::move(brief));
    }
    // Sorting comes before the cut to three, so the names shown do not depend on the order of
    // GetMembers: c, a, d, b gives a, b, c.
    std::stable_sort(waiting.begin(), waiting.end(),
                     [](const MemberBrief& a, const MemberBrief& b) { return a.username.str() < b.username.str(); });
    std::vector<std::pair<MemberBrief, int32_t>> entries;
    for (std::size_t i = 0; i < waiting.size() && i < kBestRows; ++i) entries.emplace_back(waiting[i], 0);
    showRows(entries);
  } else if ((phase == ArenaPhase::Battle || phase == ArenaPhase::End) && teams && !teams->empty()) {
    struct Entry {
      MemberBrief first;
      int32_t score;
    };
    std::vector<Entry> fighting;
    for (const auto& [index, members] : *teams) {
      std::string teamId;
      // The empty check must come first, because front() on an empty vector is undefined.
      if (members.empty() || !proxy->TryGetTeamIdByIndex(index, teamId)) continue;
      if (proxy->GetTeamState(teamId) != BM::TeamState::InBattle) continue;
      // The row carries the team's score from the proxy, not the member's own score.
      fighting.push_back({members.front(), proxy->GetTeamScore(teamId)});
    }
    fighting = TopByScore<Entry>(std::move(fighting), kBestRows, [](const Entry& e) { return e.score; });
    std::vector<std::pair<MemberBrief, int32_t>> entries;
    for (const Entry& e : fighting) entries.emplace_back(e.first, e.score);
    showRows(entries);
  } else {
    // Also brings back the placeholders hidden above, and returns before the check below.
    return LoadDefault();
  }
  // Two entries in three rows leave one row hidden, so the placeholders return beside the filled
  // rows.
  if (shown < rows.size()) SetPlaceholders(true);
}

void ArenaUI::UpdateSurvivalBattleTeamUI(const NewArenaData_TeamScore& data) {
  const NewArenaProxy* proxy = SurvivalProxy();
  if (!proxy) return;
  std::string changed;
  if (!proxy->TryGetTeamIdByIndex(data.TeamIndex, changed)) return;
  const auto top = GetTopThreeTeamScore();
  // A score change in a team outside the top list cannot alter what is drawn, so the redraw is
  // skipped.
  if (std::none_of(top.begin(), top.end(), [&](const auto& entry) { return entry.first == changed; })) {
    platform::Debug::Log("[UpdateSurvivalBattleTeamUI] - Out top");
    return;
  }
  TeamMembers teams;
  for (const auto& [teamId, score] : top) {
    int32_t index = 0;
    // Keying by team index loses the ranking, which is why SurvivalBattleTeamUI ranks the teams
    // again by score.
    if (!proxy->TryGetTeamIndex(teamId, index)) continue;
    auto members = proxy->GetTeamMemberBriefs(teamId);
    if (!members.empty()) teams[index] = std::move(members);
  }
  SurvivalBattleTeamUI(proxy->GetCurrentPhase(), teams);
}

void ArenaUI::UpdateSurvivalBattleArenaMember(const NewArenaData_ArenaMember& data) {
  if (data.ArenaID != kSurvivalArena) return;
  const NewArenaProxy* proxy = SurvivalProxy();
  // Membership changes matter only while waiting, when rows stand for members; later the rows
  // stand for teams.
  if (proxy && IsWaitingPhase(proxy->GetCurrentPhase())) SurvivalBattleTeamUI(proxy->GetCurrentPhase(), std::nullopt);
}

void ArenaUI::UpdateSurvivalBattlePhaseChange(const NewArenaData_ChangePhase& data) {
  if (data.ArenaID != kSurvivalArena) return;
  const NewArenaProxy* proxy = SurvivalProxy();
  if (!proxy) return;
  // Draws with the phase from the event instead of asking the proxy for its current one.
  if (IsWaitingPhase(data.NewPhase)) return SurvivalBattleTeamUI(data.NewPhase, std::nullopt);
  // A change to End redraws nothing here, so the last battle rows stay visible.
  if (data.NewPhase != ArenaPhase::Battle) return;
  struct Entry {
    std::string teamId;
    int32_t index, score;
  };
  std::vector<Entry> fighting;
  for (const auto& [teamId, score] : proxy->teamScore) {
    int32_t index = 0;
    // Teams not in battle are dropped before the cut, so they cannot take one of the three places.
    if (proxy->GetTeamState(teamId) != BM::TeamState::InBattle || !proxy->TryGetTeamIndex(teamId, index)) continue;
    fighting.push_back({teamId, index, score});
  }
  fighting = TopByScore<Entry>(std::move(fighting), kBestRows, [](const Entry& e) { return e.score; });
  TeamMembers teams;
  for (const Entry& e : fighting) {
    auto members = proxy->GetTeamMemberBriefs(e.teamId);
    if (!members.empty()) teams[e.index] = std::move(members);
  }
  // If no team is left, the empty map makes SurvivalBattleTeamUI load the default view.
  SurvivalBattleTeamUI(ArenaPhase::Battle, teams);
}
