/*
 * Follows a fallen character until it is revived through the HUD: it taps the revive button, then
 * watches the player's health and position. Begin notes where the character fell and must come
 * before the repeated calls of Update. Update returns no value while it waits, an empty string
 * once the character is revived in place, and otherwise the text of what went wrong.
 */
#include "tools/e2e/BatchReviveSteps.h"

#include "characters/PlayerBehavior.h"
#include "core/utils/Numeric.h"
#include "hud/main/HUDView.h"
#include "platform/engine/Debug.h"
#include "tools/e2e/BatchStepSupport.h"
#include "ui/TabButtonUI.h"
#include "ui/UIManager.h"
#include "ui/ports/IHUDView.h"
#include "world/manager/WorldManager.h"

namespace Corvane::Testing {

namespace {

TabButtonUI* ReviveButton() {
  HUDView* hud = StepSupport::Hud();
  return hud ? hud->revive.buttonRevive.get() : nullptr;
}

// The HUD's button of the free revive on the spot, while it shows.
platform::Button* ShownReviveButton() {
  TabButtonUI* revive = ReviveButton();
  if (!revive || !revive->gameObject().activeInHierarchy()) return nullptr;
  return revive->uiButton.get();
}

// Why no button took the tap: no HUD or button, or one that stays hidden.
std::string Missing(const PlayerBehavior& player) {
  const TabButtonUI* revive = ReviveButton();
  // Tested from the button outwards, so a button switched off itself reads as hidden even when its
  // panel is off too.
  std::string text = !revive                                     ? " (the HUD has no revive button)"
                     : !revive->gameObject().activeSelf()        ? " (hidden)"
                     : !revive->gameObject().activeInHierarchy() ? " (its panel is hidden)"
                                                                 : " (it takes no tap)";
  if (!player.DeathReported()) {
    const WorldManager* world = WorldManager::Existing();
    text += std::string("; the client noted no fall") + (player.isInitialized ? "" : ", its player not initialised") +
            (world && world->IsMapInitialized() ? "" : ", its map not initialised");
  }
  return text;
}

}  // namespace

bool BatchHudRevive::TapButton() { return StepSupport::TapButton(ShownReviveButton()); }

void BatchHudRevive::Begin(platform::Vector2 fellAt) {
  fellAt_ = fellAt;
  // A tap left over from an earlier fall would make Update skip the button and wait for the server
  // at once.
  time_ = 0;
  tapped_ = false;
}

std::optional<std::string> BatchHudRevive::Update(float dt, const PlayerBehavior& player, platform::Vector2 at) {
  time_ += dt;
  // Health is read before either time limit, so a revive seen on the very call where a limit runs
  // out still counts.
  if (player.GetHealth() > 0) {
    if (!tapped_) return "the character stood up again before the HUD's revive button was tapped";
    // The free revive is on the spot: the server puts the character back where it fell.
    if ((at - fellAt_).magnitude() > 1.5f)
      return "revived at " + StepSupport::PositionText(at) + ", not where it fell at " +
             StepSupport::PositionText(fellAt_);
    return std::string();
  }
  if (!tapped_) {
    if (TapButton()) {
      platform::Debug::Log("[E2E] Tapped the HUD's revive button");
      tapped_ = true;
      // The clock restarts here: a tap taken 3 s after the fall still leaves the server its full
      // kAnswerSeconds.
      time_ = 0;
    } else if (time_ > kShowSeconds) {
      return "the HUD showed no revive button within " + std::to_string(static_cast<int>(kShowSeconds)) +
             " s of the fall" + Missing(player);
    }
    return std::nullopt;
  }
  if (time_ > kAnswerSeconds)
    return "the server did not revive the character within " + std::to_string(static_cast<int>(kAnswerSeconds)) +
           " s of the tap on the HUD's revive button";
  return std::nullopt;
}

// Nothing is checked here, so the text holds only after Update has returned the empty string.
std::string BatchHudRevive::PassText(platform::Vector2 at) const {
  return "revived through the HUD's revive button at " + StepSupport::PositionText(at) + ", where it fell";
}

}  // namespace Corvane::Testing
