#pragma once
// The way back after a fall, as a player takes it: the HUD's revive button (the free revive on the
// spot), tapped once it shows; the server's answer is the player standing again where it fell.
#include <optional>
#include <string>

#include "platform/engine/Vector.h"

class PlayerBehavior;

namespace Corvane::Testing {

class BatchHudRevive {
 public:
  // How long the HUD may take to show the button after the fall, and the server to revive after
  // the tap.
  static constexpr float kShowSeconds = 5, kAnswerSeconds = 10;

  // The HUD's revive button tapped while it shows (for a fall after the one this step judges);
  // false while it does not, or takes no tap.
  static bool TapButton();

  void Begin(platform::Vector2 fellAt);
  // One frame while the character is down or just back: nothing yet, or the verdict (empty when
  // revived through the button, else what went wrong).
  std::optional<std::string> Update(float dt, const PlayerBehavior& player, platform::Vector2 at);
  bool Tapped() const { return tapped_; }
  // The step's line once revived.
  std::string PassText(platform::Vector2 at) const;

 private:
  platform::Vector2 fellAt_;
  float time_ = 0;
  bool tapped_ = false;
};

}  // namespace Corvane::Testing
