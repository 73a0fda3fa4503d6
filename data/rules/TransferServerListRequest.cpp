/*
 * Tracks a single request by id, source server and deadline, with the caller passing in the time.
 */
#include "data/rules/TransferServerListRequest.h"

#include <limits>

int32_t TransferServerListRequest::Begin(std::string_view sourceServerId, double now) {
  sourceServerId_ = std::string(sourceServerId);
  // Restarting at 1 avoids signed overflow. A new request replaces a pending one, whose id then no
  // longer matches.
  requestId_ = requestId_ == std::numeric_limits<int32_t>::max() ? 1 : requestId_ + 1;
  pending_ = true;
  deadline_ = now + TimeoutSeconds;
  return requestId_;
}

bool TransferServerListRequest::TryComplete(int32_t requestId, std::string_view currentServerId, double now) {
  // Begun at 10, a reply at 15 is too late, and TryTimeout succeeds from that same moment.
  if (!pending_ || requestId != requestId_ || currentServerId != sourceServerId_ || !(now < deadline_)) return false;
  pending_ = false;
  return true;
}

bool TransferServerListRequest::TryTimeout(double now) {
  if (!pending_ || now < deadline_) return false;
  pending_ = false;
  return true;
}
