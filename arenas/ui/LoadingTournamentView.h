#pragma once
// The waiting screen while the client moves to another game server: it stays for the tuning's
// transfer loading time (game time), then shows dialog 1088 and closes. Closing it early (the UI's
// reload included) cancels the pending notice.
#include <cstdint>

#include "ui/BaseView.h"
#include "ui/ports/ILoadingTournamentWindow.h"

class LoadingTournamentView : public BaseView, public ILoadingTournamentWindow {
 public:
  static constexpr int kDoneDialog = 1088;
  float timeLoading = 60;  // seconds; replaced at every opening by the tuning's value when one is held

  void OnManagerReload() override {}

 protected:
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnClosed() override;

 private:
  platform::Routine WaitThenClose(float seconds, uint32_t opening);
  // Counts the closings: a wait begun before the last one ends without a word.
  uint32_t closings_ = 0;
};
