#pragma once
// The state layout of the character classes: each class writes its own part after its base's.
//   full state  the class's variables in declaration order, no mask
//   delta       the object's whole 64-bit dirty mask again, then the class's variables whose bits
//               are set, in declaration order
// The replication layer's default writes one mask for all variables, so these classes write their
// parts themselves.
#include <cstdint>
#include <span>

#include "platform/replication/NetworkReader.h"
#include "platform/replication/NetworkWriter.h"
#include "platform/replication/SyncVar.h"

namespace characters {

// `vars` is the class's one list of its variables, in declaration order, used by both directions.
inline void WriteSyncPart(platform::NetworkWriter& writer, std::span<platform::SyncVarBase* const> vars,
                          uint64_t dirtyMask, bool initialState) {
  if (!initialState) writer.WriteULong(dirtyMask);
  for (const platform::SyncVarBase* v : vars)
    if (initialState || (dirtyMask & v->dirtyBit())) v->WriteValue(writer);
}

inline void ReadSyncPart(platform::NetworkReader& reader, std::span<platform::SyncVarBase* const> vars,
                         bool initialState) {
  const uint64_t mask = initialState ? ~uint64_t{0} : reader.ReadULong();
  for (platform::SyncVarBase* v : vars)
    if (mask & v->dirtyBit()) v->ReadValue(reader);
}

// The server's write of a hooked variable: on a host, where the server side is also a client, the
// hook runs with (old, new) as it would on a remote client.
template <class T, class Hook>
void SetWithHostHook(platform::SyncVar<T>& var, const T& value, bool isHost, Hook&& hook) {
  if (platform::SyncEquals(var.Value(), value)) return;
  T old = var.Value();
  var.Set(value);
  if (isHost) hook(old, var.Value());
}

}  // namespace characters
