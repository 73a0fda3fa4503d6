#pragma once
// A row of a data table that names a kind outside the table's closed list of kinds (a quest whose
// receive condition names a class no condition has). The row is left out, not the table: the
// table holds null in its place, so the rows after it keep their positions, which are their ids.
//
// Carries nlohmann-json (through the JSON read error): include it from .cpp files only.
#include "platform/records/Json.h"

namespace KDR::DataModels::BaseModels {

class RefusedRowError : public platform::JsonReadError {
 public:
  using platform::JsonReadError::JsonReadError;
};

}  // namespace KDR::DataModels::BaseModels
