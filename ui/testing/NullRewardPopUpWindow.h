#pragma once
// A provider of IRewardPopUpWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IRewardPopUpWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullRewardPopUpWindow : public IRewardPopUpWindow {
 public:
  IRewardPopUp* GetRewardPopUpUI() override { return {}; }
  IRewardPopUp* GetRandomRewardPopUpUI() override { return nullptr; }
  IRewardPopUp* GetRandomRewardTopPopupUI() override { return nullptr; }
};

#pragma GCC diagnostic pop
