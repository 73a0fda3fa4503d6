/*
 * Runs the chat window with its world, clan and normal tabs, the clan tab being split into system
 * and member lists. OnInitialize wires the widgets to this view, OnLoadDataUI opens it, and
 * OnTabChange fetches or shows what the chosen tab needs. Replies and new lines come in through
 * the callbacks, which fill the list controllers and then decide on jumps and notification dots.
 * World lines also need character briefs, which are fetched in batches by list index, one request
 * at a time. Opening and closing share one slide routine, so each stops the other.
 */
#include "social/chat/ChatView.h"

#include <algorithm>

#include "core/log/BattleManagerLog.h"
#include "data/records/Equipment.h"
#include "events/ports/INotifyDotManager.h"
#include "events/ports/ISession.h"
#include "hud/widgets/EmoteUI.h"
#include "hud/windows/DialogText.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/engine/Time.h"
#include "platform/widgets/Text.h"
#include "social/chat/ChatNetworkBehavior.h"
#include "social/chat/ChatPanel.h"
#include "social/chat/MemberChatController.h"
#include "social/chat/PanelSlide.h"
#include "ui/UIManager.h"
#include "ui/ports/IItemUI.h"
#include "ui/widgets/TabsUI.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::ChatID;

namespace {

// Any other kind counts as a system line, None included, so callers drop None before they ask.
bool ChatViewIsMemberLine(ChatID kind) { return kind == ChatID::Player || kind == ChatID::PlayerPosition; }

}  // namespace

// Only elements that are found overwrite a field, so a reference that is already set survives when
// the host lacks that element.
void ChatView::CachingUIElementType() {
  UIElementHost* host = uiElementHost.get();
  if (!host) return;
  if (platform::GameObject* found = host->FindSceneObject(UIElementType::Background)) backgroundGO = found;
  if (platform::GameObject* found = host->FindSceneObject(UIElementType::Panel)) mainPanel = found;
  if (platform::GameObject* found = host->FindSceneObject(UIElementType::Permission)) permissionPanel = found;
}

