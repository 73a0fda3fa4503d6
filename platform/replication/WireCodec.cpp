/*
 * Holds the non-template parts of the wire codec: the errors for refused list counts and the
 * conversion between DateTime and an OLE Automation double. Conversion failures leave here as wire
 * errors, so callers need not handle std::out_of_range.
 */
#include "platform/replication/WireCodec.h"

#include <stdexcept>

namespace platform::wire {

void ThrowCountOverLimit(const std::string& typeName, std::size_t count, bool reading) {
  const std::string text = "a list of " + typeName + " with " + std::to_string(count) +
                           " elements is over the limit of " + std::to_string(kMaxCollectionCount);
  // The direction picks the exception type; the text after the prefix is the same for both.
  if (reading) throw WireReadError("NetworkReader: " + text);
  throw WireWriteError("NetworkWriter: " + text);
}

void ThrowCountOverData(const std::string& typeName, std::size_t count, std::size_t remaining) {
  throw WireReadError("NetworkReader: end of data: a list of " + typeName + " with " + std::to_string(count) +
                      " elements cannot fit in the " + std::to_string(remaining) + " bytes left");
}

void WriteDateTime(NetworkWriter& w, DateTime v) {
  double oa;
  // Converted before anything is written, so a refused date adds no bytes to the writer.
  try {
    oa = v.ToOADate();
  } catch (const std::out_of_range&) {
    throw WireWriteError("NetworkWriter: the date-time " + std::to_string(v.ticks) +
                         " (ticks) has no OLE Automation form");
  }
  w.WriteDouble(oa);
}

DateTime ReadDateTime(NetworkReader& r) {
  // The double is already consumed when the conversion fails, so the reader stands past the bad
  // value.
  const double oa = r.ReadDouble();
  try {
    return DateTime::FromOADate(oa);
  } catch (const std::out_of_range&) {
    throw WireReadError("NetworkReader: " + std::to_string(oa) + " is not an OLE Automation date");
  }
}

}  // namespace platform::wire
