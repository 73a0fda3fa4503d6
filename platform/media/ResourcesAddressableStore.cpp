/*
 * Hands out asset handles by kind and address in two steps: LoadAssetAsync creates a pending
 * operation and counts it, and WaitForCompletion does the loading, from a registered loader if
 * there is one and otherwise from the built-in resources. The outcome is written into the
 * operation that the handle shares, so a failed load still holds its place in the live counts
 * until Release. Built-in sprites go through SpriteSheet, while sounds are reduced to a name, a
 * length, a rate and a channel count, with no samples kept.
 */
#include "platform/media/ResourcesAddressableStore.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/media/Resources.h"
#include "platform/media/SpriteSheet.h"

namespace platform {

namespace {

AudioClipRef ParseAudioClip(const std::string& text, const std::string& address) {
  // Parsing with exceptions off turns bad JSON into a discarded value, so it is refused here with
  // the same message as JSON that isn't an object.
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) throw std::runtime_error("the audio description is not a JSON object");
  auto length = j.find("length");
  if (length == j.end() || !length->is_number()) throw std::runtime_error("the audio description has no length");
  double seconds = length->get<double>();
  if (!std::isfinite(seconds) || seconds < 0 || seconds > 86400)
    throw std::runtime_error("the audio length is out of range");
  // An absent key takes the fallback, but a present one must be an integer within lo..hi:
  // "channels": 2.0 is a floating-point number in JSON and is refused rather than rounded.
  auto intOr = [&](const char* key, int fallback, int lo, int hi) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_number_integer()) throw std::runtime_error(std::string("the audio ") + key + " is not an integer");
    long long v = it->get<long long>();
    if (v < lo || v > hi) throw std::runtime_error(std::string("the audio ") + key + " is out of range");
    return static_cast<int>(v);
  };
  auto slash = address.find_last_of('/');
  // The clip is named by what follows the last slash, extension included: "Sounds/Click.json"
  // gives "Click.json".
  return AudioClip::Create(slash == std::string::npos ? address : address.substr(slash + 1),
                           static_cast<float>(seconds), intOr("frequency", 44100, 1, 768000),
                           intOr("channels", 1, 1, 32));
}

// A PCM WAV file's clip: its length from its data and format; anything else is refused.
AudioClipRef ParseWavClip(const std::string& bytes, const std::string& address) {
  // Reads little-endian numbers byte by byte, so neither alignment nor the host's byte order
  // matters. The cast through unsigned char stops bytes from 0x80 up being sign-extended. The
  // caller must have checked that the bytes exist.
  auto u32 = [&](std::size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
  };
  auto u16 = [&](std::size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8;
  };
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
    throw std::runtime_error("the sound is not a WAV file");
  uint32_t channels = 0, rate = 0, bits = 0, dataBytes = 0;
  bool hasFormat = false, hasData = false;
  // Walks the chunks after the 12-byte RIFF header, each an id of 4 bytes, a size of 4 bytes and
  // the payload. Unknown chunks are skipped, and a repeated one replaces the values read before.
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const uint32_t size = u32(at + 4);
    // The loop condition ensures at + 8 <= bytes.size(), so this subtraction can't wrap. Comparing
    // against the bytes left also avoids an overflow in at + size.
    if (size > bytes.size() - at - 8) throw std::runtime_error("a chunk of the WAV file runs past its end");
    // A payload of at least 16 bytes covers every field read below, the last being the two bytes
    // at at + 22.
    if (bytes.compare(at, 4, "fmt ") == 0 && size >= 16) {
      if (u16(at + 8) != 1) throw std::runtime_error("the WAV file is not plain PCM");
      channels = u16(at + 10);
      rate = u32(at + 12);
      bits = u16(at + 22);
      hasFormat = true;
    } else if (bytes.compare(at, 4, "data") == 0) {
      dataBytes = size;
      hasData = true;
    }
    // Chunks are padded to an even length and the pad byte isn't part of size: a 5-byte payload at
    // 12 puts the next chunk at 12 + 8 + 5 + 1 = 26.
    at += 8 + size + (size & 1);
  }
  // Must come before the divisions below, since it rules out a zero channel count, sample width or
  // rate.
  if (!hasFormat || !hasData || channels < 1 || channels > 32 || rate < 1 || rate > 768000 ||
      (bits != 8 && bits != 16 && bits != 24 && bits != 32))
    throw std::runtime_error("the WAV file's format is not one of a sound");
  // One frame holds a sample for every channel: 88200 bytes of 16-bit stereo are 88200 / (2 * 2) =
  // 22050 frames, which at 44100 per second last 0.5 seconds.
  const double frames = static_cast<double>(dataBytes) / (channels * (bits / 8));
  auto slash = address.find_last_of('/');
  std::string name = slash == std::string::npos ? address : address.substr(slash + 1);
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".wav") == 0) name.resize(name.size() - 4);
  return AudioClip::Create(std::move(name), static_cast<float>(frames / rate), static_cast<int>(rate),
                           static_cast<int>(channels));
}

}  // namespace