platform::Routine ChatView::OnInitialize() {
  // The handlers are kept by other widgets, so they hold this reference and check it on each call
  // instead of capturing a bare pointer to the view.
  const platform::Ref<ChatView> self(this);
  auto close = [self] {
    if (ChatView* view = self.get()) view->Close();
  };
  if (TabsUI* tabs = tabsUI.get()) {
    tabs->Initialize();
    tabs->OnTabChangeCompleted.AddListener([self](int index) {
      if (ChatView* view = self.get()) view->OnTabChange(index);
    });
    // Comes after the listener is added, so that OnTabChange can hear this first switch.
    tabs->ChangeTab(TAB_GLOBAL_CHAT);
  }
  if (MemberChatController* world = globalChatController.get()) {
    world->Init();
    // Despite its name the call hands over two handlers. The world and member lists use only the
    // second, a click on a position; the system list uses only the first, which opens the line's
    // detail.
    world->GetAction(nullptr, [self](const std::shared_ptr<ChatData>& line) {
      if (ChatView* view = self.get())
        if (ChatPanel* panel = view->globalChatPanel.get()) panel->OnClickChatPosition(line);
    });
    world->missingCharacterBriefCallback = [self](int32_t index) {
      if (ChatView* view = self.get()) view->RequestGlobalChatCharacterBriefAroundIndex(index);
    };
  }
  if (ChatPanel* panel = globalChatPanel.get())
    panel->OnInitialize(
        ChatID::Global,
        [self](const std::string& text, ChatID id) {
          if (ChatView* view = self.get()) view->OnSendGlobalChat(text, id);
        },
        close);
  if (TabsUI* clanTabs = clanTabsUI.get()) {
    clanTabs->Initialize();
    clanTabs->OnTabChange.AddListener([self](int index) {
      if (ChatView* view = self.get()) view->OnClanTabChange(index);
    });
    clanTabs->OnTabChangeCompleted.AddListener([self](int index) {
      if (ChatView* view = self.get()) view->OnClanTabChangeComplete(index);
    });
  }
  if (ChatPanel* panel = clanChatPanel.get())
    panel->OnInitialize(
        ChatID::Player,
        [self](const std::string& text, ChatID id) {
          if (ChatView* view = self.get()) view->RequestSendClanChat(text, id);
        },
        close);
  if (MemberChatController* system = systemChatController.get()) {
    system->Init();
    system->GetAction(
        [self](const std::shared_ptr<ChatData>& line) {
          if (ChatView* view = self.get()) view->LoadChatDetail(line);
        },
        nullptr);
  }
  if (MemberChatController* members = memberChatController.get()) {
    members->Init();
    members->GetAction(nullptr, [self](const std::shared_ptr<ChatData>& line) {
      if (ChatView* view = self.get())
        if (ChatPanel* panel = view->clanChatPanel.get()) panel->OnClickChatPosition(line);
    });
  }
  if (auto* detail = dynamic_cast<IItemUI*>(clanChatSystemDetail.get())) detail->ClearAndDeActive();
  // True means the clan history has still to be asked for. firstLoadGlobalChat works the other way
  // round: it turns true once the world history has arrived.
  firstLoadClanChat = true;
  isNewMemberChat = false;
  isNewSystemChat = false;
  if (ChatPanel* panel = normalChatPanel.get())
    panel->OnInitialize(
        ChatID::Local,
        [self](const std::string& text, ChatID id) {
          if (ChatView* view = self.get()) view->OnSendNormalChat(text, id);
        },
        nullptr);
  if (EmoteUI* emotes = emoteUI.get()) emotes->Init(close);
  // Read before any slide has moved the panel, as both slides work from this position. If it can't
  // be read yet, OnLoadDataUI tries again.
  panelRestKnown_ = PanelSlide::RestOf(mainPanel.get(), panelRest_);
  co_yield BaseView::OnInitialize();
}

void ChatView::OnLoadDataUI(BaseViewParamRef param) {
  BaseView::OnLoadDataUI(std::move(param));
  gameObject().SetActive(true);
  if (platform::GameObject* background = backgroundGO.get()) background->SetActive(true);
  if (auto* detail = dynamic_cast<IItemUI*>(clanChatSystemDetail.get())) detail->ClearAndDeActive();
  // Reopening during a close cancels CloseSlide here, so the BaseView::OnClosed waiting at its end
  // does not run on the reopened view.
  StopSlide();
  if (!panelRestKnown_) panelRestKnown_ = PanelSlide::RestOf(mainPanel.get(), panelRest_);
  movePanelCO = StartCoroutine(PanelSlide::SlideIn(mainPanel, panelRest_));
  ILocalPlayer* me = myCharacter();
  if (me) {
    const bool beginner = me->IsInBeginnerLand();
    OnLocalPlayerLandTypeChange(beginner ? BM::LandType::BeginnerLand : BM::LandType::CenterLand);
    // The world and clan tabs have just been hidden, and OnLocalPlayerLandTypeChange does not
    // change the current tab, so a beginner is moved to the normal chat here.
    if (beginner)
      if (TabsUI* tabs = tabsUI.get()) tabs->ChangeTab(TAB_NORMAL_CHAT);
  } else {
    OnLocalPlayerLandTypeChange(BM::LandType::CenterLand);
  }
  // Called directly because reopening on the same tab need not raise a tab change. It also comes
  // before the dots are read: showing the world tab clears the world key, and the dots should
  // reflect that.
  OnTabChange(CurrentTab());
  const INotifyDotManager* dots = platform::Service<INotifyDotManager>::Get();
  ApplyNotificationState(dots && dots->IsActive(kWorldDotKey), dots && dots->IsActive(kClanDotKey),
                         dots && dots->IsActive(kClanSystemDotKey), dots && dots->IsActive(kClanMemberDotKey));
}

