/*
 * Animates values over time and plays tweens together on timelines. A maker builds a core that
 * holds the settings and state, puts it in the playing list and returns a handle that shares it.
 * From the next frame on, a runner component steps the cores in the list, and each step turns
 * elapsed time into a loop number, a fraction and an eased value for the setter. A sequence is
 * itself a core; it takes its children off the runner and drives them from its own time. Finished
 * cores leave the list after the runner's pass.
 */
#include "platform/widgets/Tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/ContextLocal.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Graphic.h"
#include "platform/widgets/RectTransform.h"

namespace platform {

// ---------------------------------------------------------------- ease curves

namespace {

constexpr float kPi = 3.14159265358979f;

// Four parabolas of the same steepness, each meeting the next at 1. As n = d², t = 1/d gives 1;
// the second has its low point of 0.75 at 1.5/d and is back at 1 at 2/d.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

}  // namespace

// Both ends are exact whatever the curve, but between them the Back and Elastic curves leave 0..1,
// so callers must not clamp the result. InOutQuad at 0.25 gives 2 × 0.0625 = 0.125.
float EaseValue(Ease ease, float t) {
  if (!(t > 0)) return 0;  // NaN as well
  if (t >= 1) return 1;
  constexpr float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1;
  constexpr float c4 = 2 * kPi / 3, c5 = 2 * kPi / 4.5f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: return 1 - std::pow(1 - t, 4.0f);
    case Ease::InOutQuart: return t < 0.5f ? 8 * std::pow(t, 4.0f) : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
    case Ease::InQuint: return std::pow(t, 5.0f);
    case Ease::OutQuint: return 1 - std::pow(1 - t, 5.0f);
    case Ease::InOutQuint: return t < 0.5f ? 16 * std::pow(t, 5.0f) : 1 - std::pow(-2 * t + 2, 5.0f) / 2;
    case Ease::InExpo: return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo: return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
    case Ease::InBack: return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack: return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
    case Ease::InOutBack:
      return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                      : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    case Ease::InElastic: return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
    case Ease::OutElastic: return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
    case Ease::InOutElastic:
      return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                      : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5)) / 2 + 1;
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  return t;
}

// ---------------------------------------------------------------- cores

namespace tween_detail {

class TweenCore {
 public:
  virtual ~TweenCore() = default;

  // Settings.
  float delay = 0;
  float duration = 0;
  Ease ease = Ease::Linear;
  EaseCurve curve;
  int loops = 1;  // -1 forever
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  const Object* linkTarget = nullptr;
  // Tells whether the linked object still lives; linkTarget itself is only compared, never
  // dereferenced, as it may point to a destroyed object.
  std::weak_ptr<const void> linkLife;
  bool linked = false;
  std::function<void()> onStart, onUpdate, onComplete, onKill;

  // State.
  bool killed = false;
  bool completed = false;
  bool paused = false;
  bool started = false;  // start value read
  bool nested = false;   // placed in a sequence, which drives it
  float elapsed = 0;     // delay included
  std::uint64_t madeInFrame = 0;

  bool Active() const { return !killed && !completed; }
  bool LinkGone() const { return linked && linkLife.expired(); }
  // Total length; infinite for endless loops.
  float Total() const { return loops < 0 ? INFINITY : delay + duration * static_cast<float>(loops); }

  // Advances by `dt` seconds of its own clock.
  void Step(float dt) { GoTo(elapsed + dt); }

  // Moves to `time` (delay included) on its own timeline.
  void GoTo(float time) {
    if (!Active()) return;
    // Checked before anything else runs, because getters and setters may hold raw pointers to the
    // linked object.
    if (LinkGone()) return Die();
    if (!(time > 0)) time = 0;
    if (loops >= 0 && time > Total()) time = Total();
    elapsed = time;
    // While the delay runs only the clock moves: the start value is read and onStart fires on the
    // first step that reaches the delay's end.
    if (elapsed < delay) return;
    if (!Begin()) return;
    float t = elapsed - delay;
    // At the end of the timeline it ends, even when delay + duration rounded down and t stays short.
    if (loops >= 0 && (elapsed >= Total() || t >= duration * static_cast<float>(loops))) {
      Show(loops - 1, 1, true);
      if (!Active()) return;
      Fire(onUpdate);
      Finish();
      return;
    }
    // With a duration of 0.5 and t = 1.2, k is 2 and u is (1.2 - 1.0) / 0.5 = 0.4.
    int k = LoopAt(t);
    // A zero duration gets here only with endless loops, as a finite tween has already ended
    // above; it then shows the end of loop 0 at every step.
    float u = duration > 0 ? (t - static_cast<float>(k) * duration) / duration : 1;
    Show(k, std::clamp(u, 0.0f, 1.0f), false);
    if (Active()) Fire(onUpdate);
  }

