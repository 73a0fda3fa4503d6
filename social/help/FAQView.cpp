/*
 * Fills the help window's list and folds or unfolds its rows. The window keeps the state of each
 * row (dialog number, unfolded or not, measured answer height), while the cells are views bound to
 * a row by index in SetData. A tap travels from the cell to InitializeTween, which flips the
 * state, reloads the list around the row and has the cell that now shows it animate. The cell
 * reports each step and the end back to the window, so that the padder can offset the change in
 * height.
 */
#include "social/help/FAQView.h"

#include <algorithm>
#include <memory>
#include <string>

#include "events/ports/IUIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Service.h"
#include "platform/widgets/LayoutGroup.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "ui/UIManager.h"

namespace {

platform::Component* CopyFAQCell(const platform::Component& original, platform::GameObject& target,
                                 platform::CloneMap& map) {
  // Widget references wait for the AfterCopy step, since their targets may not be copied yet;
  // without it the new row would write to the template's widgets. The source is held as a bare
  // pointer, so the original must still exist when that step runs. Row state such as the index is
  // not copied, as SetData fills it.
  const auto& from = static_cast<const FAQCellView&>(original);
  auto* copy = target.AddComponent<FAQCellView>();
  const platform::Ref<FAQCellView> self(copy);
  const FAQCellView* source = &from;
  map.AfterCopy([self, source](const platform::CloneMap& m) {
    FAQCellView* c = self.get();
    if (!c) return;
    c->layoutElement = m.CopyOrSelf(source->layoutElement.get());
    c->questionText = m.CopyOrSelf(source->questionText.get());
    c->answerText = m.CopyOrSelf(source->answerText.get());
    c->answerTextTransform = m.CopyOrSelf(source->answerTextTransform.get());
    c->button = m.CopyOrSelf(source->button.get());
  });
  return copy;
}

// Initialised for the sake of the registration it performs; the value itself is not read.
[[maybe_unused]] const bool kFAQCellCopies = platform::ComponentCopies::Register(typeid(FAQCellView), &CopyFAQCell);

void SetAnswerHeight(platform::RectTransform* rect, float height) {
  if (rect) rect->SetSizeDelta({rect->sizeDelta().x, height});
}

}  // namespace

// ---- row

// A copy wakes once its references are mended, so this binds the copy's own button.
void FAQCellView::Awake() {
  if (platform::Button* b = button.get()) {
    const platform::Ref<FAQCellView> self(this);
    // The listener holds a Ref and looks the row up at each click, so a click after the row is
    // gone does nothing.
    b->onClick.AddListener([self] {
      if (FAQCellView* row = self.get()) row->CellButton_Clicked();
    });
  }
}

platform::LayoutElement* FAQCellView::Layout() {
  // Looked up on first need and kept; the result can still be null, so callers test it.
  if (!layoutElement) layoutElement = gameObject().GetComponent<platform::LayoutElement>();
  return layoutElement.get();
}

void FAQCellView::SetData(FAQView* owner, FAQData& data, int32_t index, bool expanded) {
  controller = owner;
  dataIndex = index;
  isExpanded = expanded;
  IUIManager* ui = platform::Service<IUIManager>::Get();
  // Without a UI service both strings are empty and the row shows blank.
  const auto [question, answer] = ui ? ui->GetFullDialog(data.dialogId) : std::pair<std::string, std::string>{};
  if (platform::Text* q = questionText.get()) q->SetText(question);
  platform::Text* a = answerText.get();
  if (a) {
    a->SetText(answer);
    a->gameObject().SetActive(expanded);
  }
  const float preferred = a ? a->preferredHeight() : 0;
  // A negative height means not measured yet, and a differing one means the text now needs another
  // height. Either way the measuring is left to the end of the frame, and the stored height is
  // used only when it still matches.
  if (data.expandedCellSize < 0 || data.expandedCellSize != preferred) {
    StartCoroutine(MeasureAtEndOfFrame(index));
    return;
  }
  cellViewExpandedSize = data.expandedCellSize;
  SetAnswerHeight(answerTextTransform.get(), cellViewExpandedSize);
}

platform::Routine FAQCellView::MeasureAtEndOfFrame(int32_t index) {
  co_yield platform::WaitForEndOfFrame{};
  FAQView* owner = controller.get();
  // During the wait the cell may have been bound to another row or the window's rows rebuilt;
  // writing then would store this height under the wrong index or past the end.
  if (!owner || index != dataIndex || index < 0 || static_cast<std::size_t>(index) >= owner->_data.size()) co_return;
  const float preferred = answerText ? answerText->preferredHeight() : 0;
  // The height goes into the window's row as well as the cell, so the next cell bound to this row
  // can use it without measuring.
  owner->_data[static_cast<std::size_t>(index)].expandedCellSize = preferred;
  cellViewExpandedSize = preferred;
  SetAnswerHeight(answerTextTransform.get(), preferred);
}

