/*
 * Builds the snapshot from a live object: the name comes from the character, the equipment from
 * the look component found through its game object.
 */
#include "characters/CharacterHistoryCapture.h"

#include "characters/PlayerBehavior.h"
#include "data/ports/ICharacterVisual.h"
#include "data/records/CharacterRecords.h"

namespace BM = KDR::DataModels::BaseModels;

std::shared_ptr<BM::CharacterHistoryContext> CharacterHistoryCapture::Capture(const PlayerBehavior* character) {
  // The pointer type alone does not prove a player, as buildings and the caravan can arrive
  // through it too.
  if (!character || !character->IsType(BM::CharacterType::Player)) return nullptr;
  auto context = std::make_shared<BM::CharacterHistoryContext>();
  context->characterName = character->characterName.Value();
  if (const ICharacterVisual* look = character->gameObject().GetComponentInChildren<ICharacterVisual>(true))
    context->equipments = BM::CharacterHistoryContext::CopyEquipments(look->EquipmentVisuals());
  else
    context->equipments = BM::CharacterHistoryContext::Visuals{};
  return context;
}
