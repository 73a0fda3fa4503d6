#pragma once
// Adding game types to the wire writer and reader table. Several record families share list and
// enumeration types (a list of texts, ErrorCode), so a family adds what the table does not hold yet
// and each type keeps exactly one entry. Include from .cpp files: it carries the table.
#include <string_view>

#include "platform/replication/WireTypeTable.h"

namespace KDR::DataModels::BaseModels {

template <class T>
void RegisterWireType(std::string_view name) {
  if (!::platform::WireTypeTable::Has<T>()) ::platform::WireTypeTable::Register<T>(name);
}

}  // namespace KDR::DataModels::BaseModels
