#pragma once
// The banner the HUD shows while auto-move or auto-farm walks to a target: its title by the kind of
// walk, the whole distance left in metres, and a stop button that hands on the client token.
#include <cstdint>
#include <string>

#include "core/utils/Signal.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Text.h"

class NavigationPanel : public platform::Component {
 public:
  // The walk kinds the auto-play controller opens the banner with.
  static constexpr int32_t AutoMoveKind = 0;
  static constexpr int32_t AutoFarmKind = 1;
  static constexpr int32_t AutoFarmTitleDialog = 1356;
  static constexpr int32_t AutoMoveTitleDialog = 1098;

  platform::Ref<platform::GameObject> parent;
  platform::Ref<platform::Text> title;
  platform::Ref<platform::Text> distanceDisplay;
  KDR::Signal<std::string> onClickStop;

  // Another kind keeps the title it had.
  void Open(int32_t autoType);
  void OnUpdate(int32_t distanceValue);
  void Close();
  // The stop button.
  void OnClick();
};
