#pragma once
// The way back to the centre land from the undead land, and (in battle mode) from the war and the
// survival lands, whose registered members stay until their match is over.
#include <cstdint>
#include <vector>

#include "data/model/ModelEnums.h"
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
  // The undead land's rewards shown beside its return: a horse box and a pet box.
  int32_t horseRewardBoxId = -1, petRewardBoxId = -1;
  std::vector<platform::Ref<platform::Image>> horseRewardIcons, petRewardIcons;
  bool hasLoadedUndeadRewardIcons = false;
  int32_t loadedUndeadSeasonId = 0;
  KDR::DataModels::BaseModels::SeasonEventType loadedUndeadSeasonEventType =
      KDR::DataModels::BaseModels::SeasonEventType::None;
  platform::Ref<TabButtonUI> buttonTele;
  platform::Ref<platform::Image> screenshot, icon;
  platform::Ref<platform::Text> modeName, rule;

  void OnClickUndeadReturn();
  // The war land's (arena 5) and the survival land's (arena 6) return.
  void OnClickBattleReturn(int32_t arenaId);
  // The reward preview of the undead land, drawn once per season and season event.
  void LoadUndeadRewardIconsIfNeeded();
  // The pictures of the box's first valid pack (a horse in its four rarities, or a pet) over the
  // default icon; true when at least one was set.
  static bool TrySetUndeadRewardIcon(int32_t boxId, const std::vector<platform::Ref<platform::Image>>& iconList,
                                     int32_t seasonId, KDR::DataModels::BaseModels::SeasonEventType seasonEventType);

 protected:
  void CachingUIElementType() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnClosed() override;
  void OnManagerReload() override;

 private:
  void ShowMode(int32_t mode, int32_t nameDialog);
  void AfterTrip();
};
