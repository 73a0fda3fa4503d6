#pragma once
// The shared part of the friends window's tabs: a list of friend entries shown newest first in
// rows of 160 units, and its title "<title> (count/maximum)". The friends tab and the request tabs
// differ only in the buttons of a row.
#include <cstdint>
#include <functional>
#include <string>

#include "data/records/CharacterRecords.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/records/Nullable.h"
#include "social/chat/SocialListView.h"

class FriendCellView;
namespace platform {
class Text;
}  // namespace platform

class FriendListTab : public platform::Component, public ISocialListSource {
 public:
  using FriendEntry = KDR::DataModels::BaseModels::FriendEntry;
  using Entries = platform::List<FriendEntry>;
  static constexpr float kRowHeight = 160;
  static constexpr float kLookAhead = 1000;

  platform::Ref<SocialListView> scroller;
  platform::Ref<FriendCellView> cellTemplate;
  platform::Ref<platform::Text> total;

  void ReloadData(const Entries& list);
  const Entries& entries() const { return entries_; }

  int32_t GetNumberOfCells() override { return static_cast<int32_t>(entries_.size()); }
  float GetCellViewSize(int32_t) override { return kRowHeight; }
  platform::GameObject* GetCellView(SocialListView& list, int32_t dataIndex) override;

 protected:
  void BindList();
  virtual int32_t TitleDialog() const = 0;
  virtual int32_t Maximum() const = 0;
  virtual void FillRow(FriendCellView& cell, const FriendEntry& entry) = 0;
  void OnDestroy() override;

 private:
  Entries entries_;
};

// All friends: delete, chat and gift on every row.
class FriendTabAllFriend : public FriendListTab {
 public:
  static constexpr int32_t kTitleDialog = 1073;
  int32_t maxFriendConfig = 20;
  std::function<void(const std::string&)> onDeleteFriend;
  std::function<void(const std::string&, const std::shared_ptr<KDR::DataModels::BaseModels::CharacterBrief>&, bool)>
      onChat;
  std::function<void(const std::string&, const std::string&, bool)> onSendGift;

  void OnInitialize(std::function<void(const std::string&)> deleteFriend, decltype(onChat) chat,
                    decltype(onSendGift) sendGift);

 protected:
  int32_t TitleDialog() const override { return kTitleDialog; }
  int32_t Maximum() const override { return maxFriendConfig; }
  void FillRow(FriendCellView& cell, const FriendEntry& entry) override;
};

// Requests received (accept and delete) or sent (delete only).
class FriendTabRequest : public FriendListTab {
 public:
  int32_t maxRequestConfig = 5;
  int32_t dialogId = 0;
  std::function<void(const std::string&)> onAcceptRequest;
  std::function<void(const std::string&)> onDeleteRequest;

  void OnInitialize(std::function<void(const std::string&)> acceptRequest,
                    std::function<void(const std::string&)> deleteRequest, int32_t maxRequest, int32_t titleDialog);

 protected:
  int32_t TitleDialog() const override { return dialogId; }
  int32_t Maximum() const override { return maxRequestConfig; }
  void FillRow(FriendCellView& cell, const FriendEntry& entry) override;
};
