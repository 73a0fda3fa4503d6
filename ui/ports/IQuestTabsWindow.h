#pragma once
#include <cstdint>

// The daily quest window's tabs (`DailyQuestsView`).
class IQuestTabsWindow {
 public:
  virtual ~IQuestTabsWindow() = default;
  virtual bool GetDirtyCurrentTab() const = 0;
  virtual void MarkAllQuestTabsDirty() = 0;
  virtual void ReloadCurrentTab() = 0;
  // The kept quests of that category are stale.
  virtual void MarkCategoryDirty(int32_t category) { (void)category; }
};
