#pragma once
// The client's character objects as the UI manager reaches them: a tap on the world opens the
// window of the character under it (a building of the own clan, another player, the guard's help,
// the jailer's unlock), and the return to the login window removes them all.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/Service.h"
#include "platform/engine/Vector.h"
#include "ui/ports/ICharacterObjects.h"

class CharacterBehavior;

class CharacterObjects : public platform::Component, public ICharacterObjects {
 public:
  // The layers a tap can hit.
  int32_t infoLayerMask = platform::Physics2D::AllLayers;

  bool OnWorldTap(platform::Vector2 screenPoint, bool blockOtherPlayerClick, bool blockBuildingClick) override;
  void DestroyAllCharacterObjects() override;

  // The character whose object holds a collider under that world point, or whose body does; null
  // for none. Colliders that belong to neither (a skill's area) are passed over.
  static CharacterBehavior* CharacterAt(platform::Vector2 worldPoint, int32_t layerMask);

 private:
  platform::ServiceBinding<ICharacterObjects> binding_{this};
};
