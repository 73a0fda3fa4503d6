#pragma once
// The authored information of the mobs: name, icon and description dialog, by mob id.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/media/Sprite.h"

struct MobInfo {
  int32_t mobID = 0;
  std::string mobName;
  platform::SpriteRef iconMob;
  std::string mobDesDialog;
};

struct MobInfoDatas {
  std::vector<MobInfo> mobInfos;

  // The first entry of that mob; null for a negative id or when none matches.
  const MobInfo* GetMobInfo(int32_t mobId) const {
    if (mobId < 0) return nullptr;
    for (const MobInfo& info : mobInfos)
      if (info.mobID == mobId) return &info;
    return nullptr;
  }
};
