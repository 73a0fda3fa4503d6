#pragma once
// A help tooltip (`TooltipFAQ`): the help page a widget shows when the player taps it. A cell finds
// it on the component it was given; a widget without one shows no help.
#include <memory>

struct FAQDataSO;

class ITooltipFAQ {
 public:
  virtual ~ITooltipFAQ() = default;
  // The help page the tooltip shows from now on.
  virtual void SetFAQDataSO(const std::shared_ptr<FAQDataSO>& content) = 0;
};
