/*
 * Turns worn item records into sprites and tints on the doll's layers. An item id becomes a card
 * through the UI manager, the card's name and type become a resource path, and LoadSpriteFromPath
 * writes the loaded sheet into that type's layer and then picks its colour. LoadSpriteFromPath
 * does not refresh the copies itself: LoadEquipment and LoadSkinHorse call CopySprite after it, so
 * the copies receive sprite and tint together. A direct caller has to do the same.
 */
#include "characters/CharacterBodySprites.h"

#include "characters/CharacterCopySprite.h"
#include "characters/CharacterResourceNames.h"
#include "core/utils/EnumNames.h"
#include "data/records/Card.h"
#include "data/records/CharacterRecords.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "ui/assets/UIRes.h"
#include "ui/assets/UIResourceDatabase.h"

namespace BM = KDR::DataModels::BaseModels;

namespace {

// Null when no UI manager is registered; the callers then leave the doll as it is.
std::shared_ptr<BM::Card> DollCard(int32_t itemId) {
  const IUIManager* ui = platform::Service<IUIManager>::Get();
  return ui ? ui->GetCard(itemId) : nullptr;
}

enum class DollPalette { Rarity, Hair, BackEye, Eye };

// White stands in when there is no database or the table is too short: with three colours in the
// table, a rarity of value 3 gives white instead of reading past the end.
platform::Color DollColor(DollPalette palette, BM::RareType rareType) {
  const UIResourceDatabase* db = UIRes::DB();
  if (!db) return platform::Color::white();
  const std::vector<platform::Color>& table = palette == DollPalette::Rarity    ? db->rarityColors
                                              : palette == DollPalette::Hair    ? db->rarityHairColors
                                              : palette == DollPalette::BackEye ? db->rarityBackEyeColors
                                                                                : db->rarityEyeColors;
  const auto index = static_cast<std::size_t>(rareType);
  return index < table.size() ? table[index] : platform::Color::white();
}

}  // namespace

void CharacterBodySprites::Awake() {
  // Drops whatever the list held before, so that it contains just the copies found below this
  // object.
  copySprites.clear();
  for (CharacterCopySprite* copy : gameObject().GetComponentsInChildren<CharacterCopySprite>(true))
    copySprites.emplace_back(copy);
}

// Brings the copies in line with what the layers already show, before a later load refreshes them
// again.
void CharacterBodySprites::Start() { CopySprite(); }

// Picks by position, not by the layer's own equipmentType field, while the reset methods compare
// that field. The two must agree, or an item would be drawn on one layer and cleared from another.
// With ten layers, Horse (9) gets the last one and a higher value gets null.
SpriteList* CharacterBodySprites::Layer(EquipmentType equipmentType) {
  const auto index = static_cast<std::size_t>(equipmentType);
  return index < spriteLists.size() ? &spriteLists[index] : nullptr;
}

std::string CharacterBodySprites::GetSpritePath(const Card& card, EquipmentType equipmentType, RareType rareType) {
  const std::string name = card.GetName(0).str();
  // The empty path makes LoadSpriteFromPath return at once, so a refused name leaves the layer's
  // sprites and tint unchanged.
  if (!CharacterResourceNames::IsSafe(name)) {
    platform::Debug::LogWarning("refused the sheet name \"" + name + "\" of card " + std::to_string(card.id));
    return {};
  }
  std::string path = "Icons/Items/" + KDR::EnumName(equipmentType) + "/" + name;
  // Horses have a sheet per rarity. A card named "Wolf" gives "Icons/Items/Helmet/Wolf" as a
  // helmet, but "Icons/Items/Horse/Wolf_Common" as a Common horse.
  if (equipmentType == EquipmentType::Horse) path += "_" + KDR::EnumName(rareType);
  return path;
}

void CharacterBodySprites::LoadEquipment(const EquipmentVisual& record, bool hideHelmet, bool hideFaceHair,
                                         bool hideHair) {
  const std::shared_ptr<Card> card = DollCard(record.itemId);
  if (!card || !card->canEquip) return;
  const EquipmentType type = card->equipmentType;
  // A hidden piece must not merely be skipped: the layer may still show an earlier item, so it is
  // reset.
  if ((type == EquipmentType::Helmet && hideHelmet) || (type == EquipmentType::FaceHair && hideFaceHair) ||
      (type == EquipmentType::Hair && hideHair)) {
    ResetEquipmentSprite(record);
    return;
  }
  LoadSpriteFromPath(*card, type, record.rareType, GetSpritePath(*card, type, record.rareType));
  CopySprite();
}

