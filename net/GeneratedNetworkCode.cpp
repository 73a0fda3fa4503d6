#include "net/GeneratedNetworkCode.h"

#include <mutex>

#include "data/records/MarketFilter.h"
#include "net/RectShape_New.h"
#include "platform/replication/NetworkMessages.h"
#include "platform/replication/WireTypeTable.h"

void GeneratedNetworkCode::InitReadWriters() {
  static std::once_flag once;
  std::call_once(once, [] {
    platform::WireTypeTable::RegisterBuiltIns();
    platform::RegisterReplicationWireTypes();
    // Hand-written pairs.
    platform::WireTypeTable::Register<RectShape_New>("RectShape_New");
    KDR::DataModels::BaseModels::MarketFilterSerializers::RegisterReadWriters();
  });
}
