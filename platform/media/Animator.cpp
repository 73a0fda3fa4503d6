/*
 * Plays named states on a game object by advancing a normalized time and applying the clip frame
 * it falls on. Play records a request, which the next Update takes up before moving time;
 * ShowFrame then touches objects when the state or frame has changed. Objects are looked up by
 * path and remembered with their rest pose: poses are offsets from it, and Unpose restores it when
 * the state changes.
 */
#include "platform/media/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace platform {

namespace {

// Hamilton product: the result turns by `b` first, then by `a`.
Quaternion Times(const Quaternion& a, const Quaternion& b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// The object at `path` ("A/B") below `root`, inactive ones included; `root` itself for "".
GameObject* Below(GameObject& root, std::string_view path) {
  GameObject* at = &root;
  while (!path.empty() && at) {
    // "Hip/Arm" takes two passes: the first finds "Hip" and leaves "Arm", the second leaves "". A
    // part without a match sets `at` to null and ends the loop; among equal names the first child
    // wins.
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    GameObject* next = nullptr;
    for (const auto& child : at->children())
      if (child && !child->IsDestroyed() && child->name() == part) {
        next = child.get();
        break;
      }
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return at;
}

}  // namespace

int32_t Animator::StringToHash(std::string_view name) {
  // 32-bit FNV-1a: xor the byte, then multiply. Unsigned arithmetic wraps, and the result is read
  // as signed.
  uint32_t h = 2166136261u;
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int32_t>(h);
}

void Animator::AddState(std::string_view name, float length, bool loop) {
  int32_t hash = StringToHash(name);
  // Update divides by the length, so zero, negative and non-finite values become 1. Adding a name
  // again replaces its state.
  states_[hash] = State{std::string(name), length > 0 && std::isfinite(length) ? length : 1.0f, loop, nullptr};
  // The first state added becomes the entry state, to which Rebind returns.
  if (!hasEntry_) {
    hasEntry_ = true;
    entryState_ = hash;
    current_ = hash;
    time_ = 0;
  }
}

void Animator::AddState(AnimationClipRef clip) {
  if (!clip || clip->name.empty()) return;
  AddState(clip->name, clip->length(), clip->loop);
  // The overload above stores the state with a null clip, so the clip is attached afterwards.
  states_[StringToHash(clip->name)].clip = std::move(clip);
}

void Animator::ClearStates() {
  // Must come before the clearing, since the rest poses are kept in tracks_.
  Unpose();
  states_.clear();
  tracks_.clear();
  hasEntry_ = shown_ = pending_ = false;
  current_ = 0;
  time_ = 0;
}

const AnimationClip* Animator::ClipOf(int32_t stateHash) const {
  auto it = states_.find(stateHash);
  return it == states_.end() ? nullptr : it->second.clip.get();
}

std::size_t Animator::currentFrame() const {
  const AnimationClip* clip = ClipOf(current_);
  return clip ? clip->FrameAt(time_) : 0;
}

Animator::Track* Animator::TrackFor(const std::string& path) {
  auto it = tracks_.find(path);
  if (it == tracks_.end()) {
    Track track;
    // The rest pose is taken at first use, before the animation has moved the object. A path that
    // is not found is stored as well, so it is not searched for again until ClearStates.
    if (GameObject* found = Below(gameObject(), path)) {
      track.object = found;
      track.restPosition = found->transform().localPosition();
      track.restRotation = found->transform().localRotation;
      track.restActive = found->activeSelf();
    }
    it = tracks_.emplace(path, std::move(track)).first;
  }
  return it->second.object ? &it->second : nullptr;
}

void Animator::Unpose() {
  for (auto& [path, track] : tracks_) {
    GameObject* go = track.object.get();
    if (track.posed && go) {
      go->transform().SetLocalPosition(track.restPosition);
      go->transform().localRotation = track.restRotation;
    }
    if (track.shownOrHidden && go && go != &gameObject()) go->SetActive(track.restActive);
    track.posed = track.shownOrHidden = false;
  }
}

void Animator::ShowFrame() {
  auto it = states_.find(current_);
  const AnimationClip* clip = it == states_.end() ? nullptr : it->second.clip.get();
  const std::size_t frame = clip ? clip->FrameAt(time_) : 0;
  if (shown_ && shownState_ == current_ && shownFrame_ == frame) return;
  // A new state starts from the rest pose; within one state, tracks without a key keep what
  // earlier frames gave them.
  if (!shown_ || shownState_ != current_) Unpose();
  shown_ = true;
  shownState_ = current_;
  shownFrame_ = frame;
  if (!clip || clip->frames.empty()) return;
  for (const AnimationKey& key : clip->frames[frame]) {
    if (key.track >= clip->tracks.size()) continue;
    Track* track = TrackFor(clip->tracks[key.track]);
    if (!track) continue;
    GameObject& go = *track->object.get();
    if (key.active >= 0 && &go != &gameObject()) {
      // The animator's own object stays as it is: hiding it would stop the animation itself.
      track->shownOrHidden = true;
      go.SetActive(key.active == 1);
    }
    if (key.setsSprite) {
      // The display is remembered as a component and looked up again when the cast gives null.
      auto* display = dynamic_cast<ISpriteDisplay*>(track->display.get());
      if (!display) {
        display = go.GetComponent<ISpriteDisplay>();
        track->display = dynamic_cast<Component*>(display);
      }
      if (display) display->DisplaySprite(key.sprite);
    }
    if (key.posed) {
      track->posed = true;
      // Measured from the rest place and not from the current one, so successive frames do not add
      // up. The rest z is kept.
      go.transform().SetLocalPosition(
          {track->restPosition.x + key.offset.x, track->restPosition.y + key.offset.y, track->restPosition.z});
      go.transform().localRotation = Times(track->restRotation, Quaternion::EulerZ(key.degrees));
    }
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
  if (normalizedTime == kKeepTime) {
    // The state already playing (or already asked for) goes on as it is.
    if (pending_ ? pendingState_ == stateHash : current_ == stateHash) return;
    normalizedTime = 0;
  }
  // A second Play before the next Update replaces this request.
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
  // Shows the entry state's first frame at once, without waiting for an Update.
  ShowFrame();
}

void Animator::Update(float deltaTime) {
  if (pending_) {
    pending_ = false;
    current_ = pendingState_;
    time_ = pendingTime_;
  }
  auto it = states_.find(current_);
  if (it == states_.end()) return;
  if (std::isfinite(deltaTime) && std::isfinite(speed)) {
    // A 2-second state at speed 1 gains 0.25 from a step of 0.5 seconds.
    time_ += deltaTime * speed / it->second.length;
    if (it->second.loop) {
      // Keeps the fraction of the pass: 1.25 becomes 0.25, and with a negative speed -0.25 becomes
      // 0.75.
      if (time_ >= 1 || time_ < 0) time_ -= std::floor(time_);
    } else {
      // A state that does not loop stays on its last frame, or on its first when played backwards.
      time_ = std::clamp(time_, 0.0f, 1.0f);
    }
  }
  ShowFrame();
}

void Animator::Update() { Update(Time::deltaTime()); }

int32_t Animator::currentStateHash(int layer) const { return layer == 0 ? current_ : 0; }

float Animator::normalizedTime(int layer) const { return layer == 0 ? time_ : 0.0f; }

float Animator::GetFloat(std::string_view name) const {
  // Parameters are found by the hash of their name; one that is not set reads as 0 or false, as
  // after Rebind.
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