void CharacterBodySprites::LoadSkinHorse(const EquipmentVisual& record, RareType rareType) {
  const std::shared_ptr<Card> card = DollCard(record.itemId);
  if (!card || !card->canEquip) return;
  // Horse is passed whatever type the card has, which sends the skin to the horse layer and builds
  // its path under the Horse folder. The rarity comes from the parameter, not from the record.
  LoadSpriteFromPath(*card, EquipmentType::Horse, rareType, GetSpritePath(*card, EquipmentType::Horse, rareType));
  CopySprite();
}

void CharacterBodySprites::LoadSpriteFromPath(const Card& card, EquipmentType equipmentType, RareType rareType,
                                              const std::string& path) {
  // Nothing has been touched yet at this point, so the layer keeps both its sprites and its
  // colour.
  if (!CharacterResourceNames::HasSheetSource() || path.empty()) return;
  std::shared_ptr<const Sheet> sheet = CharacterResourceNames::LoadSheet(path);
  // A horse without a sheet for its rarity falls back to the plain one: "Horse/Wolf_Common"
  // missing leads to "Horse/Wolf". The name is not checked again here, so the path should come
  // from GetSpritePath, which is empty for a refused name.
  if (equipmentType == EquipmentType::Horse && (!sheet || sheet->empty()))
    sheet = CharacterResourceNames::LoadSheet("Icons/Items/Horse/" + card.GetName(0).str());
  // A sheet that is not there draws as an empty one: the layer is cleared.
  static const Sheet kNoSprites;
  if (SpriteList* layer = Layer(equipmentType)) SetSpriteList(layer->itemList, sheet ? *sheet : kNoSprites);

  const platform::Color white = platform::Color::white();
  // The craftable flag works differently per group. For a craftable card without useRareColor,
  // hair and cloth turn white, while a type handled by the default case still gets its rarity
  // colour.
  switch (equipmentType) {
    case EquipmentType::Hair:
    case EquipmentType::FaceHair:
      LoadColor(equipmentType, !card.craftable && card.useRareColor ? DollColor(DollPalette::Hair, rareType) : white);
      break;
    case EquipmentType::Helmet:
    case EquipmentType::Cloth:
    case EquipmentType::Boot:
    case EquipmentType::Back:
    case EquipmentType::Weapons:
      LoadColor(equipmentType, card.useRareColor ? DollColor(DollPalette::Rarity, rareType) : white);
      break;
    case EquipmentType::Body: LoadColor(equipmentType, white); break;
    // Eyes take two colours, one for the back and one for the eye itself. A craftable card's eyes
    // are drawn untinted instead, through every renderer of the layer.
    case EquipmentType::Eye:
      if (card.craftable)
        LoadColor(equipmentType, white);
      else
        LoadEyeColor(equipmentType, DollColor(DollPalette::BackEye, rareType), DollColor(DollPalette::Eye, rareType));
      break;
    // A horse's rarity chooses its sheet rather than a tint, so the renderers keep the colour they
    // have.
    case EquipmentType::Horse:
    case EquipmentType::SkinHorse: break;
    default:
      LoadColor(equipmentType, card.craftable || card.useRareColor ? DollColor(DollPalette::Rarity, rareType) : white);
      break;
  }
}

void CharacterBodySprites::SetSpriteList(const std::vector<platform::Ref<platform::SpriteRenderer>>& renderers,
                                         const Sheet& sprites) {
  // Runs over the renderers, not the sprites, so that no part of the previous item stays visible:
  // with three renderers and two sprites, the third is emptied. Surplus sprites are ignored, and a
  // missing renderer does not shift the indices of the others.
  for (std::size_t i = 0; i < renderers.size(); ++i)
    if (platform::SpriteRenderer* renderer = renderers[i].get())
      renderer->sprite = i < sprites.size() ? sprites[i] : nullptr;
}

