/*
 * Turns texts, reward lines, item ids and quests into pooled toast rows under one anchor. The item
 * and quest forms build a notice, the UI manager turns a notice into a text with icons and a
 * colour, and the text forms take a row from the pool and fill it. The canvas is made visible only
 * after a row was really added, so a blank text or an empty pool changes nothing on screen.
 */
#include "social/notices/ToastView.h"

#include "platform/engine/Debug.h"
#include "platform/engine/ObjectPool.h"
#include "platform/widgets/CanvasGroup.h"
#include "ui/UIExtension.h"
#include "ui/UIManager.h"
#include "ui/widgets/ToastUI.h"

namespace BM = KDR::DataModels::BaseModels;

namespace {

// A toast with nothing to read (no text, or only spaces) shows no row at all.
bool SaysNothing(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

}  // namespace

// Rows already under the anchor are not returned to the pool here; only the canvas is hidden.
void ToastView::OnManagerReload() {
  if (closeOnReload) UIExtension::DisableCanvas(FadeGroup.get());
}

ToastUI* ToastView::SpawnRow() {
  // Tested before the pool is asked, so no row is taken out that could not be placed.
  platform::GameObject* parent = anchor.get();
  if (!parent) return nullptr;
  platform::GameObject* row = platform::ObjectPools::Current().Get(poolName);
  if (!row) return nullptr;
  ToastUI* toast = row->GetComponent<ToastUI>();
  if (!toast) {
    platform::Debug::LogWarning("[ToastView] the pool '" + poolName + "' gave a row without a toast");
    // Handed back at once, since without a ToastUI nothing on the row would return it later.
    platform::ObjectPools::Current().Return(poolName, row);
    return nullptr;
  }
  // The row hands itself back to the pool it came from.
  toast->poolName = poolName;
  row->transform().SetParent(&parent->transform(), false);
  // Pooled rows come back in any order, so the newest is moved to the front explicitly.
  row->transform().SetAsFirstSibling();
  row->transform().SetLocalPosition(platform::Vector3::zero());
  return toast;
}

ToastUI* ToastView::AddToastUI(const std::string& text) {
  if (SaysNothing(text)) return nullptr;
  ToastUI* toast = SpawnRow();
  if (toast) toast->LoadData(text);
  return toast;
}

ToastUI* ToastView::AddToastUI(const std::string& text, platform::SpriteRef senderIcon, platform::SpriteRef itemIcon,
                               platform::Color color) {
  if (SaysNothing(text)) return nullptr;
  ToastUI* toast = SpawnRow();
  // The icons change places: this method takes the sender first, ToastUI::LoadData takes the item
  // first. Both have the same type, so the compiler would not notice a mix-up.
  if (toast) toast->LoadData(text, std::move(itemIcon), std::move(senderIcon), color);
  return toast;
}

void ToastView::EnableCanvas() {
  platform::CanvasGroup* group = FadeGroup.get();
  // A group already at full opacity is left alone, so further toasts do not enable it again.
  if (group && group->alpha() < 1) UIExtension::EnableCanvas(group);
}

void ToastView::Load(const std::string& text) {
  if (AddToastUI(text)) EnableCanvas();
}

void ToastView::Load(const std::string& text, platform::SpriteRef senderIcon) {
  // No item icon and a fully transparent colour stand for "none given".
  Load(text, std::move(senderIcon), nullptr, platform::Color{0, 0, 0, 0});
}

void ToastView::Load(const std::string& text, platform::SpriteRef senderIcon, platform::SpriteRef itemIcon) {
  Load(text, std::move(senderIcon), std::move(itemIcon), platform::Color{0, 0, 0, 0});
}

void ToastView::Load(const std::string& text, platform::SpriteRef senderIcon, platform::SpriteRef itemIcon,
                     platform::Color color) {
  if (AddToastUI(text, std::move(senderIcon), std::move(itemIcon), color)) EnableCanvas();
}

void ToastView::Load(const RewardHistoryParam& param) { Load(param.Des, param.Sender, param.Reward, param.Color); }

void ToastView::Load(const NotifyData& notifyData, bool useRareColor) {
  RewardHistoryParam param;
  // Without a UI manager the parameters keep their defaults. If the text is blank, the call ends
  // without a row.
  if (UIManager* manager = UIManager::instance()) param = manager->BuildHistoryParam(notifyData, useRareColor);
  Load(param);
}

BM::NotifyData ToastView::ItemNotice(int32_t itemId, Sender sender) {
  NotifyData notice;
  notice.Sender = sender;
  notice.NotifyType = BM::NotifyType::AddItem;
  notice.IntParam = itemId;
  notice.ActionType = BM::HistoryLogActionType::Add;
  return notice;
}

BM::NotifyData ToastView::QuestNotice(const BM::QuestData& questData) {
  NotifyData notice;
  notice.Sender = Sender::NPCQuest;
  notice.NotifyType = BM::NotifyType::QuestCompleted;
  const auto& required = questData.requireStatValues;
  // The type of the first requirement is used, and 0 when the list is empty or its first entry is
  // null; later requirements are not looked at.
  notice.NotifyStateType = static_cast<BM::StatType>(0);
  if (!required.empty() && required.front()) notice.NotifyStateType = required.front()->statType;
  notice.IntParam = questData.questId;
  notice.ActionType = BM::HistoryLogActionType::Add;
  return notice;
}

void ToastView::Load(int32_t itemId, Sender sender) { Load(ItemNotice(itemId, sender), false); }

// Quests ask for the rarity colour, while the item form above does not.
void ToastView::Load(const BM::QuestData& questData) { Load(QuestNotice(questData), true); }
