#pragma once
// A small card about one mob: its name, icon and description. While it is shown the main HUD keeps
// its reduced layout.
#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "world/records/MobInfoDatas.h"

class UIElementHost;
namespace platform {
class Image;
class Text;
}  // namespace platform

class MobBossGuideUI : public platform::Component {
 public:
  platform::Ref<UIElementHost> uiElementHost;
  std::optional<MobInfo> mobInfo;
  platform::Ref<platform::Image> mobIcon;
  platform::Ref<platform::Text> mobName, mobDes;

  // Finds the icon and the two texts in the card's registry.
  void Init();
  MobBossGuideUI& SetMobInfo(const MobInfo& info);
  // Shows the card of the mob set last; nothing without one, or when no card has its id.
  void Load();
  void Close();
};
