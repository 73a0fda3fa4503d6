#pragma once
// A state machine of animation clips: named states (addressed by the hash of their name) with a
// length, the current state and its normalised time on the base layer, a speed and the float, int
// and bool parameters of the controller. A state made from a clip (AnimationClip.h) shows its
// frames: each update that reaches another frame, or another state, applies that frame's keys to
// the objects below the animator (their sprites, poses and whether they show); a state left puts the
// tracks it posed or showed back as they rest.
//
//   animator->AddState("Idle", 1.0f);          // the first state is the entry state
//   animator->AddState(runClip);               // named and timed by the clip
//   animator->Play(Animator::StringToHash("Run"));
//   animator->Update(0);                        // applies a pending Play at once
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/media/AnimationClip.h"

namespace platform {

class Animator : public Component {
 public:
  // A stable 32-bit hash of a state or parameter name.
  static int32_t StringToHash(std::string_view name);

  float speed = 1;

  // The time Play takes when none is given: from the start, or on where it is when the state
  // already plays.
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

  // Adds (or replaces) a state; `length` in seconds, 0 or less counts as one second.
  void AddState(std::string_view name, float length, bool loop = true);
  // Adds (or replaces) the state of the clip's name, lasting and looping as the clip does.
  void AddState(AnimationClipRef clip);
  // Drops every state (the objects it posed or showed go back as they rest); the next state added
  // is the entry state.
  void ClearStates();
  bool HasState(int32_t stateHash) const { return states_.count(stateHash) != 0; }
  // The clip of a state; null for a state without one or a state it does not have.
  const AnimationClip* ClipOf(int32_t stateHash) const;
  // The frame of the current state's clip shown now; 0 without a clip.
  std::size_t currentFrame() const;

  // Moves to `stateHash` at `normalizedTime` (0..1 of the state's length) on the next update; a
  // state it does not have is refused with a warning. Only the base layer (0) exists.
  void Play(int32_t stateHash, int layer = 0, float normalizedTime = kKeepTime);
  void Play(std::string_view stateName, int layer = 0, float normalizedTime = kKeepTime) {
    Play(StringToHash(stateName), layer, normalizedTime);
  }
  // Back to the entry state at time 0 with every parameter cleared.
  void Rebind();
  // Advances the animation by `deltaTime` seconds (times speed); a pending Play is applied first.
  void Update(float deltaTime);

  int32_t currentStateHash(int layer = 0) const;
  float normalizedTime(int layer = 0) const;
  int rebindCount() const { return rebindCount_; }

  void SetFloat(std::string_view name, float v) { floats_[StringToHash(name)] = v; }
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int v) { ints_[StringToHash(name)] = v; }
  int GetInteger(std::string_view name) const;
  void SetBool(std::string_view name, bool v) { bools_[StringToHash(name)] = v; }
  bool GetBool(std::string_view name) const;

 protected:
  void Update() override;

 private:
  struct State {
    std::string name;
    float length = 1;
    bool loop = true;
    AnimationClipRef clip;
  };
  // An object a clip animates, found once by its path, with where it rests.
  struct Track {
    Ref<GameObject> object;
    Ref<Component> display;  // an ISpriteDisplay
    Vector3 restPosition;
    Quaternion restRotation;
    bool restActive = true;
    bool posed = false;
    bool shownOrHidden = false;
  };
  Track* TrackFor(const std::string& path);
  // Shows the current state's frame when the state or the frame changed since it was last shown.
  void ShowFrame();
  void Unpose();

  std::map<int32_t, State> states_;
  std::map<std::string, Track, std::less<>> tracks_;
  int32_t shownState_ = 0;
  std::size_t shownFrame_ = 0;
  bool shown_ = false;
  int32_t entryState_ = 0;
  bool hasEntry_ = false;
  int32_t current_ = 0;
  float time_ = 0;  // normalised
  bool pending_ = false;
  int32_t pendingState_ = 0;
  float pendingTime_ = 0;
  int rebindCount_ = 0;
  std::map<int32_t, float> floats_;
  std::map<int32_t, int> ints_;
  std::map<int32_t, bool> bools_;
};

}  // namespace platform