  // To the end of the timeline (or of the current loop when it loops forever), with callbacks.
  void CompleteNow() {
    if (!Active()) return;
    if (LinkGone()) return Die();
    // A tween still in its delay skips the rest of it: the start value is read and onStart fires
    // here first.
    if (!Begin()) return;
    // An endless tween stops at the end of the loop it is in: with no delay, a duration of 2 and 5
    // seconds elapsed that is loop 2, ending at 6.
    int lastLoop = loops >= 0 ? loops - 1 : LoopAt(std::max(elapsed - delay, 0.0f));
    elapsed = loops >= 0 ? Total() : delay + duration * static_cast<float>(lastLoop + 1);
    Show(lastLoop, 1, true);
    if (!Active()) return;
    Fire(onUpdate);
    Finish();
  }

  void KillNow(bool complete) {
    if (!Active()) return;
    if (complete) return CompleteNow();
    // Marked and released before the callback, so a Kill or Complete called from onKill returns at
    // once.
    killed = true;
    Gone();
    Fire(onKill);
  }

  // Back to before its start, for a sequence's next loop; the captured start value stays.
  virtual void Rewind() {
    // started stays true, so neither Capture nor onStart runs again on the next pass.
    if (killed) return;
    completed = false;
    elapsed = 0;
  }
  // Drops what the tween holds (targets, setters) once it is over for good.
  virtual void Release() {}

 protected:
  // Reads the start value.
  virtual void Capture() {}
  // Sets the value at `p` of the way from start to end (p beyond 0..1 for overshoot and increments).
  virtual void Apply(float) {}
  // Shows loop `k` at fraction `u` of it; `end`: exactly where that loop ends.
  virtual void Show(int k, float u, bool end) {
    // The end uses the exact position, not the eased one, so the loop lands where it should even
    // if a custom curve does not return 1 there.
    Apply(end ? EndPosition(k) : Position(k, u));
    if (LinkGone()) Die();
  }

