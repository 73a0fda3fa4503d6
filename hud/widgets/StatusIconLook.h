#pragma once
// How an effect's icon looks, for the world health bars and the HUD's effect row alike: whether it
// is a blessing (and so shows the stat it raises), whether it takes the debuff tint, and its picture.
#include <cstdint>

#include "core/utils/StatType.h"
#include "platform/media/Sprite.h"

struct StatusIconLook {
  bool blessing = false;
  KDR::DataModels::BaseModels::StatType blessingStat = KDR::DataModels::BaseModels::StatType::Health;
  bool debuff = false;
  platform::SpriteRef sprite;

  // The debuff tint comes from the effect's card (skill type DebuffAOE); the world bars also tint a
  // few fixed effect ids as debuffs whatever their card says (`withFixedDebuffIds`).
  static StatusIconLook Of(int32_t effectId, bool withFixedDebuffIds = true);
  static bool IsFixedDebuffId(int32_t effectId);
};
