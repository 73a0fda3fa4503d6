#pragma once
// Base of everything visible in the UI: a colour, a material and whether it catches pointer hits.
// Nothing is drawn; the state is what later code and tests read.
#include "platform/media/Material.h"
#include "platform/widgets/UIBehaviour.h"

namespace platform {

class Canvas;

class Graphic : public UIBehaviour {
 public:
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }
  // Null means the default UI material.
  const MaterialRef& material() const { return material_; }
  void SetMaterial(MaterialRef m) { material_ = std::move(m); }
  // Whether masks above clip it.
  bool maskable() const { return maskable_; }
  void SetMaskable(bool on) { maskable_ = on; }

  // The nearest canvas at or above this graphic.
  Canvas* canvas() const;

  // Whether a pointer at `screenPoint` hits this graphic: active, a raycast target, inside its
  // rectangle, and accepted by every raycast filter on its object and above.
  virtual bool Raycast(Vector2 screenPoint) const;
  // The filter test alone, for any object.
  static bool PassesRaycastFilters(const GameObject* go, Vector2 screenPoint);

 protected:
  // Tells the layout that this graphic's size wishes changed.
  void SetLayoutDirty();

 private:
  Color color_ = Color::white();
  bool raycastTarget_ = true;
  bool maskable_ = true;
  MaterialRef material_;
};

}  // namespace platform