  // The cap keeps the cast to int within range for endless tweens with tiny durations.
  int LoopAt(float t) const {
    if (!(duration > 0)) return 0;
    double k = std::floor(static_cast<double>(t) / duration);
    return static_cast<int>(std::min(k, 1e9));
  }
  float Eased(float u) const {
    if (curve) return curve(std::clamp(u, 0.0f, 1.0f));
    return EaseValue(ease, u);
  }
  // The way travelled in loop `k` at fraction `u` of it.
  float Position(int k, float u) const {
    // Yoyo runs odd loops backwards, so k = 1 and u = 0.25 gives Eased(0.75). Incremental adds the
    // whole loops done: k = 2 at a linear u of 0.5 gives 2.5, which a value tween turns into from
    // + 2.5 × (to - from).
    switch (loopType) {
      case LoopType::Yoyo: return Eased((k % 2) ? 1 - u : u);
      case LoopType::Incremental: return static_cast<float>(k) + Eased(u);
      case LoopType::Restart: break;
    }
    return Eased(u);
  }
  // Where loop `k` ends, exactly.
  float EndPosition(int k) const {
    if (k < 0) k = 0;
    switch (loopType) {
      case LoopType::Yoyo: return (k % 2) ? 0.0f : 1.0f;
      case LoopType::Incremental: return static_cast<float>(k + 1);
      case LoopType::Restart: break;
    }
    return 1;
  }
  bool Begin() {
    if (started) return true;
    started = true;
    Capture();
    if (LinkGone()) {
      Die();
      return false;
    }
    Fire(onStart);
    return Active();
  }
  // Ends the tween in a fixed order: marked complete, released, then onComplete and onKill. The
  // check is needed because onUpdate runs just before and may have killed it.
  void Finish() {
    if (!Active()) return;
    completed = true;
    Gone();
    Fire(onComplete);
    Fire(onKill);
  }
  // Dies quietly: its object went away.
  void Die() {
    killed = true;
    Gone();
  }
  void Gone() {
    // A tween inside a sequence plays again in the sequence's next loop; the sequence releases it.
    if (!nested) Release();
  }
  static void Fire(const std::function<void()>& f) {
    if (!f) return;
    try {
      auto copy = f;  // the callback may replace itself
      copy();
    } catch (...) {
      Debug::LogException(std::current_exception());
    }
  }
};

namespace {

template <class V>
V LerpUnclamped(const V& a, const V& b, float p) {
  return a + (b - a) * p;
}
template <>
Color LerpUnclamped(const Color& a, const Color& b, float p) {
  return {a.r + (b.r - a.r) * p, a.g + (b.g - a.g) * p, a.b + (b.b - a.b) * p, a.a + (b.a - a.a) * p};
}

// The core of a single animated value. It either reads its start from a getter when it begins, so
// changes made during the delay count, or has the start fixed at construction.
template <class V>
class ValueCore final : public TweenCore {
 public:
  ValueCore(std::function<V()> get, std::function<void(V)> set, V to)
      : get_(std::move(get)), set_(std::move(set)), to_(to) {}
  ValueCore(V from, V to, std::function<void(V)> set) : set_(std::move(set)), from_(from), to_(to), fixedFrom_(true) {}

  void Release() override {
    get_ = nullptr;
    set_ = nullptr;
  }

 protected:
  void Capture() override {
    if (!fixedFrom_ && get_) from_ = get_();
  }
  void Apply(float p) override {
    if (!set_) return;
    if (p == 1) return set_(to_);
    if (p == 0) return set_(from_);
    set_(LerpUnclamped(from_, to_, p));
  }

 private:
  std::function<V()> get_;
  std::function<void(V)> set_;
  V from_{};
  V to_{};
  bool fixedFrom_ = false;
};

}  // namespace

// A timeline of tweens and callbacks. Its loops restart the timeline (a Yoyo or Incremental setting
// plays as Restart); its ease is not applied.
class SequenceCore final : public TweenCore {
 public:
  struct Item {
    float at = 0;
    std::shared_ptr<TweenCore> tween;  // or a callback
    std::function<void()> callback;
    bool fired = false;
  };

  float lastStart = 0;  // of the last tween appended or inserted, for Join

  // Places the child at `at` and extends the timeline to cover it. The child's length, with delay
  // and loops, is read here once, so those must be set before adding. Appending a 1 s tween to a 2
  // s timeline puts it at 2 and makes the duration 3; joining a 0.5 s one then also starts it at 2
  // and leaves the duration at 3.
  void Add(float at, const std::shared_ptr<TweenCore>& t) {
    if (!t || t->nested || t.get() == this || t->started || !t->Active()) {
      Debug::LogWarning("[Tween] a sequence takes only tweens that have not started and are in no other sequence");
      return;
    }
    // From now on the runner skips the child and drops it from its list, while this timeline's
    // shared_ptr keeps it.
    t->nested = true;
    if (t->loops < 0) t->loops = 1;  // an endless tween would never let the timeline end
    lastStart = at;
    duration = std::max(duration, at + t->Total());
    items_.push_back({at, t, nullptr, false});
  }
  void AddCallback(float at, std::function<void()> f) {
    duration = std::max(duration, at);
    items_.push_back({at, nullptr, std::move(f), false});
  }

  // KillNow does nothing to a child that has completed, and a nested child does not release
  // itself, so Release is called as well. Children still active fire their onKill.
  void Release() override {
    for (auto& it : items_)
      if (it.tween) {
        it.tween->KillNow(false);
        it.tween->Release();
      }
    items_.clear();
  }

