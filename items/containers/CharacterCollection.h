#pragma once
// The collection book of a character: its changes only refresh the local player's collection and
// item windows (CollectionBookContainer).
#include "items/containers/CollectionBookContainer.h"

class CharacterCollection : public CollectionBookContainer {
 public:
  ItemContainerKind ContainerKind() const override { return ItemContainerKind::Collection; }

 protected:
  std::string_view ClassName() const override { return "CharacterCollection"; }
};
