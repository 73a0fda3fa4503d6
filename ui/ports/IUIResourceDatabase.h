#pragma once
// The UI resource database (`UIRes.DB`, ui/assets) as the UI manager's icon builders read it.
// Reached through platform::Service<IUIResourceDatabase>::Get(); without one the icon builders read
// the database of UIRes directly.
#include <cstdint>
#include <vector>

#include "core/utils/StatType.h"
#include "data/model/CurrencyData.h"
#include "data/model/ModelEnums.h"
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
  // The frames of an emote, in order; empty for an id without frames.
  virtual std::vector<platform::SpriteRef> EmoteSprites(int32_t emoteId) const = 0;
};