void FAQCellView::CellButton_Clicked() {
  if (FAQView* owner = controller.get()) owner->InitializeTween(dataIndex, this, cellViewExpandedSize);
}

void FAQCellView::BeginTween() {
  FAQView* owner = controller.get();
  if (!owner) return;
  // The answer stays hidden while the height moves; TweenCompleted shows it again if the row ended
  // unfolded.
  if (platform::Text* a = answerText.get()) a->gameObject().SetActive(false);
  const float folded = owner->colapseSize;
  const float unfolded = owner->colapseSize + cellViewExpandedSize;
  // isExpanded already holds the new state here, so it names the end of the movement. With a
  // folded size of 100 and an answer of 60, unfolding runs from 100 to 160 and folding from 160 to
  // 100.
  const float from = isExpanded ? folded : unfolded;
  const float to = isExpanded ? unfolded : folded;
  if (platform::LayoutElement* layout = Layout()) layout->SetMinHeight(from);
  if (owner->tweenType == 0) {
    TweenCompleted();
    return;
  }
  // An earlier animation of this cell is stopped first, or two would change the same height.
  tween_.Kill();
  const platform::Ref<FAQCellView> self(this);
  // Shared between the update calls to turn absolute values into steps: starting at 100, values of
  // 115 and 140 give steps of 15 and 25.
  auto last = std::make_shared<float>(from);
  tween_ = platform::Tweens::Value(from, to, owner->tweenTimeCollapse,
                                   [self, last](float value) {
                                     FAQCellView* row = self.get();
                                     if (!row) return;
                                     row->TweenUpdated(value, value - *last);
                                     *last = value;
                                   })
               .SetEase(static_cast<platform::Ease>(owner->tweenType))
               .SetLink(this)
               .OnComplete([self] {
                 if (FAQCellView* row = self.get()) row->TweenCompleted();
               });
}

void FAQCellView::TweenUpdated(float newValue, float delta) {
  (void)newValue;
  if (platform::LayoutElement* layout = Layout()) layout->SetMinHeight(layout->minHeight() + delta);
  // The window gets the same step, to take it off the padder.
  if (FAQView* owner = controller.get()) owner->TweenUpdated(dataIndex, newValue, delta);
}

void FAQCellView::TweenCompleted() {
  if (platform::Text* a = answerText.get()) a->gameObject().SetActive(isExpanded);
  if (FAQView* owner = controller.get()) owner->TweenEnd(dataIndex);
}

// ---- window

std::vector<FAQDataSORef> QuestionsAndAnswers() {
  // Both ends are included, which makes seven pages.
  constexpr int32_t kFirstQuestion = 2560, kLastQuestion = 2566;
  std::vector<FAQDataSORef> pages;
  for (int32_t id = kFirstQuestion; id <= kLastQuestion; ++id) {
    auto page = std::make_shared<FAQDataSO>();
    page->name = "FAQ " + std::to_string(id);
    page->wikiType = WikiType::FAQ;
    page->dialogId = id;
    pages.push_back(std::move(page));
  }
  return pages;
}

platform::Routine FAQView::OnInitialize() {
  const FAQDataHolder* holder = fAQDataHolder;
  // A table set on the window wins over the UI manager's; with neither the list stays empty and
  // LoadData shows the note.
  if (!holder)
    if (UIManager* manager = UIManager::instance()) holder = &manager->fAQDataHolder;
  _data.clear();
  if (holder)
    for (const FAQDataSORef& page : holder->faqGeneral) {
      FAQData row;
      // A missing page still gets a row, with dialog number -1, so row indices match the positions
      // in the table.
      row.dialogId = page ? page->dialogId : -1;
      _data.push_back(row);
    }
  if (SocialListView* list = scroller.get()) {
    list->SetSource(this);
    list->lookAheadBefore = kLookAhead;
    list->lookAheadAfter = kLookAhead;
  }
  co_yield BaseView::OnInitialize();
}

void FAQView::OnLoadDataUI(BaseViewParamRef param) {
  // Paired with LoadDefaultView in OnClosed.
  CloseDefaultView();
  BaseView::OnLoadDataUI(std::move(param));
  LoadData();
}

void FAQView::OnClosed() {
  LoadDefaultView();
  BaseView::OnClosed();
}

void FAQView::LoadData() {
  if (platform::GameObject* note = emptyNote.get()) note->SetActive(_data.empty());
  if (SocialListView* list = scroller.get()) list->ReloadData(0);
}

float FAQView::GetCellViewSize(int32_t dataIndex) {
  if (dataIndex < 0 || static_cast<std::size_t>(dataIndex) >= _data.size()) return colapseSize;
  const FAQData& row = _data[static_cast<std::size_t>(dataIndex)];
  // A height not measured yet counts as 0: with a folded size of 100, an unfolded row is 100 high
  // at -1 and 160 once 60 is stored.
  return row.isExpanded ? colapseSize + std::max(row.expandedCellSize, 0.0f) : colapseSize;
}

