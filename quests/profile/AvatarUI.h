#pragma once
// A character's head-and-shoulders avatar drawn from its worn look: body, arms and head from the
// body sheet, two eyes of two layers, hair in three layers, face hair, and the frame (a static
// sprite, or an animated effect through the avatar host).
//
// Sprite paths are built from data ("Icons/Items/<type>/<card name>") and looked up only in the
// asset registry; a name that could leave its folder (a '/', '\\', "..", NUL or a control
// character) is refused and the layer keeps its default. Rarity values come off the wire: one
// outside a colour table tints white, and an avatar frame of an unknown rarity is the default
// frame, each with a log line.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/records/Card.h"
#include "data/records/CharacterRecords.h"
#include "data/records/Equipment.h"
#include "data/records/LootRecords.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector.h"
#include "platform/media/Sprite.h"
#include "ui/ports/IAvatarWidget.h"

class AvatarVisualHost;
namespace platform {
class Image;
}

class AvatarUI : public platform::Component, public IAvatarWidget {
 public:
  using Card = KDR::DataModels::BaseModels::Card;
  using EquipmentType = KDR::DataModels::BaseModels::EquipmentType;
  using RareType = KDR::DataModels::BaseModels::RareType;
  using Sheet = std::shared_ptr<const std::vector<platform::SpriteRef>>;

  static constexpr const char* DEFAULT_AVATAR_NAME = "Frame_Default_0";
  static constexpr const char* kDefaultEyeSheet = "Icons/Items/Eye/Eye_0";
  static constexpr const char* kDefaultBodySheet = "Icons/Items/Body/Body_0";
  static constexpr std::size_t kBodySheetSprites = 6;

  // Where the widget reads cards, sheets and single sprites; the default reads the UI manager's
  // cards (else the static data), the asset manager's sheets and the built-in resources.
  class Assets {
   public:
    virtual ~Assets() = default;
    virtual std::shared_ptr<const Card> GetCard(int32_t itemId) const;
    virtual Sheet GetCharacterSprites(const std::string& path) const;
    virtual platform::SpriteRef LoadSprite(const std::string& path) const;
  };

  // ---- set with the scene
  platform::Ref<platform::Image> head, hair, hairFront, hairBack, faceHair;
  std::vector<platform::Ref<platform::Image>> left_Eyes, right_Eyes;  // 0 the back layer, 1 the colour
  platform::Ref<platform::Image> frame;
  platform::Ref<platform::Image> body, armLeft, armRight;
  platform::Ref<platform::Image> avatarFrame;
  platform::Ref<platform::Image> onlineStatus;
  platform::Ref<platform::GameObject> avatarHiddenObj, avatarShowObj;
  platform::Ref<AvatarVisualHost> avatarVisualHost;
  platform::Vector2 defaultHairPivot{0.5f, 0.5f};
  // Null: the default reader.
  std::shared_ptr<const Assets> assets;

  void LoadData(const std::vector<std::shared_ptr<KDR::DataModels::BaseModels::Equipment>>* equipments);
  void LoadData(const KDR::DataModels::BaseModels::CharacterHistoryContext::Visuals& equipments) override;
  void LoadData(const KDR::DataModels::BaseModels::Equipment& equipment);
  void LoadData(EquipmentType equipmentType, int32_t itemId, RareType rareType);
  void Reset();
  void ShowAvatar();
  void HideAvatar() override;
  void LoadDefaultHair();
  void LoadDefaultEye();
  void LoadDefaultBody();
  // "Icons/Items/" + the type's name + "/" + the card's language-0 name; "" without a card or for a
  // name that is not a plain file name.
  std::string GetPath(int32_t itemId, EquipmentType equipmentType) const;
  // A name that stays inside its folder: none of '/', '\\', "..", NUL or control characters.
  static bool IsPlainAssetName(const std::string& name);

 private:
  const Assets& Reader() const;
  void LoadHair(EquipmentType type, int32_t itemId, RareType rareType);
  void LoadEyes(const Sheet& sheet);
  void TintEyes(platform::Color back, platform::Color front);
  void LoadBodySheet(const Sheet& sheet);
  void LoadAvatarFrame(const std::shared_ptr<const Card>& card, RareType rareType);
};