void CharacterBodySprites::SetSpriteColorList(const std::vector<platform::Ref<platform::SpriteRenderer>>& renderers,
                                              platform::Color color) {
  for (const auto& ref : renderers)
    if (platform::SpriteRenderer* renderer = ref.get()) renderer->color = color;
}

void CharacterBodySprites::LoadColor(EquipmentType equipmentType, platform::Color color) {
  if (SpriteList* layer = Layer(equipmentType)) SetSpriteColorList(layer->itemList, color);
}

void CharacterBodySprites::LoadEyeColor(EquipmentType equipmentType, platform::Color back, platform::Color eye) {
  SpriteList* layer = Layer(equipmentType);
  // Both index 0 and index 1 are used below.
  if (!layer || layer->itemList.size() <= 1) return;
  if (platform::SpriteRenderer* r = layer->itemList[0].get()) r->color = back;
  if (platform::SpriteRenderer* r = layer->itemList[1].get()) r->color = eye;
}

void CharacterBodySprites::ResetEquipmentSprite(const EquipmentVisual& record) {
  const std::shared_ptr<Card> card = DollCard(record.itemId);
  if (!card) return;
  const EquipmentType type = card->equipmentType;
  // Layers are matched by their own type field here. Body and eyes get their default sheet back,
  // since a figure without them would look broken.
  for (SpriteList& layer : spriteLists) {
    if (layer.equipmentType == EquipmentType::Body && type == EquipmentType::Body) {
      LoadDefaultBody();
    } else if (layer.equipmentType == EquipmentType::Eye && type == EquipmentType::Eye) {
      // Item has to be excluded because it also marks unassigned layers: an Item card would
      // otherwise blank every one of them.
      LoadDefaultEye();
    } else if (layer.equipmentType == type && type != EquipmentType::Body && type != EquipmentType::Eye &&
               type != EquipmentType::Item && type != EquipmentType::Pet && type != EquipmentType::Artifact) {
      for (const auto& ref : layer.itemList)
        if (platform::SpriteRenderer* renderer = ref.get()) {
          renderer->sprite = nullptr;
          renderer->color = platform::Color::white();
        }
    }
  }
}

void CharacterBodySprites::LoadDefaultEye() {
  if (!CharacterResourceNames::HasSheetSource()) return;
  // Unlike in LoadSpriteFromPath, a missing sheet does not clear the layer: the current sprites
  // and colours stay.
  if (const std::shared_ptr<const Sheet> sheet = CharacterResourceNames::LoadSheet(kDefaultEyePath)) {
    if (SpriteList* layer = Layer(EquipmentType::Eye)) SetSpriteList(layer->itemList, *sheet);
    LoadEyeColor(EquipmentType::Eye, DollColor(DollPalette::BackEye, RareType::Common),
                 DollColor(DollPalette::Eye, RareType::Common));
  }
  CopySprite();
}

void CharacterBodySprites::LoadDefaultBody() {
  if (!CharacterResourceNames::HasSheetSource()) return;
  if (const std::shared_ptr<const Sheet> sheet = CharacterResourceNames::LoadSheet(kDefaultBodyPath)) {
    if (SpriteList* layer = Layer(EquipmentType::Body)) SetSpriteList(layer->itemList, *sheet);
    LoadColor(EquipmentType::Body, platform::Color::white());
  }
  CopySprite();
}

void CharacterBodySprites::ResetAllEquipmentSprite() {
  LoadDefaultEye();
  LoadDefaultBody();
  for (SpriteList& layer : spriteLists) {
    // The eyes were tinted by LoadDefaultEye just above, and painting them white here would undo
    // that.
    if (layer.equipmentType == EquipmentType::Eye || layer.equipmentType == EquipmentType::Item) continue;
    for (const auto& ref : layer.itemList)
      if (platform::SpriteRenderer* renderer = ref.get()) {
        renderer->color = platform::Color::white();
        // The body keeps the sprite that LoadDefaultBody has just set.
        if (layer.equipmentType != EquipmentType::Body) renderer->sprite = nullptr;
      }
  }
}

void CharacterBodySprites::CopySprite() {
  for (const auto& ref : copySprites)
    if (CharacterCopySprite* copy = ref.get()) copy->Load();
}
