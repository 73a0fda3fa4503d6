/*
 * Shows the leaderboards of the game events as tabs, one board at a time, with the player's own
 * row and a button for a pending reward. LeaderboardInit builds and sorts the tabs, OnChangeTab
 * picks one and requests its board, and OnLeaderboardDataReceived stores the reply. The methods
 * change fields and Draw turns those fields into widgets, so a change stays invisible until Draw
 * runs. The selected event's id ties the request, the reply and the reward together; the tab index
 * holds only until the tabs are rebuilt.
 */
#include "arenas/ui/LeaderboardV2View.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/time/DataUtilsTime.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "data/records/GameEvent.h"
#include "data/records/ServerConfig.h"
#include "data/records/ServerInfo.h"
#include "data/static/DataHolder.h"
#include "events/ClientLeaderboardManager.h"
#include "events/ports/ILocalPlayer.h"
#include "net/ports/IEventManager.h"
#include "platform/engine/Service.h"
#include "platform/engine/Time.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "quests/events/LeaderboardTab.h"
#include "ui/UIManager.h"

namespace BM = KDR::DataModels::BaseModels;
namespace DataUtils = KDR::DataModel::Utils::DataUtils;

namespace {

// Event ids arrive as text. One that is no number gives an empty optional, which equals no id, so
// the searches below simply pass over such an event.
std::optional<int32_t> EventIdOf(const GameEventData& event) {
  int32_t id = 0;
  if (!BM::TryParseInt32(event.id.str(), id)) return std::nullopt;
  return id;
}

// The leaderboard that the static event row of that id names.
std::shared_ptr<BM::LeaderboardConfig> ConfigOfEvent(int32_t gameEventConfigId) {
  // The lookup takes two steps, from the event row to its board id and from there to the board; a
  // gap in either gives null. Negative ids, such as the -1 of the top lists, stop before the
  // tables are asked.
  if (gameEventConfigId < 0) return nullptr;
  const BM::DataHolder& data = BM::DataHolder::Instance();
  const auto row = data.GetData<BM::GameEvent>(gameEventConfigId);
  return row ? data.GetData<BM::LeaderboardConfig>(row->leaderboardConfigId) : nullptr;
}

void SetText(const platform::Ref<platform::Text>& text, const std::string& value) {
  if (platform::Text* t = text.get()) t->SetText(value);
}

void SetShown(const platform::Ref<platform::GameObject>& object, bool shown) {
  if (platform::GameObject* o = object.get()) o->SetActive(shown);
}

void DrawRow(const LeaderboardRowWidgets& row, const std::string& rank, const std::string& name,
             const std::string& score) {
  SetText(row.rank, rank);
  SetText(row.name, name);
  SetText(row.score, score);
}

// A place nobody holds yet keeps its rank and says it is free, rather than a plate with a blank name.
void DrawListRow(const LeaderboardRowWidgets& row, int32_t rank, const std::string& name, int32_t score) {
  // The score text is cleared as well, so the 0 that Draw passes for a missing entry never appears
  // beside a free place.
  if (name.empty())
    DrawRow(row, std::to_string(rank), UIManager::GetDialog(LeaderboardV2View::kVacantPlaceDialog), std::string());
  else
    DrawRow(row, std::to_string(rank), name, std::to_string(score));
}

// The own row's name: the own clan's on a clan board, the own character's otherwise.
std::string OwnName(bool clanBoard) {
  // Without a local player the name is empty. The clan id goes through RemoveRegionId when there
  // is a UIManager and is shown whole otherwise.
  const ILocalPlayer* me = UIManager::LocalPlayer();
  if (!me) return {};
  if (!clanBoard) return me->characterName();
  const UIManager* ui = UIManager::instance();
  return ui ? ui->RemoveRegionId(me->clanId()) : me->clanId();
}

// An unknown event or board gives None, so callers can compare the result without a null check.
BM::LeaderboardType KindOf(int32_t gameEventConfigId) {
  const auto config = ConfigOfEvent(gameEventConfigId);
  return config ? config->leaderboardType : BM::LeaderboardType::None;
}

// No configuration means an unknown season, kept apart from any season number; CanClaimReward then
// refuses every reward.
std::optional<int32_t> ServerSeason() {
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const auto config = hub ? hub->GetServerConfig() : nullptr;
  if (!config) return std::nullopt;
  return config->seasonId;
}

// The id of this server's "ServerInfo" row; -1 when none matches.
int32_t ServerInfoId() {
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const auto config = hub ? hub->GetServerConfig() : nullptr;
  const auto servers = BM::DataHolder::Instance().GetDatas<BM::ServerInfo>();
  if (!config || !servers) return -1;
  // The match is made on ServerId, but the result is the row's own id, which may be a different
  // number. The first matching row wins.
  for (const auto& server : *servers)
    if (server && server->ServerId == config->serverIndex) return server->id;
  return -1;
}

}  // namespace

