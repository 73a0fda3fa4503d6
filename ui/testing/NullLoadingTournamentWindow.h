#pragma once
// A provider of ILoadingTournamentWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/ILoadingTournamentWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullLoadingTournamentWindow : public ILoadingTournamentWindow {
 public:
};

#pragma GCC diagnostic pop
