/*
 * Builds the VIP list from the item table and keeps its rows in step with the player's level and
 * daily rewards. LoadData collects the items, then SetHeigh gives each an icon, a height and a
 * reward position. The list, or GetCellView, makes rows from the template and fills them through
 * VipUI::SetData. Rows keep pointers into `vipDatas`, so after that vector is rebuilt they must be
 * filled again before use. Later changes go through Refresh, which updates only lock, claimed mark
 * and claim button unless ResetData has asked for a full reload.
 */
#include "hud/windows/VipInfo.h"

#include <algorithm>

#include "core/scene/SceneUtilsWidgets.h"
#include "core/utils/Numeric.h"
#include "data/static/DataHolder.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "ui/BaseView.h"
#include "ui/ports/IRewardPopUpWindow.h"

namespace BM = KDR::DataModels::BaseModels;
namespace SceneUtils = KDR::Scene::SceneUtils;
using BM::VipBonusType;

namespace {

IRewardPopUp* PreviewPopUp() {
  IUIManager* ui = platform::Service<IUIManager>::Get();
  IRewardPopUpWindow* window = ui ? ui->FindViewWith<IRewardPopUpWindow>() : nullptr;
  return window ? window->GetRandomRewardPopUpUI() : nullptr;
}

// Queues every box in one pop-up and loads its view once at the end. An empty list or a missing
// pop-up shows nothing.
void ShowBoxes(const std::vector<int32_t>& boxIds) {
  if (boxIds.empty()) return;
  IRewardPopUp* popUp = PreviewPopUp();
  if (!popUp) return;
  for (int32_t id : boxIds) popUp->AppendBox(id);
  if (BaseView* presenter = popUp->Process()) presenter->Load();
}

// Old listeners go first because a row is filled repeatedly, often for another item; otherwise one
// click would also run the actions of earlier fills.
void ReplaceClick(platform::Button* button, std::function<void()> action) {
  if (!button) return;
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(std::move(action));
}

}  // namespace

// ---- VipUI

void VipUI::BindWidgets() {
  UIElementHost* host = uiMono.get();
  if (!host) return;
  btnClaim = host->FindButton(UIElementType::Claim);
  if (platform::GameObject* area = host->FindSceneObject(UIElementType::Rewardted))
    rewardUI = area->GetComponent<platform::RectTransform>();
  vipLock = host->FindSceneObject(UIElementType::Lock);
  txtTitle = host->FindText(UIElementType::Title);
  imgIconVip = host->FindImage(UIElementType::Icon);
  txtIconVip = host->FindText(UIElementType::LevelNumber);
}

// Stores the three fields before anything else, as the helpers called below read them instead of
// taking arguments.
void VipUI::SetData(int id, const VipData& data, VipInfo& info) {
  vipUIId = id;
  vipData = &data;
  vipInfo = &info;
  if (platform::RectTransform* r = rewardUI.get()) {
    platform::Vector2 p = r->anchoredPosition();
    p.y = data.rewardPos;
    r->SetAnchoredPosition(p);
  }
  // The first row has no fixed line, which is why SetCellSize makes it one line shorter than the
  // others.
  SceneUtils::SetActive(fixedDescription, id != 0);
  SetLevelAndIcon();
  SetDialog();
  RefreshCellView();
  // Copied into the click handler, so a claim uses the item this row was filled with; -1 stands
  // for a row without an item.
  const int32_t itemId = data.item ? data.item->id : -1;
  ReplaceClick(btnClaim.get(), [this, itemId] {
    if (vipInfo) vipInfo->OnClickClaimReward(itemId);
  });
  ReplaceClick(btnViewOneTimeReward.get(), [this] { OnClickViewOneTimeReward(); });
  ReplaceClick(btnViewDailyReward.get(), [this] { OnClickViewDailyReward(); });
}

void VipUI::SetLevelAndIcon() {
  // Rows count from 0 but levels from 1, so row 0 shows "1".
  const std::string number = std::to_string(vipUIId + 1);
  SceneUtils::SetText(txtTitle, number);
  SceneUtils::SetText(txtIconVip, number);
  if (platform::Image* icon = imgIconVip.get())
    if (vipData) icon->SetSprite(vipData->iconVip);
}

// Rates are stored as fractions and written as percentages: a GoldRate of 0.25 gives " +25%", a
// MarketTax of 0.25 gives " -25%". ListingCost is an amount, so 2 gives " -2QM". Switch-like
// bonuses show only their text, and a type not listed here gets a plain " +" value.
std::string VipUI::AppendDialogVipStat(VipBonusType type, const std::string& dialog, float value) {
  using KDR::Numeric::Format;
  switch (type) {
    case VipBonusType::IngredientRate:
    case VipBonusType::DiamondRate:
    case VipBonusType::GoldRate:
    case VipBonusType::EvoRate: return dialog + " +" + Format(value * 100, "G7") + "%";
    case VipBonusType::MarketTax:
    case VipBonusType::CraftCost:
    case VipBonusType::UpgradeCost: return dialog + " -" + Format(value * 100, "G7") + "%";
    case VipBonusType::ListingCost: return dialog + " -" + Format(value, "G7") + "QM";
    case VipBonusType::AutoSellIngredient:
    case VipBonusType::AutoMove:
    case VipBonusType::IngredientMap:
    case VipBonusType::EventItemMap:
    case VipBonusType::ShieldAuto:
    case VipBonusType::AutoAttackMob:
    case VipBonusType::AutoUseHp:
    case VipBonusType::AutoReturnToSafeZone:
    case VipBonusType::AutoMerge:
    case VipBonusType::SendGiftToFriend:
    case VipBonusType::EquipmentSet3:
    case VipBonusType::ExpandCamera:
    case VipBonusType::EquipmentSet: return dialog;
    default: return dialog + " +" + Format(value, "G7");
  }
}

