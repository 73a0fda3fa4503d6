#pragma once
// The sprite of a clan building's body by its total level: the card's name (language 0) followed by
// the tier suffix, loaded without waiting; the default icon without a card or an asset manager.
#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace platform {
class SpriteRenderer;
}
class CharacterBody;

class BuildingSprites : public platform::Component {
 public:
  platform::Ref<platform::SpriteRenderer> spriteRenderer;
  platform::Ref<CharacterBody> characterBody;

  void SetSpriteByLevel(uint8_t totalLevel, int32_t mobId);
  // The sprite name asked for last; empty when the default icon was shown.
  const std::string& RequestedSprite() const { return requested_; }

 protected:
  void Awake() override;

 private:
  std::string requested_;
};
