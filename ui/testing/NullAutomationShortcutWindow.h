#pragma once
// A provider of IAutomationShortcutWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IAutomationShortcutWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullAutomationShortcutWindow : public IAutomationShortcutWindow {
 public:
};

#pragma GCC diagnostic pop