void VipUI::SetDialog() {
  std::vector<std::string> lines;
  IUIManager* ui = platform::Service<IUIManager>::Get();
  if (vipData && vipData->item)
    for (const auto& stat : vipData->item->vipStats) {
      if (!stat) continue;
      const std::string text = ui ? ui->GetVipBonusDialog(static_cast<int32_t>(stat->vipBonusType)) : std::string();
      lines.push_back(AppendDialogVipStat(stat->vipBonusType, text, stat->value));
    }
  SetText(lines);
}

void VipUI::SetText(const std::vector<std::string>& texts) {
  // With more lines than text widgets nothing is changed, so the widgets must cover the longest
  // bonus list.
  if (texts.size() > descriptionTexts.size()) return;
  for (std::size_t i = 0; i < descriptionTexts.size(); ++i) {
    platform::Text* text = descriptionTexts[i].get();
    if (!text) continue;
    // The parent is switched when there is one, so whatever surrounds the text hides along with
    // it.
    platform::GameObject* parent = text->gameObject().parent();
    platform::GameObject& shown = parent ? *parent : text->gameObject();
    if (i < texts.size()) {
      text->SetText(texts[i]);
      shown.SetActive(true);
    } else {
      shown.SetActive(false);
    }
  }
}

void VipUI::RefreshCellView() {
  if (!vipInfo || !vipData || !vipData->item) return;
  // Row index 2, shown as 3, unlocks at level 3 because 3 > 2; at level 2 it stays locked.
  DisableVipLock(vipInfo->GetPlayerVipLevel() > static_cast<float>(vipUIId));
  SetActiveReward1TimeUI(vipInfo->IsUserClaimedVip(vipData->item->id, vipData->item->boxId));
  SetActiveBtnClaim(vipInfo->CheckRewardReady(vipData->item->id));
}

void VipUI::SetActiveBtnClaim(bool isActive) {
  if (platform::Button* b = btnClaim.get()) b->SetInteractable(isActive);
}

void VipUI::DisableVipLock(bool isDisable) { SceneUtils::SetActive(vipLock, !isDisable); }

void VipUI::SetActiveReward1TimeUI(bool isActive) { SceneUtils::SetActive(claimedObj, isActive); }

void VipUI::OnClickViewOneTimeReward() {
  if (!vipData || !vipData->item || vipData->item->dailyBoxIds.empty() || vipData->item->boxId < 0) return;
  ShowBoxes({vipData->item->boxId});
}

void VipUI::OnClickViewDailyReward() {
  if (!vipData || !vipData->item) return;
  ShowBoxes(std::vector<int32_t>(vipData->item->dailyBoxIds.begin(), vipData->item->dailyBoxIds.end()));
}

// ---- VipInfo

void VipInfo::OnInitialize() {
  gameObject().SetActive(true);
  if (platform::RecyclingListView* list = scroller.get()) {
    list->source = &source_;
    // Makes and binds an empty row; SetCellView fills it once a data index is known. Returning
    // null means no template is set or it made nothing.
    list->makeCell = [this]() -> platform::Component* {
      VipUI* row = vipUITemplate ? vipUITemplate() : nullptr;
      if (!row) return nullptr;
      row->BindWidgets();
      rows_.push_back(row);
      return row;
    };
  }
  LoadData();
  // Reloads only after LoadData, since the list takes its row count and heights from `vipDatas`.
  if (platform::RecyclingListView* list = scroller.get()) list->ReloadData();
}

void VipInfo::Source::SetCellView(platform::Component& cell, std::size_t dataIndex) {
  auto* row = dynamic_cast<VipUI*>(&cell);
  if (!row || dataIndex >= info_.vipDatas.size()) return;
  row->SetData(static_cast<int>(dataIndex), info_.vipDatas[dataIndex], info_);
}

void VipInfo::LoadData() {
  vipDatas.clear();
  const auto table = BM::DataHolder::Instance().GetDatas<BM::Item>();
  if (table)
    for (const auto& item : *table)
      if (item && item->itemType == BM::ItemType::Vip && item->isAvailable) vipDatas.push_back({item, nullptr, 0, 0});
  SetHeigh();
}