void ChatView::OnClosed() {
  StopSlide();
  if (platform::GameObject* background = backgroundGO.get()) background->SetActive(false);
  // The base close is reached in one of two ways: at once when the object is inactive, otherwise
  // at the end of CloseSlide.
  if (!gameObject().activeInHierarchy()) return BaseView::OnClosed();
  movePanelCO = StartCoroutine(CloseSlide());
}

platform::Routine ChatView::CloseSlide() {
  co_yield PanelSlide::SlideOut(mainPanel, panelRest_);
  // Runs only after the slide has finished; if StopSlide ends the routine earlier, this line is
  // not reached.
  BaseView::OnClosed();
}

// Stops both the routine and the movement PanelSlide may still have on the panel, so a new slide
// does not compete with the old one.
void ChatView::StopSlide() {
  if (movePanelCO) StopCoroutine(movePanelCO);
  movePanelCO = {};
  PanelSlide::Kill(mainPanel.get());
}

void ChatView::OnLocalPlayerLandTypeChange(BM::LandType type) {
  TabsUI* tabs = tabsUI.get();
  if (!tabs) return;
  const bool shown = type != BM::LandType::BeginnerLand;
  tabs->SetTabVisible(TAB_GLOBAL_CHAT, shown);
  tabs->SetTabVisible(TAB_CLAN_CHAT, shown);
}

int32_t ChatView::CurrentTab() const { return tabsUI ? tabsUI->Current() : TAB_GLOBAL_CHAT; }
int32_t ChatView::CurrentClanTab() const { return clanTabsUI ? clanTabsUI->Current() : TAB_CLAN_SYSTEM; }

// Any sub tab other than the member one gives the system list, which matches the fallback of
// CurrentClanTab.
MemberChatController* ChatView::ClanListOf(int32_t subTab) const {
  return subTab == TAB_CLAN_MEMBER ? memberChatController.get() : systemChatController.get();
}

void ChatView::ShowPermission(int32_t dialog) {
  if (platform::GameObject* panel = permissionPanel.get()) panel->SetActive(true);
  if (platform::Text* text = permissionContent.get()) text->SetText(DialogText::Get(dialog));
}

// Brings the chosen tab up to date. The clan tab first passes its checks and may end at the
// permission panel; the world tab either asks for its history or shows what it has.
void ChatView::OnTabChange(int32_t index) {
  if (index == TAB_NORMAL_CHAT) {
    EmoteUI* emotes = emoteUI.get();
    if (!emotes) return;
    std::vector<EmoteUI::EquipmentRef> worn;
    if (ILocalPlayer* me = myCharacter())
      for (const auto& item : me->GetContainerItems(ILocalPlayer::ItemContainer::Equipped))
        if (item && item->equipmentType == BM::EquipmentType::Emote) worn.push_back(item);
    // With no player or no emote worn, the empty list is still loaded rather than skipped.
    emotes->LoadData(std::move(worn));
    return;
  }
  if (index == TAB_CLAN_CHAT) {
    ILocalPlayer* me = myCharacter();
    if (!me) {
      BattleManagerLog::Log(BM::GameLogType::Debug, "My charater is null");
      ShowPermission(kNoClanDialog);
      return;
    }
    const std::string clan = me->clanId();
    if (clan.empty()) {
      platform::Debug::Log("My charater clan id error");
      ShowPermission(kNoClanDialog);
      return;
    }
    // These two clans have ids like any other but no clan chat, so a non-empty id is not enough.
    // The match is exact, including upper and lower case.
    if (clan == "Assassin" || clan == "Royal Force") {
      ShowPermission(kClanChatClosedDialog);
      return;
    }
    // An earlier visit may have left the permission panel showing, for example from before the
    // player joined a clan.
    if (platform::GameObject* panel = permissionPanel.get()) panel->SetActive(false);
    RequestGetClanChat();
    if (TabsUI* clanTabs = clanTabsUI.get()) clanTabs->RefreshCurrentTab();
    return;
  }
  if (index == TAB_GLOBAL_CHAT) {
    SetWorldChatNotify(false);
    // Until the history reply sets the flag, each visit asks again and shows nothing itself;
    // RequestGetGlobalChatCallBack then loads the list and jumps to its end.
    if (!firstLoadGlobalChat) {
      ChatNetworkBehavior* chat = ChatNetworkBehavior::Instance();
      ILocalPlayer* me = myCharacter();
      ISession* session = platform::Service<ISession>::Get();
      if (chat && me && session) chat->RequestGetGlobalChatHistory(me->userName(), session->GetApiToken());
      return;
    }
    if (MemberChatController* world = globalChatController.get()) {
      world->Load();
      world->JumpToLast();
    }
  }
}

