#pragma once
// Reading a synchronised float of a state that may carry a value no stat can have: a number that is
// not finite is refused (the value held stays, with a warning naming `what`), so one bad byte
// pattern from the peer never reaches the simulation.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/Debug.h"
#include "platform/replication/NetworkReader.h"
#include "platform/replication/SyncVar.h"

struct FiniteSyncRead {
  // Reads the float when `mask` has the variable's bit; `onChange(old, new)` runs when it changed.
  template <class OnChange>
  static void Read(platform::NetworkReader& reader, uint64_t mask, platform::SyncVar<float>& var, std::string_view what,
                   OnChange&& onChange) {
    if (!(mask & var.dirtyBit())) return;
    const float incoming = reader.ReadFloat();
    const float old = var.Value();
    if (!std::isfinite(incoming)) {
      platform::Debug::LogWarning(std::string(what) + " refused a value that is not a finite number; " +
                                  std::to_string(old) + " stays");
      return;
    }
    if (incoming == old) return;
    var = incoming;
    onChange(old, incoming);
  }
};
