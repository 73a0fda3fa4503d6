#pragma once
// The banner the HUD shows the first time the character steps into the undead or the white zone of
// the centre land: the zone's title and icon appear, stay 5 seconds, fade out over half a second
// and hide, and then the HUD's side anchors come back.
#include <vector>

#include "core/utils/Signal.h"
#include "data/records/WorldConfigRecords.h"
#include "data/records/WorldTypes.h"
#include "platform/engine/Component.h"
#include "platform/media/Animator.h"
#include "platform/routines/Routine.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "ui/UIElementHost.h"

class WarningUI : public platform::Component {
 public:
  using RuntimeZoneType = KDR::DataModels::BaseModels::RuntimeZoneType;
  using ZoneConfig = KDR::DataModels::BaseModels::ZoneConfig;

  static constexpr float kShowSeconds = 5.0f;
  static constexpr float kFadeSeconds = 0.5f;

  platform::Ref<UIElementHost> uiElementHost;
  platform::Ref<platform::Animator> animator;
  platform::Ref<platform::GameObject> panel;
  platform::Ref<platform::Button> closeButton;
  platform::Ref<platform::Image> icon;
  platform::Ref<platform::Text> title;
  ZoneConfig undeadZoneConfig, whiteZoneConfig;
  std::vector<platform::SpriteRef> icons;  // 0 undead, 1 white
  bool initOnAwake = false;

  // Raised when a banner has gone: the HUD brings its side anchors back.
  KDR::Signal<> onBannerClosed;

  platform::GameObject* Panel() const { return panel.get(); }
  bool IsShowing() const { return panel && panel->activeSelf(); }

  void Init();
  // The centre land's zone settings from the current world configuration; the banner hides.
  void OnInitialize();
  void OnLoadDataUI_LandType(RuntimeZoneType zoneType);

 protected:
  void Awake() override {
    if (initOnAwake) Init();
  }

 private:
  platform::Routine Banner();
  platform::RoutineHandle banner_;
};
