#pragma once
// Tweens: a value animated from where it is to a target over a duration, on the engine's clock.
//
//   platform::Tweens::AnchorPos(rect, {0, -200}, 0.5f).SetEase(platform::Ease::OutBack)
//       .OnComplete([this] { Arrived(); });
//   platform::Tweens::Fade(group, 0, 1).SetDelay(4);
//
// A tween starts playing by itself. It first moves in the first frame that begins after it was
// made, by that frame's scaled time (or unscaled time with SetUnscaled); its delay runs first, and
// the start value is read when the delay has passed. At the end the target holds exactly the end
// value, OnComplete runs and the tween is gone. A tween made for an engine object (every shortcut
// below, or any tween with SetLink) dies quietly, with no callbacks, once that object is destroyed.
//
// A sequence places tweens, intervals and callbacks on one timeline (Append, Join, Insert). Tweens
// given to a sequence stop playing on their own; they must not have started yet. A sequence's loops
// replay its whole timeline from the start (its ease and loop type are not applied).
//
// Handles are cheap copies of one tween; an empty handle ignores every call. Main thread only; each
// engine context has its own tweens.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/Vector.h"

namespace platform {

class CanvasGroup;
class Graphic;
class RectTransform;

// The usual easing curves; each maps 0 to 0 and 1 to 1 (Back and Elastic overshoot between).
enum class Ease : std::int32_t {
  Linear = 0,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// The eased fraction for `t` (clamped to 0..1). A value that names no curve is linear.
float EaseValue(Ease ease, float t);

// A designer curve: fraction of the time to fraction of the way.
using EaseCurve = std::function<float(float)>;

enum class LoopType : std::int32_t {
  Restart = 0,      // every loop runs from the start value again
  Yoyo = 1,         // odd loops run back to the start value
  Incremental = 2,  // every loop goes on from where the last one ended
};

namespace tween_detail {
class TweenCore;
class SequenceCore;
}  // namespace tween_detail

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<tween_detail::TweenCore> core) : core_(std::move(core)) {}

  explicit operator bool() const { return core_ != nullptr; }
  bool operator==(const Tween& o) const { return core_ == o.core_; }

  // ---- settings, before the tween starts
  Tween& SetDelay(float seconds);
  Tween& SetEase(Ease ease);
  Tween& SetEase(EaseCurve curve);
  // `loops` -1 plays forever; 0 counts as 1.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Real time, unaffected by the game's time scale.
  Tween& SetUnscaled(bool unscaled = true);
  // Dies quietly with that object.
  Tween& SetLink(const Object* owner);
  Tween& OnStart(std::function<void()> action);
  // After every step that moved the value.
  Tween& OnUpdate(std::function<void()> action);
  Tween& OnComplete(std::function<void()> action);
  // When it goes, completed or killed.
  Tween& OnKill(std::function<void()> action);

  // ---- state
  // Neither completed nor killed.
  bool IsActive() const;
  // Active, past its delay and not paused.
  bool IsPlaying() const;
  bool IsComplete() const;
  // Seconds played so far, the delay included.
  float Elapsed() const;
  // One loop, without the delay.
  float Duration() const;

  // ---- control
  void Pause();
  void Play();
  // Jumps to the end: the end value, OnComplete, gone. A tween that loops forever ends its loop.
  void Complete();
  // Stops where it is (or completes first when `complete`); OnKill runs, OnComplete does not.
  void Kill(bool complete = false);

  const std::shared_ptr<tween_detail::TweenCore>& core() const { return core_; }

 protected:
  std::shared_ptr<tween_detail::TweenCore> core_;
};

class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<tween_detail::TweenCore> core) : Tween(std::move(core)) {}

  // After everything placed so far.
  Sequence& Append(Tween tween);
  // At the same time as the last tween appended or inserted.
  Sequence& Join(Tween tween);
  // At `atSeconds` from the sequence's start.
  Sequence& Insert(float atSeconds, Tween tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> action);
  Sequence& InsertCallback(float atSeconds, std::function<void()> action);

 private:
  tween_detail::SequenceCore* sequence() const;
};

struct Tweens {
  // Any value, through its getter and setter.
  static Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
  static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to, float duration);
  static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to, float duration);
  static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float duration);
  // From one number to another, handed to `onValue` at every step.
  static Tween Value(float from, float to, float duration, std::function<void(float)> onValue);

  // Shortcuts for engine objects; each is linked to its target. A null target gives an empty handle.
  static Tween Move(Transform* target, Vector3 to, float duration);
  static Tween MoveLocal(Transform* target, Vector3 to, float duration);
  static Tween AnchorPos(RectTransform* target, Vector2 to, float duration);
  static Tween Scale(Transform* target, Vector3 to, float duration);
  static Tween Scale(Transform* target, float to, float duration);
  static Tween Fade(CanvasGroup* target, float to, float duration);
  // The graphic's colour opacity.
  static Tween Fade(Graphic* target, float to, float duration);
  static Tween ColorTo(Graphic* target, Color to, float duration);

  static Sequence NewSequence();

  // Kills every playing tween linked to `target`; answers how many.
  static int Kill(const Object* target, bool complete = false);
  static int KillAll(bool complete = false);
  static bool IsTweening(const Object* target);
  // Tweens and sequences playing on their own in the running context.
  static int ActiveCount();
};

}  // namespace platform
