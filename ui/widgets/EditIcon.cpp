/*
 * Works in two steps: GetChild gathers the container's direct children, then EditChildIcon or
 * MoveChild acts on the child at childIndex inside each of them. ChangeImageMaterial needs no
 * gathering, as it searches the hierarchy itself.
 */
#include "ui/widgets/EditIcon.h"

#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"

using platform::Ref;
using platform::Vector2;

// Adds to allChild without emptying it, so entries already there stay in the list.
void EditIcon::GetChild() {
  platform::Transform& self = transform();
  for (int i = 0; i < self.childCount(); ++i)
    if (platform::Transform* child = self.GetChild(i)) allChild.emplace_back(&child->gameObject());
}

platform::GameObject* EditIcon::Target(const Ref<platform::GameObject>& parent) const {
  if (!parent || childIndex < 0 || childIndex >= parent->transform().childCount()) return nullptr;
  platform::Transform* t = parent->transform().GetChild(childIndex);
  return t ? &t->gameObject() : nullptr;
}

void EditIcon::EditChildIcon() {
  for (auto& child : allChild) {
    platform::GameObject* target = Target(child);
    // Only a target that carries an Image is resized; MoveChild has no such condition.
    if (!target || !target->GetComponent<platform::Image>()) continue;
    if (auto* rect = target->GetComponent<platform::RectTransform>()) rect->SetSizeDelta(Vector2{sizeX, sizeY});
  }
}

void EditIcon::MoveChild() {
  for (auto& child : allChild) {
    platform::GameObject* target = Target(child);
    if (auto* rect = target ? target->GetComponent<platform::RectTransform>() : nullptr)
      rect->SetAnchoredPosition(localMove);
  }
}

void EditIcon::ChangeImageMaterial() {
  for (platform::Image* image : GetComponentsInChildren<platform::Image>(true)) {
    image->SetMaterial(material);
    // Besides taking the material, the images stop catching pointer hits.
    image->SetRaycastTarget(false);
  }
}
