/*
 * Trims chat text and cuts it to a length, runs an action after a wait on the UI manager's
 * coroutines, and searches the manager's route list by feature id.
 */
#include "ui/manager/SharedActions.h"

#include <algorithm>

#include "core/utils/Culture.h"
#include "core/utils/Utf8.h"
#include "data/records/DataHubQueries.h"
#include "data/records/GameDataConfig.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Service.h"
#include "ui/KDRCoroutines.h"
#include "ui/UIManager.h"
#include "ui/gating/FeatureRegister.h"

std::string SharedActions::HandleInput(std::string_view content) {
  const std::string_view trimmed = KDR::Culture::Trim(content);
  const auto config = KDR::DataModels::BaseModels::TryGetGameDataConfig();
  // Cut at the configured limit (the client's courtesy; the server enforces its own).
  const std::size_t limit = static_cast<std::size_t>(std::max<int32_t>(0, config ? config->chatLimitText : 100));
  if (KDR::Utf8::Utf16Length(trimmed) <= limit) return std::string(trimmed);
  // Lengths count UTF-16 units, as the text widgets do; a character is never split.
  std::size_t pos = 0, units = 0;
  while (pos < trimmed.size()) {
    std::size_t next = pos;
    const char32_t cp = KDR::Utf8::Next(trimmed, next);
    const std::size_t width = cp > 0xFFFF ? 2 : 1;
    // The first character that does not fit ends the text, even if a later one would fit: with a
    // limit of 3, two letters and an emoji of width 2 give 2 + 2 > 3, so only the two letters
    // stay.
    if (units + width > limit) break;
    units += width;
    pos = next;
  }
  return std::string(trimmed.substr(0, pos));
}

platform::RoutineHandle SharedActions::DoActionDelay(std::function<void()> onComplete, float delay) {
  // The action and the delay go in as parameters, which live in the coroutine frame; captures
  // would live in the temporary lambda and be gone when the routine resumes.
  return m_.StartCoroutine([](std::function<void()> action, float seconds) -> platform::Routine {
    co_yield KDRCoroutines::WaitFor(seconds);
    if (action) action();
  }(std::move(onComplete), delay));
}

// The pointer leads into m_.featureRoutes and holds only while that list is unchanged; an unknown
// id gives null.
const FeatureRoute* SharedActions::FindFeatureRouteElement(int32_t featureId) const {
  for (const FeatureRoute& route : m_.featureRoutes)
    if (static_cast<int32_t>(route.id) == featureId) return &route;
  return nullptr;
}
