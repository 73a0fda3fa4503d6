#pragma once
// The VIP tab's list of every VIP level: one row per VIP item of the static item table, with its
// bonuses, a lock while the player's level is below it, the taken mark of its one-time reward, the
// reward previews and the daily claim. The rows are the data source of a recycling list.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/records/CharacterRecords.h"
#include "data/records/Item.h"
#include "platform/engine/Component.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/RecyclingListView.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "ui/UIElementHost.h"

class VipInfo;

struct VipData {
  std::shared_ptr<KDR::DataModels::BaseModels::Item> item;
  platform::SpriteRef iconVip;
  float cellSize = 0;
  float rewardPos = 0;
};

// One row of the list.
class VipUI : public platform::Component {
 public:
  using VipBonusType = KDR::DataModels::BaseModels::VipBonusType;

  platform::Ref<UIElementHost> uiMono;
  platform::Ref<platform::GameObject> fixedDescription;
  std::vector<platform::Ref<platform::Text>> descriptionTexts;
  platform::Ref<platform::Button> btnViewOneTimeReward, btnViewDailyReward, btnClaim;
  platform::Ref<platform::GameObject> claimedObj, vipLock;
  platform::Ref<platform::RectTransform> rewardUI;
  platform::Ref<platform::Text> txtTitle, txtIconVip;
  platform::Ref<platform::Image> imgIconVip;
  VipInfo* vipInfo = nullptr;
  int vipUIId = -1;
  const VipData* vipData = nullptr;

  // Finds the widgets in `uiMono` by their element types.
  void BindWidgets();
  void SetData(int id, const VipData& data, VipInfo& info);
  void SetLevelAndIcon();
  void SetDialog();
  // One bonus line: the bonus text and its value as the bonus type writes it.
  static std::string AppendDialogVipStat(VipBonusType type, const std::string& dialog, float value);
  void SetText(const std::vector<std::string>& texts);
  void RefreshCellView();
  void SetActiveBtnClaim(bool isActive);
  void DisableVipLock(bool isDisable);
  void SetActiveReward1TimeUI(bool isActive);
  void OnClickViewOneTimeReward();
  void OnClickViewDailyReward();
};

class VipInfo : public platform::Component {
 public:
  using PlayerDailyReward = KDR::DataModels::BaseModels::PlayerDailyReward;

  std::vector<platform::SpriteRef> iconVips;
  std::vector<VipData> vipDatas;
  float playerVipLevel = 0;
  bool isManagerReload = false;
  float heighPerDescription = 0, heighPerDefaultCell = 0, heighReward = 0, posDefaultReward = 0;
  // Makes one row like the template (the engine has no cloning).
  std::function<VipUI*()> vipUITemplate;
  // The list view that shows the rows, made from the template as they scroll in (may be unset:
  // then GetCellView makes them).
  platform::Ref<platform::RecyclingListView> scroller;
  // Whether the own character window shows the VIP tab now; unset: never.
  std::function<bool()> isShownOnVipTab;
  // Runs the window's claim-all refresh after a data change.
  std::function<void()> onClaimAllRefresh;

  void OnInitialize();
  void LoadData();
  void SetHeigh();
  void SetCellSize(VipData& vipData, int dataIndex) const;
  bool IsUserClaimedVip(int32_t itemId, int32_t boxId) const;
  bool CheckRewardReady(int32_t itemId) const;
  void OnClickClaimReward(int32_t itemId);
  void Refresh();
  void OnDataChange();
  void SetPlayerVipLevel(float level) { playerVipLevel = level; }
  float GetPlayerVipLevel() const { return playerVipLevel; }
  void ResetData();

  int GetNumberOfCells() const { return static_cast<int>(vipDatas.size()); }
  float GetCellViewSize(int dataIndex) const;
  // A filled row; null for an index outside the rows or without a row template.
  VipUI* GetCellView(int dataIndex);
  // The rows made so far (the list view's cells).
  const std::vector<VipUI*>& Rows() const { return rows_; }

 private:
  std::vector<std::shared_ptr<PlayerDailyReward>> DailyRewards() const;
  void ReloadRows();

  // The list view's view of the rows.
  class Source : public platform::IRecyclingListSource {
   public:
    explicit Source(VipInfo& info) : info_(info) {}
    std::size_t GetNumberOfCells() const override { return info_.vipDatas.size(); }
    float GetCellViewSize(std::size_t dataIndex) const override {
      return info_.GetCellViewSize(static_cast<int>(dataIndex));
    }
    void SetCellView(platform::Component& cell, std::size_t dataIndex) override;

   private:
    VipInfo& info_;
  };

  std::vector<VipUI*> rows_;
  Source source_{*this};
};
