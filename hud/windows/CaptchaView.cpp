/*
 * Runs the captcha maze overlay from four server events: capture, reconnect, update and release.
 * Capture and reconnect store the full duration and start the countdown widget, then share one
 * path that shows the main canvas and starts the guide. Updates only correct the countdown, using
 * the stored duration for the bar. Release undoes the display and stops a guide that is still
 * waiting.
 */
#include "hud/windows/CaptchaView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "hud/windows/DialogText.h"
#include "platform/widgets/Tween.h"
#include "ui/UIExtension.h"
#include "ui/UIManager.h"
#include "ui/assets/UIRes.h"

namespace {

constexpr float kGuideSeconds = 5.0f;

// The clamp keeps a channel within two hex digits; 0.5 becomes 127.5, rounds to 128 and prints as
// 80.
int Channel(float c) { return static_cast<int>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

void CaptchaView::CachingUIElementType() {
  UIElementHost* host = uiElementHost.get();
  if (!host) return;
  guidePanel = host->FindSceneObject(UIElementType::Panel);
  guideTitle = host->FindSceneObject(UIElementType::Title);
  mainCanvas = host->FindFadeGroup(UIElementType::Parent);
  guideCanvas = host->FindFadeGroup(UIElementType::Guide);
}

platform::Routine CaptchaView::OnInitialize() {
  UIExtension::DisableCanvas(mainCanvas.get());  // idle until the server captures the player
  UIExtension::DisableCanvas(guideCanvas.get());
  if (platform::GameObject* panel = guidePanel.get()) panel->SetActive(false);
  co_yield BaseView::OnInitialize();
}

// Any alpha but 0 counts as capturing. Without a main canvas the answer is false.
bool CaptchaView::IsCapturing() const {
  const platform::CanvasGroup* main = mainCanvas.get();
  return main && main->alpha() != 0;
}

void CaptchaView::ShowCapture() {
  // Done even when a capture is already on screen, since the check below returns early.
  CloseDefaultView();
  if (IsCapturing()) return;  // a maze reset or a reconnect during a capture: no second guide
  UIExtension::EnableCanvas(mainCanvas.get());
  guideRoutine_ = StartCoroutine(OpenGuideCO());
}

void CaptchaView::OnCaptchaCapture(float maxTime, bool) {
  // Kept because later updates carry only the time left, while the bar also needs the maximum.
  maxDuration = maxTime;
  if (TimeCountDown* countdown = timeCountDownComponent.get()) countdown->OnLoadDataCountdown(maxTime);
  ShowCapture();
}

void CaptchaView::OnCaptchaReconnect(float currentTime, float maxTime) {
  maxDuration = maxTime;
  if (TimeCountDown* countdown = timeCountDownComponent.get()) countdown->OnReconnectCountdown(currentTime, maxTime);
  ShowCapture();
}

void CaptchaView::OnCaptchaUpdate(float currentTime) {
  TimeCountDown* countdown = timeCountDownComponent.get();
  // A time that is not finite is dropped and the running countdown goes on. Otherwise negatives
  // become 0 and fractions are cut, so 12.9 restarts the count at 12.
  if (!countdown || !std::isfinite(currentTime)) return;
  const float left = std::clamp(currentTime, 0.0f, 2147483647.0f);
  countdown->CountdownWithProgress(static_cast<int>(std::trunc(left)), maxDuration);
}

// A failed release with no attempts left shows no message here, but the cleanup below runs for
// every outcome.
void CaptchaView::OnCaptchaRelease(bool escapeSuccess, int32_t errorAmount, int32_t errorLeftAmount) {
  if (escapeSuccess) {
    DialogText::Toast(923);
  } else if (errorLeftAmount > 0) {
    Notify(DialogText::Get(933) + Highlight(errorAmount) + DialogText::Get(934) + Highlight(errorLeftAmount) +
           DialogText::Get(935));
  }
  LoadDefaultView();
  // Stopped before the panel is hidden: a release within the first five seconds would otherwise
  // let the waiting routine switch the panel on afterwards.
  StopCoroutine(guideRoutine_);
  UIExtension::DisableCanvas(mainCanvas.get());
  if (TimeCountDown* countdown = timeCountDownComponent.get()) countdown->ResetUI();
  if (platform::GameObject* panel = guidePanel.get()) panel->SetActive(false);
}

std::string CaptchaView::Highlight(int32_t number) {
  const UIResourceDatabase* db = UIRes::DB();
  const platform::Color c = db ? db->highlightTextColor : platform::Color::white();
  // Six hex digits and the terminator need seven bytes.
  char hex[8];
  std::snprintf(hex, sizeof hex, "%02X%02X%02X", Channel(c.r), Channel(c.g), Channel(c.b));
  return "<color=#" + std::string(hex) + ">" + std::to_string(number) + "</color>";
}

// The title shrinks from triple size while the guide fades in. Neither tween is waited for, so the
// guide's time starts at once; after it the panel takes the guide's place.
platform::Routine CaptchaView::OpenGuideCO() {
  if (platform::GameObject* title = guideTitle.get()) {
    title->transform().SetLocalScale({3, 3, 3});
    platform::Tweens::Scale(&title->transform(), 1.0f, 0.5f).SetEase(platform::Ease::OutBack);
  }
  if (platform::CanvasGroup* guide = guideCanvas.get()) platform::Tweens::Fade(guide, 1, 0.1f);
  co_yield platform::WaitForSeconds{kGuideSeconds};
  if (platform::GameObject* panel = guidePanel.get()) panel->SetActive(true);
  if (platform::Animator* a = animator.get()) a->Play("GuideMaze_Appear");
  UIExtension::DisableCanvas(guideCanvas.get());
}
