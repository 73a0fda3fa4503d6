/*
 * Shows the reward history as a window of pooled rows, last entry of the list first, with a detail
 * panel for rewards that carry a character. Opening, reloading and closing each run as a coroutine
 * held in routine_, and starting one stops the one before. These copy the history into datas where
 * needed and rebuild the rows through ReloadRows, which borrows them from the pool and fills them
 * through GetCellView. A tap on a row leads back to ShowCharacterDetails. The CreateNotifyData
 * overloads build the notices that the rows later turn into text and icons.
 */
#include "social/notices/HistoryRewardView.h"

#include <algorithm>
#include <string>

#include "data/model/CurrencyData.h"
#include "data/records/Equipment.h"
#include "platform/engine/Debug.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/Time.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Mask.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "session/ClientManager.h"
#include "ui/UIExtension.h"
#include "ui/UIManager.h"
#include "ui/ports/IAvatarWidget.h"

namespace BM = KDR::DataModels::BaseModels;

// ---------------------------------------------------------------- notices

BM::NotifyData HistoryRewardView::CreateNotifyData(const BM::Equipment& equipment, BM::BoxSourceType boxSourceType,
                                                   BM::NotifyType notifyType, BM::HistoryLogActionType actionType) {
  NotifyData notice;
  notice.Sender = BM::Sender::None;
  notice.Source = boxSourceType;
  notice.CurrencyID = static_cast<BM::CurrencyID>(0);
  notice.NotifyStateType = static_cast<BM::StatType>(0);
  notice.BoxSourceId = 0;
  // IntParam holds the item's id here, but the amount in the currency overload, so a reader must
  // know which kind of notice it has. The zero currency above goes with an item.
  notice.IntParam = equipment.itemId;
  notice.ActionType = actionType;
  // A title is always shown as a legendary title line, whatever the caller asked for.
  if (equipment.equipmentType == BM::EquipmentType::SkinTitle) {
    notice.RareType = BM::RareType::Legendary;
    notice.NotifyType = BM::NotifyType::AddTitle;
  } else {
    notice.RareType = equipment.rareType;
    notice.NotifyType = notifyType;
  }
  return notice;
}

BM::NotifyData HistoryRewardView::CreateNotifyData(const BM::CurrencyData& currencyData,
                                                   BM::BoxSourceType boxSourceType, BM::NotifyType notifyType,
                                                   BM::HistoryLogActionType actionType) {
  NotifyData notice;
  notice.Sender = BM::Sender::None;
  notice.Source = boxSourceType;
  notice.CurrencyID = currencyData.GetCurrencyType();
  notice.NotifyType = notifyType;
  notice.NotifyStateType = static_cast<BM::StatType>(0);
  notice.IntParam = currencyData.value;
  notice.BoxSourceId = 0;
  notice.ActionType = actionType;
  // A currency has no rarity of its own, so it is chosen here: Diamond gives Rare, Shard gives
  // Epic, and any other currency Common.
  switch (notice.CurrencyID) {
    case BM::CurrencyID::Diamond: notice.RareType = BM::RareType::Rare; break;
    case BM::CurrencyID::Shard: notice.RareType = BM::RareType::Epic; break;
    default: notice.RareType = BM::RareType::Common; break;
  }
  return notice;
}

// ---------------------------------------------------------------- rows

void HistoryRewardCell::SetDataToCell(const std::shared_ptr<BM::HistoryReward>& reward) {
  // Stored before the null check, so a reused row given no reward also forgets its old one, and a
  // tap on it opens no details.
  line = reward;
  if (!reward) return;
  RewardHistoryParam param;
  if (UIManager* manager = UIManager::instance()) param = manager->BuildHistoryParam(reward->notifyData, true);
  if (description) description->SetText(param.Des);
  if (time) time->SetText(reward->receiveTime.str());
  // A pooled row may still hold the icon of its former reward. An image without a new sprite is
  // therefore disabled rather than left showing the old one.
  for (auto [image, sprite] : {std::pair{itemIcon.get(), param.Reward}, std::pair{senderIcon.get(), param.Sender}}) {
    if (!image) continue;
    if (sprite) image->SetSprite(sprite);
    image->SetEnabled(sprite != nullptr);
  }
  if (background) background->SetColor(param.Color);
}

void HistoryRewardCell::BindTap(HistoryRewardView& view) {
  platform::Button* tap = button.get();
  if (!tap) return;
  // Rows come back from the pool with their listener still attached. Without this removal, a row
  // bound three times would answer one tap three times.
  if (tapListener_) tap->onClick.RemoveListener(tapListener_);
  const platform::Ref<HistoryRewardView> owner(&view);
  const platform::Ref<HistoryRewardCell> self(this);
  // The listener holds references that are looked up at the tap, so it does nothing once the
  // window or the row has gone. It reads the cell's line at that moment too, and so shows the
  // reward the row holds now.
  tapListener_ = tap->onClick.AddListener([owner, self] {
    HistoryRewardView* window = owner.get();
    HistoryRewardCell* cell = self.get();
    if (window && cell) window->ShowCharacterDetails(cell->line);
  });
}

