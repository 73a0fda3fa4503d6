#pragma once
// The recruiting window of an NPC faction clan (the assassins, the royal force): a clan-less player
// may join the faction, a member may leave it. The buttons only offer what the player may try; the
// server decides the join and the leave.
#include "ui/BaseView.h"

class FactionClanView : public BaseView {
 public:
  platform::Ref<TabButtonUI> join;
  platform::Ref<TabButtonUI> leave;

  const char* ClanId() const { return clanId_; }
  void OnClickJoin();
  void OnClickLeave();

 protected:
  // `configCaller`: the context of the warning when the tuning values are not loaded yet.
  FactionClanView(const char* clanId, const char* configCaller) : clanId_(clanId), configCaller_(configCaller) {}

  void CachingUIElementType() override;
  platform::Routine OnInitialize() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnClosed() override;
  // How the window itself appears and goes: through the view's fade group unless a faction's
  // window shows its object instead.
  virtual void ShowWindow(BaseViewParamRef param) { BaseView::OnLoadDataUI(std::move(param)); }
  virtual void HideWindow() { BaseView::OnClosed(); }

 private:
  const char* clanId_;
  const char* configCaller_;
};

// Enables or greys out a tab button through its BlockInteractable (with the material change), or
// its button alone when it has none.
void SetTabButtonUsable(TabButtonUI* button, bool usable);
