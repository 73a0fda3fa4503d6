#pragma once
// The friends window: the friends, the requests received and the requests sent, each newest
// first, and the private chat with a friend. The lists are the client friend manager's; every
// action goes through it and the server decides. Chat and gifts towards an inactive account are
// refused here before anything is sent.
#include <cstdint>
#include <memory>
#include <string>

#include "data/records/CharacterRecords.h"
#include "events/ClientWindows.h"
#include "platform/engine/Object.h"
#include "ui/BaseView.h"

class FriendChatPanel;
class FriendTabAllFriend;
class FriendTabRequest;
class TabsUI;

class FriendView : public BaseView, public IFriendWindow {
 public:
  static constexpr int32_t TAB_FRIEND = 0;
  static constexpr int32_t TAB_REQUEST = 1;
  static constexpr int32_t TAB_MY_REQUEST = 2;
  static constexpr int32_t kRequestsTitleDialog = 1074;
  static constexpr int32_t kMyRequestsTitleDialog = 1075;
  static constexpr int32_t kMaxRequests = 5;
  static constexpr int32_t kDeleteFriendDialog = 1082;
  static constexpr int32_t kRecallRequestDialog = 1083;
  static constexpr int32_t kInactiveAccountDialog = 1241;

  platform::Ref<TabsUI> tabsUI;
  platform::Ref<FriendTabAllFriend> tabAllFriend;
  platform::Ref<FriendTabRequest> tabRequest;
  platform::Ref<FriendTabRequest> tabMyRequest;
  platform::Ref<FriendChatPanel> chatPanel;
  platform::Ref<platform::GameObject> notifyNewRequest;

  // ---- IFriendWindow
  bool IsOpen() const override { return BaseView::IsOpen(); }
  void ReloadTabs(const platform::List<KDR::DataModels::BaseModels::FriendEntry>& friends,
                  const platform::List<KDR::DataModels::BaseModels::FriendEntry>& incomingPending,
                  const platform::List<KDR::DataModels::BaseModels::FriendEntry>& outgoingPending) override;
  void SwitchTab(int32_t tab) override;
  void ActiveNotifyNewRequest(bool active) override;
  void OnHaveNewFriendChat(std::shared_ptr<KDR::DataModels::BaseModels::ChatData> chatData) override;
  void OnGetFriendChatHistory(
      const platform::List<std::shared_ptr<KDR::DataModels::BaseModels::ChatData>>& chatHistory) override;

  void OnTabChange(int32_t tabIndex);
  void MoveToTabAllFriend();
  void MoveToTabRequest();
  void RequestDeleteFriend(const std::string& targetUserId);
  void RecallRequestAddFriend(const std::string& targetUserId);
  void AcceptRequestAddFriend(const std::string& targetUserId);
  void RejectRequestAddFriend(const std::string& targetUserId);
  void OnClickFriendChat(const std::string& targetUserId,
                         const std::shared_ptr<KDR::DataModels::BaseModels::CharacterBrief>& characterBrief,
                         bool isActiveAccount);
  void OnClickSendGift(const std::string& targetUserId, const std::string& targetCharacterName, bool isActiveAccount);

 protected:
  void CachingUIElementType() override;
  platform::Routine OnInitialize() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnClosed() override;
};
