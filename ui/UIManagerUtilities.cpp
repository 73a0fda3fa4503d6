// Small services of the UI manager that many windows share: chat input trimming, the item-click
// strategies, delayed actions and the lookup of a feature's route elements.
#include "core/utils/Culture.h"
#include "core/utils/Utf8.h"
#include "data/records/DataHubQueries.h"
#include "data/records/GameDataConfig.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Service.h"
#include "ui/KDRCoroutines.h"
#include "ui/UIManager.h"

std::string UIManager::HandleInput(std::string_view content) const {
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
    if (units + width > limit) break;
    units += width;
    pos = next;
  }
  return std::string(trimmed.substr(0, pos));
}

platform::RoutineHandle UIManager::DoActionDelay(std::function<void()> onComplete, float delay) {
  return StartCoroutine([](std::function<void()> action, float seconds) -> platform::Routine {
    co_yield KDRCoroutines::WaitFor(seconds);
    if (action) action();
  }(std::move(onComplete), delay));
}

const FeatureRoute* UIManager::FindFeatureRouteElement(int32_t featureId) const {
  for (const FeatureRoute& route : featureRoutes)
    if (static_cast<int32_t>(route.id) == featureId) return &route;
  return nullptr;
}

namespace {
bool& HiddenBodies() {
  static const platform::ContextLocal<bool> hidden;
  return hidden.Get();
}
}  // namespace

bool UIManager::IsHidenBody() { return HiddenBodies(); }
void UIManager::SetIsHidenBody(bool hidden) { HiddenBodies() = hidden; }