 protected:
  void Show(int k, float u, bool end) override {
    // loop_ is -1 before the first pass. When a step enters a new loop, the old pass is first
    // played to its end so that its late items still run, then everything is rewound. In a 1 s
    // timeline a step from 0.9 to 1.2 still fires a callback at 0.95, then plays the new loop to
    // 0.2.
    if (k != loop_) {
      if (loop_ >= 0) {
        PlayTo(duration);
        for (auto& it : items_) {
          if (it.tween) it.tween->Rewind();
          it.fired = false;
        }
      }
      loop_ = k;
    }
    PlayTo(end ? duration : u * duration);
  }

 private:
  void PlayTo(float local) {
    // By index: a callback may add to the timeline.
    for (std::size_t i = 0; i < items_.size() && Active(); ++i) {
      if (local < items_[i].at) continue;
      if (items_[i].tween) {
        // Copied because a callback may grow items_ and move its elements, or end the sequence and
        // clear it.
        std::shared_ptr<TweenCore> t = items_[i].tween;
        // The child gets time relative to its own start. Its paused and unscaled settings are not
        // consulted, since the runner is what acts on those.
        t->GoTo(local - items_[i].at);
      } else if (!items_[i].fired) {
        items_[i].fired = true;
        auto f = items_[i].callback;
        Fire(f);
      }
    }
  }

  std::vector<Item> items_;
  int loop_ = -1;
};

// ---------------------------------------------------------------- the runner

namespace {

class TweenRunner;

struct TweenState {
  std::vector<std::shared_ptr<TweenCore>> playing;
  Ref<TweenRunner> runner;
  bool stepping = false;
};

const ContextLocal<TweenState>& StateSlot() {
  static const ContextLocal<TweenState> slot;
  return slot;
}
TweenState& State() { return StateSlot().Get(); }

class TweenRunner final : public Component {
 protected:
  void Update() override {
    TweenState& s = State();
    const std::uint64_t frame = engine().frameTimes().frame;
    const float scaled = engine().deltaTime(), real = engine().unscaledDeltaTime();
    s.stepping = true;
    // By index: callbacks may start new tweens, which wait for the next frame.
    for (std::size_t i = 0; i < s.playing.size(); ++i) {
      std::shared_ptr<TweenCore> t = s.playing[i];
      if (!t->Active() || t->nested || t->paused || t->madeInFrame >= frame) continue;
      t->Step(t->unscaled ? real : scaled);
    }
    s.stepping = false;
    // Removed only after the loop, so the indexes above stay valid. Tweens that joined a sequence
    // leave here too; paused ones stay.
    std::erase_if(s.playing, [](const std::shared_ptr<TweenCore>& t) { return !t->Active() || t->nested; });
  }
  void OnDestroy() override {
    TweenState& s = State();
    if (s.runner.get() == this) s.runner = nullptr;
  }
};

void StartPlaying(const std::shared_ptr<TweenCore>& t) {
  TweenState& s = State();
  t->madeInFrame = Engine::Current().frameTimes().frame;
  s.playing.push_back(t);
  if (!s.runner) {
    GameObject* go = GameObject::Create("[Tweens]");
    DontDestroyOnLoad(go);
    s.runner = go->AddComponent<TweenRunner>();
  }
}

template <class V>
Tween Make(std::function<V()> get, std::function<void(V)> set, V to, float duration) {
  auto core = std::make_shared<ValueCore<V>>(std::move(get), std::move(set), to);
  // A negative duration becomes 0. Such a tween does not set its value here but on its first step
  // past the delay.
  core->duration = std::max(duration, 0.0f);
  StartPlaying(core);
  return Tween(core);
}

// The owner given here does two jobs: its end stops the tween, and Tweens::Kill and IsTweening
// find the tween by it.
Tween Linked(Tween t, const Object* owner) {
  t.SetLink(owner);
  return t;
}

}  // namespace
}  // namespace tween_detail

using tween_detail::TweenCore;

// ---------------------------------------------------------------- handle

