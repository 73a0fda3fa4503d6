#pragma once
// A festival window's decoration: a label and flowers that pop in, flowers that spin, and two rows of
// clouds drifting in opposite directions that wrap around at the edges of a border rectangle. The
// window drives it as a view render.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/widgets/RectTransform.h"
#include "ui/TweenUI.h"
#include "ui/ports/IViewRender.h"

class ThanksGiving : public platform::Component, public IViewRender {
 public:
  struct Cloud {
    platform::Ref<platform::RectTransform> transform;
    float speed = 0;
  };

  platform::Ref<TweenUI> labelTween;
  std::vector<platform::Ref<TweenUI>> flowersTween;
  std::vector<platform::Ref<TweenUI>> cloudTween;
  platform::Ref<platform::RectTransform> cloudBorder;
  std::vector<Cloud> cloudLoopLeft;
  std::vector<Cloud> cloudLoopRight;
  float borderRightX = 0;
  float borderLeftX = 0;

  void StartRender() override;
  void OnUpdateRender() override;
  void EndRender() override;
  void ResetCloud();
};
