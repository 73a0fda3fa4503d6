/*
 * Chooses a building's sprite from its card name and level tier and puts it on the renderer once
 * it has loaded. Without a card or an asset manager it sets the default icon at once.
 */
#include "clans/BuildingSprites.h"

#include "characters/CharacterBody.h"
#include "clans/BuildingRules.h"
#include "data/records/Card.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/Service.h"
#include "platform/media/SpriteRenderer.h"
#include "ui/ports/IAssetManager.h"
#include "ui/ports/IUIResourceDatabase.h"

void BuildingSprites::Awake() { characterBody = GetComponent<CharacterBody>(); }

void BuildingSprites::SetSpriteByLevel(uint8_t totalLevel, int32_t mobId) {
  // This mob id leaves the renderer and requested_ untouched.
  if (mobId == BuildingRules::kMerchandiseMobId) return;
  const IUIManager* ui = platform::Service<IUIManager>::Get();
  const auto card = ui ? ui->GetCard(mobId) : nullptr;
  IAssetManager* assets = platform::Service<IAssetManager>::Get();
  if (card && assets) {
    // A card named "Tower" at total level 15 asks for "Tower Level2".
    requested_ = card->GetName(0).str() + BuildingRules::SpriteSuffix(totalLevel);
    // The renderer may be gone when the sprite arrives.
    assets->LoadSprite(requested_, [renderer = spriteRenderer](platform::SpriteRef sprite) {
      // The callback holds its own copy of the reference and not `this`, so it does not depend on
      // this component still existing.
      if (platform::SpriteRenderer* r = renderer.get()) r->sprite = sprite;
    });
    return;
  }
  requested_.clear();
  const IUIResourceDatabase* resources = platform::Service<IUIResourceDatabase>::Get();
  if (platform::SpriteRenderer* r = spriteRenderer.get(); r && resources) r->sprite = resources->DefaultIcon();
}
