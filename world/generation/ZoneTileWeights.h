#pragma once
// The operations of a ring's tile mix (ZoneTileWeight).
#include <cstdint>

#include "data/records/WorldConfigRecords.h"

namespace ZoneTileWeights {

// The sum of the seven weights, wrapping in 32 bits like every side does.
int32_t FullWeight(const KDR::DataModels::BaseModels::ZoneTileWeight& weight);

// A random mix from the running context's shared generator, drawn in field order: none 70..179,
// then wheat, grass and rock 0..49 each only with `hasBreakable`, tree and flower 0..49, floor
// 0..49 only with `hasFloor` (bounds inclusive; a weight not drawn is 0).
KDR::DataModels::BaseModels::ZoneTileWeight Random(bool hasBreakable, bool hasFloor);

}  // namespace ZoneTileWeights
