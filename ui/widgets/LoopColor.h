#pragma once
// Ping-pongs a graphic's colour between two colours, timePerLoop seconds each way. The first frame
// turns round at once, so the cycle starts at endColor.
#include "platform/widgets/Graphic.h"

class LoopColor : public platform::Component {
 public:
  platform::Color startColor = platform::Color::white();
  platform::Color endColor = platform::Color::white();
  float timePerLoop = 1;
  platform::Ref<platform::Graphic> loopColorTarget;
  float timer = 0;
  float timeLerp = 0;
  bool isReversing = false;

  void Excute();

 protected:
  void Update() override { Excute(); }
};
