#pragma once
// Base of the synchronised collections. The server changes a collection; while the object is spawned
// with observers each change is kept as an operation and the next delta carries the operations.
// Clients apply them and call the collection's change callback; the initial contents arrive without
// callbacks. Only the server (or code before the object is spawned) may change a collection: a
// change on a client's copy is refused with an error line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/replication/NetworkBehaviour.h"

namespace platform {

class SyncObject {
 public:
  virtual ~SyncObject() = default;
  SyncObject(const SyncObject&) = delete;
  SyncObject& operator=(const SyncObject&) = delete;

  virtual void OnSerializeAll(NetworkWriter& writer) const = 0;
  virtual void OnSerializeDelta(NetworkWriter& writer) const = 0;
  virtual void OnDeserializeAll(NetworkReader& reader) = 0;
  virtual void OnDeserializeDelta(NetworkReader& reader) = 0;
  // Forgets the recorded operations (after a delta went out).
  virtual void ClearChanges() = 0;
  // Empties the collection without callbacks (an object back in a pool).
  virtual void Reset() = 0;
  // Changes whenever the content does, on the server or on a client. No two collections ever share a
  // value, so a reader that kept one can tell "unchanged" from "another collection" too.
  uint64_t revision() const { return revision_; }

 protected:
  explicit SyncObject(NetworkBehaviour* owner)
      : owner_(owner), index_(owner->RegisterSyncObject(this)), revision_(NewRevision()) {}
  // The content changed: a new revision, and the owner is told.
  void Touch();
  // False, with an error line naming `operation`, on a client's spawned copy.
  bool CheckWritable(const char* operation) const;
  bool IsRecording() const;
  void SetDirty() { owner_->SetSyncObjectDirtyBit(uint64_t{1} << index_); }
  // A full state counts the operations it already holds that the next delta will carry again.
  void SetChangesAhead(uint32_t count) { changesAhead_ = count; }
  bool SkipChangeAhead() {
    if (changesAhead_ == 0) return false;
    --changesAhead_;
    return true;
  }

 private:
  static uint64_t NewRevision();

  NetworkBehaviour* owner_;
  int index_;
  uint32_t changesAhead_ = 0;
  uint64_t revision_;
};

namespace wire {
// A collection count from the peer: each element needs at least `minElementSize` bytes.
void CheckCollectionCount(uint32_t count, std::size_t minElementSize, const NetworkReader& reader);
}  // namespace wire

}  // namespace platform
