#pragma once
#include "ui/ports/UIForward.h"
// The auto-play navigation (`NavigationManager`, automation/). Reached through
// platform::Service<INavigationManager>::Get(); null while auto-play is not running.

class INavigationManager {
 public:
  virtual ~INavigationManager() = default;
  virtual void SetHudView(BaseView* hudView) = 0;
  virtual void Stop() = 0;
};