void ChatView::RequestGetClanChat() {
  // Once the history has been asked for, later visits only redraw the member list, as new lines
  // are appended by OnHaveNewClanChat.
  if (!firstLoadClanChat) {
    if (MemberChatController* members = memberChatController.get()) members->Load();
    return;
  }
  ILocalPlayer* me = myCharacter();
  if (me && !me->clanId().empty()) {
    ChatNetworkBehavior* chat = ChatNetworkBehavior::Instance();
    ISession* session = platform::Service<ISession>::Get();
    if (chat && session) chat->RequestGetClanChatHistory(me->userName(), session->GetApiToken());
    firstLoadClanChat = false;
  } else {
    isNewMemberChat = false;
    isNewSystemChat = false;
  }
}

// Splits one clan history into the two lists, keeping the order within each. Lines of kinds
// Player, None and PlayerPosition give two member lines and no system line, and only
// isNewMemberChat is raised.
void ChatView::RequestGetChatsCallback(const ChatLines& chatHistory) {
  ChatLines members, system;
  for (const auto& line : chatHistory) {
    if (!line || line->ChatId == ChatID::None) continue;
    if (ChatViewIsMemberLine(line->ChatId)) {
      members.push_back(line);
      isNewMemberChat = true;
    } else {
      system.push_back(line);
      isNewSystemChat = true;
    }
  }
  if (MemberChatController* list = memberChatController.get()) {
    list->SetData(members);
    list->Load();
  }
  if (MemberChatController* list = systemChatController.get()) {
    list->SetData(system);
    list->Load();
  }
  if (IsOpen()) JumpToNewTabChat();
}

// Shows one list per call, system before member. With both flags set, the first call shows the
// system list and leaves the member flag up, so the notify icon stays; a second call shows the
// members and turns the icon off.
void ChatView::JumpToNewTabChat() {
  auto bringUp = [this](int32_t subTab) {
    TabsUI* clanTabs = clanTabsUI.get();
    if (clanTabs && clanTabs->Current() != subTab) clanTabs->OnTabButtonClicked(subTab);
    // Asks for the current tab again after the click, so the list that jumps is the one really
    // showing.
    if (MemberChatController* list = ClanListOf(CurrentClanTab())) list->JumpToLast();
  };
  if (isNewSystemChat) {
    bringUp(TAB_CLAN_SYSTEM);
    isNewSystemChat = false;
  } else if (isNewMemberChat) {
    bringUp(TAB_CLAN_MEMBER);
    isNewMemberChat = false;
  }
  if (!isNewSystemChat && !isNewMemberChat)
    if (UIManager* ui = UIManager::instance()) ui->DisableChatNotifyIcon();
}

// Looking at a list clears its dot and loads it. The jump to the last line is left to
// OnClanTabChangeComplete, when the switch is over.
void ChatView::OnClanTabChange(int32_t index) {
  if (index == TAB_CLAN_MEMBER) {
    SetClanMemberChatNotify(false);
    if (MemberChatController* list = memberChatController.get()) list->Load();
  } else if (index == TAB_CLAN_SYSTEM) {
    SetClanSystemChatNotify(false);
    if (MemberChatController* list = systemChatController.get()) list->Load();
  }
}

