#pragma once
// The record tests' fixture with a capture of the console lines, and a wire round trip.
#include <gtest/gtest.h>

#include "data/tests/RecordServicesTestSupport.h"
#include "platform/engine/Debug.h"
#include "platform/replication/WireCodec.h"

namespace records_test {

using namespace KDR::DataModels::BaseModels;

class RecordServicesFixture : public RecordServicesTest {
 protected:
  // Removes the hub for the rest of the test.
  void RemoveHub() { hub.reset(); }

  platform::LogCapture log_;
};

// A value written with its wire form and read back whole.
template <class T>
T WireRoundTrip(const T& value) {
  platform::NetworkWriter writer;
  writer.Write(value);
  platform::NetworkReader reader(writer.ToSpan());
  T back = reader.Read<T>();
  EXPECT_EQ(reader.Remaining(), 0u);
  return back;
}

}  // namespace records_test
