#pragma once
// One button of a tab bar. The registry lists tab buttons under their roles like any widget; the tab
// bar gives them their behaviour.
#include "platform/engine/Component.h"

class TabButtonUI : public platform::Component {};
