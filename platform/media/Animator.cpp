#include "platform/media/Animator.h"

#include <cmath>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"

namespace platform {

int32_t Animator::StringToHash(std::string_view name) {
  uint32_t h = 2166136261u;
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int32_t>(h);
}

void Animator::AddState(std::string_view name, float length, bool loop) {
  int32_t hash = StringToHash(name);
  states_[hash] = State{std::string(name), length > 0 && std::isfinite(length) ? length : 1.0f, loop};
  if (!hasEntry_) {
    hasEntry_ = true;
    entryState_ = hash;
    current_ = hash;
    time_ = 0;
  }
}

void Animator::Play(int32_t stateHash, int layer, float normalizedTime) {
  if (layer != 0) {
    Debug::LogWarning("Animator.Play: layer " + std::to_string(layer) + " does not exist on '" + name() + "'");
    return;
  }
  if (!HasState(stateHash)) {
    Debug::LogWarning("Animator.Play: state " + std::to_string(stateHash) + " not found on '" + name() + "'");
    return;
  }
  pending_ = true;
  pendingState_ = stateHash;
  pendingTime_ = std::isfinite(normalizedTime) ? normalizedTime : 0.0f;
}

void Animator::Rebind() {
  ++rebindCount_;
  pending_ = false;
  current_ = hasEntry_ ? entryState_ : 0;
  time_ = 0;
  floats_.clear();
  ints_.clear();
  bools_.clear();
}

void Animator::Update(float deltaTime) {
  if (pending_) {
    pending_ = false;
    current_ = pendingState_;
    time_ = pendingTime_;
  }
  auto it = states_.find(current_);
  if (it == states_.end() || !std::isfinite(deltaTime)) return;
  time_ += deltaTime * speed / it->second.length;
  if (it->second.loop) {
    if (time_ >= 1) time_ -= std::floor(time_);
  } else if (time_ > 1) {
    time_ = 1;
  }
}

void Animator::Update() { Update(Time::deltaTime()); }

int32_t Animator::currentStateHash(int layer) const { return layer == 0 ? current_ : 0; }

float Animator::normalizedTime(int layer) const { return layer == 0 ? time_ : 0.0f; }

float Animator::GetFloat(std::string_view name) const {
  auto it = floats_.find(StringToHash(name));
  return it == floats_.end() ? 0.0f : it->second;
}

int Animator::GetInteger(std::string_view name) const {
  auto it = ints_.find(StringToHash(name));
  return it == ints_.end() ? 0 : it->second;
}

bool Animator::GetBool(std::string_view name) const {
  auto it = bools_.find(StringToHash(name));
  return it != bools_.end() && it->second;
}

}  // namespace platform
