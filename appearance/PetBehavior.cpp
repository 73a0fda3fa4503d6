/*
 * Binds a pet to its owner: LoadData takes the id and rarity colour from the record, resets the
 * animation, catch-up and speed left by an earlier owner, puts the pet at the owner's position and
 * writes its label.
 */
#include "appearance/PetBehavior.h"

#include "characters/PlayerBehavior.h"
#include "core/scene/SceneUtilsWidgets.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "ui/assets/UIRes.h"

std::string PetBehavior::PetName(const std::string& petNameDialog, const std::string& ownerName) {
  // Only the first "{0}" is replaced, and 3 is its length: "Pet of {0}" with owner Ann gives "Pet
  // of Ann". An empty dialog takes the fallback too.
  const std::size_t slot = petNameDialog.find("{0}");
  if (slot == std::string::npos) return ownerName + "'s Pet";
  std::string name = petNameDialog;
  name.replace(slot, 3, ownerName);
  return name;
}

void PetBehavior::LoadData(PlayerBehavior& ownerPlayer, const EquipmentVisual& record) {
  id = record.itemId;
  currentColor = UIRes::GetColor(record.rareType);
  if (platform::Text* label = nameText.get()) label->SetColor(currentColor);
  owner = &ownerPlayer;
  animationState = PetAnimationState::Dead;
  isCatchUp = false;
  speed = initialSpeed;
  isInitialized = true;
  if (platform::GameObject* figure = body.get()) figure->SetActive(true);
  // Reads owner, so it must come after the owner is bound above.
  SetPosition();
  IUIManager* ui = platform::Service<IUIManager>::Get();
  name = PetName(ui ? ui->GetDialog(kPetNameDialog) : std::string(), ownerPlayer.characterName.Value().str());
  if (platform::Text* label = nameText.get()) label->SetText(KDR::Scene::SceneUtils::EscapeRichText(name));
  isSetUp = false;
}

void PetBehavior::SetPosition() {
  if (const PlayerBehavior* player = owner.get()) {
    const platform::Vector3 at = player->transform().position();
    transform().SetPosition({at.x, at.y, 0});
  }
}

void PetBehavior::SetPetCollectionAnim(PetAnimationState state) { animationState = state; }

void PetBehavior::RefreshPetCollectionAnimation() {
  // Dead counts as no state, so a refresh straight after LoadData does nothing.
  if (isInitialized && animationState != PetAnimationState::Dead) SetPetCollectionAnim(animationState);
}
