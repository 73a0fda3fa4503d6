#pragma once
// The titles of a player (items in state Title): they keep the local player's collection window and
// item window in step with them (CollectionBookContainer).
#include "items/containers/CollectionBookContainer.h"

class CharacterTitleEquipment : public CollectionBookContainer {
 public:
  ItemContainerKind ContainerKind() const override { return ItemContainerKind::Title; }

 protected:
  std::string_view ClassName() const override { return "CharacterTitleEquipment"; }
};
