#pragma once
// One line of status text: the network ping, the server region's clock, the player's map position or
// the safe-quit countdown. Besides its layout state it shows and hides its own parent object (the
// element's object when no parent is set) when there is nothing to show.
#include <cstdint>
#include <string>

#include "hud/framework/HUDElement.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Text.h"

class HUDInfoElement : public HUDElement {
 public:
  GAME_NESTED_ENUM(InfoDisplayType, int32_t, Ping = 0, RegionTime = 1, MapPosition = 2, QuitProgress = 3)

  InfoDisplayType infoType = InfoDisplayType::Ping;
  platform::Ref<platform::Text> displayText;
  platform::Ref<platform::GameObject> parentObject;

  // What the ping line shows for a round-trip time in seconds: the figure (growing half as fast past
  // 200 ms) and its colour.
  struct PingReading {
    int32_t shownMs = 0;
    platform::Color color;
  };
  static PingReading ReadPing(double roundTripSeconds);

 protected:
  void OnInitialize() override;
  void OnRefresh() override;

 private:
  void RefreshPing();
  void RefreshRegionTime();
  void RefreshMapPosition();
  void RefreshQuitProgress();
  void ShowParent(bool visible);

  std::string stringBuilder_;
};
