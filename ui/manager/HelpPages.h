#pragma once
// The UI manager's help pages: the pages of a stat, an ingredient or a mob from the authored help
// data, and the help pop-up's forms of showing one page, a quest's page or several pages.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/utils/StatType.h"
#include "data/ports/RecordsForward.h"
#include "ui/assets/FAQDataSO.h"
#include "ui/ports/UIForward.h"

class HelpPages {
 public:
  explicit HelpPages(UIManager& m) : m_(m) {}

  FAQDataSORef GetFaqStat(KDR::DataModels::BaseModels::StatType statType) const;
  FAQDataSORef GetFaqIngredient(KDR::DataModels::BaseModels::StatType statType) const;
  void DisplayWiki(const FAQDataSORef& page, bool displayAtTop, BaseView* sender) const;
  // No page for the mob: a warning, nothing shown.
  void DisplayWiki(int32_t mobId, bool displayAtTop, BaseView* sender) const;
  void DisplayWiki(const std::shared_ptr<KDR::DataModels::BaseModels::QuestLevelData>& questData,
                   const FAQDataSORef& data, bool displayAtTop, BaseView* sender) const;
  void DisplayWiki(const std::vector<FAQDataSORef>& pages, bool displayAtTop, BaseView* sender) const;

 private:
  UIManager& m_;
};
