/*
 * Looks up authored help pages and hands them to whichever view offers the help pop-up interface.
 * One page goes through IHelpPopup, quest and multi-page forms through IHelpPopupPages; when no
 * view is found, the call does nothing.
 */
#include "ui/manager/HelpPages.h"

#include "data/records/Quest.h"
#include "platform/engine/Debug.h"
#include "ui/IHelpPopup.h"
#include "ui/UIManager.h"

using KDR::DataModels::BaseModels::StatType;

FAQDataSORef HelpPages::GetFaqStat(StatType statType) const { return m_.fAQDataHolder.GetStat(statType); }

FAQDataSORef HelpPages::GetFaqIngredient(StatType statType) const { return m_.fAQDataHolder.GetIngredient(statType); }

// Resolves the mob's page first and then uses the single-page form, so a missing page never
// reaches the pop-up from here.
void HelpPages::DisplayWiki(int32_t mobId, bool displayAtTop, BaseView* sender) const {
  FAQDataSORef page = m_.fAQDataHolder.GetMobInfo(mobId);
  if (!page) {
    platform::Debug::LogWarning("[UIManager] No help page for mob " + std::to_string(mobId));
    return;
  }
  DisplayWiki(page, displayAtTop, sender);
}

// The data page is passed on unchecked, so the pop-up must cope with whatever the caller gives,
// null included.
void HelpPages::DisplayWiki(const std::shared_ptr<KDR::DataModels::BaseModels::QuestLevelData>& questData,
                            const FAQDataSORef& data, bool displayAtTop, BaseView* sender) const {
  if (auto* popup = m_.FindViewWith<IHelpPopupPages>()) popup->DisplayWiki(questData, data, displayAtTop, sender);
}

void HelpPages::DisplayWiki(const std::vector<FAQDataSORef>& pages, bool displayAtTop, BaseView* sender) const {
  if (auto* popup = m_.FindViewWith<IHelpPopupPages>()) popup->DisplayWiki(pages, displayAtTop, sender);
}

void HelpPages::DisplayWiki(const FAQDataSORef& page, bool displayAtTop, BaseView* sender) const {
  if (auto* popup = m_.FindViewWith<IHelpPopup>()) popup->DisplayWiki(page, displayAtTop, sender);
}
