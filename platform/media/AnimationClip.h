#pragma once
// The frames of one animated state, shared by every animator that plays it. A frame keys some of
// the clip's tracks; a track is an object named by its path below the animator's object ("" the
// animator's own object, "Hip/Arm" a grandchild). A key shows a sprite on that object (its sprite
// renderer or image; null shows none), may pose it (an offset from where it rests and a turn about z)
// and may show or hide it. Tracks a frame does not key keep what the last frame gave them.
//
// A sprite sheet may carry its clips beside its sprites, each key naming a sprite of that sheet:
//
//   "clips": [{"name": "run", "fps": 10, "loop": true,
//              "frames": [[{"path": "", "sprite": "run/0"}, {"path": "Arm", "pos": [0, 0.1], "rot": 20},
//                          {"path": "Dust", "active": true}], ...]}]
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Vector.h"
#include "platform/media/Sprite.h"

namespace platform {

// What shows a sprite that an animation sets: a sprite renderer, an image.
class ISpriteDisplay {
 public:
  virtual ~ISpriteDisplay() = default;
  virtual void DisplaySprite(const SpriteRef& sprite) = 0;
};

struct AnimationKey {
  uint16_t track = 0;
  bool setsSprite = false;
  SpriteRef sprite;  // shown when setsSprite (null: none shown)
  bool posed = false;
  Vector2 offset;  // world units, from the track's rest place
  float degrees = 0;
  int8_t active = -1;  // 1 shows the object, 0 hides it, -1 leaves it
};

class AnimationClip {
 public:
  static constexpr std::size_t kMaxClips = 256;
  static constexpr std::size_t kMaxFrames = 256;
  static constexpr std::size_t kMaxTracks = 64;
  static constexpr float kMaxFrameRate = 120;

  std::string name;
  float frameRate = 8;
  bool loop = true;
  std::vector<std::string> tracks;
  std::vector<std::vector<AnimationKey>> frames;

  // Seconds of one pass: the frames over the frame rate; a clip without frames lasts one second.
  float length() const;
  // The frame shown at that point of a pass (0..1); 0 without frames.
  std::size_t FrameAt(float normalizedTime) const;

  // The "clips" of a sheet's text, each key's sprite found by name among `sprites` (the sheet's
  // own). A clip, frame or key that does not read is left out and logged; a sheet without clips
  // gives none. Text that is not JSON: none, logged.
  static std::vector<std::shared_ptr<const AnimationClip>> Parse(std::string_view sheetText,
                                                                 const std::vector<SpriteRef>& sprites,
                                                                 std::string_view sheetName);
};

using AnimationClipRef = std::shared_ptr<const AnimationClip>;

}  // namespace platform
