#pragma once
// The season skins of the map, authored with the scene: each names the sprites it replaces, the
// decoration it puts in place of the scene's own, and optionally its own background colours. The
// entry of event type None is the default look.
#include <memory>
#include <vector>

#include "data/model/ModelEnums.h"
#include "platform/media/Sprite.h"
#include "world/view/MapBackground.h"
#include "world/view/ObjectTemplate.h"

struct SkinMapEvent {
  KDR::DataModels::BaseModels::SeasonEventType eventType = KDR::DataModels::BaseModels::SeasonEventType::None;
  std::vector<platform::SpriteRef> sprites;  // replace the default sprites of the same names
  std::vector<ObjectTemplate> premapObject;  // replace the scene's decoration of the same names
  bool isUsingCustomMapBackground = false;
  std::shared_ptr<MapBackground> mapBackground;  // its colours, when it has any
};

struct SkinMapDataHolder {
  std::vector<SkinMapEvent> skinMapEvent;

  // The first entry of that event type, or null.
  const SkinMapEvent* GetSkinMapEvent(KDR::DataModels::BaseModels::SeasonEventType eventType) const {
    for (const SkinMapEvent& entry : skinMapEvent)
      if (entry.eventType == eventType) return &entry;
    return nullptr;
  }
};
