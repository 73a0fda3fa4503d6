/*
 * Gives synchronised collections their revision numbers, write guard and recording test, and
 * checks counts read from a peer. Touch draws a number from one process-wide counter and then
 * notifies the owner.
 */
#include "platform/replication/SyncObject.h"

#include <atomic>

#include "platform/engine/Debug.h"
#include "platform/replication/NetworkIdentity.h"

namespace platform {

namespace {
// Collections live on several engine contexts' threads in one process (tests, the batch client).
std::atomic<uint64_t> nextRevision{1};
}  // namespace

// Relaxed order is enough: the atomic increment alone makes each number unique, and no other data
// is published through it.
uint64_t SyncObject::NewRevision() { return nextRevision.fetch_add(1, std::memory_order_relaxed); }

void SyncObject::Touch() {
  // Renewed before the owner is told, so a handler reading revision() already sees the new value.
  revision_ = NewRevision();
  owner_->OnSyncObjectChanged();
}

bool SyncObject::CheckWritable(const char* operation) const {
  if (!owner_->isClient()) return true;
  Debug::LogError(std::string("[Network] ") + operation + " on a synchronised collection of " + owner_->name() +
                  ": only the server may change it");
  return false;
}

bool SyncObject::IsRecording() const {
  // A null identity counts as not recording.
  NetworkIdentity* identity = owner_->netIdentity();
  return identity && identity->isServer() && !identity->observers().empty();
}

namespace wire {
void CheckCollectionCount(uint32_t count, std::size_t minElementSize, const NetworkReader& reader) {
  if (count > kMaxCollectionCount)
    throw WireReadError("a synchronised collection of " + std::to_string(count) + " entries is over the limit of " +
                        std::to_string(kMaxCollectionCount));
  // Dividing avoids the overflow a product could have: with 10 bytes left and 4 per element, 10 /
  // 4 = 2, so 3 entries are refused.
  if (minElementSize > 0 && count > reader.Remaining() / minElementSize)
    throw WireReadError("end of data: " + std::to_string(count) + " entries cannot fit in the " +
                        std::to_string(reader.Remaining()) + " bytes left");
}
}  // namespace wire

}  // namespace platform
