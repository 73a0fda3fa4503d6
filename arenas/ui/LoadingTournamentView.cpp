/*
 * Runs one timed wait per opening and tags it with the closing count at its start, so that a
 * leftover wait can't end a later opening.
 */
#include "arenas/ui/LoadingTournamentView.h"

#include <cmath>
#include <utility>

#include "data/ports/IDataHub.h"
#include "data/records/GameDataConfig.h"
#include "platform/engine/Service.h"

void LoadingTournamentView::OnLoadDataUI(BaseViewParamRef param) {
  const KDR::DataModels::BaseModels::IDataHub* hub = platform::Service<KDR::DataModels::BaseModels::IDataHub>::Get();
  // Without a finite tuning value the field keeps its last one: 60 at first, later that of an
  // earlier opening.
  if (const auto config = hub ? hub->GetGameDataConfig() : nullptr;
      config && std::isfinite(config->TimeServerTransferLoading))
    timeLoading = config->TimeServerTransferLoading;
  BaseView::OnLoadDataUI(std::move(param));
  // A second opening starts a second wait with the value of now.
  StartCoroutine(WaitThenClose(timeLoading, closings_));
}

platform::Routine LoadingTournamentView::WaitThenClose(float seconds, uint32_t opening) {
  co_yield platform::WaitForSeconds{seconds};
  if (opening != closings_) co_return;
  Notify(kDoneDialog, false);
  Close();
}

void LoadingTournamentView::OnClosed() {
  ++closings_;
  BaseView::OnClosed();
}
