#pragma once
// The input strip under a chat list: a text field, a send button and a button that sends the
// player's position. Blank lines do nothing; a banned word is refused first, then a send within
// the cool-down; the rest is trimmed, cut to the chat limit and handed to the owner, which sends it
// on its channel. A click on a position link of the list offers to walk there by auto-move; only
// the two coordinates of a well-formed link inside the land ever reach the move request.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/records/ChatRecords.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector.h"

namespace platform {
class Button;
class InputField;
class RectTransform;
}  // namespace platform

class ChatPanel : public platform::Component {
 public:
  using ChatID = KDR::DataModels::BaseModels::ChatID;
  using ChatData = KDR::DataModels::BaseModels::ChatData;
  using SendChat = std::function<void(const std::string& text, ChatID chatId)>;

  static constexpr int32_t kBannedWordDialog = 855;
  static constexpr int32_t kCoolDownDialog = 1328;
  static constexpr int32_t kPositionLabelDialog = 835;
  static constexpr int32_t kNoAutoMoveDialog = 756;
  static constexpr int32_t kConfirmAutoMoveDialog = 757;
  static constexpr float kDefaultCoolDownSeconds = 3;

  ChatID chatID = ChatID::Player;
  platform::Ref<platform::Button> sendChatButton;
  platform::Ref<platform::Button> sendLocationButton;
  platform::Ref<platform::InputField> chatInput;
  platform::Ref<platform::RectTransform> chatInputPos;
  platform::Vector2 inputOriginalPos;
  platform::Vector2 inputTargetPos;
  float pendingSendChatTime = kDefaultCoolDownSeconds;
  SendChat onSendChat;
  std::function<void()> onCloseView;

  void OnInitialize(ChatID id, SendChat send, std::function<void()> closeView);
  void OnEndEdit(const std::string& value);
  void OnSendChat(const std::string& value);
  void OnSendLocation();
  void OnClickChatPosition(const std::shared_ptr<ChatData>& chatData);
  void OnInputSelected();
  void OnInputDeSelected();
  void OnClose();

  // The coordinates of a position link: the text ends in "[x,y]" (each up to nine digits, an
  // optional "-"), and the point lies inside the land when the land's bounds are known.
  static std::optional<platform::Vector2Int> ReadPositionLink(std::string_view text);
  static float CoolDownSeconds();

 protected:
  void Update() override;

 private:
  void ClearField();
  void Notice(int32_t dialog, std::function<void()> onOk = nullptr) const;

  bool submitted_ = false;
  bool wasFocused_ = false;
};
