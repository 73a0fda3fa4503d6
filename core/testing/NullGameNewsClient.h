#pragma once
// A provider of IGameNewsClient that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "core/ports/IGameNewsClient.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullGameNewsClient : public IGameNewsClient {
 public:
  bool IsApiInitialized() const override { return {}; }
  void Request(bool refresh) override {}
  NewsLoadState State() const override { return {}; }
  bool TryClaimAutoOpen() override { return {}; }
  void Tick(double realtimeSeconds) override {}
};

#pragma GCC diagnostic pop
