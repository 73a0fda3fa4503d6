/*
 * Shows a character's titles in a recycling list whose rows are cloned from one template.
 * OnInitialized has to run first: it keeps the tap handler and attaches the tab as the list's data
 * source. ReloadData then swaps the titles and asks the list to redraw, and the list calls back
 * for the row count, the height and the rows. GetCellView takes a row from the list and SetData
 * fills it, so one row object can show different titles over time.
 */
#include "quests/profile/TitleTabContent.h"

#include <string>

#include "data/records/CharacterTitle.h"
#include "data/records/Equipment.h"
#include "data/static/DataHolder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "ui/TabButtonUI.h"
#include "ui/UIElementHost.h"

namespace {

platform::Component* CopyTitleRow(const platform::Component& original, platform::GameObject& target,
                                  platform::CloneMap& map) {
  // A cloned row must use its own text and button, so its references are resolved through the
  // clone map after the copy is complete. The original is held by plain pointer and has to live
  // until then.
  const auto& from = static_cast<const CollectionTitle_ItemUI&>(original);
  auto* copy = target.AddComponent<CollectionTitle_ItemUI>();
  copy->initOnAwake = from.initOnAwake;
  const platform::Ref<CollectionTitle_ItemUI> self(copy);
  const CollectionTitle_ItemUI* source = &from;
  map.AfterCopy([self, source](const platform::CloneMap& m) {
    CollectionTitle_ItemUI* c = self.get();
    if (!c) return;
    c->uiElementHost = m.CopyOf(source->uiElementHost.get());
    c->titleText = m.CopyOrSelf(source->titleText.get());
    c->tabButtonUI = m.CopyOrSelf(source->tabButtonUI.get());
  });
  return copy;
}

[[maybe_unused]] const bool kTitleRowCopies =
    platform::ComponentCopies::Register(typeid(CollectionTitle_ItemUI), &CopyTitleRow);

}  // namespace

void CollectionTitle_ItemUI::Awake() {
  if (initOnAwake) Initialized();
}

void CollectionTitle_ItemUI::Initialized() {
  UIElementHost* host = uiElementHost.get();
  if (!host) return;
  titleText = host->FindRichText(UIElementType::Title);
  tabButtonUI = host->FindButtonUI(UIElementType::Title);
}

// A null title leaves the text alone, yet the row still gets a tap, which hands null to the
// handler.
void CollectionTitle_ItemUI::SetData(std::function<void(const EquipmentPtr&)> onClickTitle, const EquipmentPtr& title) {
  using KDR::DataModels::BaseModels::CharacterTitle;
  using KDR::DataModels::BaseModels::DataHolder;
  if (title)
    if (auto record = DataHolder::Instance().GetData<CharacterTitle>(title->itemId))
      if (platform::RichText* text = titleText.get()) text->SetText(std::string(record->GetName(0)));
  platform::Button* button = tabButtonUI ? tabButtonUI->uiButton.get() : nullptr;
  if (!button) return;
  // A reused row still carries the listener of its previous title; without this, one tap would
  // report both.
  button->onClick.RemoveAllListeners();
  EquipmentPtr item = title;
  button->onClick.AddListener([onClickTitle = std::move(onClickTitle), item] {
    if (onClickTitle) onClickTitle(item);
  });
}

void TitleTabContent::OnInitialized(std::function<void(const EquipmentPtr&)> onClick) {
  onClickEquipment = std::move(onClick);
  AttachCollectionList(scroller.get(), this);
}

void TitleTabContent::ReloadData(const platform::List<EquipmentPtr>& list) {
  // Set first, because the empty note and the redraw both read their count from datas.
  datas = list;
  if (platform::GameObject* note = emptyNote.get()) note->SetActive(GetNumberOfCells() == 0);
  if (SocialListView* view = scroller.get()) view->ReloadData(0);
}

int32_t TitleTabContent::GetNumberOfCells() { return datas.IsNull() ? 0 : static_cast<int32_t>(datas.size()); }

float TitleTabContent::GetCellViewSize(int32_t) { return kRowHeight; }

platform::GameObject* TitleTabContent::GetCellView(SocialListView& list, int32_t dataIndex) {
  CollectionTitle_ItemUI* tmpl = cellViewTemplate.get();
  // With three titles, indexes 0 to 2 give a row and 3 gives null.
  if (!tmpl || dataIndex < 0 || dataIndex >= GetNumberOfCells()) return nullptr;
  platform::GameObject* row = list.TakeRow(tmpl->gameObject());
  if (!row) return nullptr;
  row->SetName("Cell " + std::to_string(dataIndex));
  if (auto* cell = row->GetComponent<CollectionTitle_ItemUI>())
    cell->SetData(onClickEquipment, datas[static_cast<std::size_t>(dataIndex)]);
  return row;
}

// The list must not keep a source that is about to be gone.
void TitleTabContent::OnDestroy() { DetachCollectionList(scroller.get(), this); }
