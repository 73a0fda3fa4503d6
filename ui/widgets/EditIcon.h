#pragma once
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/media/Material.h"

// A layout tool for the icons below a container: resizes, moves or re-materials one child of each
// collected child.
class EditIcon : public platform::Component {
 public:
  float sizeX = 0, sizeY = 0;
  int childIndex = 0;
  platform::Vector2 localMove;
  std::vector<platform::Ref<platform::GameObject>> allChild;  // the collected children
  platform::MaterialRef material;

  void GetChild();
  void EditChildIcon();
  void MoveChild();
  void ChangeImageMaterial();

 private:
  // Child number `childIndex` of `parent`, or null when there is none.
  platform::GameObject* Target(const platform::Ref<platform::GameObject>& parent) const;
};
