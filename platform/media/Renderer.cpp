/*
 * Answers which material, layer rank and float value a renderer uses, falling back when one is
 * unset or unknown.
 */
#include "platform/media/Renderer.h"

#include "platform/media/SortingLayer.h"

namespace platform {

const MaterialRef& Renderer::material() {
  // A renderer whose material was set to null after it had its own gets a new empty one.
  if (!ownsMaterial_ || !sharedMaterial) {
    sharedMaterial = sharedMaterial ? Material::Instantiate(sharedMaterial) : std::make_shared<Material>();
    ownsMaterial_ = true;
  }
  return sharedMaterial;
}

int Renderer::sortingLayerValue() const {
  const int value = SortingLayer::GetLayerValueFromName(sortingLayerName);
  return value >= 0 ? value : SortingLayer::GetLayerValueFromName(SortingLayer::kDefault);
}

float Renderer::GetFloat(std::string_view property) const {
  const int32_t id = Shader::PropertyToID(property);
  // HasFloat is asked first since GetFloat also gives 0 for an unset id; an override of 0 thus
  // beats a material's 0.5.
  if (propertyBlock_.HasFloat(id)) return propertyBlock_.GetFloat(id);
  return sharedMaterial ? sharedMaterial->GetFloat(std::string(property)) : 0.0f;
}

bool Renderer::DrawsBefore(const Renderer& a, const Renderer& b) {
  const int la = a.sortingLayerValue(), lb = b.sortingLayerValue();
  if (la != lb) return la < lb;
  return a.sortingOrder < b.sortingOrder;
}

}  // namespace platform
