/*
 * Draws a character's avatar from its equipment: an item's card gives an asset name, the name a
 * path, and the path the sprites that are placed on the images and, for some parts, tinted by
 * rarity. Loading a whole list first resets to the default look, then shows the avatar and lets
 * each piece draw over its part. Cards and sprites come through Reader(), so a supplied asset
 * source replaces the default one everywhere. A piece whose card is not found leaves its part as
 * it was.
 */
#include "quests/profile/AvatarUI.h"

#include "core/utils/EnumNames.h"
#include "data/static/DataHolder.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/media/Resources.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "quests/profile/AvatarVisualHost.h"
#include "ui/UIExtension.h"
#include "ui/UIManager.h"
#include "ui/assets/AssetManager.h"
#include "ui/assets/UIRes.h"

namespace BM = KDR::DataModels::BaseModels;

namespace {

// Rarity arrives as a number that may lie outside the enumeration, so both ends are checked.
bool KnownAvatarRarity(BM::RareType rareType) {
  const auto value = static_cast<int32_t>(rareType);
  return value >= static_cast<int32_t>(BM::RareType::Common) && value <= static_cast<int32_t>(BM::RareType::Legendary);
}

// The table's colour for the rarity; white (and a log line) when the table has none for it.
platform::Color AvatarTint(const std::vector<platform::Color>* table, BM::RareType rareType, const char* tableName) {
  // Widened with its sign, so a negative rarity is caught before the conversion to an unsigned
  // index.
  const auto index = static_cast<int64_t>(rareType);
  if (table && index >= 0 && static_cast<std::size_t>(index) < table->size())
    return (*table)[static_cast<std::size_t>(index)];
  platform::Debug::LogWarning(std::string("[AvatarUI] no ") + tableName + " colour for rarity " +
                              std::to_string(index) + "; drawn white");
  return platform::Color::white();
}

// The member pointer picks which colour table to read. Without a resource database the result is
// null, which AvatarTint answers with white.
const std::vector<platform::Color>* AvatarColours(std::vector<platform::Color> UIResourceDatabase::*table) {
  const UIResourceDatabase* db = UIRes::DB();
  return db ? &(db->*table) : nullptr;
}

// Sized to the sprite, its pivot the sprite's pivot over its rectangle.
void PlaceAvatarSprite(platform::Image* image, const platform::SpriteRef& sprite, bool pivot) {
  // The sprite must not be null; callers check it first. The pivot is turned from sprite units
  // into a fraction of the size: (32, 48) in a 64 by 96 sprite gives (0.5, 0.5). A sprite without
  // width or height keeps the old pivot, which avoids a division by zero.
  image->SetSprite(sprite);
  if (platform::RectTransform* rect = platform::RectTransform::Of(image->gameObject())) {
    rect->SetSizeDelta({sprite->rect().width, sprite->rect().height});
    if (pivot && sprite->rect().width > 0 && sprite->rect().height > 0)
      rect->SetPivot({sprite->pivot().x / sprite->rect().width, sprite->pivot().y / sprite->rect().height});
  }
}

void DisableAvatarImage(const platform::Ref<platform::Image>& image) {
  if (platform::Image* i = image.get()) i->SetEnabled(false);
}

// Null for a missing sheet as well as for an index past its end, so callers need a single check.
platform::SpriteRef SheetSprite(const AvatarUI::Sheet& sheet, std::size_t index) {
  return sheet && index < sheet->size() ? (*sheet)[index] : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- assets

std::shared_ptr<const BM::Card> AvatarUI::Assets::GetCard(int32_t itemId) const {
  if (UIManager* manager = UIManager::instance()) return manager->GetCard(itemId);
  return BM::DataHolder::Instance().GetData<BM::Card>(itemId);
}

AvatarUI::Sheet AvatarUI::Assets::GetCharacterSprites(const std::string& path) const {
  // GetPath reports failure with an empty path; it ends here as a missing sheet and no load is
  // tried.
  if (path.empty()) return nullptr;
  if (AssetManager* manager = AssetManager::instance()) return manager->GetCharacterSprites(path);
  auto all = platform::Resources::LoadAllSprites(path);
  return all ? std::make_shared<const std::vector<platform::SpriteRef>>(std::move(*all)) : nullptr;
}

platform::SpriteRef AvatarUI::Assets::LoadSprite(const std::string& path) const {
  return path.empty() ? nullptr : platform::Resources::LoadSprite(path);
}

const AvatarUI::Assets& AvatarUI::Reader() const {
  static const Assets kDefaultAvatarAssets;
  return assets ? *assets : kDefaultAvatarAssets;
}

// The name becomes the last part of a resource path, so separators, ".." and control characters
// are refused to keep it one file name in its folder. Reading bytes as unsigned lets those above
// 0x7f, as in UTF-8 letters, pass the test against 0x20.
bool AvatarUI::IsPlainAssetName(const std::string& name) {
  if (name.empty() || name.find("..") != std::string::npos) return false;
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7f || c == '/' || c == '\\') return false;
  return true;
}

// Gives "Icons/Items/", the type's name, a slash and the card's name, or "" when the card is
// missing or its name is refused. The loaders take "" as nothing to load.
std::string AvatarUI::GetPath(int32_t itemId, EquipmentType equipmentType) const {
  const std::shared_ptr<const Card> card = Reader().GetCard(itemId);
  if (!card) return "";
  const std::string name = card->GetName(0).str();
  if (!IsPlainAssetName(name)) {
    platform::Debug::LogWarning("[AvatarUI] card " + std::to_string(itemId) +
                                " has a name that is not a plain asset name; its default is drawn");
    return "";
  }
  return "Icons/Items/" + KDR::EnumName(equipmentType) + "/" + name;
}

// ---------------------------------------------------------------- drawing

void AvatarUI::LoadData(const std::vector<std::shared_ptr<BM::Equipment>>* equipments) {
  // Comes before the null test, so a null list leaves the default look hidden. ShowAvatar has to
  // follow it, as Reset ends by hiding the avatar. An empty list therefore shows the defaults.
  Reset();
  if (!equipments) return;
  ShowAvatar();
  for (const auto& e : *equipments)
    if (e) LoadData(e->equipmentType, e->itemId, e->rareType);
}

void AvatarUI::LoadData(const BM::CharacterHistoryContext::Visuals& equipments) {
  Reset();
  if (equipments.IsNull()) return;
  ShowAvatar();
  for (const auto& e : equipments)
    if (e) LoadData(e->equipmentType, e->itemId, e->rareType);
}

// Draws one piece over what is already there, without a reset and without showing a hidden avatar.
void AvatarUI::LoadData(const BM::Equipment& equipment) {
  LoadData(equipment.equipmentType, equipment.itemId, equipment.rareType);
}

void AvatarUI::LoadData(EquipmentType equipmentType, int32_t itemId, RareType rareType) {
  const std::shared_ptr<const Card> card = Reader().GetCard(itemId);
  if (!card) return;
  switch (equipmentType) {
    case EquipmentType::Hair: LoadHair(EquipmentType::Hair, itemId, rareType); break;
    case EquipmentType::FaceHair: {
      platform::Image* image = faceHair.get();
      if (!image) break;
      const platform::SpriteRef sprite = Reader().LoadSprite(GetPath(itemId, equipmentType));
      // Unlike eyes and body, a face hair without a sprite is switched off and does not keep the
      // earlier picture.
      if (!sprite) {
        image->SetEnabled(false);
        break;
      }
      // The rarity colour applies just to cards that are not craftable and ask for it; others are
      // set to white, which also clears the tint of an earlier item.
      image->SetColor(!card->craftable && card->useRareColor
                          ? AvatarTint(AvatarColours(&UIResourceDatabase::rarityHairColors), rareType, "hair")
                          : platform::Color::white());
      PlaceAvatarSprite(image, sprite, true);
      image->SetEnabled(true);
      break;
    }
    case EquipmentType::Body: LoadBodySheet(Reader().GetCharacterSprites(GetPath(itemId, equipmentType))); break;
    case EquipmentType::Eye: {
      const Sheet sheet = Reader().GetCharacterSprites(GetPath(itemId, equipmentType));
      // Without a sheet the eyes stay as they are, which after a reset means the default ones.
      if (!sheet) break;
      LoadEyes(sheet);
      if (card->craftable)
        TintEyes(platform::Color::white(), platform::Color::white());
      else
        TintEyes(AvatarTint(AvatarColours(&UIResourceDatabase::rarityBackEyeColors), rareType, "back eye"),
                 AvatarTint(AvatarColours(&UIResourceDatabase::rarityEyeColors), rareType, "eye"));
      break;
    }
    case EquipmentType::Avatar: LoadAvatarFrame(card, rareType); break;
    default: break;
  }
}

void AvatarUI::LoadAvatarFrame(const std::shared_ptr<const Card>& card, RareType rareType) {
  AvatarVisualHost* host = avatarVisualHost.get();
  // When the host shows the animated frame, the plain one is not drawn. Otherwise the host is
  // first put back to its static state, so an effect from an earlier card doesn't stay.
  if (card->haveVisualEffect && host && host->TryShow(card)) return;
  if (host) host->ShowStatic();
  std::string name = card->GetName(0).str();
  // An unknown rarity replaces both name and rarity. A refused name replaces the name alone, and
  // the default frame is drawn in the item's own rarity.
  if (!KnownAvatarRarity(rareType)) {
    platform::Debug::LogWarning("[AvatarUI] avatar frame of unknown rarity " +
                                std::to_string(static_cast<int32_t>(rareType)) + "; the default frame is drawn");
    name = DEFAULT_AVATAR_NAME;
    rareType = RareType::Common;
  } else if (!IsPlainAssetName(name)) {
    name = DEFAULT_AVATAR_NAME;
  }
  UIExtension::DisplayByName(name, avatarFrame.get(), nullptr, rareType);
}

void AvatarUI::LoadHair(EquipmentType type, int32_t itemId, RareType rareType) {
  const std::shared_ptr<const Card> card = Reader().GetCard(itemId);
  if (!card) return;
  const Sheet sheet = Reader().GetCharacterSprites(GetPath(itemId, type));
  // No usable sheet switches off all three hair layers, so no layer of an earlier hair is left
  // over.
  if (!sheet || sheet->empty()) {
    DisableAvatarImage(hair);
    DisableAvatarImage(hairBack);
    DisableAvatarImage(hairFront);
    return;
  }
  if (platform::Image* image = hair.get()) {
    if (const platform::SpriteRef sprite = SheetSprite(sheet, 0)) {
      image->SetColor(!card->craftable && card->useRareColor
                          ? AvatarTint(AvatarColours(&UIResourceDatabase::rarityHairColors), rareType, "hair")
                          : platform::Color::white());
      PlaceAvatarSprite(image, sprite, true);
      image->SetEnabled(true);
    } else {
      image->SetEnabled(false);
    }
  }
  // Sprite 0 is the main hair, 1 the back layer and 2 the front. The outer layers need all three:
  // a sheet of two sprites draws the main hair alone.
  const bool layered = sheet->size() > 2;
  for (auto [image, index] : {std::pair{hairBack.get(), std::size_t{1}}, std::pair{hairFront.get(), std::size_t{2}}}) {
    if (!image) continue;
    const platform::SpriteRef sprite = layered ? SheetSprite(sheet, index) : nullptr;
    if (!sprite) {
      image->SetEnabled(false);
      continue;
    }
    PlaceAvatarSprite(image, sprite, true);
    image->SetEnabled(true);
  }
}

void AvatarUI::LoadEyes(const Sheet& sheet) {
  // Both eyes take the same sprites, image i from sprite i. An image without a matching sprite
  // keeps its picture.
  for (auto* eyes : {&left_Eyes, &right_Eyes})
    for (std::size_t i = 0; i < eyes->size(); ++i) {
      platform::Image* image = (*eyes)[i].get();
      const platform::SpriteRef sprite = SheetSprite(sheet, i);
      if (image && sprite) PlaceAvatarSprite(image, sprite, false);
    }
}

// Image 0 of each eye takes the back colour and image 1 the front colour; missing images are
// skipped.
void AvatarUI::TintEyes(platform::Color back, platform::Color front) {
  for (auto* eyes : {&left_Eyes, &right_Eyes}) {
    if (eyes->size() > 0)
      if (platform::Image* image = (*eyes)[0].get()) image->SetColor(back);
    if (eyes->size() > 1)
      if (platform::Image* image = (*eyes)[1].get()) image->SetColor(front);
  }
}

void AvatarUI::LoadBodySheet(const Sheet& sheet) {
  // The parts are picked by fixed positions, so a sheet with any other number of sprites is
  // ignored whole and the body drawn before stays.
  if (!sheet || sheet->size() != kBodySheetSprites) return;
  for (auto [image, index] : {std::pair{armLeft.get(), 0}, std::pair{armRight.get(), 1}, std::pair{body.get(), 2},
                              std::pair{head.get(), 5}}) {
    const platform::SpriteRef sprite = SheetSprite(sheet, static_cast<std::size_t>(index));
    if (image && sprite) PlaceAvatarSprite(image, sprite, false);
  }
}

void AvatarUI::LoadDefaultEye() {
  const Sheet sheet = Reader().GetCharacterSprites(kDefaultEyeSheet);
  if (!sheet) return;
  LoadEyes(sheet);
  TintEyes(AvatarTint(AvatarColours(&UIResourceDatabase::rarityBackEyeColors), RareType::Common, "back eye"),
           AvatarTint(AvatarColours(&UIResourceDatabase::rarityEyeColors), RareType::Common, "eye"));
}

void AvatarUI::LoadDefaultBody() { LoadBodySheet(Reader().GetCharacterSprites(kDefaultBodySheet)); }

// Item 0 stands for the default hair. If there is no card for it, LoadHair returns without
// touching the images.
void AvatarUI::LoadDefaultHair() { LoadHair(EquipmentType::Hair, 0, RareType::Common); }

void AvatarUI::Reset() {
  if (AvatarVisualHost* host = avatarVisualHost.get()) host->ShowStatic();
  UIExtension::DisplayByName(DEFAULT_AVATAR_NAME, avatarFrame.get(), nullptr, RareType::Common);
  LoadDefaultEye();
  LoadDefaultBody();
  LoadDefaultHair();
  // Follows the default hair, which may have switched this image on. Main hair and face hair then
  // stay off until a piece of equipment draws them.
  DisableAvatarImage(hair);
  DisableAvatarImage(faceHair);
  HideAvatar();
}

void AvatarUI::ShowAvatar() {
  if (platform::GameObject* shown = avatarShowObj.get()) shown->SetActive(true);
  if (platform::GameObject* hidden = avatarHiddenObj.get()) hidden->SetActive(false);
}

void AvatarUI::HideAvatar() {
  // Hiding gives up the host's effect. ShowAvatar doesn't bring it back; the avatar frame has to
  // be loaded again for that.
  if (AvatarVisualHost* host = avatarVisualHost.get()) host->Release();
  if (platform::GameObject* hidden = avatarHiddenObj.get()) hidden->SetActive(true);
  if (platform::GameObject* shown = avatarShowObj.get()) shown->SetActive(false);
}
