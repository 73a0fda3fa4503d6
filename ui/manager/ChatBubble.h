#pragma once
// Chat bubbles over players' heads: one per speaking player, reused from a pool when the chat ends.
// A bubble is pooled, shown for exactly one user name, or detached (its name was cleared while the
// bubble was already back in the pool).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "events/ports/ISession.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectPool.h"

// Implemented by the bubble component (`ChatUI`); it calls UIManager::DeSpawnChat when it ends.
class IChatBubble {
 public:
  virtual ~IChatBubble() = default;
  virtual void LoadData(IChatSpeaker& player, const std::string& text, int32_t chatID) = 0;
};

class ChatBubbles {
 public:
  // Makes one bubble object from the authored template; it carries an IChatBubble component.
  using Factory = std::function<platform::GameObject*()>;
  Factory chatUITemplate;

  ChatBubbles();
  ~ChatBubbles();
  ChatBubbles(const ChatBubbles&) = delete;
  ChatBubbles& operator=(const ChatBubbles&) = delete;

  // The bubble shown for `username`, or null.
  IChatBubble* SpawnChat(const std::string& username, const std::string& des, int32_t chatID);
  void DeSpawnChat(const std::string& playerName, platform::GameObject* chatUI);

  platform::GameObject* Shown(const std::string& username) const;
  std::size_t ShownCount() const { return chatUIs.size(); }
  std::size_t PooledCount() const { return pool.FreeCount(); }

 private:
  platform::ObjectPool pool;
  std::map<std::string, platform::Ref<platform::GameObject>, std::less<>> chatUIs;
};