void ChatView::OnClanTabChangeComplete(int32_t index) {
  (void)index;
  // Reads the tab from the widget, not from the index passed in.
  if (MemberChatController* list = ClanListOf(CurrentClanTab())) list->JumpToLast();
}

bool ChatView::IsClanSubTabInView(int32_t subTab) const {
  return IsOpen() && CurrentTab() == TAB_CLAN_CHAT && CurrentClanTab() == subTab;
}

// A player's own lines raise no dot. Lines without a sender name always count as news, and without
// a local player nothing does.
bool ChatView::ShouldNotify(const ChatData& line) const {
  ILocalPlayer* me = myCharacter();
  if (!me) return false;
  return line.SenderCharacterName.empty() || line.SenderCharacterName.str() != me->characterName();
}

void ChatView::OnHaveNewClanChat(std::shared_ptr<ChatData> chatData) {
  if (!chatData || chatData->ChatId == ChatID::None) return;
  const bool member = ChatViewIsMemberLine(chatData->ChatId);
  const int32_t subTab = member ? TAB_CLAN_MEMBER : TAB_CLAN_SYSTEM;
  (member ? isNewMemberChat : isNewSystemChat) = true;
  // Appended whether or not the list is in view, so the tab is complete when it is opened later.
  if (MemberChatController* list = ClanListOf(subTab)) list->AppendChat(chatData, kMaxHistory);
  const bool inView = IsClanSubTabInView(subTab);
  auto setDot = [&](bool on) { member ? SetClanMemberChatNotify(on) : SetClanSystemChatNotify(on); };
  // In view, the dot is cleared whoever wrote the line. Out of view, another's line sets it, while
  // the player's own line leaves it as it was.
  if (ShouldNotify(*chatData) && !inView)
    setDot(true);
  else if (inView)
    setDot(false);
}

void ChatView::OnHaveNewGlobalChat(std::shared_ptr<ChatData> chatData, std::shared_ptr<CharacterBrief> senderBrief) {
  if (!chatData || (chatData->ChatId != ChatID::Global && chatData->ChatId != ChatID::PlayerPosition)) {
    BattleManagerLog::Log(BM::GameLogType::Debug, "New Chat Is not Global Chat");
    return;
  }
  MemberChatController* world = globalChatController.get();
  if (world) {
    // Added before the line, so the sender's brief is already there when the line is appended.
    world->AddCharacterBrief(senderBrief);
    world->AppendChat(chatData, kMaxHistory);
  }
  // The marks are positions in the list. The append is capped at kMaxHistory, so older marks may
  // no longer stand for the same lines.
  requestedGlobalBriefIndexes.clear();
  const bool onWorld = IsOpen() && CurrentTab() == TAB_GLOBAL_CHAT;
  if (ShouldNotify(*chatData) && !onWorld)
    SetWorldChatNotify(true);
  else if (onWorld)
    SetWorldChatNotify(false);
}

void ChatView::RequestGetGlobalChatCallBack(const ChatLines& chatHistory) {
  // Loading the list can report missing briefs row by row. Those reports are ignored until the end
  // of this method, because the newest batch is asked for in one go below.
  suppressGlobalBriefRequests = true;
  MemberChatController* world = globalChatController.get();
  if (world) {
    world->SetData(chatHistory);
    world->ClearCharacterBriefs();
  }
  requestedGlobalBriefIndexes.clear();
  firstLoadGlobalChat = true;
  RequestLatestGlobalChatCharacterBriefs();
  if (world) {
    world->Load();
    world->JumpToLast();
  }
  suppressGlobalBriefRequests = false;
}

void ChatView::RequestLatestGlobalChatCharacterBriefs() {
  const MemberChatController* world = globalChatController.get();
  const int32_t n = world ? world->Count() : 0;
  if (n <= 0) return;
  // Starts so that the batch ends at the last line: with 25 lines and a batch of 10 it would start
  // at 15, with 8 lines at 0.
  const int32_t start = n <= GLOBAL_CHAT_BRIEF_BATCH_SIZE ? 0 : n - GLOBAL_CHAT_BRIEF_BATCH_SIZE;
  RequestGlobalChatCharacterBriefRange(start, GLOBAL_CHAT_BRIEF_BATCH_SIZE);
}