// ---- the rules

std::vector<std::shared_ptr<GameEventData>> LeaderboardV2View::SortTabs(
    std::vector<std::shared_ptr<GameEventData>> events,
    const std::function<bool(const GameEventData&)>& hasClaimableReward) {
  // The key is worked out once per event, before the event is moved into the pair, so the reward
  // test does not run again for each comparison.
  std::vector<std::pair<int, std::shared_ptr<GameEventData>>> keyed;
  keyed.reserve(events.size());
  for (auto& event : events) {
    if (!event) continue;
    // A claimable reward outweighs the event's state: claimable gives 0, or 1 once completed, and
    // the rest give 2, or 3 once completed. A completed event without a reward (3), a running one
    // without (2) and a completed one with a reward (1) come out in reverse order. An empty test
    // function counts as no reward.
    const int key = (hasClaimableReward && hasClaimableReward(*event) ? 0 : 2) +
                    (event->state == BM::GameEventState::Completed ? 1 : 0);
    keyed.emplace_back(key, std::move(event));
  }
  // The sort must be stable, so that events with equal keys keep the order in which they came.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::shared_ptr<GameEventData>> out;
  out.reserve(keyed.size());
  for (auto& [key, event] : keyed) out.push_back(std::move(event));
  return out;
}

// Gives -1 whenever there is no box to name: no board, no tiers, an event that does not use this
// board, an index out of range or an empty tier.
int32_t LeaderboardV2View::GetBoxRewardId(int32_t index, const LeaderboardConfig* config, bool eventSupportsConfig,
                                          int32_t serverInfoId) {
  if (!config || config->rewardDataConfigs.IsNull() || !eventSupportsConfig) return -1;
  const auto count = static_cast<int32_t>(config->rewardDataConfigs.size());
  if (index < 0 || index >= count) return -1;
  // Tiers are counted from the end of the list: with 4 tiers, index 0 reads entry 3 and index 3
  // reads entry 0.
  const auto& tier = config->rewardDataConfigs[static_cast<std::size_t>(count - 1 - index)];
  return tier ? tier->GetBoxId(serverInfoId) : -1;
}

// A reward can be claimed only while it is pending and belongs to the server's current season; an
// unknown season refuses it.
bool LeaderboardV2View::CanClaimReward(const RewardEntry* entry, std::optional<int32_t> serverSeasonId) {
  return entry && serverSeasonId && entry->status == BM::RewardStatus::Pending && entry->seasonId == *serverSeasonId;
}

std::shared_ptr<LeaderboardV2View::RewardEntry> LeaderboardV2View::PickRewardEntry(
    const platform::List<std::shared_ptr<RewardEntry>>* entries, int32_t gameEventConfigId, LeaderboardType kind,
    std::optional<int32_t> serverSeasonId) {
  std::shared_ptr<RewardEntry> best;
  if (!entries || entries->IsNull()) return best;
  for (const auto& entry : *entries) {
    if (!entry || entry->gameEvent != gameEventConfigId || entry->leaderboardType != kind ||
        !CanClaimReward(entry.get(), serverSeasonId))
      continue;
    // The newest claimable entry wins, and the earlier one in the list stays on a tie. The times
    // are compared as text, which follows time order only if they share one fixed-width format
    // with the largest unit first.
    if (!best || best->createdAt.str() < entry->createdAt.str()) best = entry;
  }
  return best;
}

