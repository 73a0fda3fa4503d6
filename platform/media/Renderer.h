#pragma once
// What a renderer would draw with, kept as state: its sorting layer and order, its material (shared,
// or its own copy once asked for) and its property block. Nothing is drawn; the draw order that
// the state calls for is answered by DrawsBefore.
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/media/Material.h"
#include "platform/media/MaterialPropertyBlock.h"

namespace platform {

class Renderer : public Component {
 public:
  // The layer as set; a name that is not a layer of the project draws on "Default".
  std::string sortingLayerName{"Default"};
  int sortingOrder = 0;
  // The material renderers share; changing it changes every renderer that holds it.
  MaterialRef sharedMaterial;

  // This renderer's own material: a copy of the shared one made on first use (an empty material
  // without one). From then on it is also the shared material of this renderer.
  const MaterialRef& material();

  // The layer's draw rank (SortingLayer), "Default"'s for a name that is not a layer.
  int sortingLayerValue() const;

  // A copy of the renderer's overrides into `block` (empty when it has none).
  void GetPropertyBlock(MaterialPropertyBlock& block) const { block = propertyBlock_; }
  // Takes the block's values whole; an empty block removes the overrides.
  void SetPropertyBlock(const MaterialPropertyBlock& block) { propertyBlock_ = block; }
  bool HasPropertyBlock() const { return !propertyBlock_.isEmpty(); }

  // The float a draw would use: the block's value, else the material's, else 0.
  float GetFloat(std::string_view property) const;

  // Whether `a` draws before (under) `b`: a lower layer first, then a lower order.
  static bool DrawsBefore(const Renderer& a, const Renderer& b);

 private:
  MaterialPropertyBlock propertyBlock_;
  bool ownsMaterial_ = false;
};

}  // namespace platform
