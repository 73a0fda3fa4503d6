#pragma once
// The paper doll of a player's figure: one layer of sprite renderers per drawn equipment type (the
// layer at index i draws type i, Hair 0 to Horse 9). Wearing an item loads its sheet from
// "Icons/Items/<type>/<card name>" into the layer, sprite i to renderer i, and tints the layer by
// rarity; taking it off clears the layer, or restores the default body or eyes. Copying renderers
// (CharacterCopySprite) follow after every load.
#include <memory>
#include <string>
#include <vector>

#include "data/model/ModelEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector.h"
#include "platform/media/Sprite.h"
#include "platform/media/SpriteRenderer.h"

namespace KDR::DataModels::BaseModels {
struct Card;
struct EquipmentVisual;
}  // namespace KDR::DataModels::BaseModels
class CharacterCopySprite;

// One layer of the doll (authored with the figure).
struct SpriteList {
  // Item marks a layer not assigned to a type.
  KDR::DataModels::BaseModels::EquipmentType equipmentType = KDR::DataModels::BaseModels::EquipmentType::Item;
  std::vector<platform::Ref<platform::SpriteRenderer>> itemList;
};

class CharacterBodySprites : public platform::Component {
 public:
  using EquipmentType = KDR::DataModels::BaseModels::EquipmentType;
  using RareType = KDR::DataModels::BaseModels::RareType;
  using Card = KDR::DataModels::BaseModels::Card;
  using EquipmentVisual = KDR::DataModels::BaseModels::EquipmentVisual;
  using Sheet = std::vector<platform::SpriteRef>;

  std::vector<SpriteList> spriteLists;
  std::vector<platform::Ref<CharacterCopySprite>> copySprites;

  // Draws a worn item, or clears its layer when it is a hidden helmet, face hair or hair.
  void LoadEquipment(const EquipmentVisual& record, bool hideHelmet, bool hideFaceHair, bool hideHair);
  // Draws a horse skin on the horse layer with the worn horse's rarity.
  void LoadSkinHorse(const EquipmentVisual& record, RareType rareType);
  // Takes one item off.
  void ResetEquipmentSprite(const EquipmentVisual& record);
  // Back to the naked default: default eyes and body, every other assigned layer cleared and white.
  virtual void ResetAllEquipmentSprite();
  void LoadDefaultEye();
  void LoadDefaultBody();

  // "Icons/Items/" + type name + "/" + the card's language-0 name (+ "_" + rarity for a horse); empty
  // when the card's name is not a plain resource name.
  static std::string GetSpritePath(const Card& card, EquipmentType equipmentType, RareType rareType);
  void LoadSpriteFromPath(const Card& card, EquipmentType equipmentType, RareType rareType, const std::string& path);
  static void SetSpriteList(const std::vector<platform::Ref<platform::SpriteRenderer>>& renderers,
                            const Sheet& sprites);
  static void SetSpriteColorList(const std::vector<platform::Ref<platform::SpriteRenderer>>& renderers,
                                 platform::Color color);
  void LoadColor(EquipmentType equipmentType, platform::Color color);
  // Only for a layer of two renderers or more: renderer 0 (the eye's back) and renderer 1.
  void LoadEyeColor(EquipmentType equipmentType, platform::Color back, platform::Color eye);
  void CopySprite();

  static constexpr const char* kDefaultEyePath = "Icons/Items/Eye/Eye_0";
  static constexpr const char* kDefaultBodyPath = "Icons/Items/Body/Body_0";

 protected:
  void Awake() override;
  void Start() override;

 private:
  SpriteList* Layer(EquipmentType equipmentType);
};
