/*
 * Turns the "clips" of a sprite sheet's JSON into shared, read-only clips and tells which frame
 * belongs to a point of a pass. Parsing first indexes the sheet's sprites by name, then reads clip
 * by clip; a clip that does not read is logged and dropped whole while the rest go on. Within a
 * clip, object paths are gathered into a track list and the keys refer to them by index.
 */
#include "platform/media/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/engine/Debug.h"

namespace platform {

namespace {

using json = nlohmann::json;

// The range is checked as a double, before narrowing; on failure `out` keeps its value.
bool FiniteNumber(const json& j, float limit, float& out) {
  if (!j.is_number()) return false;
  const double v = j.get<double>();
  if (!std::isfinite(v) || std::fabs(v) > limit) return false;
  out = static_cast<float>(v);
  return true;
}

}  // namespace

float AnimationClip::length() const {
  // The negated comparison also catches a NaN rate. 20 frames at 10 per second give 2 seconds.
  return frames.empty() || !(frameRate > 0) ? 1.0f : static_cast<float>(frames.size()) / frameRate;
}

std::size_t AnimationClip::FrameAt(float normalizedTime) const {
  if (frames.empty() || !std::isfinite(normalizedTime) || normalizedTime <= 0) return 0;
  // With 4 frames, 0.5 gives index 2, while 1.0 gives 4 and is brought back to the last frame, 3.
  const auto index = static_cast<std::size_t>(normalizedTime * static_cast<float>(frames.size()));
  return std::min(index, frames.size() - 1);
}

std::vector<std::shared_ptr<const AnimationClip>> AnimationClip::Parse(std::string_view sheetText,
                                                                       const std::vector<SpriteRef>& sprites,
                                                                       std::string_view sheetName) {
  std::vector<std::shared_ptr<const AnimationClip>> out;
  // The last argument turns exceptions off; bad text yields a discarded value instead.
  const json root = json::parse(sheetText.begin(), sheetText.end(), nullptr, false);
  const std::string sheet(sheetName);
  if (root.is_discarded() || !root.is_object()) {
    Debug::LogError("AnimationClip: the sheet '" + sheet + "' is not a JSON object");
    return out;
  }
  const auto clips = root.find("clips");
  if (clips == root.end()) return out;
  if (!clips->is_array() || clips->size() > kMaxClips) {
    Debug::LogError("AnimationClip: the clips of '" + sheet + "' are not a list of at most " +
                    std::to_string(kMaxClips));
    return out;
  }
  std::map<std::string, SpriteRef, std::less<>> byName;
  // emplace keeps the first sprite when two share a name.
  for (const SpriteRef& s : sprites)
    if (s) byName.emplace(s->name, s);

  for (const json& entry : *clips) {
    // end() stands for "not found", so an entry that is not an object fails the same test below.
    const auto name = entry.is_object() ? entry.find("name") : entry.end();
    const auto frames = entry.is_object() ? entry.find("frames") : entry.end();
    if (name == entry.end() || !name->is_string() || name->get<std::string>().empty() || frames == entry.end() ||
        !frames->is_array() || frames->empty() || frames->size() > kMaxFrames) {
      Debug::LogError("AnimationClip: '" + sheet + "' holds a clip without a name or with no frames (or too many)");
      continue;
    }
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name->get<std::string>();
    if (auto fps = entry.find("fps"); fps != entry.end()) {
      float rate = 0;
      // A rate of 0 or less drops the clip; a missing "fps" keeps the default of 8.
      if (!FiniteNumber(*fps, kMaxFrameRate, rate) || rate <= 0) {
        Debug::LogError("AnimationClip: the clip '" + clip->name + "' of '" + sheet + "' has no sound frame rate");
        continue;
      }
      clip->frameRate = rate;
    }
    // A "loop" of another type is ignored and the clip keeps looping.
    if (auto loop = entry.find("loop"); loop != entry.end() && loop->is_boolean()) clip->loop = loop->get<bool>();
    bool good = true;
    for (const json& frame : *frames) {
      std::vector<AnimationKey> keys;
      if (!frame.is_array()) {
        good = false;
        break;
      }
      for (const json& k : frame) {
        const auto path = k.is_object() ? k.find("path") : k.end();
        if (path == k.end() || !path->is_string()) {
          good = false;
          break;
        }
        const std::string trackPath = path->get<std::string>();
        // Tracks are numbered by first appearance: the paths "Hip", "Arm", "Hip" get 0, 1, 0.
        auto track = std::find(clip->tracks.begin(), clip->tracks.end(), trackPath);
        if (track == clip->tracks.end()) {
          if (clip->tracks.size() >= kMaxTracks) {
            good = false;
            break;
          }
          clip->tracks.push_back(trackPath);
          // push_back may move the storage, so the iterator is taken afresh.
          track = clip->tracks.end() - 1;
        }
        AnimationKey key;
        key.track = static_cast<uint16_t>(track - clip->tracks.begin());
        // Three cases: no "sprite" leaves the display as it is, null clears it, and a name must
        // belong to this sheet.
        if (auto sprite = k.find("sprite"); sprite != k.end()) {
          key.setsSprite = true;
          if (!sprite->is_null()) {
            const auto found = sprite->is_string() ? byName.find(sprite->get<std::string>()) : byName.end();
            if (found == byName.end()) {
              good = false;
              break;
            }
            key.sprite = found->second;
          }
        }
        if (auto active = k.find("active"); active != k.end()) {
          if (!active->is_boolean()) {
            good = false;
            break;
          }
          key.active = active->get<bool>() ? 1 : 0;
        }
        if (auto pos = k.find("pos"); pos != k.end()) {
          // Exactly two numbers, x and y, each within 10000 of zero.
          if (!pos->is_array() || pos->size() != 2 || !FiniteNumber((*pos)[0], 1e4f, key.offset.x) ||
              !FiniteNumber((*pos)[1], 1e4f, key.offset.y)) {
            good = false;
            break;
          }
          key.posed = true;
        }
        if (auto rot = k.find("rot"); rot != k.end()) {
          if (!FiniteNumber(*rot, 1e4f, key.degrees)) {
            good = false;
            break;
          }
          key.posed = true;
        }
        keys.push_back(std::move(key));
      }
      // The breaks above leave the key loop only; this one ends the frame loop too.
      if (!good) break;
      clip->frames.push_back(std::move(keys));
    }
    if (!good) {
      Debug::LogError("AnimationClip: the clip '" + clip->name + "' of '" + sheet +
                      "' has a key without a path, with a sprite the sheet lacks or with a bad pose");
      continue;
    }
    out.push_back(std::move(clip));
  }
  return out;
}

}  // namespace platform