void ChatView::RequestGlobalChatCharacterBriefAroundIndex(int32_t index) {
  if (index < 0 || suppressGlobalBriefRequests || requestedGlobalBriefIndexes.contains(index)) return;
  // The window ends at the index when there is room: with a batch of 10, index 12 would give 3 to
  // 12, while index 4 gives 0 to 9.
  const int32_t start = index < GLOBAL_CHAT_BRIEF_BATCH_SIZE ? 0 : index - (GLOBAL_CHAT_BRIEF_BATCH_SIZE - 1);
  RequestGlobalChatCharacterBriefRange(start, GLOBAL_CHAT_BRIEF_BATCH_SIZE);
}

void ChatView::RequestGlobalChatCharacterBriefRange(int32_t start, int32_t count) {
  const double now = platform::Time::realtimeSinceStartupAsDouble();
  // One request at a time. A reply that never comes blocks further requests only until the
  // timeout. Nothing has been marked yet at this point, so a request dropped here can be made
  // again later.
  if (isRequestingGlobalBriefs && now - briefRequestedAt_ < kGlobalBriefTimeoutSeconds) return;
  ILocalPlayer* me = myCharacter();
  ISession* session = platform::Service<ISession>::Get();
  const MemberChatController* world = globalChatController.get();
  const int32_t n = world ? world->Count() : 0;
  if (!me || !session || n <= 0) return;
  // Relies on n being at least 1, checked above. Start then ends at n - 1 or less, which leaves n
  // - start at 1 or more and keeps the bounds of the next clamp in order.
  start = std::clamp(start, 0, n - 1);
  count = std::clamp(count, 1, n - start);
  // Marked when asked for, not when answered, so redrawing the same rows does not ask again. A new
  // world line, a new history or a reload clears the marks.
  for (int32_t i = start; i < start + count; ++i) requestedGlobalBriefIndexes.insert(i);
  isRequestingGlobalBriefs = true;
  briefRequestedAt_ = now;
  me->RequestGetGlobalChatCharacterBrief(session->GetApiToken(), start, count);
}

void ChatView::RequestGetGlobalChatCharacterBriefCallback(
    const platform::List<std::shared_ptr<CharacterBrief>>& characterBriefs) {
  // Lowered before the list loads, since loading may report more missing briefs and those requests
  // would be dropped while the flag is up.
  isRequestingGlobalBriefs = false;
  if (MemberChatController* world = globalChatController.get()) {
    world->AddCharacterBriefs(characterBriefs);
    world->Load();
  }
}

void ChatView::RequestGetClanMemberCallback(const platform::List<std::shared_ptr<CharacterBrief>>& characterBriefs) {
  if (MemberChatController* members = memberChatController.get()) members->SetCharacterBriefs(characterBriefs);
}

void ChatView::LoadChatDetail(const std::shared_ptr<ChatData>& line) {
  if (!line) return;
  // Null both for an empty slot and for a component that is no item view, so the direct use of
  // clanChatSystemDetail below is covered by this one check.
  auto* detail = dynamic_cast<IItemUI*>(clanChatSystemDetail.get());
  if (!detail) return;
  detail->LoadData(line->Equipment);
  clanChatSystemDetail->gameObject().SetActive(true);
}

namespace {

// Carries no send time; ChatService puts the server's time on the line it builds from this one.
std::shared_ptr<BM::ChatData> ChatViewTypedLine(const ILocalPlayer& me, const std::string& value, ChatID chatId) {
  auto line = std::make_shared<BM::ChatData>();
  line->SenderCharacterName = me.characterName();
  line->PlayerChat = value;
  line->ChatId = chatId;
  return line;
}

}  // namespace

