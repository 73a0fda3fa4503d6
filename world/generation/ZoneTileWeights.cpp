/*
 * Adds up a zone's seven tile weights and rolls a new random mix of them.
 */
#include "world/generation/ZoneTileWeights.h"

#include "core/utils/Numeric.h"
#include "platform/engine/Random.h"

namespace ZoneTileWeights {

using KDR::DataModels::BaseModels::ZoneTileWeight;
using KDR::Numeric::WrapAdd;

int32_t FullWeight(const ZoneTileWeight& w) {
  int32_t sum = WrapAdd(w.noneWeight, w.wheatWeight);
  sum = WrapAdd(sum, w.grassWeight);
  sum = WrapAdd(sum, w.rockWeight);
  sum = WrapAdd(sum, w.treeWeight);
  sum = WrapAdd(sum, w.flowerWeight);
  return WrapAdd(sum, w.floorWeight);
}

ZoneTileWeight Random(bool hasBreakable, bool hasFloor) {
  ZoneTileWeight w;
  w.noneWeight = platform::Random::Range(70, 180);
  // The flags change how many draws are taken: three with neither, seven with both. Flipping one
  // therefore shifts whatever is drawn next from the shared generator.
  if (hasBreakable) {
    w.wheatWeight = platform::Random::Range(0, 50);
    w.grassWeight = platform::Random::Range(0, 50);
    w.rockWeight = platform::Random::Range(0, 50);
  }
  w.treeWeight = platform::Random::Range(0, 50);
  w.flowerWeight = platform::Random::Range(0, 50);
  if (hasFloor) w.floorWeight = platform::Random::Range(0, 50);
  return w;
}

}  // namespace ZoneTileWeights
