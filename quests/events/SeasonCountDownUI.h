#pragma once
// The time left in the current season ("<time left> : <days> <day> HH:mm", and ":ss" when the
// seconds are shown), written once per second of accumulated frame time, with a help button that
// opens the season's help.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/widgets/Text.h"

class SeasonCountDownUI : public platform::Component {
 public:
  static constexpr int32_t kTimeLeftDialog = 554;
  static constexpr int32_t kDayDialog = 553;

  platform::Ref<platform::TextGraphic> timeWithoutSeconds;
  platform::Ref<platform::TextGraphic> secondsText;
  bool haveSeconds = false;
  float timer = 0;  // seconds since the last update

  void OnClickHelp();
  // Writes the texts now, from the hub's clock and the season's end; nothing without them.
  void UpdateTime();

 protected:
  void Update() override;
};
