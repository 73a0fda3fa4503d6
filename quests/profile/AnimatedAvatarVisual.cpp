/*
 * Shares a limited number of playing slots among the registered avatar visuals. Enabling a visual
 * registers it and disabling it takes it out. These changes, like a new request, priority or
 * limit, end in RefreshPlaybackBudget, which walks the sorted registry and hands out the slots.
 * ApplyPlayback then carries the decision to the visual's animators and tracked tweens.
 */
#include "quests/profile/AnimatedAvatarVisual.h"

#include <algorithm>

#include "platform/engine/ContextLocal.h"
#include "platform/engine/GameObject.h"
#include "platform/media/Animator.h"

namespace {

// Priority and order are copies of the sort key, so the registry can be compared and searched even
// when a visual behind a handle is gone.
struct AvatarBudgetEntry {
  platform::Ref<AnimatedAvatarVisual> visual;
  int32_t priority = 0;
  int32_t order = 0;
};

// Higher priority first, then earlier registration; total, as registration numbers are unique.
bool AvatarBudgetBefore(const AvatarBudgetEntry& a, const AvatarBudgetEntry& b) {
  if (a.priority != b.priority) return a.priority > b.priority;
  return a.order < b.order;
}

struct AvatarBudget {
  std::vector<AvatarBudgetEntry> registered;  // in budget order
  int32_t maxConcurrentPlaying = AnimatedAvatarVisual::DefaultMaxConcurrentPlaying;
  int32_t nextRegistrationOrder = 0;
};

const platform::ContextLocal<AvatarBudget> kAvatarBudget;

void InsertAvatarEntry(AvatarBudget& budget, AvatarBudgetEntry entry) {
  auto at = std::upper_bound(budget.registered.begin(), budget.registered.end(), entry, AvatarBudgetBefore);
  budget.registered.insert(at, std::move(entry));
}

// Priority and order must be the values the entry was inserted with, or the search misses it. The
// key's null visual does no harm, as the comparison ignores it.
void EraseAvatarEntry(AvatarBudget& budget, const AnimatedAvatarVisual* visual, int32_t priority, int32_t order) {
  const AvatarBudgetEntry key{nullptr, priority, order};
  auto range = std::equal_range(budget.registered.begin(), budget.registered.end(), key, AvatarBudgetBefore);
  for (auto it = range.first; it != range.second; ++it)
    if (it->visual.get() == visual) {
      budget.registered.erase(it);
      return;
    }
}

}  // namespace

int32_t AnimatedAvatarVisual::MaxConcurrentPlaying() { return kAvatarBudget.Get().maxConcurrentPlaying; }

void AnimatedAvatarVisual::SetMaxConcurrentPlaying(int32_t value) {
  AvatarBudget& budget = kAvatarBudget.Get();
  const int32_t stored = std::max(value, 1);
  if (stored == budget.maxConcurrentPlaying) return;
  budget.maxConcurrentPlaying = stored;
  RefreshPlaybackBudget();
}

std::vector<AnimatedAvatarVisual*> AnimatedAvatarVisual::RegisteredVisuals() {
  std::vector<AnimatedAvatarVisual*> out;
  for (const AvatarBudgetEntry& e : kAvatarBudget.Get().registered)
    if (AnimatedAvatarVisual* v = e.visual.get()) out.push_back(v);
  return out;
}

void AnimatedAvatarVisual::RefreshPlaybackBudget() {
  AvatarBudget& budget = kAvatarBudget.Get();
  // Drops entries whose visual was destroyed without unregistering, or is no longer marked as
  // registered.
  std::erase_if(budget.registered, [](const AvatarBudgetEntry& e) {
    const AnimatedAvatarVisual* v = e.visual.get();
    return !v || !v->isRegistered_;
  });
  int32_t playing = 0;
  // A copy of the handles: applying playback may run hooks that change the registry.
  std::vector<platform::Ref<AnimatedAvatarVisual>> order;
  order.reserve(budget.registered.size());
  for (const AvatarBudgetEntry& e : budget.registered) order.push_back(e.visual);
  const int32_t budgetSize = budget.maxConcurrentPlaying;
  for (const auto& ref : order) {
    AnimatedAvatarVisual* v = ref.get();
    if (!v) continue;
    // A visual that isn't requested or active takes no slot. With a limit of 2 and A, B, C, D in
    // order, B not requested, A and C play and D waits.
    const bool mayPlay = v->playbackRequested_ && v->isActiveAndEnabled() && playing < budgetSize;
    if (mayPlay) ++playing;
    v->ApplyPlayback(mayPlay, false);
  }
}

