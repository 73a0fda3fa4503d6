#pragma once
// The season info window (the time left in the season) and the season progress window: its Daily
// tab lists today's timed events by state (running, coming, over), re-evaluated at most once a
// second of real time and reloaded only when the list's signature changes; its Season tab lists the
// season's calendar of events shown on progress, by start day. A Daily tab the scene gives no list
// of its own gets one, with the window's own cell look.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/records/DateTime.h"
#include "platform/records/Nullable.h"
#include "quests/events/TabSeasonEvent.h"
#include "quests/rules/EventTimeData.h"
#include "ui/BaseView.h"
#include "ui/ports/ISeasonWindows.h"
#include "ui/widgets/TabsUI.h"

class SeasonInfoView : public BaseView, public ISeasonInfoWindow {
 public:
  platform::Ref<platform::Text> time, title, previousSeasonText;
  platform::Ref<platform::GameObject> rewardProviousSeason;

  void OnSetSeasonId(int32_t seasonId) override;
  void ShowCountdown();

 protected:
  void CachingUIElementType() override;
  platform::Routine OnInitialize() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnUpdate() override { ShowCountdown(); }
  void OnClosed() override;
};

class SeasonProgressView : public BaseView, public ISeasonProgressWindow, public IServerNow {
 public:
  static constexpr int32_t TAB_DAILY = 0, TAB_SEASON = 1;
  static constexpr float DAILY_UPDATE_INTERVAL = 1.0f;
  static constexpr int kNoDailyEventDialog = 1329;
  static constexpr float kDailyViewportHeight = 1200;  // the shown part of a list made here

  platform::Ref<platform::GameObject> loading;
  platform::Ref<platform::Text> time, seasonID;
  // The tab bar over the two lists, when the scene gives one: its change completions load the tab.
  platform::Ref<TabsUI> tabsUI;
  // The two lists: today's entries, and the season's events.
  platform::Ref<TabSeasonEvent> tabDaily, tabSeason;
  int32_t seasonNumber = 1;
  std::vector<std::shared_ptr<EventTimeData>> eventTimesSorted;
  std::vector<std::shared_ptr<GameEventData>> seasonEvents;  // the Season tab's rows
  bool isNavigate = false;
  int32_t dayOffset = 0;
  int32_t currentTab = TAB_DAILY;
  bool isDailyDirty = true, isSeasonDirty = true;
  double nextDailyUpdateTime = 0;
  std::string dailyDataSignature;
  // How often each tab's cells were reloaded whole, or only refreshed where visible.
  int32_t dailyReloads = 0, dailyRefreshes = 0, seasonReloads = 0, seasonRefreshes = 0;

  // ---- ISeasonProgressWindow
  void OnSetSeasonId(int32_t seasonId) override;
  void CreateSeasonGameEventData(const platform::List<std::shared_ptr<GameEventData>>& gameEvents) override;
  void SelectSeasonTab() override;
  std::string SeasonCountdownText() const override;
  void SetIsNavigate(bool value) override { isNavigate = value; }
  // ---- IServerNow: the hub's server-zone clock plus the day offset.
  platform::DateTime GetServerNow() const override;

  // Leaves for the help window on its season page (the window's help button).
  void OpenHelpView();
  void OnTabChangeComplete(int32_t index);
  // The Daily tab's entries for `now` from the event list, in display order (running, then coming,
  // then over; the season boss once).
  std::vector<std::shared_ptr<EventTimeData>> DailyEntries(const std::vector<std::shared_ptr<GameEventData>>& events,
                                                           platform::DateTime now) const;
  // "empty", or per entry "eventId|arenaId|state;".
  static std::string DailySignature(const std::vector<std::shared_ptr<EventTimeData>>& entries, platform::DateTime now);
  void ReloadDaily();
  // A Daily cell: the event's name, icon and panel, the present box, and a group per state (before
  // and running with their label and time left, over with its label).
  static SeasonUI* MakeDailyCell(platform::GameObject& parent);
  // Gives the tab a recycling list of such cells.
  static void MakeDailyList(TabSeasonEvent& tab);

 protected:
  void CachingUIElementType() override;
  platform::Routine OnInitialize() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnUpdate() override;
  void OnClosed() override;
};
