#pragma once
// The pet that follows a player character: its card id, its name label in its rarity colour, its
// owner and its collection animation. Pooled in the pool family "Pets", one template per pet card;
// the character's look (CharacterVisual) hands it out and binds it. Its movement and its collection
// animations belong to the pets' own subsystem, which builds on this.
#include <cstdint>
#include <string>

#include "data/records/CharacterRecords.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector.h"
#include "platform/widgets/Text.h"

class PlayerBehavior;

GAME_ENUM(PetAnimationState, int32_t, Idle = 0, Run = 1, Dead = 2)

class PetBehavior : public platform::Component {
 public:
  using EquipmentVisual = KDR::DataModels::BaseModels::EquipmentVisual;

  // The dialog that names a pet after its owner: "{0}" stands for the owner's name.
  static constexpr int32_t kPetNameDialog = 1586;

  int32_t id = -1;
  platform::Ref<platform::Text> nameText;
  platform::Color currentColor = platform::Color::white();
  platform::Ref<PlayerBehavior> owner;
  PetAnimationState animationState = PetAnimationState::Dead;
  bool isCatchUp = false;
  float speed = 0;
  float initialSpeed = 3;
  bool isInitialized = false;
  bool isSetUp = true;
  platform::Ref<platform::GameObject> body;
  std::string name;

  // Binds the pet to its owner and the worn pet record.
  virtual void LoadData(PlayerBehavior& ownerPlayer, const EquipmentVisual& record);
  // Stands beside the owner.
  virtual void SetPosition();
  // Plays the state's animation with the owner's pet skins.
  virtual void SetPetCollectionAnim(PetAnimationState state);
  // Plays the current state again, so a new pet skin shows (an initialised pet with a state only).
  void RefreshPetCollectionAnimation();
  // The pet's name: dialog kPetNameDialog with the owner's name in it; "<owner>'s Pet" when that
  // dialog has no text.
  static std::string PetName(const std::string& petNameDialog, const std::string& ownerName);
};
