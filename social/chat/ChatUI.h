#pragma once
// The bubble over a character's head: a local chat line (masked when it holds a banned word) or
// an emote's frames, for a few seconds, then back to the UI manager's pool. The bubble keeps the
// speaker's user name, not the speaker, and looks the speaker up again every frame, so a speaker
// that leaves never leaves the bubble holding a dangling object.
#include <cstdint>
#include <string>
#include <vector>

#include "events/ports/ISession.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/media/Sprite.h"
#include "platform/routines/Routine.h"
#include "ui/manager/ChatBubble.h"

namespace platform {
class SpriteRenderer;
class Text;
}  // namespace platform

class ChatUI : public platform::Component, public IChatBubble {
 public:
  // The text colour over the White village's light ground.
  static constexpr float kWhiteZoneText[3] = {61.0f / 255.0f, 61.0f / 255.0f, 60.0f / 255.0f};

  platform::Ref<platform::Text> chatText;
  platform::Ref<platform::SpriteRenderer> emoteRenderer;
  float delayTime = 4;
  float animationFPS = 0.1f;
  float time = 0;
  // The bubble's drawing order: one above its speaker's body; the emote frames share it.
  int32_t sortingOrder = 0;
  platform::RoutineHandle emoteCoroutine;

  void LoadData(IChatSpeaker& player, const std::string& text, int32_t chatID) override;
  static std::vector<platform::SpriteRef> GetEmoteSpritesById(int32_t id);
  void DeSpawn();
  const std::string& ownerUserName() const { return ownerUserName_; }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void StopEmote();
  platform::Routine PlayEmote(std::vector<platform::SpriteRef> frames);
  IChatSpeaker* Owner() const;

  std::string ownerUserName_;
  IChatSpeaker* directOwner_ = nullptr;  // only when the speaker has no user name to look it up by
};
