#pragma once
// The way back to the centre land from the undead land, and (in battle mode) from the war and the
// survival lands, whose registered members stay until their match is over.
#include <cstdint>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/media/Sprite.h"
#include "ui/BaseView.h"
#include "ui/ports/ITeleportBackToCenterLandWindow.h"

class TabButtonUI;
namespace platform {
class Image;
class Text;
}  // namespace platform

class TeleportBackToCenterLandView : public BaseView, public ITeleportBackToCenterLandWindow {
 public:
  static constexpr int32_t FACTION_WAR = 0, SURVIVAL = 1;
  static constexpr int32_t kWarArena = 5, kSurvivalArena = 6;

  bool isBattleMode = false;
  std::vector<platform::SpriteRef> screenshots, icons;
  platform::Ref<TabButtonUI> buttonTele;
  platform::Ref<platform::Image> screenshot, icon;
  platform::Ref<platform::Text> modeName, rule;

  void OnClickUndeadReturn();
  // The war land's (arena 5) and the survival land's (arena 6) return.
  void OnClickBattleReturn(int32_t arenaId);

 protected:
  void CachingUIElementType() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnClosed() override;

 private:
  void ShowMode(int32_t mode, int32_t nameDialog);
  void AfterTrip();
};
