/*
 * Shows one clan in a cell that is filled again and again. SetDataToCell stores the clan's brief
 * and picks the icons or the cancel button, while AddEventToCell binds taps that look up the
 * stored brief when they happen, so they act on the clan the cell holds at that moment.
 * ClearAndDeActive drops the brief, which leaves the bound taps without effect.
 */
#include "clans/ui/ClanSearchCellView.h"

#include "hud/windows/DialogText.h"
#include "platform/engine/GameObject.h"
#include "ui/UIExtension.h"
#include "ui/UIManager.h"
#include "ui/assets/UIRes.h"

namespace BM = KDR::DataModels::BaseModels;

UIElementCache<platform::Image>* ClanSearchCellView::ConditionIcons() {
  // Built on first use, so the template and makeIcon need to be set before that. Without a
  // template the result is null, and callers have to check for it.
  if (!icons_ && conditionTemplate) {
    std::function<platform::Image*()> factory = makeIcon;
    if (!factory) factory = [tmpl = conditionTemplate] { return UIElementCache<platform::Image>::CopyOf(tmpl.get()); };
    icons_ =
        std::make_unique<UIElementCache<platform::Image>>(conditionTemplate.get(), kInitialIcons, std::move(factory));
  }
  return icons_.get();
}

void ClanSearchCellView::SetDataToCell(const std::shared_ptr<Brief>& data, ClanSearchCellViewType type) {
  brief_ = data;
  if (data) {
    const UIManager* ui = UIManager::instance();
    if (platform::Text* t = clanName.get())
      t->SetText(ui ? ui->RemoveRegionId(data->clanName.str()) : data->clanName.str());
    // With 12 of 50 members the dialog text is followed by " 12/50".
    if (platform::Text* t = clanMember.get())
      t->SetText(DialogText::Get(kMembersDialog) + " " + std::to_string(data->member) + "/" +
                 std::to_string(data->maxMember));
  }
  // The two modes each set both the icons and the cancel button, because the cell may have served
  // the other mode before. None leaves both as they are.
  switch (type) {
    case ClanSearchCellViewType::CancelApply:
      if (platform::GameObject* icons = conditionParent.get()) icons->SetActive(false);
      if (platform::Button* cancel = cancelButtonUI.get()) cancel->gameObject().SetActive(true);
      break;
    case ClanSearchCellViewType::Search: {
      UIElementCache<platform::Image>* pool = ConditionIcons();
      int shown = 0;
      if (pool && data && data->clanRecruitment && !data->clanRecruitment->recruitConditions.IsNull())
        for (const auto& condition : data->clanRecruitment->recruitConditions) {
          if (!condition) continue;
          if (platform::Image* icon = pool->GetElement(shown)) {
            // The index moves on only after an icon was filled, so skipped conditions leave no gap
            // in the row of icons.
            ActiveIconRecruitCondition(*icon, *condition);
            ++shown;
          }
        }
      if (platform::GameObject* icons = conditionParent.get()) icons->SetActive(true);
      if (platform::Button* cancel = cancelButtonUI.get()) cancel->gameObject().SetActive(false);
      break;
    }
    case ClanSearchCellViewType::None: break;
  }
  UIExtension::EnableCanvas(fadeGroup.get());
}

void ClanSearchCellView::ActiveIconRecruitCondition(platform::Image& icon, const Condition& condition) {
  icon.SetSprite(UIRes::FindUIElement<BM::ClanRecruitElement, platform::SpriteRef>(condition.recruitElementType));
  icon.SetColor(condition.isEnable ? platform::Color::white() : platform::Color::black());
}

void ClanSearchCellView::AddEventToCell(std::function<void(const std::string&)> onCancelApply,
                                        std::function<void(const std::shared_ptr<Brief>&)> onClickClanDetailPanel) {
  const platform::Ref<ClanSearchCellView> self(this);
  if (platform::Button* cancel = cancelButtonUI.get()) {
    // Cells are bound again on each refill. Without clearing, one tap would run the callback once
    // for each time the cell had been filled.
    cancel->onClick.RemoveAllListeners();
    cancel->onClick.AddListener([self, onCancelApply] {
      ClanSearchCellView* cell = self.get();
      // Passes the name as the record holds it, not the label's text, which may have gone through
      // RemoveRegionId. An empty callback is allowed: the search results pass null here.
      if (cell && cell->brief_ && onCancelApply) onCancelApply(cell->brief_->clanName.str());
    });
  }
  if (platform::Button* detail = openDetailInfoButton.get()) {
    detail->onClick.RemoveAllListeners();
    detail->onClick.AddListener([self, onClickClanDetailPanel] {
      ClanSearchCellView* cell = self.get();
      if (cell && cell->brief_ && onClickClanDetailPanel) onClickClanDetailPanel(cell->brief_);
    });
  }
}

void ClanSearchCellView::ClearAndDeActive() {
  // The detail's tap stays bound: it reads the cell's clan, which is gone, so it opens nothing.
  brief_ = nullptr;
  if (platform::CanvasGroup* group = fadeGroup.get(); group && group->alpha() >= 1) group->SetAlpha(0);
}
