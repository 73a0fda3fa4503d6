/*
 * Collects renderers in Awake and gives them all one order computed from the position, at Start
 * when isAutoLoad is set or on a call to Load.
 */
#include "world/view/SortingObject.h"

#include "core/utils/Numeric.h"
#include "platform/engine/GameObject.h"
#include "world/view/MapObject.h"

int32_t SortingObject::OrderAt(platform::Vector2 position) {
  // Position (3.7, 2.26) gives 1 - 23 = -22.
  const int32_t column = KDR::Numeric::ToInt32(position.x) % 2;
  return KDR::Numeric::WrapSub(column, KDR::Numeric::RoundToInt(position.y * 10.0f));
}

void SortingObject::Awake() {
  for (platform::Renderer* r : GetComponentsInChildren<platform::Renderer>(false)) renderers_.emplace_back(r);
}

void SortingObject::Start() {
  if (isAutoLoad) Load();
}

void SortingObject::Load() {
  const int32_t order = KDR::Numeric::WrapSub(OrderAt(transform().position()), offset);
  // MapObject::DisableOutline later restores this order.
  if (MapObject* tile = mapObject.get()) tile->currentSortOrder = order;
  for (const auto& ref : renderers_)
    if (platform::Renderer* r = ref.get()) r->sortingOrder = order;
}