// Registering the same kind and address again replaces the earlier loader. The loader is looked up
// when a load is waited for, not when it starts, so a change made in between affects loads still
// pending.
void ResourcesAddressableStore::Register(AssetKind kind, std::string address, Loader loader) {
  registered_[{kind, std::move(address)}] = std::move(loader);
}

// `build` runs once for each load that completes, so every handle owns a separate object that
// Release can destroy without touching the others. An empty `build` or a null answer leaves the
// result without a template.
void ResourcesAddressableStore::RegisterTemplate(std::string address, std::function<GameObject*()> build) {
  Register(AssetKind::Template, std::move(address), [build = std::move(build)] {
    AssetResult r;
    if (GameObject* go = build ? build() : nullptr) {
      go->SetActive(false);
      DontDestroyOnLoad(go);
      r.templateObject = go;
    }
    return r;
  });
}

void ResourcesAddressableStore::Unregister(AssetKind kind, const std::string& address) {
  registered_.erase({kind, address});
}

AssetHandle ResourcesAddressableStore::LoadAssetAsync(AssetKind kind, const std::string& address) {
  auto op = std::make_shared<AssetOperation>();
  op->kind = kind;
  op->address = address;
  // Counted at the start, whatever the outcome, so that each started load is balanced by one
  // release.
  ++loads_;
  ++live_[{kind, address}];
  return AssetHandle(op);
}

// Reached only when nothing is registered at the address. A missing resource, or a kind with no
// built-in form, gives an empty result, while a malformed resource throws.
AssetResult ResourcesAddressableStore::LoadBuiltIn(AssetKind kind, const std::string& address) const {
  AssetResult r;
  if (kind == AssetKind::Sprite) {
    auto [sheet, name] = SpriteSheet::SplitReference(address);
    if (auto text = Resources::LoadText(sheet)) r.sprite = SpriteSheet::Pick(SpriteSheet::Parse(*text, sheet), name);
  } else if (kind == AssetKind::AudioClip) {
    const bool wav = address.size() > 4 && address.compare(address.size() - 4, 4, ".wav") == 0;
    if (auto text = Resources::LoadText(address))
      r.audioClip = wav ? ParseWavClip(*text, address) : ParseAudioClip(*text, address);
  }
  return r;
}

void ResourcesAddressableStore::WaitForCompletion(const AssetHandle& handle) {
  const auto& op = handle.operation();
  if (!op || op->done || op->released) return;
  // Marked done and failed before the loader runs, so a throw leaves the operation finished, and
  // waiting on the same handle again, even from inside the loader, returns at once instead of
  // loading twice.
  op->done = true;
  op->status = AsyncOperationStatus::Failed;
  try {
    auto it = registered_.find({op->kind, op->address});
    // A registered entry hides the built-in resource completely: if its loader answers nothing,
    // the built-in one isn't tried.
    AssetResult r = it != registered_.end() ? it->second() : LoadBuiltIn(op->kind, op->address);
    if (r.HasValue(op->kind)) {
      op->result = std::move(r);
      op->status = AsyncOperationStatus::Succeeded;
      ++succeeded_;
    } else {
      op->error = "nothing found at the address";
    }
  } catch (const std::exception& e) {
    op->error = e.what();
    // The message stays on the operation for those who look at the handle later, and the exception
    // still reaches the caller who waited.
    throw;
  }
}

void ResourcesAddressableStore::Release(const AssetHandle& handle) {
  const auto& op = handle.operation();
  if (!handle.IsValid()) return;
  // A handle released before it was waited for is never loaded, because WaitForCompletion stops at
  // this flag.
  op->released = true;
  ++releases_;
  auto key = std::make_pair(op->kind, op->address);
  // The entry goes when its count reaches zero, so live_ holds only addresses in use: after two
  // loads the first release leaves 1 and the second erases the entry.
  if (auto it = live_.find(key); it != live_.end() && --it->second <= 0) live_.erase(it);
  if (GameObject* go = op->result.templateObject.get()) Destroy(go);
  op->result = AssetResult{};
}

int ResourcesAddressableStore::LiveCount(AssetKind kind, const std::string& address) const {
  auto it = live_.find({kind, address});
  return it == live_.end() ? 0 : it->second;
}

}  // namespace platform
