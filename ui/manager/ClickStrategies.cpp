/*
 * Keeps registered click strategies in order of registration and picks one by priority on request.
 * The enabled list is separate, so enabling a strategy neither registers it nor affects the
 * choice.
 */
#include "ui/manager/ClickStrategies.h"

#include <algorithm>

void ClickStrategies::Add(platform::Component* strategy) {
  if (!strategy) return;
  // Removing it first avoids a duplicate and moves the strategy to the end, where it wins ties.
  Remove(strategy);
  list.emplace_back(strategy);
}

void ClickStrategies::Remove(platform::Component* strategy) {
  std::erase_if(list, [strategy](const platform::Ref<platform::Component>& r) { return r.get() == strategy; });
}

platform::Component* ClickStrategies::GetCurrent() {
  platform::Component* best = nullptr;
  int32_t bestPriority = 0;
  for (const auto& ref : list) {
    auto* s = dynamic_cast<IPrioritisedClick*>(ref.get());
    // A lower priority is skipped but an equal one replaces the best so far: with 2, 5, 5 the
    // third wins. The start value of 0 rules out negatives, and a null reference fails the cast.
    if (!s || s->clickPriority() < bestPriority) continue;
    best = ref.get();
    bestPriority = s->clickPriority();
  }
  current = best;
  return best;
}

void ClickStrategies::Enable(platform::Component* strategy) {
  if (strategy && !IsEnabled(strategy)) enabled.emplace_back(strategy);
}

void ClickStrategies::Disable(platform::Component* strategy) {
  std::erase_if(enabled, [strategy](const platform::Ref<platform::Component>& r) { return r.get() == strategy; });
}

bool ClickStrategies::IsEnabled(const platform::Component* strategy) const {
  return std::any_of(enabled.begin(), enabled.end(),
                     [strategy](const platform::Ref<platform::Component>& r) { return r.get() == strategy; });
}

void ClickStrategies::Clear() {
  list.clear();
  enabled.clear();
  current = nullptr;
}