// ---------------------------------------------------------------- the window

void HistoryRewardView::CachingUIElementType() {
  if (UIElementHost* host = uiElementHost.get()) {
    // A lookup that finds nothing leaves the reference already held in place.
    if (platform::CanvasGroup* group = host->FindFadeGroup(UIElementType::View)) canvasView = group;
    if (platform::GameObject* found = host->FindSceneObject(UIElementType::Panel)) panel = found;
  }
  HideCharacterDetails();
}

platform::Routine HistoryRewardView::OnInitialize() { co_yield BaseView::OnInitialize(); }

void HistoryRewardView::OnDestroy() { StopRoutine(); }

// Called before each new routine so that two never move the panel or rebuild the rows at the same
// time. Clearing the handle makes a second call do nothing.
void HistoryRewardView::StopRoutine() {
  if (routine_) StopCoroutine(routine_);
  routine_ = {};
}

void HistoryRewardView::OnLoadDataUI(BaseViewParamRef param) {
  (void)param;
  HideCharacterDetails();
  // The canvas goes off before the object becomes active, so the rows are built out of sight;
  // OpenRoutine switches it on again a frame later.
  UIExtension::DisableCanvas(canvasView.get());
  gameObject().SetActive(true);
  StopRoutine();
  routine_ = StartCoroutine(OpenRoutine());
}

void HistoryRewardView::Reload() {
  if (!IsOpen()) return;
  StopRoutine();
  routine_ = StartCoroutine(ReloadRoutine());
}

void HistoryRewardView::OnClosed() {
  HideCharacterDetails();
  StopRoutine();
  routine_ = StartCoroutine(CloseRoutine());
}

// A set historySource takes the place of the session's list, even when it returns null; then, as
// without a session, the history is empty. datas is a copy, so later changes to the source show
// only after another read.
void HistoryRewardView::ReadDatas() {
  const HistoryList* list = nullptr;
  if (historySource) {
    list = historySource();
  } else if (ClientManager* session = ClientManager::Instance()) {
    list = &session->localSettings.GetHistoryRewards();
  }
  datas = list ? *list : HistoryList();
}

bool HistoryRewardView::GetCellView(HistoryRewardCell& cell, std::size_t dataIndex) {
  // The list is read again for each row, so the index is checked against its current length and
  // not the one at the start of the rebuild.
  ReadDatas();
  if (dataIndex >= datas.size()) return false;
  cell.gameObject().SetName("Cell " + std::to_string(dataIndex));
  cell.dataIndex = dataIndex;
  // Turns the order round: with 5 entries, row 0 shows entry 4 and row 4 shows entry 0.
  cell.SetDataToCell(datas[datas.size() - 1 - dataIndex]);
  cell.BindTap(*this);
  return true;
}

// Gives the borrowed rows back to the pool; a row destroyed in the meantime has an empty reference
// and is skipped.
void HistoryRewardView::ClearRows() {
  for (const auto& ref : cells_)
    if (HistoryRewardCell* cell = ref.get()) platform::ObjectPools::Current().Return(cellPoolName, &cell->gameObject());
  cells_.clear();
}

void HistoryRewardView::ReloadRows() {
  ClearRows();
  if (platform::GameObject* note = emptyNote.get()) note->SetActive(datas.empty());
  platform::GameObject* parent = scroller.get();
  if (!parent) return;
  // With 6 visible rows, 2 to look ahead and firstIndex_ 10, rows 10 to 17 are made, or fewer if
  // the list ends sooner. A negative sum becomes 0 first, as the cast would turn it into a huge
  // count.
  const std::size_t rows = static_cast<std::size_t>(std::max(0, visibleRows + lookAhead));
  // The rows' clipping frame, when they have one: a row it would cut shows none of itself.
  platform::GameObject* frame = parent->parent();
  const bool clipped = frame && frame->GetComponent<platform::RectMask2D>();
  const platform::RectTransform* frameRect = clipped ? platform::RectTransform::Of(*frame) : nullptr;
  const float viewport = frameRect ? frameRect->size().y : 0;
  for (std::size_t i = firstIndex_; i < datas.size() && i < firstIndex_ + rows; ++i) {
    platform::GameObject* row = platform::ObjectPools::Current().Get(cellPoolName);
    // When the pool gives no row the list simply ends here; the rows made so far stay and are
    // tracked in cells_.
    if (!row) return;
    HistoryRewardCell* cell = row->GetComponent<HistoryRewardCell>();
    if (!cell) {
      platform::Debug::LogWarning("[HistoryRewardView] the pool '" + cellPoolName + "' gave a row without a cell");
      platform::ObjectPools::Current().Return(cellPoolName, row);
      return;
    }
    row->transform().SetParent(&parent->transform(), false);
    // Pooled rows come with any sibling position; moving each to the end keeps the sibling order
    // the same as the list order.
    row->transform().SetAsLastSibling();
    // Positions count from the first row made, not from the start of the list: the third row lies
    // 2 * kCellSize below the top, whatever firstIndex_ is.
    const float top = kCellSize * static_cast<float>(i - firstIndex_);
    row->transform().SetLocalPosition({0, -top, 0});
    // No sliver of a row under the list; a frame not laid out yet (lower than a row) cuts none.
    const platform::RectTransform* own = platform::RectTransform::Of(*row);
    const float height = own ? own->size().y : 0;
    // In a frame 300 high, a row 100 high at top 200 ends at 300 and shows, while one at top 250
    // ends at 350 and stays hidden. The half unit absorbs rounding. Without a clipping frame
    // viewport is 0, so a row with a height shows.
    row->SetActive(height <= 0 || viewport < height || top + height <= viewport + 0.5f);
    GetCellView(*cell, i);
    // Hidden rows are recorded as well, otherwise ClearRows would not return them to the pool.
    cells_.emplace_back(cell);
  }
}

