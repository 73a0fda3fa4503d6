#pragma once
// A designer's scene for balancing the daily quests: every daily quest in a list with its id, name,
// hardness and day, sorting and filtering, the count per hardness, and a quest's reward box shown
// in the game's reward pop-up. It only reads the data.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/Object.h"

namespace KDR::DataModels::BaseModels {
struct Quest;
}
namespace platform {
class Text;
}
class UIElementHost;
class IRewardPopUp;
class DailyQuestDesignController;

using DesignQuest = std::shared_ptr<KDR::DataModels::BaseModels::Quest>;

class DailyQuestDesignCellView : public platform::Component {
 public:
  platform::Ref<platform::Text> txtName, txtId, txtHardness, txtDayAvailable;
  DailyQuestDesignController* controller = nullptr;
  DesignQuest quest;

  void SetData(DesignQuest quest, DailyQuestDesignController* controller);
  void OnClickDetail();
};

// The list view the controller feeds: it asks its source for the cells when reloaded and keeps the
// cells it made for the next reload.
class DesignListView : public platform::Component {
 public:
  // The cells shown, in order.
  std::vector<platform::Ref<DailyQuestDesignCellView>> cells;
  void ReloadData();
  // A cell from the pool (made when the pool is empty), active and named.
  DailyQuestDesignCellView* TakeCell(const std::string& name);

 private:
  std::vector<platform::Ref<DailyQuestDesignCellView>> pool_;
};

class DailyQuestDesignController : public platform::Component,
                                   public platform::SingleInstance<DailyQuestDesignController> {
 public:
  platform::Ref<DesignListView> scroller;
  platform::Ref<UIElementHost> uiComponent;
  // The game's reward pop-up, when the scene has one.
  IRewardPopUp* rewardPopUpUI = nullptr;
  platform::Ref<platform::Text> txtDisplayedQuest;
  platform::Ref<platform::GameObject> goStatistic, goFilter;
  std::vector<DesignQuest> _data;
  std::vector<DesignQuest> displayedQuest;

  ~DailyQuestDesignController() override;

  void LoadData();
  int GetNumberOfCells() const { return static_cast<int>(displayedQuest.size()); }
  float GetCellViewSize(int) const { return 500; }
  DailyQuestDesignCellView* GetCellView(int index);
  void OnClickStatistic();
  void OnClickFilter();
  int GetTotalQuest() const { return static_cast<int>(_data.size()); }
  std::vector<DesignQuest>& GetAllQuest() { return _data; }
  std::vector<DesignQuest>& GetCurrentDisplayedQuest() { return displayedQuest; }
  void DisplayQuest(std::vector<DesignQuest> quests);
  void ResetDisplay();
  // True while the list shown is the full list (no filter).
  bool displayingAll() const { return displayingAll_; }
  // Reloads the list view and the count text from the list shown.
  void Refresh();
  void DetailReward(const DesignQuest& quest);

 protected:
  void Awake() override;
  void Start() override;

 private:
  bool displayingAll_ = false;
};

class DailyQuestDesignFilter : public platform::Component {
 public:
  enum FilterType { SortID = 0, SortName = 1, SortHardness = 2, SortDayAvailable = 3 };
  DailyQuestDesignController* controller = nullptr;

  void OnClickSort(int id);
  void OnClickFilterHardness(int hardness);
  void OnClickFilterDayAvailable(int dayAvailable);
  void ClearAllFilter();

 protected:
  void Start() override { controller = DailyQuestDesignController::Instance(); }
};

class DailyQuestDesignStatistic : public platform::Component {
 public:
  platform::Ref<platform::Text> txtTotalQuest;
  std::vector<platform::Ref<platform::Text>> txtHardnessQuests;
  DailyQuestDesignController* controller = nullptr;

  void OnClickClose();

 protected:
  void Start() override;
};
