/*
 * Runs the private chat with one friend. OnInitialize wires the list, the input strip and the
 * close button, OnLoadDataUI then points the panel at a friend and asks for the history, and
 * OnClose hides it again. The history answer and newly arrived lines both pass
 * IsOfThisConversation before they reach the list. That filter depends on characterBrief, so the
 * friend must be set before any line comes in.
 */
#include "social/friends/FriendChatPanel.h"

#include "core/log/BattleManagerLog.h"
#include "core/scene/SceneUtilsWidgets.h"
#include "events/ports/ISession.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "social/chat/ChatNetworkBehavior.h"
#include "social/chat/ChatPanel.h"
#include "social/chat/MemberChatController.h"
#include "ui/ports/IAvatarWidget.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::ChatID;

// Call it once per panel: a second call would add another listener to the close button.
void FriendChatPanel::OnInitialize(std::function<void()> closeView) {
  onCloseView = std::move(closeView);
  // The callbacks below hold this Ref and test it on each call, because the widgets that keep them
  // may outlive the panel.
  const platform::Ref<FriendChatPanel> self(this);
  if (MemberChatController* list = chatController.get()) {
    list->Init();
    list->GetAction(nullptr, [self](const std::shared_ptr<ChatData>& line) {
      if (FriendChatPanel* p = self.get())
        if (ChatPanel* input = p->chatPanel.get()) input->OnClickChatPosition(line);
    });
  }
  // This button closes only the conversation. The last callback given to the input strip instead
  // runs the owner's onCloseView.
  if (platform::Button* close = buttonClose.get())
    close->onClick.AddListener([self] {
      if (FriendChatPanel* p = self.get()) p->OnClose();
    });
  if (ChatPanel* input = chatPanel.get())
    input->OnInitialize(
        ChatID::Friend,
        [self](const std::string& text, ChatID id) {
          if (FriendChatPanel* p = self.get()) p->RequestSendChat(text, id);
        },
        [self] {
          // The owner may have passed no function, and calling an empty std::function throws.
          if (FriendChatPanel* p = self.get(); p && p->onCloseView) p->onCloseView();
        });
}

void FriendChatPanel::OnLoadDataUI(const std::string& userId, const std::shared_ptr<CharacterBrief>& brief) {
  // Set before the request below, since the history is asked for by this id and its lines are
  // filtered by this brief.
  targetUserId = userId;
  characterBrief = brief;
  if (MemberChatController* list = chatController.get()) {
    // The previous friend's lines are replaced with an empty list first, so they do not stand
    // under the new name while the history is on its way.
    list->SetData({});
    list->AddCharacterBrief(brief);
  }
  if (auto* face = dynamic_cast<IAvatarWidget*>(avatar.get()); face && brief) face->LoadData(brief->equipments);
  // The name comes from another player, so its markup is escaped. Without a brief the name is
  // blank and the filter lets no line through.
  if (platform::Text* name = friendName.get())
    name->SetText(brief ? KDR::Scene::SceneUtils::EscapeRichText(brief->characterName.str()) : "");
  gameObject().SetActive(true);
  RequestGetFriendChatHistory();
}

void FriendChatPanel::RequestGetFriendChatHistory() {
  ChatNetworkBehavior* chat = ChatNetworkBehavior::Instance();
  ISession* session = platform::Service<ISession>::Get();
  ILocalPlayer* me = session ? session->myCharacter() : nullptr;
  // A local player can only have come from a session, so testing it also covers the use of the
  // session below.
  if (chat && me) {
    chat->RequestGetFriendChatHistory(me->userName(), targetUserId, session->GetApiToken());
    return;
  }
  // Without the chat object there is no history to show: an empty conversation.
  RequestGetFriendChatCallBack({});
}

void FriendChatPanel::RequestGetFriendChatCallBack(const platform::List<std::shared_ptr<ChatData>>& chatDatas) {
  MemberChatController* list = chatController.get();
  if (!list) return;
  // Null lines and lines of other conversations are left out before the list sees them.
  platform::List<std::shared_ptr<ChatData>> mine;
  for (const auto& line : chatDatas)
    if (line && IsOfThisConversation(*line)) mine.push_back(line);
  list->SetData(mine);
  list->Load();
}

void FriendChatPanel::RequestSendChat(const std::string& text, ChatID chatId) {
  ChatNetworkBehavior* chat = ChatNetworkBehavior::Instance();
  ISession* session = platform::Service<ISession>::Get();
  ILocalPlayer* me = session ? session->myCharacter() : nullptr;
  // Without the chat object or a local player the text is dropped and nothing is reported.
  if (!chat || !me) return;
  auto line = std::make_shared<ChatData>();
  line->SenderCharacterName = me->characterName();
  // The two character names are what IsOfThisConversation compares, while the request itself is
  // addressed by user id.
  line->TargetCharacterName = characterBrief ? characterBrief->characterName.str() : std::string();
  line->PlayerChat = text;
  line->ChatId = chatId;
  // The sent line is not added to the list here. Lines enter it through the history answer and
  // OnHaveNewChat.
  chat->RequestSendFriendChat(me->userName(), targetUserId, line, session->GetApiToken());
}

bool FriendChatPanel::IsOfThisConversation(const ChatData& line) const {
  // An empty name would match any line whose sender or target is empty, so it matches nothing
  // instead.
  if (!characterBrief || characterBrief->characterName.empty()) return false;
  const std::string& other = characterBrief->characterName.str();
  // Names are compared exactly, case included, and the friend may be on either side. With friend
  // "Ann", lines from Bob to Ann and from Ann to Bob stay, and one from Bob to Cid is left out.
  return line.SenderCharacterName.str() == other || line.TargetCharacterName.str() == other;
}

void FriendChatPanel::OnHaveNewChat(const std::shared_ptr<ChatData>& chatData) {
  // A shared player position counts as a friend line too. A null line takes the same path as one
  // of another kind: it is logged and dropped.
  if (!chatData || (chatData->ChatId != ChatID::Friend && chatData->ChatId != ChatID::PlayerPosition)) {
    BattleManagerLog::Log(BM::GameLogType::Debug, "New Chat Is not Friend Chat");
    return;
  }
  // A line of another friend's conversation does not belong in this one.
  if (!IsOfThisConversation(*chatData)) return;
  if (MemberChatController* list = chatController.get()) list->AppendChat(chatData, kMaxHistory);
}

void FriendChatPanel::OnClose() {
  // Takes back the brief that OnLoadDataUI added, so briefs do not pile up from one friend to the
  // next.
  if (MemberChatController* list = chatController.get()) list->ClearCharacterBriefs();
  if (ChatPanel* input = chatPanel.get()) input->OnClose();
  // The panel is only hidden, so the handlers from OnInitialize still work when it is opened for
  // the next friend.
  gameObject().SetActive(false);
}