Tween& Tween::SetDelay(float seconds) {
  // Negative, infinite and NaN delays all become 0.
  if (core_) core_->delay = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0;
  return *this;
}
Tween& Tween::SetEase(Ease ease) {
  if (core_) {
    core_->ease = ease;
    // A curve left in place would override the ease.
    core_->curve = nullptr;
  }
  return *this;
}
Tween& Tween::SetEase(EaseCurve curve) {
  if (core_) core_->curve = std::move(curve);
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  if (core_) {
    // 0 plays once, and any negative count loops forever as -1.
    core_->loops = loops < 0 ? -1 : std::max(loops, 1);
    core_->loopType = type;
  }
  return *this;
}
Tween& Tween::SetUnscaled(bool unscaled) {
  if (core_) core_->unscaled = unscaled;
  return *this;
}
Tween& Tween::SetLink(const Object* owner) {
  if (core_) {
    core_->linkTarget = owner;
    core_->linked = owner != nullptr;
    core_->linkLife = owner ? owner->LifeToken() : std::weak_ptr<const void>();
  }
  return *this;
}
Tween& Tween::OnStart(std::function<void()> action) {
  if (core_) core_->onStart = std::move(action);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> action) {
  if (core_) core_->onUpdate = std::move(action);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> action) {
  if (core_) core_->onComplete = std::move(action);
  return *this;
}
Tween& Tween::OnKill(std::function<void()> action) {
  if (core_) core_->onKill = std::move(action);
  return *this;
}

// An object that is gone counts at once, before the next step marks the tween killed.
bool Tween::IsActive() const { return core_ && core_->Active() && !core_->LinkGone(); }
bool Tween::IsPlaying() const {
  return IsActive() && !core_->paused && core_->elapsed >= core_->delay && core_->started;
}
bool Tween::IsComplete() const { return core_ && core_->completed; }
float Tween::Elapsed() const { return core_ ? core_->elapsed : 0; }
float Tween::Duration() const { return core_ ? core_->duration : 0; }

void Tween::Pause() {
  if (core_) core_->paused = true;
}
void Tween::Play() {
  if (core_) core_->paused = false;
}
void Tween::Complete() {
  if (core_) core_->CompleteNow();
}
void Tween::Kill(bool complete) {
  if (core_) core_->KillNow(complete);
}

// ---------------------------------------------------------------- sequence

tween_detail::SequenceCore* Sequence::sequence() const {
  // Null for an empty handle or a plain tween, which makes the builder calls below do nothing.
  return dynamic_cast<tween_detail::SequenceCore*>(core_.get());
}

Sequence& Sequence::Append(Tween tween) {
  if (auto* s = sequence()) s->Add(s->duration, tween.core());
  return *this;
}
Sequence& Sequence::Join(Tween tween) {
  // Starts with the last tween added; intervals and callbacks in between do not move that point.
  if (auto* s = sequence()) s->Add(s->lastStart, tween.core());
  return *this;
}
Sequence& Sequence::Insert(float atSeconds, Tween tween) {
  if (auto* s = sequence()) s->Add(std::max(atSeconds, 0.0f), tween.core());
  return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
  // Only the end moves: after 0.5 on a 2 s timeline the next Append starts at 2.5, and a trailing
  // interval holds back completion.
  if (auto* s = sequence()) s->duration += std::max(seconds, 0.0f);
  return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> action) {
  if (auto* s = sequence()) s->AddCallback(s->duration, std::move(action));
  return *this;
}
Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> action) {
  if (auto* s = sequence()) s->AddCallback(std::max(atSeconds, 0.0f), std::move(action));
  return *this;
}

// ---------------------------------------------------------------- makers

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
  return tween_detail::Make<float>(std::move(getter), std::move(setter), to, duration);
}
Tween Tweens::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to, float duration) {
  return tween_detail::Make<Vector2>(std::move(getter), std::move(setter), to, duration);
}
Tween Tweens::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to, float duration) {
  return tween_detail::Make<Vector3>(std::move(getter), std::move(setter), to, duration);
}
Tween Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float duration) {
  return tween_detail::Make<Color>(std::move(getter), std::move(setter), to, duration);
}
Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> onValue) {
  auto core = std::make_shared<tween_detail::ValueCore<float>>(from, to, std::move(onValue));
  core->duration = std::max(duration, 0.0f);
  tween_detail::StartPlaying(core);
  return Tween(core);
}

