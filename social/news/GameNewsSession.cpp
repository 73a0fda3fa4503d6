/*
 * Steps the feed between idle, loading, ready and failed, using the time its caller passes in.
 * Beginning a load raises the generation and sets a deadline; a reply or failure counts only while
 * that load is pending and carries the same id. A load that ends badly raises the generation again
 * and delays the next try, but leaves the earlier records in place, so readers must check the
 * state first.
 */
#include "social/news/GameNewsSession.h"

#include <algorithm>

#include "core/utils/Numeric.h"

void GameNewsSession::ApplyTimeout(double now) {
  // A load begun at 100 s fails at the first check from 110 s on; if that check comes at 112 s,
  // the next try waits until 117 s.
  if (state_ != LoadState::Loading || now < deadline_) return;
  state_ = LoadState::Failed;
  generation_ = KDR::Numeric::WrapAdd(generation_, 1);
  retryAt_ = now + RetryDelaySeconds;
}

void GameNewsSession::FailWith(int32_t requestId, double now) {
  state_ = LoadState::Failed;
  generation_ = KDR::Numeric::WrapAdd(requestId, 1);
  retryAt_ = now + RetryDelaySeconds;
}

bool GameNewsSession::TryBeginRequest(double now, bool refresh, int32_t& requestId) {
  ApplyTimeout(now);
  requestId = generation_;
  if (state_ == LoadState::Loading || (state_ == LoadState::Ready && !refresh) || now < retryAt_) return false;
  state_ = LoadState::Loading;
  generation_ = KDR::Numeric::WrapAdd(generation_, 1);
  deadline_ = now + RequestTimeoutSeconds;
  requestId = generation_;
  return true;
}

bool GameNewsSession::Complete(int32_t requestId, const NewsList* news, double now) {
  if (state_ != LoadState::Loading) return false;
  if (now >= deadline_) {
    ApplyTimeout(now);
    return false;
  }
  if (requestId != generation_) return false;
  // The limit counts the entries as sent, before any is dropped.
  if (!news || news->IsNull() || news->size() > MaximumRecords) {
    FailWith(requestId, now);
    return true;
  }
  records_.clear();
  for (const GameNewsRecord& record : *news)
    if (record.id >= 1) records_.push_back(record);
  // Stable, so items of one priority keep the order the server gave them.
  std::stable_sort(records_.begin(), records_.end(),
                   [](const GameNewsRecord& a, const GameNewsRecord& b) { return a.priority > b.priority; });
  // Success keeps the generation, so it still names these records.
  state_ = LoadState::Ready;
  return true;
}

bool GameNewsSession::Fail(int32_t requestId, double now) {
  if (state_ != LoadState::Loading || requestId != generation_) return false;
  FailWith(requestId, now);
  return true;
}

bool GameNewsSession::ClaimAutomaticOpening() {
  if (automaticOpeningClaimed_) return false;
  automaticOpeningClaimed_ = true;
  return true;
}
