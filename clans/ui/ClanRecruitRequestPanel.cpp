/*
 * Shows a clan's pending join requests and passes accept or reject clicks to the owner's handlers.
 * A click does not touch the list. The server replies arrive as events, and a successful one
 * carries the new list into ReloadData, which updates the rows, the title count and the
 * notification dot together. OnInitialize and OnDestroy pair the event registrations through
 * listening_.
 */
#include "clans/ui/ClanRecruitRequestPanel.h"

#include "clans/ui/ClanListSupport.h"
#include "data/ports/IDataHub.h"
#include "data/ports/INoticeManager.h"
#include "data/records/GameDataConfig.h"
#include "events/EventDispatcher.h"
#include "events/ports/INotifyDotManager.h"
#include "hud/windows/DialogText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "ui/ports/IAvatarWidget.h"

namespace BM = KDR::DataModels::BaseModels;

namespace {

void SetRequestText(const platform::Ref<platform::Text>& text, const std::string& value) {
  if (platform::Text* t = text.get()) t->SetText(value);
}

}  // namespace

void RequestJoinClanCellView::SetDataToCell(const std::shared_ptr<BM::CharacterBrief>& characterBrief,
                                            int32_t playerTrophy, int32_t mobNumberValue, int32_t bossNumberValue,
                                            bool isActiveAccount) {
  if (auto* avatar = dynamic_cast<IAvatarWidget*>(avatarUI.get()); avatar && characterBrief)
    avatar->LoadData(characterBrief->equipments);
  if (platform::Text* name = username.get()) name->SetText(characterBrief ? characterBrief->characterName.str() : "");
  const std::string unknown = "??";
  SetRequestText(trophy, isActiveAccount ? std::to_string(playerTrophy) : unknown);
  SetRequestText(vipLevel, unknown);
  SetRequestText(mobNumber, isActiveAccount ? std::to_string(mobNumberValue) : unknown);
  SetRequestText(bossNumber, isActiveAccount ? std::to_string(bossNumberValue) : unknown);
  if (platform::GameObject* m = mask.get()) m->SetActive(!isActiveAccount);
}

void ClanRecruitRequestPanel::OnInitialize(Decision onAccept, Decision onReject) {
  // The flag lets OnInitialize run again to swap the handlers without registering for the events a
  // second time, which would process each reply twice.
  if (!listening_) {
    EventDispatcher::Register(GAME_EVENT_HANDLER(this, &ClanRecruitRequestPanel::OnGetJoinRequests));
    EventDispatcher::Register(GAME_EVENT_HANDLER(this, &ClanRecruitRequestPanel::OnAccepted));
    EventDispatcher::Register(GAME_EVENT_HANDLER(this, &ClanRecruitRequestPanel::OnRejected));
    listening_ = true;
  }
  onAccept_ = std::move(onAccept);
  onReject_ = std::move(onReject);
  BindClanList(scroller.get(), this, kCellHeight);
}

void ClanRecruitRequestPanel::OnDestroy() {
  // Each registration above needs its counterpart here, or the dispatcher would keep a handler to
  // a destroyed panel. A panel that was never initialized skips this and only unbinds the list.
  if (listening_) {
    EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &ClanRecruitRequestPanel::OnGetJoinRequests));
    EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &ClanRecruitRequestPanel::OnAccepted));
    EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &ClanRecruitRequestPanel::OnRejected));
  }
  listening_ = false;
  UnbindClanList(scroller.get(), this);
}

void ClanRecruitRequestPanel::OnGetJoinRequests(const BM::GetJoinClanDatasResponse& reply) {
  // A failed reply covers the panel with the denial mask and leaves the stored requests alone; the
  // next successful one lifts the mask.
  const bool ok = reply.ErrorCode == BM::ErrorCode::Success;
  if (platform::GameObject* deny = maskAccessDeny.get()) deny->SetActive(!ok);
  if (ok) ReloadData(reply.RequestJoinClanDatas);
}

void ClanRecruitRequestPanel::OnAccepted(const BM::AcceptJoinClanDataResponse& reply) {
  Decided(reply.ErrorCode, reply.RequestJoinClanDatas);
}

