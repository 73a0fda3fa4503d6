/*
 * Looks the layer name up on every call, so a later change of the project's layers takes effect
 * without touching the group.
 */
#include "platform/media/SortingGroup.h"

#include "platform/media/SortingLayer.h"

namespace platform {

int SortingGroup::sortingLayerValue() const {
  const int value = SortingLayer::GetLayerValueFromName(sortingLayerName);
  return value >= 0 ? value : SortingLayer::GetLayerValueFromName(SortingLayer::kDefault);
}

}  // namespace platform
