#pragma once
// One outstanding request for the servers a character may transfer to: a reply is taken only while
// it is pending, for its id and source server and before its deadline (the caller's real-time
// clock); a reply to an older request or after the deadline is ignored.
#include <cstdint>
#include <string>
#include <string_view>

class TransferServerListRequest {
 public:
  static constexpr double TimeoutSeconds = 5.0;

  // `lastRequestId`: the id the next Begin moves on from.
  explicit TransferServerListRequest(int32_t lastRequestId = 0) : requestId_(lastRequestId) {}

  bool Pending() const { return pending_; }
  const std::string& SourceServerId() const { return sourceServerId_; }
  int32_t RequestId() const { return requestId_; }

  // The id of the new request: one more than the last, 2147483647 followed by 1.
  int32_t Begin(std::string_view sourceServerId, double now);
  bool TryComplete(int32_t requestId, std::string_view currentServerId, double now);
  bool TryTimeout(double now);
  void Cancel() { pending_ = false; }

 private:
  bool pending_ = false;
  std::string sourceServerId_;
  int32_t requestId_ = 0;
  double deadline_ = 0;
};