// The order of the tests is the priority: an unsupported board says so even if its event has
// ended. An unknown start counts as no obstacle, and 0 means that no cover is needed.
int LeaderboardV2View::CoverDialog(bool supported, bool ended, std::optional<bool> notStarted) {
  if (!supported) return kNotSupportedDialog;
  if (ended) return kEndedDialog;
  if (notStarted && *notStarted) return kNotStartedDialog;
  return 0;
}

// Finds the scroll position, from 0 to 1, that brings a tab to the middle of the viewport. With
// the viewport at 0 to 100, the content at 0 to 300, position 0 and a tab centred at 150, the
// offset is 50 - 150 = -100, and the target is 0 + 100 / 200 = 0.5. An empty result means that the
// strip need not move.
std::optional<float> LeaderboardV2View::ScrollTarget(const StripGeometry& s) {
  const float contentWidth = s.contentRight - s.contentLeft;
  const float viewportWidth = s.viewportRight - s.viewportLeft;
  // Content that fits has nothing to scroll. This return also keeps the divisor below above 0.5,
  // so it can't be zero.
  if (contentWidth <= viewportWidth + 0.5f) return 0.0f;
  float offset = (s.viewportLeft + s.viewportRight) / 2 - s.tabCenter;
  // The offset is limited so that no gap opens at either end. In the example above, a tab centred
  // at 290 asks for -240 but gets -200, which gives position 1; a tab at 20 asks for 30 but gets 0
  // and so no move.
  if (offset < s.viewportRight - s.contentRight)
    offset = s.viewportRight - s.contentRight;
  else if (offset > s.viewportLeft - s.contentLeft)
    offset = s.viewportLeft - s.contentLeft;
  if (std::fabs(offset) < 0.001f) return std::nullopt;
  // Moving the content left is a negative offset and raises the position, hence the minus sign.
  const float target = std::clamp(s.position - offset / (contentWidth - viewportWidth), 0.0f, 1.0f);
  // Rounded to thousandths, so 0.33333 becomes 0.333.
  return static_cast<float>(std::nearbyint(static_cast<double>(target) * 1000.0) / 1000.0);
}

// ---- the window

bool LeaderboardV2View::HasClaimableReward(const GameEventData& event) const {
  // The board is found through the static event row, the same way as for the claim button, so the
  // sorting of the tabs and the button judge a reward by the same rule. Without a manager there
  // are no rewards and the answer is false.
  const std::optional<int32_t> id = EventIdOf(event);
  const auto config = id ? ConfigOfEvent(*id) : nullptr;
  if (!config) return false;
  const ClientLeaderboardManager* manager = ClientLeaderboardManager::Instance();
  const auto rewards = manager ? manager->GetMyRewards() : nullptr;
  return PickRewardEntry(rewards.get(), *id, config->leaderboardType, ServerSeason()) != nullptr;
}

// Searches the tabs only, so an event that got no tab is not found even if the event manager has
// it.
std::shared_ptr<GameEventData> LeaderboardV2View::EventOf(int32_t gameEventConfigId) const {
  for (const auto& event : gameEventHasLeaderboard)
    if (event && EventIdOf(*event) == gameEventConfigId) return event;
  return nullptr;
}

