/*
 * Runs one pooled icon through its life: SetUp starts the countdown and shows it, Update lowers
 * the timer and redraws, and ReturnToPool ends it, either on expiry or through Clear.
 */
#include "hud/widgets/RectEffectStatusUi.h"

#include <cmath>

#include "core/utils/Numeric.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectPool.h"

void RectEffectStatusUi::SetUp(double seconds, platform::SpriteRef sprite, bool isBuff) {
  timer = duration = seconds;
  if (platform::Image* icon = effectIcon.get()) icon->SetSprite(std::move(sprite));
  buffId = 0;
  isSetUp = true;
  if (platform::Image* bg = background.get()) bg->SetColor(isBuff ? buffColor : debuffColor);
  gameObject().SetActive(true);
}

void RectEffectStatusUi::ReturnToPool() {
  isSetUp = false;
  // Dropped so that the icon's next user does not report to the old row.
  onExpired = nullptr;
  platform::ObjectPools& pools = platform::ObjectPools::Current();
  // An icon that no pool takes back is hidden instead.
  if (!pools.HasPool(poolName) || !pools.Return(poolName, &gameObject())) gameObject().SetActive(false);
}

void RectEffectStatusUi::WriteTime(std::string& out, double seconds) {
  out.clear();
  const auto h = static_cast<int64_t>(seconds / 3600.0);
  // For 5400 seconds h is 1 and the remainder 1800 gives m = 30, so "01h30m". A timer slightly
  // below zero truncates to "00m00s".
  const auto m = static_cast<int64_t>(std::fmod(seconds, 3600.0) / 60.0);
  const auto s = static_cast<int64_t>(std::fmod(seconds, 60.0));
  if (h < 1 && seconds < 3600.0) {
    KDR::Numeric::AppendD(out, m, 2);
    out += 'm';
    KDR::Numeric::AppendD(out, s, 2);
    out += 's';
  } else {
    KDR::Numeric::AppendD(out, h, 2);
    out += 'h';
    KDR::Numeric::AppendD(out, m, 2);
    out += 'm';
  }
}

void RectEffectStatusUi::Update() {
  if (!isSetUp) return;
  timer -= platform::Time::deltaTime();
  if (platform::Image* fill = mask.get())
    fill->SetFillAmount(duration > 0 ? 1.0f - static_cast<float>(timer) / static_cast<float>(duration) : 1.0f);
  if (platform::Text* text = textTime.get()) {
    WriteTime(stringBuilder_, timer);
    if (text->text() != stringBuilder_) text->SetText(stringBuilder_);
  }
  if (timer >= 0) return;
  // Moved to a local first: if the row calls Clear from the callback, resetting onExpired does not
  // destroy the function while it is running.
  if (auto expired = std::move(onExpired)) expired(this);
  ReturnToPool();
}
