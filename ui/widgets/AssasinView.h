#pragma once
// The window of the assassin faction NPC: join the fixed faction clan or leave it. The buttons only
// offer what the player may try; the server decides the join and the leave.
#include "ui/BaseView.h"

class AssasinView : public BaseView {
 public:
  static constexpr const char* kClanId = "Assassin";

  platform::Ref<TabButtonUI> leave;
  platform::Ref<TabButtonUI> join;

  void OnClickJoin();
  void OnClickLeave();

 protected:
  void CachingUIElementType() override;
  platform::Routine OnInitialize() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnClosed() override;
};

// Enables or greys out a tab button through its BlockInteractable (with the material change), or
// its button alone when it has none.
void SetTabButtonUsable(TabButtonUI* button, bool usable);
