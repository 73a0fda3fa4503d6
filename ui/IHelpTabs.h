#pragma once
// A tab bar whose tabs may give their own help page or hide it (implemented by the tab bar widget).
#include <cstdint>

#include "ui/assets/FAQDataSO.h"

enum class HelpResolveResult : int32_t { Inherit = 0, Resolved = 1, Disabled = 2 };

class IHelpTabs {
 public:
  virtual ~IHelpTabs() = default;
  // Resolved: `page` is the current tab's page. Disabled: no page. Inherit: the view's own page.
  virtual HelpResolveResult ResolveCurrentHelp(FAQDataSORef& page) = 0;
};
