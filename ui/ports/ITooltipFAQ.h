#pragma once
// A help tooltip (`TooltipFAQ`): the help page a widget shows when the player taps it. A cell finds
// it on the component it was given; a widget without one shows no help.
#include "ui/assets/FAQDataSO.h"

class ITooltipFAQ {
 public:
  virtual ~ITooltipFAQ() = default;
  // The help page the tooltip shows from now on.
  virtual void SetFAQDataSO(const FAQDataSORef& content) = 0;
};
