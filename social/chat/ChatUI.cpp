/*
 * Fills, moves and retires one speech bubble. LoadData chooses between text and emote frames and
 * restarts the timer; Update then follows the speaker until the timer passes delayTime, and
 * DeSpawn empties the bubble and gives it back to UIManager. The emote routine runs beside Update
 * and would go on by itself, so LoadData, DeSpawn and OnDestroy all stop it.
 */
#include "social/chat/ChatUI.h"

#include <charconv>
#include <optional>

#include "data/records/ChatRecords.h"
#include "data/records/WorldTypes.h"
#include "events/ports/ILocalPlayer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/engine/Time.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/widgets/Text.h"
#include "ui/UIManager.h"
#include "ui/manager/UIAssetAdapters.h"
#include "ui/ports/IBadWordFilter.h"
#include "ui/ports/IUIResourceDatabase.h"

namespace BM = KDR::DataModels::BaseModels;

std::vector<platform::SpriteRef> ChatUI::GetEmoteSpritesById(int32_t id) {
  const IUIResourceDatabase* db = UIAssetAdapters::Database();
  return db ? db->EmoteSprites(id) : std::vector<platform::SpriteRef>{};
}

// Null is an ordinary answer, for instance without a session. Update then leaves the bubble where
// it is while its timer runs on.
IChatSpeaker* ChatUI::Owner() const {
  if (ownerUserName_.empty()) return directOwner_;
  ISession* session = platform::Service<ISession>::Get();
  return session ? session->GetLocalPlayerBehavior(ownerUserName_) : nullptr;
}

void ChatUI::LoadData(IChatSpeaker& player, const std::string& text, int32_t chatID) {
  const auto* asPlayer = dynamic_cast<const ILocalPlayer*>(&player);
  ownerUserName_ = asPlayer ? asPlayer->userName() : std::string();
  // Just one of the two is set: a speaker with a user name is looked up by it, any other is held
  // by pointer.
  directOwner_ = ownerUserName_.empty() ? &player : nullptr;
  gameObject().SetActive(true);
  platform::Text* label = chatText.get();
  platform::SpriteRenderer* emote = emoteRenderer.get();
  if (label) label->gameObject().SetActive(false);
  if (emote) emote->gameObject().SetActive(false);
  // A reused bubble may still be running the last emote, whose routine would keep writing its
  // frames into the renderer.
  StopEmote();
  if (label) {
    const bool white = asPlayer && asPlayer->IsStandingOn(BM::RuntimeAreaType::WhiteVillage);
    label->SetColor(white ? platform::Color(kWhiteZoneText[0], kWhiteZoneText[1], kWhiteZoneText[2], 1)
                          : platform::Color::white());
  }
  const auto kind = static_cast<BM::ChatID>(chatID);
  if (kind == BM::ChatID::Emote) {
    if (label) label->SetText("");
    int32_t id = 0;
    const char* begin = text.data();
    const auto [end, error] = std::from_chars(begin, begin + text.size(), id);
    // The whole text must be a number: "12" passes, "12a" stops before the end and "" is an error.
    // A refused id leaves the bubble active but blank until its time runs out.
    if (error == std::errc() && end == begin + text.size()) {
      std::vector<platform::SpriteRef> frames = GetEmoteSpritesById(id);
      // PlayEmote indexes the frames and divides by their count, so an empty list must not reach
      // it.
      if (!frames.empty() && emote) {
        emote->gameObject().SetActive(true);
        emoteCoroutine = StartCoroutine(PlayEmote(std::move(frames)));
      }
    }
  } else if (kind == BM::ChatID::Local && label) {
    label->gameObject().SetActive(true);
    const IBadWordFilter* filter = platform::Service<IBadWordFilter>::Get();
    label->SetText(filter && filter->DetectContainsBadWord(text) ? filter->FilterBadWords(text) : text);
  }
  time = 0;
}

// Takes the frames by value because the routine outlives the call. Three frames run 0, 1, 2, 0 and
// so on until StopEmote.
platform::Routine ChatUI::PlayEmote(std::vector<platform::SpriteRef> frames) {
  std::size_t frame = 0;
  while (true) {
    if (platform::SpriteRenderer* emote = emoteRenderer.get()) emote->sprite = frames[frame];
    frame = (frame + 1) % frames.size();
    co_yield platform::WaitForSeconds{animationFPS};
  }
}

void ChatUI::StopEmote() {
  if (emoteCoroutine) StopCoroutine(emoteCoroutine);
  emoteCoroutine = platform::RoutineHandle();
}

void ChatUI::Update() {
  if (time > delayTime) {
    DeSpawn();
    return;
  }
  if (IChatSpeaker* owner = Owner(); owner && owner->HasBody()) {
    transform().SetPosition(owner->worldPosition() + owner->chatAnchorOffset());
    if (const std::optional<int32_t> order = owner->SortingOrder()) {
      sortingOrder = *order + 1;
      if (platform::SpriteRenderer* emote = emoteRenderer.get()) emote->sortingOrder = sortingOrder;
    }
  }
  time += platform::Time::deltaTime();
}

void ChatUI::DeSpawn() {
  StopEmote();
  time = 0;
  if (platform::Text* label = chatText.get()) label->SetText("");
  if (platform::SpriteRenderer* emote = emoteRenderer.get()) emote->sprite = platform::SpriteRef();
  gameObject().SetActive(false);
  // Copied before the field is cleared, since UIManager still needs the name; it is empty for a
  // speaker held by pointer.
  const std::string owner = ownerUserName_;
  ownerUserName_.clear();
  directOwner_ = nullptr;
  if (UIManager* ui = UIManager::instance()) ui->DeSpawnChat(owner, &gameObject());
}

void ChatUI::OnDestroy() { StopEmote(); }