void LeaderboardV2View::LeaderboardInit() {
  // The old tabs go first, so without an event manager the list stays empty rather than out of
  // date.
  gameEventHasLeaderboard.clear();
  const IEventManager* events = platform::Service<IEventManager>::Get();
  if (!events) return;
  std::vector<std::shared_ptr<GameEventData>> selected;
  for (const auto& event : events->GetLocalGameEventDatas()) {
    // A board id of 0 or below is the table's default, "no board": the server ranks nothing for it.
    if (!event || event->leaderboardConfig <= 0) continue;
    // An event gets a tab only if its board exists in the static data and has a kind.
    const auto config = BM::DataHolder::Instance().GetData<BM::LeaderboardConfig>(event->leaderboardConfig);
    if (config && config->leaderboardType != BM::LeaderboardType::None) selected.push_back(event);
  }
  gameEventHasLeaderboard =
      SortTabs(std::move(selected), [this](const GameEventData& e) { return HasClaimableReward(e); });
  // This only marks the first tab; no board is requested until OnChangeTab runs.
  currentTab = gameEventHasLeaderboard.empty() ? -1 : 0;
  Draw();
}

void LeaderboardV2View::OnChangeTab(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(gameEventHasLeaderboard.size())) return;
  currentTab = index;
  const GameEventData& event = *gameEventHasLeaderboard[static_cast<std::size_t>(index)];
  const std::optional<int32_t> id = EventIdOf(event);
  // An event whose id is no number can't be requested. The id of -1 also keeps OnUpdate from
  // asking for it.
  if (!id) {
    currentGameEventConfigId = -1;
    loadingShown = false;
    Draw();
    return;
  }
  // The id must be set before the request, which reads it, and it also decides which replies are
  // accepted from now on.
  currentGameEventConfigId = *id;
  showingClanList = KindOf(*id) == BM::LeaderboardType::Clan;
  RequestCurrentBoard();
  loadingShown = true;
  Draw();
}

void LeaderboardV2View::RequestCurrentBoard() {
  // The time is noted even when there is no manager, so the next try waits the full interval too.
  requestedAt = platform::Time::realtimeSinceStartup();
  if (ClientLeaderboardManager* manager = ClientLeaderboardManager::Instance())
    manager->RequestLeaderboard(currentGameEventConfigId);
}

// Asks again while a reply is outstanding. Each request restarts the wait, so they are at least
// kAskAgainSeconds apart, and they end when a reply for this tab clears loadingShown.
void LeaderboardV2View::OnUpdate() {
  if (loadingShown && currentGameEventConfigId > 0 &&
      platform::Time::realtimeSinceStartup() - requestedAt >= kAskAgainSeconds)
    RequestCurrentBoard();
}

void LeaderboardV2View::OnOpenLeaderboardFromGameEvent(int32_t gameEventConfigId) {
  // The first tab with that id is opened; without one, the current tab stays as it is.
  for (std::size_t i = 0; i < gameEventHasLeaderboard.size(); ++i)
    if (gameEventHasLeaderboard[i] && EventIdOf(*gameEventHasLeaderboard[i]) == gameEventConfigId)
      return OnChangeTab(static_cast<int32_t>(i));
}

bool LeaderboardV2View::IsExistLeaderboardByGameEventId(int32_t gameEventConfigId) const {
  return EventOf(gameEventConfigId) != nullptr;
}

void LeaderboardV2View::OnLeaderboardDataReceived(const LeaderboardEventData& data) {
  // The top lists (id -1) and replies of another tab fill no list.
  const auto config = ConfigOfEvent(data.GameEventConfigId);
  if (config && config->leaderboardType != BM::LeaderboardType::None &&
      data.GameEventConfigId == currentGameEventConfigId)
    ApplyReply(data, *config);
  // Runs for every reply, even one that fills no list. It also ends with Draw, which is what puts
  // the result of ApplyReply on the screen.
  UpdateClaimRewardBtnStatus();
}

