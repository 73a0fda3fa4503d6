#pragma once
// The reward history window: the session's list of received and lost rewards, newest first, in
// rows of 130 units; tapping a row that names another character shows that character's name and
// face. The window keeps no history of its own: it reads the session's list on every reload and
// every row. Rows come from a named pool and only the visible ones (plus a look-ahead) exist.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/records/HistoryReward.h"
#include "data/records/NoticeRecords.h"
#include "platform/engine/Object.h"
#include "platform/records/Nullable.h"
#include "platform/routines/Routine.h"
#include "platform/widgets/UIEvent.h"
#include "ui/BaseView.h"
#include "ui/ports/IHistoryRewardWindow.h"

class HistoryRewardCell;
namespace platform {
class Button;
class Image;
}  // namespace platform
namespace KDR::DataModels::BaseModels {
struct CurrencyData;
struct Equipment;
}  // namespace KDR::DataModels::BaseModels

class HistoryRewardView : public BaseView, public IHistoryRewardWindow {
 public:
  using NotifyData = KDR::DataModels::BaseModels::NotifyData;
  using HistoryReward = KDR::DataModels::BaseModels::HistoryReward;
  using HistoryList = platform::List<std::shared_ptr<HistoryReward>>;
  // The session's list, oldest first; null without a session.
  using HistorySource = std::function<const HistoryList*()>;

  static constexpr float kCellSize = 130;
  static constexpr float kAnimationSeconds = 0.2f;
  static constexpr const char* kCellPoolName = "HistoryRewardCell";

  // ---- set with the scene
  platform::Ref<platform::GameObject> scroller;  // the rows' parent
  std::string cellPoolName = kCellPoolName;
  int visibleRows = 8;  // rows shown at once, besides the look-ahead
  int lookAhead = 2;
  platform::Ref<platform::CanvasGroup> canvasView;
  platform::Ref<platform::GameObject> panel;
  platform::Ref<platform::GameObject> detailCharacterPanel;
  platform::Ref<platform::Component> detailCharacterAvatar;  // an IAvatarWidget
  platform::Ref<platform::Text> detailCharacterName;
  platform::Ref<platform::GameObject> emptyNote;  // shown while the history is empty
  // Unset: the session's history.
  HistorySource historySource;

  // The list shown (the session's, read again on every reload).
  HistoryList datas = HistoryList();

  // ---- the notices callers describe a reward with
  static NotifyData CreateNotifyData(const KDR::DataModels::BaseModels::Equipment& equipment,
                                     KDR::DataModels::BaseModels::BoxSourceType boxSourceType,
                                     KDR::DataModels::BaseModels::NotifyType notifyType,
                                     KDR::DataModels::BaseModels::HistoryLogActionType actionType);
  static NotifyData CreateNotifyData(const KDR::DataModels::BaseModels::CurrencyData& currencyData,
                                     KDR::DataModels::BaseModels::BoxSourceType boxSourceType,
                                     KDR::DataModels::BaseModels::NotifyType notifyType,
                                     KDR::DataModels::BaseModels::HistoryLogActionType actionType);

  void Reload() override;

  // ---- the list's data source
  std::size_t GetNumberOfCells() const { return datas.size(); }
  float GetCellViewSize(std::size_t) const { return kCellSize; }
  // Fills `cell` with the line at count - 1 - dataIndex (newest first); false past the end.
  bool GetCellView(HistoryRewardCell& cell, std::size_t dataIndex);
  // The first data index the rows show, and a jump there.
  std::size_t FirstVisibleIndex() const { return firstIndex_; }
  void JumpToDataIndex(std::size_t dataIndex);
  // The rows in use, top first.
  const std::vector<platform::Ref<HistoryRewardCell>>& Cells() const { return cells_; }

  void ShowCharacterDetails(const std::shared_ptr<HistoryReward>& historyReward);
  void HideCharacterDetails();

 protected:
  void CachingUIElementType() override;
  platform::Routine OnInitialize() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnClosed() override;
  void OnDestroy() override;

 private:
  void ReadDatas();
  void ReloadRows();
  void ClearRows();
  void StopRoutine();
  platform::Routine OpenRoutine();
  platform::Routine CloseRoutine();
  platform::Routine ReloadRoutine();
  platform::Routine ScalePanel(float from, float to);

  std::vector<platform::Ref<HistoryRewardCell>> cells_;
  std::size_t firstIndex_ = 0;
  platform::RoutineHandle routine_;
};

// One row of the reward history: the line's text, its icons, its rarity colour and its time. A tap
// asks the window for the line's character.
class HistoryRewardCell : public platform::Component {
 public:
  platform::Ref<platform::Text> description;
  platform::Ref<platform::Text> time;
  platform::Ref<platform::Image> itemIcon;
  platform::Ref<platform::Image> senderIcon;
  platform::Ref<platform::Image> background;
  platform::Ref<platform::Button> button;

  std::shared_ptr<KDR::DataModels::BaseModels::HistoryReward> line;
  std::size_t dataIndex = 0;

  // Through the UI manager's history line; the text alone without one.
  void SetDataToCell(const std::shared_ptr<KDR::DataModels::BaseModels::HistoryReward>& reward);
  void BindTap(HistoryRewardView& view);

 private:
  platform::UIListenerId tapListener_;
};
