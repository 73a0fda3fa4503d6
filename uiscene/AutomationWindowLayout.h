#pragma once
// The automation window on the placer: its heading, tab bar and close, and the panel of the current
// tab under them.
class AutomationV2View;

namespace automation_window {

void LayOut(AutomationV2View& window);

}  // namespace automation_window
