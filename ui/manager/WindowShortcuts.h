#pragma once
// The UI manager's shortcuts to single windows (help, jail, craft, building list, reward history,
// announcements, ingredients, the undead land's prizes), the reward pop-up after an automatic merge,
// and the vertical shift of the bottom windows when the HUD's inventory group changes.
#include <cstdint>
#include <string>

#include "platform/routines/Routine.h"
#include "ui/ports/UIForward.h"

class WindowShortcuts {
 public:
  static constexpr int32_t HudInventoryGroupId = 41;  // the HUD element group of the inventory
  static constexpr float kAutoMergeWaitSeconds = 10;

  explicit WindowShortcuts(UIManager& m) : m_(m) {}

  void OpenFAQView();
  void OpenUnlockJailView();
  void OnCraftView();
  void OnBuildingListView();
  void OpenHistoryRewardView();
  void OpenAnnouncementView();
  void OnIngredientView();
  void NavigationToUndeadView(BaseView* sender);
  platform::RoutineHandle CallbackAutoMergeIngredientCO(const std::string& equipmentID);
  void ReloadBasementView();

 private:
  UIManager& m_;
};