void ClanRecruitRequestPanel::OnRejected(const BM::RejectJoinClanDataResponse& reply) {
  Decided(reply.ErrorCode, reply.RequestJoinClanDatas);
}

void ClanRecruitRequestPanel::Decided(BM::ErrorCode code, const Requests& list) {
  // Both decisions end here. On an error the list stays as it was, so the applicant's row and its
  // buttons remain for another try, and the error is shown if a notice manager exists.
  if (code == BM::ErrorCode::Success) return ReloadData(list);
  if (INoticeManager* notices = platform::Service<INoticeManager>::Get()) notices->NotifyErrorCode(code, nullptr);
}

void ClanRecruitRequestPanel::ReloadData(const Requests& list) {
  requests_ = Requests();
  // Null entries are dropped, so SetCellView may dereference its request unchecked. The dot and
  // the title count what is left: five entries with one null count as 4, and a list of nulls alone
  // turns the dot off.
  if (!list.IsNull())
    for (const auto& request : list)
      if (request) requests_.push_back(request);
  if (INotifyDotManager* dots = platform::Service<INotifyDotManager>::Get())
    dots->SetState(kDotKey, !requests_.empty());
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const auto config = hub ? hub->GetGameDataConfig() : nullptr;
  // Without a tuning record the default record's limit is shown.
  const int32_t maximum = config ? config->MaxRequestJoinClan : BM::GameDataConfig().MaxRequestJoinClan;
  if (platform::Text* t = total.get())
    t->SetText(DialogText::Get(kTitleDialog) + " (" + std::to_string(requests_.size()) + "/" + std::to_string(maximum) +
               ")");
  if (platform::RecyclingListView* view = scroller.get()) view->ReloadData();
}

RequestJoinClanCellView* ClanRecruitRequestPanel::ShownRowOf(const std::string& applicant) const {
  const platform::RecyclingListView* list = scroller.get();
  if (!list) return nullptr;
  // Active cells are matched through their data index, and the bounds check covers a cell whose
  // index lies beyond the present list. A match whose cell is of another type also gives null.
  for (const auto& shown : list->ActiveCells())
    if (shown.dataIndex < requests_.size() && requests_[shown.dataIndex] &&
        requests_[shown.dataIndex]->username.str() == applicant)
      return dynamic_cast<RequestJoinClanCellView*>(shown.cell.get());
  return nullptr;
}

void ClanRecruitRequestPanel::SetCellView(platform::Component& cell, std::size_t dataIndex) {
  if (dataIndex >= requests_.size()) return;
  auto* row = dynamic_cast<RequestJoinClanCellView*>(&cell);
  if (!row) return;
  const std::shared_ptr<BM::RequestJoinClanData>& request = requests_[dataIndex];
  row->gameObject().SetName(std::string("Cell ").append(std::to_string(dataIndex)));
  row->SetDataToCell(request->characterBrief, request->playerTrophy, request->mobNumber, request->bossNumber,
                     request->isActiveAccount);
  // Copied by value into the click listeners, because ReloadData may replace the requests before
  // the button is pressed.
  const std::string clan = request->clanName.str(), user = request->username.str();
  const platform::Ref<ClanRecruitRequestPanel> self(this);
  // The listener holds a pointer to the member, not a copy of the handler, so a click uses the
  // handler set at that moment. Rows already bound thus follow a later OnInitialize, and an empty
  // handler makes the click do nothing.
  const auto bind = [&](platform::Button* button, Decision ClanRecruitRequestPanel::*decision) {
    if (!button) return;
    // A recycled row still carries the listener of its former applicant; without this, one click
    // would decide on both.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([self, decision, clan, user] {
      if (ClanRecruitRequestPanel* panel = self.get(); panel && panel->*decision) (panel->*decision)(clan, user);
    });
  };
  bind(row->buttonAccept.get(), &ClanRecruitRequestPanel::onAccept_);
  bind(row->buttonReject.get(), &ClanRecruitRequestPanel::onReject_);
}
