#pragma once
// The private chat with one friend inside the friends window: the friend's avatar and name, the
// conversation's list and an input strip. Only lines between the player and this friend are
// shown; lines of other conversations that arrive while it is open are left out.
#include <memory>
#include <string>

#include "data/records/CharacterRecords.h"
#include "data/records/ChatRecords.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/records/Nullable.h"

class ChatPanel;
class MemberChatController;
namespace platform {
class Button;
class Text;
}  // namespace platform

class FriendChatPanel : public platform::Component {
 public:
  using ChatData = KDR::DataModels::BaseModels::ChatData;
  using CharacterBrief = KDR::DataModels::BaseModels::CharacterBrief;
  static constexpr int32_t kMaxHistory = 100;

  platform::Ref<MemberChatController> chatController;
  platform::Ref<ChatPanel> chatPanel;
  platform::Ref<platform::Button> buttonClose;
  platform::Ref<platform::Component> avatar;  // an IAvatarWidget
  platform::Ref<platform::Text> friendName;

  std::string targetUserId;
  std::shared_ptr<CharacterBrief> characterBrief;
  std::function<void()> onCloseView;

  void OnInitialize(std::function<void()> closeView);
  void OnLoadDataUI(const std::string& userId, const std::shared_ptr<CharacterBrief>& brief);
  void RequestGetFriendChatHistory();
  void RequestGetFriendChatCallBack(const platform::List<std::shared_ptr<ChatData>>& chatDatas);
  void RequestSendChat(const std::string& text, KDR::DataModels::BaseModels::ChatID chatId);
  void OnHaveNewChat(const std::shared_ptr<ChatData>& chatData);
  void OnClose();

 private:
  bool IsOfThisConversation(const ChatData& line) const;
};
