/*
 * Keeps a player's figure, chat anchor and title label in step with the character the body is
 * attached to. LoadData finds the character's ports, LoadBody looks up the sprites and outline of
 * the new figure, and ReloadAnchorChatWithTitle reads the worn visuals and the clan to place
 * anchor and title. That last method works from what LoadData stored and takes a snapshot at the
 * moment of the call, so it has to run again after a mount, title or clan changes.
 */
#include "characters/PlayerBody.h"

#include <memory>
#include <string>
#include <vector>

#include "characters/CharacterBodySprites.h"
#include "characters/PlayerBehavior.h"
#include "characters/ports/ICharacterEquipments.h"
#include "characters/ports/ICharacterInventory.h"
#include "data/ports/ICharacterVisual.h"
#include "data/ports/IDataHub.h"
#include "data/records/Card.h"
#include "data/records/CharacterRecords.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/Service.h"

namespace BM = KDR::DataModels::BaseModels;

namespace {

// Returns the first visual of the wanted type and skips null entries; with two titles in the list
// the earlier one counts. Null means that nothing of that type is worn.
std::shared_ptr<BM::EquipmentVisual> Worn(const std::vector<std::shared_ptr<BM::EquipmentVisual>>& visuals,
                                          BM::EquipmentType type) {
  for (const auto& v : visuals)
    if (v && v->equipmentType == type) return v;
  return nullptr;
}

}  // namespace

void PlayerBody::Start() {
  if (chatAnchor) chatAnchor->transform().SetLocalPosition(chatWithoutHorse);
}

void PlayerBody::LoadData(CharacterBehavior* character) {
  CharacterBody::LoadData(character);
  if (!character) {
    // Clearing the references keeps a reused body from showing the previous character's look or
    // clan.
    characterEquipments = {};
    characterInventory = {};
    characterIngredient = {};
    characterVisual = {};
    playerBehavior = nullptr;
    return;
  }
  platform::GameObject& owner = character->gameObject();
  characterEquipments = PortRef<ICharacterEquipments>(owner.GetComponentInParent<ICharacterEquipments>());
  characterInventory = PortRef<ICharacterInventory>(owner.GetComponentInParent<ICharacterInventory>());
  playerBehavior = platform::Ref<PlayerBehavior>(owner.GetComponentInParent<PlayerBehavior>());
  // Needs playerBehavior from the line above, since the container is asked from it; without a
  // player object the port stays null.
  characterIngredient = PortRef<ICharacterItems>(
      playerBehavior ? playerBehavior->GetItemContainer(ItemContainerKind::Ingredient) : nullptr);
  characterVisual = PortRef<ICharacterVisual>(owner.GetComponent<ICharacterVisual>());
}

void PlayerBody::LoadBody(int32_t cardId) {
  CharacterBody::LoadBody(cardId);
  // The figure's parts hang under its animated object; a body without an animator has its root.
  const platform::GameObject* figure = CharacterBody::figure() ? CharacterBody::figure()
                                       : animator              ? &animator->gameObject()
                                       : body                  ? body.get()
                                                               : &gameObject();
  bodySprites = platform::Ref<CharacterBodySprites>(figure->GetComponentInChildren<CharacterBodySprites>(true));
  OutlineAble_ = platform::Ref<OutlineAble>(figure->GetComponentInChildren<OutlineAble>(true));
  if (bodySprites) bodySprites->ResetAllEquipmentSprite();
}

void PlayerBody::ReloadAnchorChatWithTitle() {
  const ICharacterVisual* look = characterVisual.get();
  const auto visuals = look ? look->EquipmentVisuals() : std::vector<std::shared_ptr<BM::EquipmentVisual>>{};
  const std::shared_ptr<BM::EquipmentVisual> title = Worn(visuals, BM::EquipmentType::SkinTitle);
  const std::shared_ptr<BM::EquipmentVisual> mount = Worn(visuals, BM::EquipmentType::Horse);
  const PlayerBehavior* player = playerBehavior.get();
  const bool hasClan = player && !player->clanId.Value().empty();

  if (chatAnchor) {
    platform::Vector3 anchor;
    if (mount) {
      // With the default offsets, a card height of 1.5 against the normal 1.0 lifts the anchor by
      // 0.5, so it ends at 2.1, or at 2.6 with clan and title. Without a UI manager, a card or a
      // positive height the riding offset stands alone.
      if (const IUIManager* ui = platform::Service<IUIManager>::Get())
        if (const std::shared_ptr<BM::Card> card = ui->GetCard(mount->itemId); card && card->heightOfMount > 0)
          anchor = anchor + platform::Vector3{0, card->heightOfMount - heightOfNormalMount, 0};
      anchor = anchor + chatWithHorse;
    } else {
      anchor = chatWithoutHorse;
    }
    if (hasClan) anchor = anchor + offsetClanName;
    if (title) anchor = anchor + offsetTitle;
    chatAnchor->transform().SetLocalPosition(anchor);
  }

  platform::Text* label = titleText.get();
  // Without a title the text is blanked, but the label stays where it was.
  if (!title) {
    if (label) label->SetText("");
    return;
  }
  if (!label) return;
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  label->SetText(hub ? hub->GetCurrentTitle(title->itemId) : std::string());
  // If the chosen marker is unset, the label keeps its last position.
  if (const platform::GameObject* place = hasClan ? top.get() : middle.get())
    label->transform().SetPosition(place->transform().position());
}
