#pragma once
// Chat bubbles over players' heads: one per speaking player, reused from a pool when the chat ends.
// A bubble is pooled, shown for exactly one user name, or detached (its name was cleared while the
// bubble was already back in the pool).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectPool.h"

// A player object as a chat bubble sees it (`PlayerBehavior`).
class IChatSpeaker {
 public:
  virtual ~IChatSpeaker() = default;
  virtual bool HasBody() const = 0;
  virtual platform::Vector3 worldPosition() const = 0;
  // The local offset of the body's chat anchor.
  virtual platform::Vector3 chatAnchorOffset() const = 0;
};

// The client's loaded players by user name (`ClientManager.GetLocalPlayerBehavior`).
class IChatSpeakers {
 public:
  virtual ~IChatSpeakers() = default;
  // Null when that player is not loaded.
  virtual IChatSpeaker* GetLocalPlayerBehavior(const std::string& username) = 0;
};

// Implemented by the bubble component (`ChatUI`); it calls UIManager::DeSpawnChat when it ends.
class IChatBubble {
 public:
  virtual ~IChatBubble() = default;
  virtual void LoadData(IChatSpeaker& player, const std::string& text, int32_t chatID) = 0;
};

// Installed per engine context by the session; empty while no players are loaded.
struct ChatServices {
  IChatSpeakers* players = nullptr;
  static ChatServices& Current();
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