float FAQView::RowTop(int32_t dataIndex) {
  float top = 0;
  // Adds up the rows above, so the result follows their current state: with a folded size of 100
  // and row 1 unfolded by 60, row 2 starts at 260.
  for (int32_t i = 0; i < dataIndex && i < GetNumberOfCells(); ++i) top += GetCellViewSize(i);
  return top;
}

platform::GameObject* FAQView::GetCellView(SocialListView& list, int32_t dataIndex) {
  FAQCellView* tmpl = cellTemplate.get();
  if (!tmpl || dataIndex < 0 || static_cast<std::size_t>(dataIndex) >= _data.size()) return nullptr;
  platform::GameObject* row = list.TakeRow(tmpl->gameObject());
  if (!row) return nullptr;
  row->SetName("Cell " + std::to_string(dataIndex));
  FAQData& data = _data[static_cast<std::size_t>(dataIndex)];
  if (auto* cell = row->GetComponent<FAQCellView>()) cell->SetData(this, data, dataIndex, data.isExpanded);
  return row;
}

void FAQView::InitializeTween(int32_t dataIndex, FAQCellView* cell, float sizeDiff) {
  if (dataIndex < 0 || static_cast<std::size_t>(dataIndex) >= _data.size()) return;
  FAQData& row = _data[static_cast<std::size_t>(dataIndex)];
  // Flipped before the reload, because GetCellViewSize and GetCellView read this state.
  row.isExpanded = !row.isExpanded;
  // The row keeps its distance from the top of the view across the reload.
  if (SocialListView* list = scroller.get()) {
    // Only the tapped row changes height, so its top stays put while the scrollable length
    // changes. A top at 300 with an offset of 200 is 100 on screen; if the length goes from 400 to
    // 460, the position must go from 0.5 to about 0.43 to keep it there.
    const float onScreen = RowTop(dataIndex) - list->ScrollOffset();
    list->ReloadData(list->NormalizedPosition());
    const float scrollable = list->ScrollSize();
    // A list too short to scroll has no length to divide by.
    if (scrollable > 0) list->SetNormalizedPosition((RowTop(dataIndex) - onScreen) / scrollable);
  }
  // With no animation the reload has done all the work, and the padder is left alone.
  if (tweenType == 0) return;
  platform::LayoutElement* spacer = padder.get();
  if (spacer) {
    _lastPadderActive = spacer->gameObject().activeSelf();
    _lastPadderSize = spacer->minHeight();
    // The padder starts with the whole difference and gives it back step by step, so row and
    // padder keep a constant sum. For an answer of 60 and a padder of 20, unfolding takes the row
    // from 100 to 160 and the padder from 80 to 20.
    spacer->SetMinHeight(_lastPadderSize + (row.isExpanded ? sizeDiff : -sizeDiff));
    spacer->gameObject().SetActive(true);
  }
  // The reload may have bound the tapped row to another cell: animate the one that shows it now.
  FAQCellView* shown = cell && cell->dataIndex == dataIndex ? cell : nullptr;
  if (SocialListView* list = scroller.get())
    for (const auto& r : list->ShownRows())
      if (r.dataIndex == dataIndex && r.row)
        if (auto* c = r.row->GetComponent<FAQCellView>()) shown = c;
  if (shown) {
    // Set again before the animation, since BeginTween takes its direction from the cell.
    shown->isExpanded = row.isExpanded;
    shown->BeginTween();
  } else {
    // With no cell to animate, nothing would report the end, so the padder is restored here.
    TweenEnd(dataIndex);
  }
}

void FAQView::TweenUpdated(int32_t, float, float delta) {
  if (platform::LayoutElement* spacer = padder.get()) spacer->SetMinHeight(spacer->minHeight() - delta);
}

void FAQView::TweenEnd(int32_t) {
  if (platform::LayoutElement* spacer = padder.get()) {
    // Puts back the saved size rather than trusting the sum of the steps.
    spacer->SetMinHeight(_lastPadderSize);
    spacer->gameObject().SetActive(_lastPadderActive);
  }
}

// ---- help buttons

void HelperFAQ::OnClickHelperFaq() {
  UIManager* manager = UIManager::instance();
  if (dialogSO && manager) manager->DisplayWiki(dialogSO, false, nullptr);
}

void HelpLauncherComponent::OnClickHelp() {
  UIManager* manager = UIManager::instance();
  if (faqList.empty() || !manager) return;
  // A local copy, so the call does not read the button's own list.
  const std::vector<FAQDataSORef> pages = faqList;
  manager->DisplayWiki(pages, displayAtTop, nullptr);
}
