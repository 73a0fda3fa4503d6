#pragma once
// The load state of the news feed, shared by the login view, the news window and its cells. Every
// time is the engine's real-time clock in seconds. A request id (the generation) goes with each
// load, so a late or superseded reply never overwrites newer state.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/ports/IGameNewsClient.h"
#include "data/download/GameNewsRecord.h"
#include "platform/records/Nullable.h"

class GameNewsSession {
 public:
  using GameNewsRecord = KDR::Mmo::DataModels::Common::GameNewsRecord;
  using LoadState = NewsLoadState;
  using NewsList = platform::List<GameNewsRecord>;

  static constexpr double RequestTimeoutSeconds = 10.0;
  static constexpr double RetryDelaySeconds = 5.0;
  static constexpr std::size_t MaximumRecords = 256;

  LoadState State() const { return state_; }
  // The accepted records in display order (highest priority first); the view follows later loads.
  const std::vector<GameNewsRecord>& Records() const { return records_; }
  int32_t Generation() const { return generation_; }

  bool TryBeginRequest(double now, int32_t& requestId) { return TryBeginRequest(now, false, requestId); }
  bool TryBeginRefresh(double now, int32_t& requestId) { return TryBeginRequest(now, true, requestId); }
  bool TryBeginRequest(double now, bool refresh, int32_t& requestId);
  // `news` null: the reply or its list is missing. True when the reply changed the state.
  bool Complete(int32_t requestId, const NewsList* news, double now);
  bool Fail(int32_t requestId, double now);
  void Tick(double now) { ApplyTimeout(now); }
  // True the first time only.
  bool ClaimAutomaticOpening();

 private:
  void ApplyTimeout(double now);
  void FailWith(int32_t requestId, double now);

  LoadState state_ = LoadState::Idle;
  std::vector<GameNewsRecord> records_;
  int32_t generation_ = 0;
  double deadline_ = 0;
  double retryAt_ = 0;
  bool automaticOpeningClaimed_ = false;
};
