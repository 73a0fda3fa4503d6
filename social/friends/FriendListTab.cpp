/*
 * Fills the tabs of the friends window: each tab keeps its own copy of a list, and the scroller
 * asks it for rows by index. The shared base handles the title, the row order and the link to the
 * scroller, while the two derived tabs decide which buttons a row shows. OnInitialize stores the
 * callbacks and binds the scroller, and ReloadData then supplies entries. A click passes the row's
 * user id to the stored callback, so the tab itself sends no request.
 */
#include "social/friends/FriendListTab.h"

#include "hud/windows/DialogText.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "social/friends/FriendCellView.h"

namespace BM = KDR::DataModels::BaseModels;

namespace {

// Old listeners are dropped before the new one is added, so a button bound again for another entry
// runs only its latest action. It is also shown again, since an earlier fill may have hidden it.
void FriendTabBind(platform::Button* button, std::function<void()> action) {
  if (!button) return;
  button->gameObject().SetActive(true);
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(std::move(action));
}

}  // namespace

void FriendListTab::BindList() {
  if (SocialListView* list = scroller.get()) {
    list->SetSource(this);
    list->lookAheadBefore = kLookAhead;
    list->lookAheadAfter = kLookAhead;
  }
}

void FriendListTab::OnDestroy() {
  // The source is cleared only while it is still this tab; a list that has since been given
  // another source keeps it.
  if (SocialListView* list = scroller.get())
    if (list->source() == this) list->SetSource(nullptr);
}

// The entries are replaced before the view reloads, because the view reads its count and rows from
// them. With 3 entries and a maximum of 20 the title ends in " (3/20)".
void FriendListTab::ReloadData(const Entries& list) {
  entries_ = list;
  if (platform::Text* title = total.get())
    title->SetText(DialogText::Get(TitleDialog()) + " (" + std::to_string(entries_.size()) + "/" +
                   std::to_string(Maximum()) + ")");
  if (SocialListView* view = scroller.get()) view->ReloadData(0);
}

platform::GameObject* FriendListTab::GetCellView(SocialListView& list, int32_t dataIndex) {
  const auto n = static_cast<int32_t>(entries_.size());
  if (dataIndex < 0 || dataIndex >= n || !cellTemplate) return nullptr;
  platform::GameObject* row = list.TakeRow(cellTemplate->gameObject());
  if (!row) return nullptr;
  row->SetName("Cell " + std::to_string(dataIndex));
  // Rows run backwards through the entries: with n = 3, row 0 shows entries_[2] and row 2 shows
  // entries_[0].
  if (FriendCellView* cell = row->GetComponent<FriendCellView>())
    FillRow(*cell, entries_[static_cast<std::size_t>(n - 1 - dataIndex)]);
  return row;
}

void FriendTabAllFriend::OnInitialize(std::function<void(const std::string&)> deleteFriend, decltype(onChat) chat,
                                      decltype(onSendGift) sendGift) {
  onDeleteFriend = std::move(deleteFriend);
  onChat = std::move(chat);
  onSendGift = std::move(sendGift);
  maxFriendConfig = 20;
  BindList();
}

void FriendTabAllFriend::FillRow(FriendCellView& cell, const FriendEntry& entry) {
  cell.SetDataToCell(entry.characterBrief, entry.isActive, false);
  // The click actions capture copies, because the entry belongs to a list that the next ReloadData
  // replaces.
  const std::string user = entry.username.str();
  const std::shared_ptr<BM::CharacterBrief> brief = entry.characterBrief;
  const std::string name = brief ? brief->characterName.str() : std::string();
  const bool active = entry.isActive;
  const platform::Ref<FriendTabAllFriend> self(this);
  FriendTabBind(cell.buttonDelete.get(), [self, user] {
    if (FriendTabAllFriend* tab = self.get(); tab && tab->onDeleteFriend) tab->onDeleteFriend(user);
  });
  FriendTabBind(cell.buttonChat.get(), [self, user, brief, active] {
    if (FriendTabAllFriend* tab = self.get(); tab && tab->onChat) tab->onChat(user, brief, active);
  });
  FriendTabBind(cell.buttonSendGift.get(), [self, user, name, active] {
    if (FriendTabAllFriend* tab = self.get(); tab && tab->onSendGift) tab->onSendGift(user, name, active);
  });
  if (platform::Button* accept = cell.buttonAccept.get()) accept->gameObject().SetActive(false);
}

void FriendTabRequest::OnInitialize(std::function<void(const std::string&)> acceptRequest,
                                    std::function<void(const std::string&)> deleteRequest, int32_t maxRequest,
                                    int32_t titleDialog) {
  onAcceptRequest = std::move(acceptRequest);
  onDeleteRequest = std::move(deleteRequest);
  maxRequestConfig = maxRequest;
  dialogId = titleDialog;
  BindList();
}

void FriendTabRequest::FillRow(FriendCellView& cell, const FriendEntry& entry) {
  cell.SetDataToCell(entry.characterBrief, entry.isActive, true);
  const std::string user = entry.username.str();
  const platform::Ref<FriendTabRequest> self(this);
  FriendTabBind(cell.buttonDelete.get(), [self, user] {
    if (FriendTabRequest* tab = self.get(); tab && tab->onDeleteRequest) tab->onDeleteRequest(user);
  });
  // An empty accept callback marks a tab of sent requests, whose rows can only be withdrawn.
  if (onAcceptRequest) {
    FriendTabBind(cell.buttonAccept.get(), [self, user] {
      if (FriendTabRequest* tab = self.get(); tab && tab->onAcceptRequest) tab->onAcceptRequest(user);
    });
  } else if (platform::Button* accept = cell.buttonAccept.get()) {
    accept->gameObject().SetActive(false);
  }
  for (platform::Button* b : {cell.buttonChat.get(), cell.buttonSendGift.get()})
    if (b) b->gameObject().SetActive(false);
}
