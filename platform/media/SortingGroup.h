#pragma once
// Draws the renderers below its object as one: among the world's other renderers they take the
// group's sorting layer, order and depth, and among themselves they keep their own orders. A
// character's figure of many parts sorts by its feet this way, its parts in their own order.
#include <string>

#include "platform/engine/Component.h"

namespace platform {

class SortingGroup : public Component {
 public:
  // The layer as set; a name that is not a layer of the project draws on "Default".
  std::string sortingLayerName{"Default"};
  int sortingOrder = 0;

  // The layer's draw rank (SortingLayer), "Default"'s for a name that is not a layer.
  int sortingLayerValue() const;
};

}  // namespace platform