// The shortcuts capture raw pointers: the link kills the tween before any access once the object is gone.
Tween Tweens::Move(Transform* target, Vector3 to, float duration) {
  if (!target) return {};
  // The link is to the GameObject, not the Transform, so Kill and IsTweening must be given the
  // GameObject. AnchorPos, Fade and ColorTo link to the component itself.
  return tween_detail::Linked(
      To([target] { return target->position(); }, [target](Vector3 v) { target->SetPosition(v); }, to, duration),
      &target->gameObject());
}
Tween Tweens::MoveLocal(Transform* target, Vector3 to, float duration) {
  if (!target) return {};
  return tween_detail::Linked(To([target] { return target->localPosition(); },
                                 [target](Vector3 v) { target->SetLocalPosition(v); }, to, duration),
                              &target->gameObject());
}
Tween Tweens::AnchorPos(RectTransform* target, Vector2 to, float duration) {
  if (!target) return {};
  return tween_detail::Linked(To([target] { return target->anchoredPosition(); },
                                 [target](Vector2 v) { target->SetAnchoredPosition(v); }, to, duration),
                              target);
}
Tween Tweens::Scale(Transform* target, Vector3 to, float duration) {
  if (!target) return {};
  return tween_detail::Linked(
      To([target] { return target->localScale(); }, [target](Vector3 v) { target->SetLocalScale(v); }, to, duration),
      &target->gameObject());
}
Tween Tweens::Scale(Transform* target, float to, float duration) {
  return Scale(target, Vector3{to, to, to}, duration);
}
Tween Tweens::Fade(CanvasGroup* target, float to, float duration) {
  if (!target) return {};
  return tween_detail::Linked(
      To([target] { return target->alpha(); }, [target](float a) { target->SetAlpha(a); }, to, duration), target);
}
Tween Tweens::Fade(Graphic* target, float to, float duration) {
  if (!target) return {};
  return tween_detail::Linked(To([target] { return target->color().a; },
                                 [target](float a) {
                                   // Read afresh at each step, so changes made to red, green and
                                   // blue during the fade are kept.
                                   Color c = target->color();
                                   c.a = a;
                                   target->SetColor(c);
                                 },
                                 to, duration),
                              target);
}
Tween Tweens::ColorTo(Graphic* target, Color to, float duration) {
  if (!target) return {};
  return tween_detail::Linked(
      To([target] { return target->color(); }, [target](Color c) { target->SetColor(c); }, to, duration), target);
}

// The sequence is in the runner's list from the start, so fill it in the same frame: an empty one
// has a duration of 0 and completes on its first step.
Sequence Tweens::NewSequence() {
  auto core = std::make_shared<tween_detail::SequenceCore>();
  tween_detail::StartPlaying(core);
  return Sequence(core);
}

int Tweens::Kill(const Object* target, bool complete) {
  if (!target) return 0;
  int n = 0;
  // Walks a copy because the callbacks may start tweens and so change the list. The killed ones
  // stay in it until the runner's next pass. Children of a sequence are passed over; they end with
  // their sequence.
  auto copy = tween_detail::State().playing;
  for (auto& t : copy)
    if (t->Active() && !t->nested && t->linkTarget == target) {
      t->KillNow(complete);
      ++n;
    }
  return n;
}
int Tweens::KillAll(bool complete) {
  int n = 0;
  auto copy = tween_detail::State().playing;
  for (auto& t : copy)
    if (t->Active() && !t->nested) {
      t->KillNow(complete);
      ++n;
    }
  return n;
}
// A tween inside a sequence is not seen here, so an object moved only by a sequence gives false
// unless the sequence itself is linked to it.
bool Tweens::IsTweening(const Object* target) {
  if (!target) return false;
  for (auto& t : tween_detail::State().playing)
    if (t->Active() && !t->nested && !t->LinkGone() && t->linkTarget == target) return true;
  return false;
}
// Paused and delayed tweens count, and a sequence counts once however many children it has.
int Tweens::ActiveCount() {
  int n = 0;
  for (auto& t : tween_detail::State().playing)
    if (t->Active() && !t->nested && !t->LinkGone()) ++n;
  return n;
}

}  // namespace platform