void AnimatedAvatarVisual::CacheComponents() {
  if (cached_) return;
  cached_ = true;
  // A list holding nothing but null handles counts as empty and is replaced by the animators
  // found.
  const bool empty = std::none_of(animators.begin(), animators.end(), [](const auto& a) { return a.get(); });
  if (empty) {
    animators.clear();
    for (platform::Animator* a : gameObject().GetComponentsInChildren<platform::Animator>(true))
      animators.emplace_back(a);
  }
}

void AnimatedAvatarVisual::Register() {
  if (isRegistered_) return;
  CacheComponents();
  AvatarBudget& budget = kAvatarBudget.Get();
  // Must be set before the budget pass below, which throws out entries whose visual isn't marked
  // as registered.
  isRegistered_ = true;
  // Each registration draws a new number, so a visual that is disabled and enabled again goes
  // behind its equals in priority.
  registrationOrder_ = budget.nextRegistrationOrder++;
  InsertAvatarEntry(budget, {platform::Ref<AnimatedAvatarVisual>(this), playbackPriority, registrationOrder_});
  RefreshPlaybackBudget();
}

void AnimatedAvatarVisual::Unregister() {
  if (!isRegistered_) return;
  isRegistered_ = false;
  EraseAvatarEntry(kAvatarBudget.Get(), this, playbackPriority, registrationOrder_);
  RefreshPlaybackBudget();
}

void AnimatedAvatarVisual::SetPlaybackRequested(bool requested) {
  if (requested == playbackRequested_) return;
  playbackRequested_ = requested;
  RefreshPlaybackBudget();
}

void AnimatedAvatarVisual::SetPlaybackPriority(int32_t priority) {
  if (priority == playbackPriority) return;
  // The entry is moved while playbackPriority still holds the old value, which the erase needs to
  // find it. The registration number is kept, so among equals the earlier visual still comes
  // first. Writing the field directly while registered would leave the entry under its old key.
  if (isRegistered_) {
    AvatarBudget& budget = kAvatarBudget.Get();
    EraseAvatarEntry(budget, this, playbackPriority, registrationOrder_);
    InsertAvatarEntry(budget, {platform::Ref<AnimatedAvatarVisual>(this), priority, registrationOrder_});
  }
  playbackPriority = priority;
  RefreshPlaybackBudget();
}

platform::Tween AnimatedAvatarVisual::TrackTween(platform::Tween tween) {
  if (!tween) return tween;
  trackedTweens.push_back(tween);
  // The tween has to match the current state at once: a later pass starts tweens only when the
  // visual goes from stopped to playing, so one added during play would not be started there.
  if (isPlaying_)
    tween.Play();
  else
    tween.Pause();
  return tween;
}

void AnimatedAvatarVisual::ApplyPlayback(bool shouldPlay, bool reset) {
  const bool wasPlaying = isPlaying_;
  isPlaying_ = shouldPlay;
  for (const auto& ref : animators) {
    platform::Animator* animator = ref.get();
    if (!animator) continue;
    // The animators are switched on for the rebind and the zero-length update, which bring back
    // the starting pose; the line after this block then sets their final state.
    if (reset) {
      animator->SetEnabled(true);
      animator->Rebind();
      animator->Update(0);
    }
    animator->SetEnabled(shouldPlay);
  }
  // Walks backwards so that erasing a finished tween shifts only those already handled. Erasing
  // index 2 of 4 moves index 3 down, and the walk goes on at 1.
  for (std::size_t i = trackedTweens.size(); i-- > 0;) {
    platform::Tween& tween = trackedTweens[i];
    if (!tween.IsActive()) {
      trackedTweens.erase(trackedTweens.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // The tween library cannot rewind: a reset holds the tween where it is until it plays again.
    if (reset || !shouldPlay)
      tween.Pause();
    else if (!wasPlaying)
      tween.Play();
  }
}

void AnimatedAvatarVisual::OnEnable() {
  // Set before registering, because Register already runs the budget pass. It also overrides a
  // request withdrawn before the visual was enabled.
  playbackRequested_ = true;
  Register();
}

void AnimatedAvatarVisual::OnDisable() {
  // Unregistering first frees the slot for the next visual in order. That pass no longer reaches
  // this one, so it is stopped and reset separately.
  Unregister();
  ApplyPlayback(false, true);
}

void AnimatedAvatarVisual::OnDestroy() {
  for (std::size_t i = trackedTweens.size(); i-- > 0;)
    if (trackedTweens[i].IsActive()) trackedTweens[i].Kill(false);
  trackedTweens.clear();
}
