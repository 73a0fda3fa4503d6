/*
 * Fills a reusable list row from one feed record and passes its tap on with the feed generation
 * and position. The first Bind resolves the widgets and hooks up the button; every Bind releases
 * the previous item before it shows the next. Date, ribbon and crop are refreshed separately
 * because they can change while the item stays. Disabling the row releases its item, so it must be
 * bound again before it can show one.
 */
#include "social/news/NewsCellView.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/records/DateTime.h"
#include "platform/widgets/RawImage.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "social/news/GameNewsPresentation.h"
#include "ui/UIElementHost.h"

namespace {

using Presentation = GameNewsPresentation;

std::string_view NewsField(const platform::Str& value) { return value.IsNull() ? std::string_view() : value.str(); }

// Copies a template cell. The template's widgets are resolved first, hence the const_cast, because
// the copy takes its references from them and, once title or select is set, skips its own lookup.
// Record, image binding, listener and the initialized flag are not carried over, so the copy's
// first Bind makes its own binding and listener.
platform::Component* CopyNewsCell(const platform::Component& original, platform::GameObject& target,
                                  platform::CloneMap& map) {
  auto& from = const_cast<NewsCellView&>(static_cast<const NewsCellView&>(original));
  from.ResolveWidgets();
  auto* copy = target.AddComponent<NewsCellView>();
  const platform::Ref<NewsCellView> self(copy);
  const platform::Ref<NewsCellView> source(&from);
  // Either cell may be gone by the time this runs, hence the handles and the null check.
  map.AfterCopy([self, source](const platform::CloneMap& m) {
    NewsCellView* c = self.get();
    const NewsCellView* s = source.get();
    if (!c || !s) return;
    c->title = m.CopyOrSelf(s->title.get());
    c->type = m.CopyOrSelf(s->type.get());
    c->date = m.CopyOrSelf(s->date.get());
    c->summary = m.CopyOrSelf(s->summary.get());
    c->newRibbon = m.CopyOrSelf(s->newRibbon.get());
    c->select = m.CopyOrSelf(s->select.get());
    c->thumbnailImage = m.CopyOrSelf(s->thumbnailImage.get());
    c->localNow = s->localNow;
  });
  return copy;
}

// Initializing this constant is what registers the copier; its value is not read.
[[maybe_unused]] const bool kNewsCellCopies = platform::ComponentCopies::Register(typeid(NewsCellView), &CopyNewsCell);

}  // namespace

void NewsCellView::SetPlainText(platform::Text* widget, std::string_view value) {
  if (!widget) return;
  widget->SetSupportRichText(false);
  widget->SetText(value);
}

void NewsCellView::ResolveWidgets() {
  // Either reference being set means the widgets are known, from an earlier lookup or from the
  // template.
  if (title || select) return;
  UIElementHost* host = uiElementHost ? uiElementHost.get() : gameObject().GetComponent<UIElementHost>();
  if (!host) return;
  title = host->FindText(UIElementType::Name);
  type = host->FindText(UIElementType::Mode);
  date = host->FindText(UIElementType::Time);
  summary = host->FindText(UIElementType::Description);
  newRibbon = host->FindSceneObject(UIElementType::Notify);
  select = host->FindButton(UIElementType::View);
  platform::GameObject* icon = host->FindSceneObject(UIElementType::Icon);
  thumbnailImage = icon ? icon->GetComponent<platform::RawImage>() : nullptr;
}

void NewsCellView::LookUpWidgets() {
  if (initialized) return;
  initialized = true;
  ResolveWidgets();
  if (platform::RawImage* raw = thumbnailImage.get()) thumbnail = std::make_unique<NewsImageBinding>(raw, true);
  if (platform::Button* button = select.get()) {
    // The listener is kept by the button, so it holds a handle to the cell and checks it on each
    // click.
    const platform::Ref<NewsCellView> self(this);
    selectListener_ = button->onClick.AddListener([self] {
      if (NewsCellView* cell = self.get()) cell->Select();
    });
  }
}

void NewsCellView::Bind(const GameNewsRecord* item, int32_t generation, std::size_t index, SelectCallback clicked) {
  LookUpWidgets();
  // The release must come before the new values are stored, since it wipes the record and the
  // callback and disables the button.
  OnBeforeCellViewRelease();
  if (item) record = *item;
  onSelect = std::move(clicked);
  generation_ = generation;
  index_ = index;
  SetPlainText(title.get(), Presentation::Text(item ? NewsField(item->title) : "", Presentation::kTitleLength));
  SetPlainText(type.get(), Presentation::Text(item ? NewsField(item->type) : "", Presentation::kTypeLength));
  SetPlainText(summary.get(), Presentation::Text(item ? NewsField(item->summary) : "", Presentation::kSummaryLength));
  if (platform::Button* button = select.get()) button->SetInteractable(item != nullptr);
  if (thumbnail) thumbnail->Bind(item ? std::string(NewsField(item->imageUrl)) : std::string());
  RefreshCellView();
}

void NewsCellView::RefreshCellView() {
  Recrop();
  const GameNewsRecord* item = record ? &*record : nullptr;
  SetPlainText(date.get(), Presentation::DateLabel(item));
  if (platform::GameObject* ribbon = newRibbon.get())
    ribbon->SetActive(Presentation::IsNew(item, localNow ? localNow() : platform::DateTime::Now()));
}

void NewsCellView::Recrop() {
  if (!thumbnail) return;
  if (const platform::RawImage* raw = thumbnailImage.get())
    if (const platform::RectTransform* rect = raw->rectTransform()) {
      const platform::Rect area = rect->rect();
      // The size is noted even before a picture has arrived, so LateUpdate does not crop again
      // until the layout changes it.
      croppedSize_ = platform::Vector2{area.width, area.height};
    }
  thumbnail->RefreshCrop();
}

void NewsCellView::LateUpdate() {
  // Layouts resize cells after they are bound: the crop follows the thumbnail's size.
  const platform::RawImage* raw = thumbnailImage.get();
  const platform::RectTransform* rect = raw ? raw->rectTransform() : nullptr;
  if (!thumbnail || !rect) return;
  const platform::Rect area = rect->rect();
  if (area.width != croppedSize_.x || area.height != croppedSize_.y) Recrop();
}

void NewsCellView::Select() {
  if (record && onSelect) onSelect(generation_, index_);
}

void NewsCellView::OnBeforeCellViewRelease() {
  onSelect = nullptr;
  record.reset();
  if (thumbnail) thumbnail->Clear();
  if (platform::Button* button = select.get()) button->SetInteractable(false);
  if (platform::GameObject* ribbon = newRibbon.get()) ribbon->SetActive(false);
}

void NewsCellView::OnDestroy() {
  if (platform::Button* button = select.get()) button->onClick.RemoveListener(selectListener_);
  if (thumbnail) thumbnail->Clear();
}
