#pragma once
// The help pop-up that shows one help page, and its quest-level and paged forms; it prepares itself
// and opens. Implemented by the help window.
#include <memory>
#include <vector>

#include "data/ports/RecordsForward.h"
#include "ui/assets/FAQDataSO.h"
#include "ui/ports/UIForward.h"

class IHelpPopup {
 public:
  virtual ~IHelpPopup() = default;
  virtual void DisplayWiki(const FAQDataSORef& page, bool displayAtTop, BaseView* sender) = 0;
};

class IHelpPopupPages {
 public:
  virtual ~IHelpPopupPages() = default;
  virtual void DisplayWiki(const std::shared_ptr<KDR::DataModels::BaseModels::QuestLevelData>& questLvData,
                           const FAQDataSORef& page, bool displayAtTop, BaseView* sender) = 0;
  // Paged from page 0; an empty list shows no page.
  virtual void DisplayWiki(const std::vector<FAQDataSORef>& pages, bool displayAtTop, BaseView* sender) = 0;
};
