#pragma once
// A state machine of animation clips as state: named states (addressed by the hash of their name)
// with a length, the current state and its normalised time on the base layer, a speed and the
// float, int and bool parameters of the controller. Nothing is drawn.
//
//   animator->AddState("Idle", 1.0f);          // the first state is the entry state
//   animator->Play(Animator::StringToHash("Run"));
//   animator->Update(0);                        // applies a pending Play at once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"

namespace platform {

class Animator : public Component {
 public:
  // A stable 32-bit hash of a state or parameter name.
  static int32_t StringToHash(std::string_view name);

  float speed = 1;

  // Adds (or replaces) a state; `length` in seconds, 0 or less counts as one second.
  void AddState(std::string_view name, float length, bool loop = true);
  bool HasState(int32_t stateHash) const { return states_.count(stateHash) != 0; }

  // Moves to `stateHash` at `normalizedTime` (0..1 of the state's length) on the next update; a
  // state it does not have is refused with a warning. Only the base layer (0) exists.
  void Play(int32_t stateHash, int layer = 0, float normalizedTime = 0);
  void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0) {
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
  };
  std::map<int32_t, State> states_;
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
