#pragma once
// One list of the season calendar: the season's scheduled events, or today's event occurrences,
// as season cells under an empty spacer row. The tab is the list view's row source; the calendar
// window fills the lists and refreshes the cells on its own pace.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "data/records/SeasonRecords.h"
#include "platform/engine/Component.h"
#include "platform/records/DateTime.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/RecyclingListView.h"
#include "quests/events/SeasonUI.h"
#include "quests/rules/EventTimeData.h"

enum class TabSeasonEventType : int32_t { Season = 0, Daily = 1 };

class TabSeasonEvent : public platform::Component, public platform::IRecyclingListSource {
 public:
  static constexpr float kSpacerHeight = 125;
  static constexpr float kSeasonRowHeight = 540;
  static constexpr float kDailyRowHeight = 440;
  static constexpr int kLookAhead = 1000;

  platform::Ref<platform::RecyclingListView> scroller;
  platform::Ref<platform::RectTransform> viewport;
  TabSeasonEventType tabType = TabSeasonEventType::Season;
  std::vector<std::shared_ptr<EventTimeData>> eventTimeDatas;
  std::vector<std::shared_ptr<GameEventData>> gameEventDatas;
  platform::DateTime serverNow;
  std::vector<platform::Ref<SeasonUI>> activeCells;

  void Init(platform::DateTime now);
  void ReloadData(std::vector<std::shared_ptr<EventTimeData>> datas);
  void ReloadData();
  void RefreshVisibleCells();
  void SetServerNow(platform::DateTime now) { serverNow = now; }
  void OnScrollerScrolled();
  // The reward boxes of the event's configuration; empty when its id is not a number or names none.
  static std::vector<int32_t> GetEventReward(const EventTimeData& event);

  // ---- IRecyclingListSource
  std::size_t GetNumberOfCells() const override;
  float GetCellViewSize(std::size_t dataIndex) const override;
  void SetCellView(platform::Component& cell, std::size_t dataIndex) override;

 private:
  platform::Ref<platform::RecyclingListView> scrollBoundTo_;  // the list whose scrolling reaches the cells
};
