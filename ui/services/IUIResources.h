#pragma once
// The UI resource database (`UIRes.DB`) and the named-sprite loader (`AssetManager`) as the UI
// manager's icon builders use them.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/utils/StatType.h"
#include "data/model/ModelEnums.h"
#include "data/records/CurrencyData.h"
#include "data/records/NoticeRecords.h"
#include "platform/engine/Vector.h"
#include "platform/media/Sprite.h"

class IUIResourceDatabase {
 public:
  virtual ~IUIResourceDatabase() = default;
  virtual platform::SpriteRef DefaultIcon() const = 0;
  virtual platform::SpriteRef TitleIcon() const = 0;
  virtual platform::SpriteRef SenderSprite(KDR::DataModels::BaseModels::Sender sender) const = 0;
  virtual platform::SpriteRef BoxSourceSprite(KDR::DataModels::BaseModels::BoxSourceType source) const = 0;
  virtual platform::SpriteRef CurrencySprite(KDR::DataModels::BaseModels::CurrencyID currency) const = 0;
  virtual platform::SpriteRef QuestTypeSprite(int32_t questType) const = 0;
  virtual platform::SpriteRef StatSprite(KDR::DataModels::BaseModels::StatType stat) const = 0;
  // The dialog number that names an equipment type's items.
  virtual int32_t EquipmentTypeDialog(KDR::DataModels::BaseModels::EquipmentType type) const = 0;
  // Indexed by RareType.
  virtual const std::vector<platform::Color>& RareColors() const = 0;
};

class ISpriteLoader {
 public:
  virtual ~ISpriteLoader() = default;
  // `onLoaded` gets the sprite, or null when the name is unknown; it may run later than the call.
  virtual void LoadSprite(const std::string& name, std::function<void(platform::SpriteRef)> onLoaded) = 0;
};