void VipInfo::SetHeigh() {
  for (std::size_t i = 0; i < vipDatas.size(); ++i) {
    // Levels beyond the icon list reuse the last icon: with 3 icons, row 5 gets icon 2. With no
    // icons the sprite stays unset.
    if (!iconVips.empty()) vipDatas[i].iconVip = iconVips[std::min(i, iconVips.size() - 1)];
    SetCellSize(vipDatas[i], static_cast<int>(i));
  }
}

// Each bonus line adds `heighPerDescription` to the height and moves the reward down by as much.
// With c = 100, d = 20, p = -50 and 3 bonuses, row 0 gets size 140 and position -90, a later row
// 160 and -110. A later row is never lower than one line: with no bonuses its 100 is raised to 120
// and the reward sits at -70.
void VipInfo::SetCellSize(VipData& vipData, int dataIndex) const {
  const float d = heighPerDescription, c = heighPerDefaultCell, p = posDefaultReward;
  const float n = vipData.item ? static_cast<float>(vipData.item->vipStats.size()) : 0.0f;
  if (dataIndex == 0) {
    vipData.cellSize = c + d * n - d;
    vipData.rewardPos = d + p - d * n;
    return;
  }
  vipData.cellSize = c + d * n;
  const bool raised = vipData.cellSize < c + d;
  if (raised) vipData.cellSize = c + d;
  vipData.rewardPos = raised ? p - d : p - d * n;
}

std::vector<std::shared_ptr<VipInfo::PlayerDailyReward>> VipInfo::DailyRewards() const {
  ISession* session = platform::Service<ISession>::Get();
  return session ? session->dailyRewards() : std::vector<std::shared_ptr<PlayerDailyReward>>{};
}

// An entry for this exact box decides by itself: claimed when `remaining` is below 1. Without one,
// the result is true only if exactly one entry exists for the item, under another box; none, or
// two and more, give false.
bool VipInfo::IsUserClaimedVip(int32_t itemId, int32_t boxId) const {
  const auto rewards = DailyRewards();
  int sameItem = 0;
  for (const auto& r : rewards) {
    if (!r || r->itemId != itemId) continue;
    if (r->boxId == boxId) return r->remaining < 1;
    ++sameItem;
  }
  return sameItem == 1;
}

bool VipInfo::CheckRewardReady(int32_t itemId) const {
  const auto rewards = DailyRewards();
  return std::any_of(rewards.begin(), rewards.end(), [&](const auto& r) {
    return r && r->itemId == itemId && r->rewardState == KDR::DataModels::BaseModels::RewardState::Ready;
  });
}

// Only sends the request; the row is not changed here and follows when the reward data is
// refreshed.
void VipInfo::OnClickClaimReward(int32_t itemId) {
  ISession* session = platform::Service<ISession>::Get();
  if (ILocalPlayer* me = session ? session->myCharacter() : nullptr)
    me->RequestClaimDailyReward(session->GetApiToken(), itemId);
}

void VipInfo::Refresh() {
  if (isManagerReload) {
    // Cleared before reloading so the full rebuild happens once; later calls take the light path
    // below.
    isManagerReload = false;
    ReloadRows();
    return;
  }
  // Hidden rows are skipped, as they are brought up to date when SetData fills them again.
  for (VipUI* row : rows_)
    if (row && row->gameObject().activeSelf()) row->RefreshCellView();
}

void VipInfo::OnDataChange() {
  if (!isShownOnVipTab || !isShownOnVipTab()) return;
  Refresh();
  if (onClaimAllRefresh) onClaimAllRefresh();
}

// Hides the rows and leaves the rebuild to the next Refresh, which sees the flag.
void VipInfo::ResetData() {
  isManagerReload = true;
  playerVipLevel = 0;
  for (VipUI* row : rows_)
    if (row) row->gameObject().SetActive(false);
}

float VipInfo::GetCellViewSize(int dataIndex) const {
  if (dataIndex < 0 || dataIndex >= GetNumberOfCells()) return 0;
  return vipDatas[static_cast<std::size_t>(dataIndex)].cellSize;
}

VipUI* VipInfo::GetCellView(int dataIndex) {
  if (dataIndex < 0 || dataIndex >= GetNumberOfCells() || !vipUITemplate) return nullptr;
  // Makes rows up to the index, so asking for row 4 with 2 present adds three. If the template
  // fails midway, the rows already made are kept and null is returned.
  while (static_cast<int>(rows_.size()) <= dataIndex) {
    VipUI* row = vipUITemplate();
    if (!row) return nullptr;
    row->BindWidgets();
    rows_.push_back(row);
  }
  VipUI* row = rows_[static_cast<std::size_t>(dataIndex)];
  row->gameObject().SetActive(true);
  row->SetData(dataIndex, vipDatas[static_cast<std::size_t>(dataIndex)], *this);
  return row;
}

void VipInfo::ReloadRows() {
  if (platform::RecyclingListView* list = scroller.get()) return list->ReloadData();
  // Without a list view, only rows that already exist are refilled, and none beyond the current
  // data.
  for (int i = 0; i < static_cast<int>(rows_.size()) && i < GetNumberOfCells(); ++i) GetCellView(i);
}
