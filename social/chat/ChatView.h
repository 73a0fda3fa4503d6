#pragma once
// The chat window: world, clan and local tabs; the clan tab has the clan's system lines and the
// members' typed lines. It asks for the world and clan histories on first use, asks for the
// senders of world lines in small ranges, routes arriving lines to their lists and keeps four
// notification dots. Lines a player sends are not added here: they come back from the server.
//
// A world brief request that gets no reply is given up after kGlobalBriefTimeoutSeconds of real
// time, so one lost reply does not block every later request.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/records/CharacterKinds.h"
#include "data/records/CharacterRecords.h"
#include "data/records/ChatRecords.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector.h"
#include "platform/routines/Routine.h"
#include "ui/BaseView.h"
#include "ui/ports/IChatWindow.h"

class ChatPanel;
class EmoteUI;
class MemberChatController;
class TabsUI;

enum class ChatNotifyDotTarget : int32_t { World = 0, Clan = 1, ClanSystem = 2, ClanMember = 3 };

struct ChatNotifyDotBinding {
  ChatNotifyDotTarget target = ChatNotifyDotTarget::World;
  platform::Ref<platform::GameObject> dot;
};

class ChatView : public BaseView, public IChatWindow {
 public:
  static constexpr int32_t TAB_GLOBAL_CHAT = 0;
  static constexpr int32_t TAB_CLAN_CHAT = 1;
  static constexpr int32_t TAB_NORMAL_CHAT = 2;
  static constexpr int32_t TAB_CLAN_SYSTEM = 0;
  static constexpr int32_t TAB_CLAN_MEMBER = 1;
  static constexpr int32_t GLOBAL_CHAT_BRIEF_BATCH_SIZE = 10;
  static constexpr int32_t kMaxHistory = 100;
  static constexpr double kGlobalBriefTimeoutSeconds = 10;
  static constexpr int32_t kNoClanDialog = 1326;
  static constexpr int32_t kClanChatClosedDialog = 1327;
  static constexpr const char* kWorldDotKey = "Chat.World";
  static constexpr const char* kClanDotKey = "Clan.Chat";
  static constexpr const char* kClanSystemDotKey = "Clan.Chat.System";
  static constexpr const char* kClanMemberDotKey = "Clan.Chat.Member";

  platform::Ref<TabsUI> tabsUI;
  platform::Ref<TabsUI> clanTabsUI;
  platform::Ref<MemberChatController> globalChatController;
  platform::Ref<MemberChatController> systemChatController;
  platform::Ref<MemberChatController> memberChatController;
  platform::Ref<ChatPanel> globalChatPanel;
  platform::Ref<ChatPanel> clanChatPanel;
  platform::Ref<ChatPanel> normalChatPanel;
  platform::Ref<EmoteUI> emoteUI;
  platform::Ref<platform::Component> clanChatSystemDetail;  // an IItemUI
  platform::Ref<platform::GameObject> permissionPanel;
  platform::Ref<platform::Text> permissionContent;
  std::vector<ChatNotifyDotBinding> notifyDots;
  // The dimmed background and the panel that slides in on opening and out on closing.
  platform::Ref<platform::GameObject> backgroundGO;
  platform::Ref<platform::GameObject> mainPanel;
  platform::RoutineHandle movePanelCO;

  bool firstLoadGlobalChat = false;
  bool firstLoadClanChat = true;
  bool isNewMemberChat = false;
  bool isNewSystemChat = false;
  bool isRequestingGlobalBriefs = false;
  bool suppressGlobalBriefRequests = false;
  std::set<int32_t> requestedGlobalBriefIndexes;

  // ---- IChatWindow
  void OnHaveNewClanChat(std::shared_ptr<ChatData> chatData) override;
  void RequestGetChatsCallback(const ChatLines& chatHistory) override;
  void OnHaveNewGlobalChat(std::shared_ptr<ChatData> chatData, std::shared_ptr<CharacterBrief> senderBrief) override;
  void RequestGetGlobalChatCallBack(const ChatLines& chatHistory) override;
  void RequestGetGlobalChatCharacterBriefCallback(
      const platform::List<std::shared_ptr<CharacterBrief>>& characterBriefs) override;

  void RequestGetClanMemberCallback(const platform::List<std::shared_ptr<CharacterBrief>>& characterBriefs) override;
  void ApplyNotificationState(bool worldActive, bool clanActive, bool clanSystemActive, bool clanMemberActive);
  void SetNotifyDot(ChatNotifyDotTarget target, bool active);
  platform::GameObject* GetNotifyDot(ChatNotifyDotTarget target) const;

  void OnSendGlobalChat(const std::string& value, KDR::DataModels::BaseModels::ChatID chatId);
  void RequestSendClanChat(const std::string& value, KDR::DataModels::BaseModels::ChatID chatId);
  void OnSendNormalChat(const std::string& value, KDR::DataModels::BaseModels::ChatID chatId);

  void OnLocalPlayerLandTypeChange(KDR::DataModels::BaseModels::LandType type);
  void OnTabChange(int32_t index);
  void OnClanTabChange(int32_t index);
  void OnClanTabChangeComplete(int32_t index);
  void RequestGetClanChat();
  void JumpToNewTabChat();
  void LoadChatDetail(const std::shared_ptr<ChatData>& line);

  void RequestLatestGlobalChatCharacterBriefs();
  void RequestGlobalChatCharacterBriefAroundIndex(int32_t index);
  void RequestGlobalChatCharacterBriefRange(int32_t start, int32_t count);

  void SetWorldChatNotify(bool active);
  void SetClanSystemChatNotify(bool active);
  void SetClanMemberChatNotify(bool active);

  void OnManagerReload() override;

 protected:
  void CachingUIElementType() override;
  platform::Routine OnInitialize() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnClosed() override;
  void OnDestroy() override { StopSlide(); }

 private:
  bool ShouldNotify(const ChatData& line) const;
  bool IsClanSubTabInView(int32_t subTab) const;
  int32_t CurrentTab() const;
  int32_t CurrentClanTab() const;
  MemberChatController* ClanListOf(int32_t subTab) const;
  void ShowPermission(int32_t dialog);
  void SetDotKey(const char* key, bool active);

  void StopSlide();
  platform::Routine CloseSlide();

  double briefRequestedAt_ = 0;
  platform::Vector2 panelRest_;
  bool panelRestKnown_ = false;
};