void LeaderboardV2View::ApplyReply(const LeaderboardEventData& data, const LeaderboardConfig& config) {
  // Cleared before the success test, so a failed reply also takes the loading panel away and stops
  // the repeated requests.
  loadingShown = false;
  if (!data.Success) return;  // the lists, own rows and cover stay as they were
  const auto event = EventOf(data.GameEventConfigId);
  // The live event must name the same board as the static row that led to this configuration;
  // otherwise the cover says that the board is not supported.
  const bool supported = event && event->leaderboardConfig == config.id;
  if (config.leaderboardType == BM::LeaderboardType::Clan) {
    // A clan reply without a list changes nothing further: rows, own rank and cover keep their
    // values.
    if (data.ClanData.IsNull()) return;
    clanRows = FillRows(data.ClanData, config.topCount);
    myScore = data.MyClanData ? data.MyClanData->trophy : 0;
  } else {
    playerRows =
        supported ? FillRows(data.PlayerData, config.topCount) : std::vector<std::shared_ptr<CharacterBrief>>{};
    // A reply without an own entry gives a score of 0.
    myScore = data.MyPlayerData ? data.MyPlayerData->trophy : 0;
  }
  myRank = data.MyRank;
  const bool ended = event && event->state == BM::GameEventState::Completed;
  // Stays empty when the clock or the event is missing, which CoverDialog takes as no reason for a
  // cover.
  std::optional<bool> notStarted;
  if (const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get(); hub && event)
    notStarted = hub->CurrentTime() < DataUtils::StringToTime(event->startDay.str());
  coverDialog = CoverDialog(supported, ended, notStarted);
}

void LeaderboardV2View::UpdateClaimRewardBtnStatus() {
  // Both flags are cleared first, so at most one is open afterwards, the one that fits the board's
  // kind.
  playerClaimOpen = clanClaimOpen = false;
  if (currentGameEventConfigId < 1) {
    myReward = nullptr;
    Draw();
    return;
  }
  const BM::LeaderboardType kind = KindOf(currentGameEventConfigId);
  const ClientLeaderboardManager* manager = ClientLeaderboardManager::Instance();
  const auto rewards = manager ? manager->GetMyRewards() : nullptr;
  myReward = PickRewardEntry(rewards.get(), currentGameEventConfigId, kind, ServerSeason());
  if (myReward) (kind == BM::LeaderboardType::Clan ? clanClaimOpen : playerClaimOpen) = true;
  Draw();
}

void LeaderboardV2View::OnClickViewReward(int32_t index, const LeaderboardConfig* config) {
  if (!config) return;
  const auto event = EventOf(currentGameEventConfigId);
  const bool supported = event && event->leaderboardConfig == config->id;
  // Ends as -1 when the tier has no box or the selected event does not use this board.
  previewBoxId = GetBoxRewardId(index, config, supported, ServerInfoId());
}

void LeaderboardV2View::OnClickClaimReward() {
  // Tested again at the click, because the season or the entry's status may have changed since the
  // button was shown.
  if (!CanClaimReward(myReward.get(), ServerSeason())) return;
  if (ClientLeaderboardManager* manager = ClientLeaderboardManager::Instance()) manager->RequestClaim(*myReward);
  // The button disappears as soon as the request is sent, without waiting for an answer, so a
  // second click can't repeat it before the rewards are looked at again.
  playerClaimOpen = clanClaimOpen = false;
  Draw();
}

