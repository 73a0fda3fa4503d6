#pragma once
// A single line in the middle of the screen: it slides to its shown position, stays 4 s, fades for
// 1 s and hides. A new line restarts it from the rest position at full opacity.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"

class NotifyMiddle : public platform::Component {
 public:
  static constexpr float kMoveSeconds = 0.5f, kStaySeconds = 4, kFadeSeconds = 1;

  // Authored: the rest and shown positions.
  platform::Vector2 orinialPos;
  platform::Vector2 targetPos;
  platform::Ref<platform::GameObject> parent;   // shown and hidden
  platform::Ref<platform::RectTransform> rect;  // moves
  platform::Ref<platform::CanvasGroup> fadeGroup;
  platform::Ref<platform::Text> content;
  platform::RoutineHandle loadCO;

  void Init();
  void OnLoadDataUI(const std::string& text);
  void CloseUI();

 private:
  platform::Routine Show(std::string text);
  void StopTweens();
};