void HistoryRewardView::JumpToDataIndex(std::size_t dataIndex) {
  // An index past the end is pulled back to the last row: 9 in a list of 4 becomes 3. The empty
  // list is handled apart because size() - 1 would wrap round.
  firstIndex_ = datas.empty() ? 0 : std::min(dataIndex, datas.size() - 1);
  ReloadRows();
}

platform::Routine HistoryRewardView::ScalePanel(float from, float to) {
  platform::GameObject* target = panel.get();
  float elapsed = 0;
  while (elapsed < kAnimationSeconds) {
    // The panel is looked up again each frame, since it may be destroyed while the routine waits.
    target = panel.get();
    // The scale runs evenly with time: closing from 1 to 0, half of kAnimationSeconds gives f =
    // 0.5 and a scale of 1 + (0 - 1) * 0.5 = 0.5.
    const float f = std::min(elapsed / kAnimationSeconds, 1.0f);
    if (target) target->transform().SetLocalScale(platform::Vector3::one() * (from + (to - from) * f));
    co_yield nullptr;
    elapsed += platform::Time::deltaTime();
  }
  // The loop ends once the time is up, usually before a step with f = 1 was drawn, so the exact
  // end scale is set here.
  if ((target = panel.get())) target->transform().SetLocalScale(platform::Vector3::one() * to);
}

platform::Routine HistoryRewardView::OpenRoutine() {
  ReadDatas();
  firstIndex_ = 0;
  ReloadRows();
  // One frame passes between building the rows and showing the canvas.
  co_yield nullptr;
  UIExtension::EnableCanvas(canvasView.get());
  co_yield ScalePanel(0, 1);
  // Builds the rows a second time: the clipping frame may have had no size at the first pass, when
  // no row was hidden, and is measured again here.
  JumpToDataIndex(0);
  CloseDefaultView();
}

platform::Routine HistoryRewardView::CloseRoutine() {
  co_yield ScalePanel(1, 0);
  // The default view is loaded before this canvas goes off, and the rows return to the pool last,
  // when they can no longer be seen. If the routine is stopped earlier, the next ReloadRows clears
  // them.
  LoadDefaultView();
  UIExtension::DisableCanvas(canvasView.get());
  ClearRows();
}

platform::Routine HistoryRewardView::ReloadRoutine() {
  ReadDatas();
  firstIndex_ = 0;
  ReloadRows();
  co_yield nullptr;
}

void HistoryRewardView::ShowCharacterDetails(const std::shared_ptr<HistoryReward>& historyReward) {
  // Hiding first means that a tap on a reward without a character closes the details of the one
  // before.
  HideCharacterDetails();
  if (!historyReward || !historyReward->characterContext) return;
  auto* avatar = dynamic_cast<IAvatarWidget*>(detailCharacterAvatar.get());
  platform::GameObject* detailPanel = detailCharacterPanel.get();
  platform::Text* name = detailCharacterName.get();
  // The details open only when the avatar, the panel and the name are all there, so the panel
  // never appears half filled.
  if (!avatar || !detailPanel || !name) return;
  const BM::CharacterHistoryContext& context = *historyReward->characterContext;
  // A character name is shown as written: it cannot bring markup.
  name->SetSupportRichText(false);
  name->SetText(context.characterName.str());
  detailPanel->SetActive(true);
  // A null equipment set is replaced by an empty one, so the avatar is loaded with a set of its
  // own in either case.
  avatar->LoadData(context.equipments.IsNull() ? BM::CharacterHistoryContext::Visuals() : context.equipments);
}

// Each part is optional and handled by itself, so this can be called at any time, even with
// nothing open.
void HistoryRewardView::HideCharacterDetails() {
  if (auto* avatar = dynamic_cast<IAvatarWidget*>(detailCharacterAvatar.get())) avatar->HideAvatar();
  if (platform::Text* name = detailCharacterName.get()) name->SetText("");
  if (platform::GameObject* detailPanel = detailCharacterPanel.get()) detailPanel->SetActive(false);
}