void LeaderboardV2View::Draw() {
  for (std::size_t i = 0; i < tabButtons.size(); ++i)
    if (platform::Button* tab = tabButtons[i].get()) {
      // The number of buttons is fixed: with 5 buttons and 3 events the last two are hidden, and
      // events beyond the last button get none. The current tab can't be clicked again.
      const bool shown = i < gameEventHasLeaderboard.size() && gameEventHasLeaderboard[i];
      tab->gameObject().SetActive(shown);
      tab->SetInteractable(shown && static_cast<int32_t>(i) != currentTab);
      // A tab says which board it shows, by the board's own name.
      if (shown && i < tabLabels.size())
        SetText(tabLabels[i], LeaderboardTab::GetLeaderboardName(gameEventHasLeaderboard[i]->leaderboardConfig));
    }
  // The list shows once its reply arrived and no cover hides it.
  const bool listShown = !loadingShown && coverDialog == 0;
  const std::size_t rows = showingClanList ? clanRows.size() : playerRows.size();
  for (std::size_t i = 0; i < rowWidgets.size(); ++i) {
    const LeaderboardRowWidgets& row = rowWidgets[i];
    SetShown(row.root, listShown && i < rows);
    // Hidden rows are not rewritten; they keep their old text until they are shown again.
    if (!listShown || i >= rows) continue;
    const int32_t rank = static_cast<int32_t>(i) + 1;
    if (showingClanList) {
      const BM::ClanDataBrief* clan = clanRows[i].get();
      DrawListRow(row, rank, clan ? clan->clanName.str() : std::string(), clan ? clan->trophy : 0);
    } else {
      const BM::CharacterBrief* player = playerRows[i].get();
      DrawListRow(row, rank, player ? player->characterName.str() : std::string(), player ? player->trophy : 0);
    }
  }
  // Only the visibility depends on the list; the texts are written even while the row is hidden. A
  // rank of 0 shows as 1, and a score below 1 shows as 0.
  SetShown(ownRow.root, listShown);
  // The reply's rank counts from 0 and is -1 for a player the board does not rank.
  DrawRow(ownRow, myRank < 0 ? std::string(kUnrankedText) : std::to_string(myRank + 1), OwnName(showingClanList),
          myScore < 1 ? std::string("0") : std::to_string(myScore));
  // The claim button depends on neither the loading panel nor the cover, so the reward of an ended
  // event can be claimed while the cover says that it ended.
  if (platform::Button* claim = claimButton.get()) claim->gameObject().SetActive(playerClaimOpen || clanClaimOpen);
  SetShown(loadingPanel, loadingShown);
  SetShown(coverPanel, !loadingShown && coverDialog != 0);
  if (coverDialog != 0) SetText(coverText, UIManager::GetDialog(coverDialog));
}

platform::Routine LeaderboardV2View::OnInitialize() {
  if (platform::Button* claim = claimButton.get())
    claim->onClick.AddListener([self = platform::Ref<LeaderboardV2View>(this)] {
      if (LeaderboardV2View* view = self.get()) view->OnClickClaimReward();
    });
  for (std::size_t i = 0; i < tabButtons.size(); ++i)
    if (platform::Button* tab = tabButtons[i].get())
      tab->onClick.AddListener([self = platform::Ref<LeaderboardV2View>(this), index = static_cast<int32_t>(i)] {
        if (LeaderboardV2View* view = self.get()) view->OnChangeTab(index);
      });
  co_yield BaseView::OnInitialize();
}

void LeaderboardV2View::RefreshLeaderboardTabOrder(bool focusFirstTab) {
  // A closed window needs no refresh, since opening it builds the tabs anew.
  if (!IsOpen()) return;
  // The event is remembered by id because sorting can move it: once its reward is claimed, a
  // running event's key goes from 0 to 2 and its tab may shift. Both branches go through
  // OnChangeTab, so the board is requested again.
  const int32_t remembered = currentGameEventConfigId;
  LeaderboardInit();
  if (focusFirstTab) {
    if (!gameEventHasLeaderboard.empty()) OnChangeTab(0);
  } else if (remembered > 0) {
    OnOpenLeaderboardFromGameEvent(remembered);
  }
}

void LeaderboardV2View::OnLoadDataUI(BaseViewParamRef param) {
  BaseView::OnLoadDataUI(std::move(param));
  // Set before LeaderboardInit, which draws; otherwise the rows of the last opening could show for
  // a moment.
  loadingShown = true;
  // The tabs come from the event list as it stands: one that arrived after the last opening, or
  // before this window was made, has its tabs too.
  LeaderboardInit();
  // With no tabs the window says so and closes itself, leaving before the default view is closed.
  if (gameEventHasLeaderboard.empty()) {
    loadingShown = false;
    ToastView(kNoTabsDialog);
    Close();
    return;
  }
  OnChangeTab(0);
  CloseDefaultView();
}

void LeaderboardV2View::OnClosed() {
  BaseView::OnClosed();
  // The own rank and score return to unranked and 0, so the next opening does not start with the
  // last board's values.
  myRank = -1;
  myScore = 0;
  LoadDefaultView();
}