// Nothing is added to the list here. World lines enter it only through OnHaveNewGlobalChat and the
// history reply, so a message that could not be sent never shows up as sent.
void ChatView::OnSendGlobalChat(const std::string& value, ChatID chatId) {
  ILocalPlayer* me = myCharacter();
  ChatNetworkBehavior* chat = ChatNetworkBehavior::Instance();
  ISession* session = platform::Service<ISession>::Get();
  if (!me || !chat || !session) return;
  chat->RequestSendGlobalChat(value, me->userName(), ChatViewTypedLine(*me, value, chatId), session->GetApiToken());
}

void ChatView::RequestSendClanChat(const std::string& value, ChatID chatId) {
  ILocalPlayer* me = myCharacter();
  ChatNetworkBehavior* chat = ChatNetworkBehavior::Instance();
  ISession* session = platform::Service<ISession>::Get();
  if (!me || !chat || !session) return;
  chat->RequestSendClanChat(value, me->userName(), ChatViewTypedLine(*me, value, chatId), session->GetApiToken());
}

// Goes through the session instead of ChatNetworkBehavior, and closes the window afterwards even
// when there is no session. The world and clan senders leave it open.
void ChatView::OnSendNormalChat(const std::string& value, ChatID chatId) {
  if (ISession* session = platform::Service<ISession>::Get()) session->SendChat(value, static_cast<int32_t>(chatId));
  Close();
}

void ChatView::SetDotKey(const char* key, bool active) {
  if (INotifyDotManager* dots = platform::Service<INotifyDotManager>::Get()) dots->SetState(key, active);
}

// Like the two clan setters below, writes the state twice: under its key in the dot manager, from
// where OnLoadDataUI restores it, and on the dot object of this view.
void ChatView::SetWorldChatNotify(bool active) {
  SetDotKey(kWorldDotKey, active);
  SetNotifyDot(ChatNotifyDotTarget::World, active);
}

void ChatView::SetClanSystemChatNotify(bool active) {
  SetDotKey(kClanSystemDotKey, active);
  SetNotifyDot(ChatNotifyDotTarget::ClanSystem, active);
}

void ChatView::SetClanMemberChatNotify(bool active) {
  SetDotKey(kClanMemberDotKey, active);
  SetNotifyDot(ChatNotifyDotTarget::ClanMember, active);
}

// Sets only the dot objects. The values come from the dot manager, so nothing is written back to
// it.
void ChatView::ApplyNotificationState(bool worldActive, bool clanActive, bool clanSystemActive, bool clanMemberActive) {
  SetNotifyDot(ChatNotifyDotTarget::World, worldActive);
  SetNotifyDot(ChatNotifyDotTarget::Clan, clanActive);
  SetNotifyDot(ChatNotifyDotTarget::ClanSystem, clanSystemActive);
  SetNotifyDot(ChatNotifyDotTarget::ClanMember, clanMemberActive);
}

platform::GameObject* ChatView::GetNotifyDot(ChatNotifyDotTarget target) const {
  for (const ChatNotifyDotBinding& binding : notifyDots)
    if (binding.target == target) return binding.dot.get();
  return nullptr;
}

void ChatView::SetNotifyDot(ChatNotifyDotTarget target, bool active) {
  if (platform::GameObject* dot = GetNotifyDot(target)) dot->SetActive(active);
}

// Puts the world chat back to its state before the first load, so the next visit to that tab asks
// the server for the history again. The world dot is cleared in the manager as well as on screen.
void ChatView::OnManagerReload() {
  firstLoadGlobalChat = false;
  isRequestingGlobalBriefs = false;
  suppressGlobalBriefRequests = false;
  requestedGlobalBriefIndexes.clear();
  if (MemberChatController* world = globalChatController.get()) {
    world->Reload();
    world->ClearCharacterBriefs();
  }
  SetWorldChatNotify(false);
  BaseView::OnManagerReload();
}
