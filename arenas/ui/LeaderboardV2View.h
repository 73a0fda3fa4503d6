#pragma once
// The leaderboard window: one tab per game event whose leaderboard ranks anything (events with a
// claimable reward first, then those not over, then the list's order), a player or clan list cut
// and filled to the board's top count, the own row, a reward preview per rank and a claim button
// for the player's pending reward of the running season. A reply for a tab other than the selected
// one is dropped.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/records/CharacterRecords.h"
#include "data/records/Clan.h"
#include "data/records/LeaderboardConfig.h"
#include "data/records/SeasonRecords.h"
#include "events/ClientWindows.h"
#include "events/LeaderboardEvents.h"
#include "ui/BaseView.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

// One line of a list: the rank, the name and the score; any of them may be absent.
struct LeaderboardRowWidgets {
  platform::Ref<platform::GameObject> root;
  platform::Ref<platform::Text> rank, name, score;
};

class LeaderboardV2View : public BaseView, public ILeaderboardWindow {
 public:
  using CharacterBrief = KDR::DataModels::BaseModels::CharacterBrief;
  using ClanDataBrief = KDR::DataModels::BaseModels::ClanDataBrief;
  using LeaderboardConfig = KDR::DataModels::BaseModels::LeaderboardConfig;
  using LeaderboardType = KDR::DataModels::BaseModels::LeaderboardType;
  using RewardEntry = KDR::DataModels::BaseModels::LeaderboardRewardEntry;

  static constexpr int kNoTabsDialog = 1325, kNotSupportedDialog = 907, kEndedDialog = 1016, kNotStartedDialog = 1324;
  // The name of a place nobody holds yet ("Empty").
  static constexpr int kVacantPlaceDialog = 2661;
  static constexpr const char* kUnrankedText = "???";

  // ---- set on the window's template; any may be absent. The tab buttons and rows the template
  // holds are the most shown: the rest of the tabs or rows are left out.
  std::vector<platform::Ref<platform::Button>> tabButtons;
  std::vector<platform::Ref<platform::Text>> tabLabels;
  std::vector<LeaderboardRowWidgets> rowWidgets;
  LeaderboardRowWidgets ownRow;
  platform::Ref<platform::Button> claimButton;
  platform::Ref<platform::GameObject> loadingPanel, coverPanel;
  platform::Ref<platform::Text> coverText;

  // ---- state
  std::vector<std::shared_ptr<GameEventData>> gameEventHasLeaderboard;  // the tabs, in order
  int32_t currentTab = -1;
  int32_t currentGameEventConfigId = -1;
  std::vector<std::shared_ptr<CharacterBrief>> playerRows;
  std::vector<std::shared_ptr<ClanDataBrief>> clanRows;
  bool showingClanList = false;
  bool loadingShown = false;
  int coverDialog = 0;  // 0: the cover panel is hidden
  std::shared_ptr<RewardEntry> myReward;
  bool playerClaimOpen = false, clanClaimOpen = false;
  int32_t myRank = -1, myScore = 0;
  // The reward preview's box for a row (the reward window shows it); -1 when none.
  int32_t previewBoxId = -1;
  // When the selected tab's board was last asked for (real time, seconds).
  float requestedAt = 0;
  // The server answers a connection's board requests at most once a second: a tab chosen sooner
  // after the last is asked for again once this long has passed without its reply.
  static constexpr float kAskAgainSeconds = 1.5f;

  // ---- the rules, without the widgets
  // Claimable first, then not Completed, then the given order.
  static std::vector<std::shared_ptr<GameEventData>> SortTabs(
      std::vector<std::shared_ptr<GameEventData>> events,
      const std::function<bool(const GameEventData&)>& hasClaimableReward);
  // Exactly `topCount` rows: the reply's in order, filled up with empty ones.
  template <class Row>
  static std::vector<std::shared_ptr<Row>> FillRows(const platform::List<std::shared_ptr<Row>>& rows,
                                                    int32_t topCount) {
    std::vector<std::shared_ptr<Row>> out;
    if (topCount <= 0) return out;
    if (!rows.IsNull())
      for (const auto& row : rows) {
        if (static_cast<int32_t>(out.size()) >= topCount) break;
        out.push_back(row ? row : std::make_shared<Row>());
      }
    while (static_cast<int32_t>(out.size()) < topCount) out.push_back(std::make_shared<Row>());
    return out;
  }
  // The box of the rank at that 0-based index: the tiers count from the end of the list, the
  // server's own reward where the tier overrides it. -1 for no tier.
  static int32_t GetBoxRewardId(int32_t index, const LeaderboardConfig* config, bool eventSupportsConfig,
                                int32_t serverInfoId);
  // A pending entry of the running season.
  static bool CanClaimReward(const RewardEntry* entry, std::optional<int32_t> serverSeasonId);
  // The claimable entry of that event and kind with the latest creation text; null for none.
  static std::shared_ptr<RewardEntry> PickRewardEntry(const platform::List<std::shared_ptr<RewardEntry>>* entries,
                                                      int32_t gameEventConfigId, LeaderboardType kind,
                                                      std::optional<int32_t> serverSeasonId);
  // The cover's dialog (0: no cover) from what is known of the event.
  static int CoverDialog(bool supported, bool ended, std::optional<bool> notStarted);
  // The tab strip's normalised scroll target that brings the tab into view; none when it need not
  // move, 0 when the content is at most 0.5 wider than the viewport.
  struct StripGeometry {
    float contentLeft = 0, contentRight = 0;    // in viewport space
    float viewportLeft = 0, viewportRight = 0;  // in viewport space
    float tabCenter = 0;                        // in viewport space
    float position = 0;                         // the current normalised position
  };
  static std::optional<float> ScrollTarget(const StripGeometry& strip);

  // ---- ILeaderboardWindow
  bool IsOpen() const override { return BaseView::IsOpen(); }
  void OnLeaderboardDataReceived(const LeaderboardEventData& data) override;
  void RefreshLeaderboardTabOrder(bool focusFirstTab) override;
  void UpdateClaimRewardBtnStatus() override;

  void LeaderboardInit();
  void OnChangeTab(int32_t index);
  void OnOpenLeaderboardFromGameEvent(int32_t gameEventConfigId);
  bool IsExistLeaderboardByGameEventId(int32_t gameEventConfigId) const;
  void OnClickViewReward(int32_t index, const LeaderboardConfig* config);
  void OnClickClaimReward();
  // Writes the state into the widgets.
  void Draw();

 protected:
  platform::Routine OnInitialize() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnClosed() override;
  void OnUpdate() override;

 private:
  void RequestCurrentBoard();
  bool HasClaimableReward(const GameEventData& event) const;
  std::shared_ptr<GameEventData> EventOf(int32_t gameEventConfigId) const;
  void ApplyReply(const LeaderboardEventData& data, const LeaderboardConfig& config);
};
