#pragma once
// The world map (`WorldMapView`). The UI manager finds and opens it by this interface; the reply
// with the area-clash buildings, once stored in the event manager, asks it to redraw them.
class IWorldMapWindow {
 public:
  virtual ~IWorldMapWindow() = default;
  virtual void RefreshAreaClashMap() = 0;
};
