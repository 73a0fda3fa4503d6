#pragma once
// The timer of one game event, with or without its place on the map. It shows the last time it was
// given (it does not count down itself) and hides in the beginner land, in a war land and without
// data.
#include "hud/framework/HUDElement.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector.h"
#include "platform/widgets/Text.h"

class HUDEventElement : public HUDElement {
 public:
  GAME_NESTED_ENUM(EventDisplayMode, int32_t, TimerOnly = 0, PositionAndTimer = 1)

  EventDisplayMode displayMode = EventDisplayMode::TimerOnly;
  platform::Ref<platform::GameObject> parentObject;
  platform::Ref<platform::Text> textTop;     // position
  platform::Ref<platform::Text> textBottom;  // time

  platform::GameObject* ParentObject() const { return parentObject.get(); }
  platform::Text* TextTop() const { return textTop.get(); }
  platform::Text* TextBottom() const { return textBottom.get(); }

  // Data only while the time is above 0.
  void SetTimerData(float timeRemaining);
  void SetPositionData(float timeRemaining, platform::Vector2 position);
  void ClearData();

 protected:
  void OnInitialize() override;
  void OnRefresh() override;

 private:
  void ShowTimerOnly();
  void ShowPositionAndTimer();

  float eventTimeRemaining_ = 0;
  platform::Vector2 eventPosition_;
  bool hasData_ = false;
};
