#pragma once
// The body of a player: the character's figure with the title under or over its name, and the chat
// bubble's anchor placed for riding or walking, for a clan name and for a title.
#include <cstdint>

#include "characters/CharacterBody.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector.h"

class CharacterBodySprites;
class ICharacterEquipments;
class ICharacterInventory;
class ICharacterItems;
class ICharacterVisual;

class PlayerBody : public CharacterBody {
 public:
  // Reaches a component through the port it implements, and answers null once it is gone.
  template <class I>
  class PortRef {
   public:
    PortRef() = default;
    explicit PortRef(I* port) : port_(port), owner_(dynamic_cast<platform::Component*>(port)) {}
    I* get() const { return owner_ ? port_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }

   private:
    I* port_ = nullptr;
    platform::Ref<platform::Component> owner_;
  };

  PortRef<ICharacterEquipments> characterEquipments;
  platform::Ref<PlayerBehavior> playerBehavior;
  PortRef<ICharacterInventory> characterInventory;
  PortRef<ICharacterItems> characterIngredient;
  PortRef<ICharacterVisual> characterVisual;
  platform::Ref<platform::Text> titleText;
  platform::Ref<platform::GameObject> playerNamePosDefault;
  platform::Ref<platform::GameObject> healthPosDefault;
  platform::Ref<platform::GameObject> middle;  // the title's place without a clan
  platform::Ref<platform::GameObject> top;     // the title's place under a clan name
  platform::Ref<CharacterBodySprites> bodySprites;
  // The pet that follows the character (a PetBehavior of the pets' subsystem); none without one.
  platform::Ref<platform::Component> petBehavior;
  // The mount height the offsets below were made for; a taller mount lifts the anchor.
  float heightOfNormalMount = 1.0f;
  platform::Vector3 chatWithHorse{0, 1.6f, 0};
  platform::Vector3 chatWithoutHorse{0, 1.2f, 0};
  platform::Vector3 offsetClanName{0, 0.25f, 0};
  platform::Vector3 offsetTitle{0, 0.25f, 0};

  // The character's equipment, inventory, ingredients and player object come from its object or a
  // parent, its look from its own object; all are set anew, since the pool hands out used bodies.
  void LoadData(CharacterBehavior* character) override;
  // The figure of the card, with its sprite layers and outline, every equipment layer reset.
  void LoadBody(int32_t cardId) override;
  // Places the chat anchor for the worn mount, the clan and the title, and shows the title.
  void ReloadAnchorChatWithTitle();

 protected:
  void Start() override;
};
