/*
 * Shows a chat line over its speaker and keeps one bubble per user name. A new line from someone
 * whose bubble is still up reloads that bubble; otherwise one is taken from the pool, filled,
 * placed and recorded under the name. Despawning drops the name and gives the object back to the
 * pool.
 */
#include "ui/manager/ChatBubble.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Service.h"

// The lambda reads chatUITemplate when the pool asks for an object, so the template may be
// assigned after construction; until then it yields null.
ChatBubbles::ChatBubbles()
    : pool("ChatUI", [this]() -> platform::GameObject* { return chatUITemplate ? chatUITemplate() : nullptr; }) {}

ChatBubbles::~ChatBubbles() = default;

namespace {
IChatBubble* BubbleOf(platform::GameObject* go) { return go ? go->GetComponent<IChatBubble>() : nullptr; }
}  // namespace

IChatBubble* ChatBubbles::SpawnChat(const std::string& username, const std::string& des, int32_t chatID) {
  ISession* session = platform::Service<ISession>::Get();
  IChatSpeaker* player = session ? session->GetLocalPlayerBehavior(username) : nullptr;
  if (!player || !player->HasBody()) return nullptr;  // not loaded here: the chat is dropped

  if (auto it = chatUIs.find(username); it != chatUIs.end()) {
    if (IChatBubble* shown = BubbleOf(it->second.get())) {
      // Only the content is reloaded; the position is not set again here.
      shown->LoadData(*player, des, chatID);
      return shown;
    }
    chatUIs.erase(it);  // its object is gone: show a new one
  }

  platform::GameObject* go = pool.Get();
  IChatBubble* bubble = BubbleOf(go);
  if (!bubble) {
    if (go) {
      platform::Debug::LogError("[UIManager] The chat bubble template has no chat bubble component");
      // Without the component the object cannot show a chat, so it goes back to the pool instead
      // of staying taken.
      pool.Return(go);
    }
    return nullptr;
  }
  bubble->LoadData(*player, des, chatID);
  go->transform().SetPosition(player->worldPosition() + player->chatAnchorOffset());
  chatUIs[username] = platform::Ref<platform::GameObject>(go);
  return bubble;
}

void ChatBubbles::DeSpawnChat(const std::string& playerName, platform::GameObject* chatUI) {
  if (auto it = chatUIs.find(playerName); it != chatUIs.end()) chatUIs.erase(it);
  // The pool takes back only its own objects that are still out, so a second despawn of the same
  // bubble has no effect.
  if (chatUI && pool.Owns(chatUI) && !pool.IsFree(chatUI)) pool.Return(chatUI);
}

platform::GameObject* ChatBubbles::Shown(const std::string& username) const {
  auto it = chatUIs.find(username);
  return it == chatUIs.end() ? nullptr : it->second.get();
}
