// The client scene's chat and friends windows, with their tabs, lists, row templates, typing
// panels and notification dots, and the chat bubble shown over a speaker's head.
#include <string>
#include <utility>

#include "events/IngameNotifyManager.h"
#include "hud/widgets/EmoteUI.h"
#include "items/ui/ItemUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectPool.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/LayoutGroup.h"
#include "platform/widgets/Mask.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UIBuilder.h"
#include "social/chat/ChatLink.h"
#include "social/chat/ChatPanel.h"
#include "social/chat/ChatUI.h"
#include "social/chat/ChatView.h"
#include "social/chat/MemberChatController.h"
#include "social/chat/SocialListView.h"
#include "social/friends/FriendCellView.h"
#include "social/friends/FriendChatPanel.h"
#include "social/friends/FriendListTab.h"
#include "social/friends/FriendView.h"
#include "social/notices/NotificationView.h"
#include "social/notices/ToastView.h"
#include "ui/TabButtonUI.h"
#include "ui/UIElementHost.h"
#include "ui/widgets/AutoClose.h"
#include "ui/widgets/TabsUI.h"
#include "ui/widgets/ToastUI.h"
#include "uiscene/Captions.h"
#include "uiscene/ClientUIScene.h"
#include "uiscene/HudParts.h"
#include "uiscene/WindowLayout.h"
#include "uiscene/WindowLook.h"
#include "uiscene/WindowParts.h"

namespace client_ui_scene_social {

using platform::GameObject;
using platform::UIBuilder;

// Slots of the local tab's emote picker; worn emotes beyond them are not shown.
constexpr int kEmoteSlots = 8;

// A tab bar under `parent` whose buttons and contents the caller adds; bound by its window.
TabsUI* MakeTabs(GameObject& parent, const std::string& name) {
  GameObject& object = *GameObject::Create(name, &parent);
  object.SetActive(false);
  auto* tabs = object.AddComponent<TabsUI>();
  tabs->initOnAwake = false;
  tabs->parentButton = UIBuilder::CreateRect("Buttons", &object);
  tabs->parentContent = UIBuilder::CreateRect("Contents", &parent);
  object.SetActive(true);
  return tabs;
}

// A tab's button (with a notification dot when asked) and its content.
GameObject& AddTab(TabsUI& tabs, const std::string& name, GameObject** dot = nullptr) {
  platform::Button* button = UIBuilder::CreateButton("Tab" + name, &tabs.parentButton->gameObject(), {}, name);
  auto* tab = button->gameObject().AddComponent<TabButtonUI>();
  tab->AutoSet();
  tabs.buttons.emplace_back(tab);
  if (dot) {
    *dot = GameObject::Create("NotifyDot", &button->gameObject());
    (*dot)->SetActive(false);
  }
  return UIBuilder::CreateRect(name, &tabs.parentContent->gameObject())->gameObject();
}

// The widest a chat line's bubble grows before its text wraps, and the height of one line's text.
constexpr float kChatLineWidth = 680;
constexpr float kChatFont = 30;
// A row's bands: the sender's name over the bubble and the time under it, each inside the row.
constexpr float kChatNameBand = 44;
constexpr float kChatTimeBand = 44;
constexpr float kChatRowGap = 8;

// A chat line row: the sender's name on a line of its own, under it the bubble (sized to the text
// by the row) with the text inside, and under the bubble the time; the player's own lines stand on
// the right. The row's height is the bubble's and its two bands, so nothing of it reaches the next.
ChatLink* MakeChatRow(GameObject& list, const std::string& name, bool own) {
  using window_look::Place;
  GameObject& row = UIBuilder::CreateRect(name, &list)->gameObject();
  row.SetActive(false);
  auto* link = row.AddComponent<ChatLink>();
  GameObject& context = UIBuilder::CreateRect("Context", &row)->gameObject();
  link->context = context.GetComponent<platform::RectTransform>();
  const float side = own ? 1.0f : 0.0f;
  const float inward = own ? -1.0f : 1.0f;
  Place(*link->context, {side, 1}, {10 * inward, -kChatNameBand}, {200, link->SingleLineBubbleHeight()});
  link->messageBubble = UIBuilder::CreateImage("Bubble", &context);
  window_look::Fill(*link->messageBubble->rectTransform());
  link->messageBubble->SetColor(own ? platform::Color{0.2f, 0.35f, 0.55f, 1} : platform::Color{0.22f, 0.25f, 0.32f, 1});
  link->messageBubble->SetRaycastTarget(false);
  const platform::TextAnchor along = own ? platform::TextAnchor::MiddleRight : platform::TextAnchor::MiddleLeft;
  // The name stands on the bubble's top edge, the time hangs from its bottom edge: both follow the
  // bubble as it grows with its text.
  link->characterName = UIBuilder::CreateText("Name", &context, "");
  Place(*link->characterName->rectTransform(), {side, 1}, {0, 2}, {kChatLineWidth - 220, kChatNameBand - 4});
  link->characterName->rectTransform()->SetPivot({side, 0});
  window_look::Label(*link->characterName, 28, along);
  link->characterName->SetFontStyle(platform::FontStyle::Bold);
  link->time = UIBuilder::CreateText("Time", &context, "");
  Place(*link->time->rectTransform(), {side, 0}, {0, -2}, {260, kChatTimeBand - 4});
  link->time->rectTransform()->SetPivot({side, 1});
  window_look::Label(*link->time, 28, along);
  link->time->SetColor(platform::Color{0.75f, 0.78f, 0.85f, 1});
  link->message = UIBuilder::CreateText("Message", &context, "");
  platform::RectTransform& text = *link->message->rectTransform();
  text.SetAnchors({0, 0}, {1, 1});
  text.SetPivot({0.5f, 0.5f});
  text.SetSizeDelta({-(link->textLeftPading + link->textRightPading), -link->textTopPading});
  text.SetAnchoredPosition({(link->textLeftPading - link->textRightPading) / 2, 0});
  window_look::Label(*link->message, kChatFont, platform::TextAnchor::MiddleLeft);
  return link;
}

// A list of chat lines with the rows of others' lines and of the player's own, clipped to its
// place in the window.
MemberChatController* MakeChatList(GameObject& parent, const std::string& name) {
  GameObject& list = UIBuilder::CreateRect(name, &parent)->gameObject();
  list.AddComponent<platform::RectMask2D>();
  auto* controller = list.AddComponent<MemberChatController>();
  controller->scroller = list.AddComponent<SocialListView>();
  controller->scroller->viewportFromRect = true;
  controller->maxLineWidth = kChatLineWidth;
  ChatLink* row = MakeChatRow(list, "ChatRow", false);
  controller->chatTemplate = row;
  controller->myChatTemplate = MakeChatRow(list, "MyChatRow", true);
  controller->defaultCellHeight = kChatNameBand + row->SingleLineBubbleHeight() + kChatTimeBand + kChatRowGap;
  controller->lineHeight = row->highPerLine;
  return controller;
}

// The typing line: the field, send, and (where a line may carry it) the position link.
ChatPanel* MakeChatPanel(GameObject& parent, const std::string& name, bool withLocation) {
  GameObject& object = UIBuilder::CreateRect(name, &parent)->gameObject();
  auto* panel = object.AddComponent<ChatPanel>();
  platform::InputField* field = UIBuilder::CreateInputField("Input", &object);
  panel->chatInput = field;
  panel->chatInputPos = field->gameObject().GetComponent<platform::RectTransform>();
  panel->sendChatButton = UIBuilder::CreateButton("Send", &object);
  if (withLocation) panel->sendLocationButton = UIBuilder::CreateButton("SendLocation", &object);
  return panel;
}

// A friend's row: the online mark, the name and the position on its first line, the buttons its
// tab shows (accept, delete, chat, gift) on the second.
constexpr window_layout::Spot kFriendRowSpots[] = {
    {.path = "Online", .role = window_layout::Role::Icon, .height = 40, .width = 40},
    {.path = "Name", .role = window_layout::Role::Label, .width = -1, .flow = window_layout::Flow::Beside},
    {.path = "Position", .role = window_layout::Role::Value, .width = 220, .flow = window_layout::Flow::Beside},
    {.path = "Accept", .role = window_layout::Role::Button, .caption = caption::kAccept, .height = 72},
    {.path = "Delete",
     .role = window_layout::Role::Button,
     .caption = caption::kDelete,
     .height = 72,
     .flow = window_layout::Flow::Beside},
    {.path = "Chat",
     .role = window_layout::Role::Button,
     .caption = caption::kChat,
     .height = 72,
     .flow = window_layout::Flow::Beside},
    {.path = "SendGift",
     .role = window_layout::Role::Button,
     .caption = caption::kGift,
     .height = 72,
     .flow = window_layout::Flow::Beside},
};
constexpr window_layout::Table kFriendRow{.spots = kFriendRowSpots, .padding = 10};

// A friends tab: the list, its title with the count, and the row every entry is drawn in.
template <class Tab>
Tab* MakeFriendTab(GameObject& content) {
  auto* tab = content.AddComponent<Tab>();
  tab->total = UIBuilder::CreateText("Total", &content, "");
  GameObject& list = UIBuilder::CreateRect("List", &content)->gameObject();
  list.AddComponent<platform::RectMask2D>();
  tab->scroller = list.AddComponent<SocialListView>();
  tab->scroller->viewportFromRect = true;
  // The template stands outside the window, as a pool's row does: only its copies are the list's,
  // each bound to its entry as it is filled.
  GameObject& row = UIBuilder::CreateRect("FriendCellView", static_cast<GameObject*>(nullptr))->gameObject();
  row.SetActive(false);
  auto* cell = row.AddComponent<FriendCellView>();
  cell->onlineMark = UIBuilder::CreateImage("Online", &row);
  cell->username = UIBuilder::CreateText("Name", &row, "");
  cell->position = UIBuilder::CreateText("Position", &row, "");
  cell->mask = GameObject::Create("Mask", &row);
  const std::pair<platform::Ref<platform::Button>*, const char*> buttons[] = {{&cell->buttonAccept, "Accept"},
                                                                              {&cell->buttonDelete, "Delete"},
                                                                              {&cell->buttonChat, "Chat"},
                                                                              {&cell->buttonSendGift, "SendGift"}};
  for (const auto& [field, name] : buttons) *field = UIBuilder::CreateButton(name, &row);
  // A row reads apart from the next on its own plate.
  auto* plate = row.AddComponent<platform::Image>();
  plate->SetColor({0.2f, 0.22f, 0.28f, 1});
  plate->SetRaycastTarget(false);
  window_layout::PlaceNow(row, kFriendRow, {940, Tab::kRowHeight - 12});
  tab->cellTemplate = cell;
  return tab;
}

using window_layout::Flow;
using window_layout::Role;
using window_layout::Spot;
using window_layout::Table;

// The chat window: a panel down the left of the screen (it slides in from there) with its title,
// its close, the channels' tabs and the shown channel: its lines and the typing line under them.
constexpr Spot kTypingSpots[] = {
    {.path = "Input", .role = Role::Field, .caption = caption::kSaySomething, .width = -1},
    {.path = "Send", .role = Role::Button, .caption = caption::kSend, .width = 170, .flow = Flow::Beside},
    {.path = "SendLocation", .role = Role::Button, .caption = caption::kPosition, .width = 190, .flow = Flow::Beside},
};
constexpr Table kTyping{.spots = kTypingSpots, .padding = 0};
constexpr Spot kTypingNearbySpots[] = {
    {.path = "Input", .role = Role::Field, .caption = caption::kSaySomething, .width = -1},
    {.path = "Send", .role = Role::Button, .caption = caption::kSend, .width = 170, .flow = Flow::Beside},
};
constexpr Table kTypingNearby{.spots = kTypingNearbySpots, .padding = 0};
constexpr Spot kChatWorldSpots[] = {
    {.path = "WorldChat", .role = Role::Group, .height = -1},
    {.path = "WorldChatPanel", .role = Role::Group, .height = 96, .inner = &kTyping},
};
constexpr Table kChatWorld{.spots = kChatWorldSpots, .padding = 0};
constexpr Spot kClanSystemSpots[] = {{.path = "SystemChat", .role = Role::Group, .height = -1}};
constexpr Table kClanSystem{.spots = kClanSystemSpots, .padding = 0};
constexpr Spot kClanMemberSpots[] = {
    {.path = "MemberChat", .role = Role::Group, .height = -1},
    {.path = "ClanChatPanel", .role = Role::Group, .height = 96, .inner = &kTyping},
};
constexpr Table kClanMember{.spots = kClanMemberSpots, .padding = 0};
constexpr Spot kClanPageSpots[] = {
    {.path = "Chat.Clan.System", .role = Role::Group, .height = -1, .inner = &kClanSystem},
    {.path = "Chat.Clan.Member", .role = Role::Group, .height = -1, .flow = Flow::Over, .inner = &kClanMember},
};
constexpr Table kClanPages{.spots = kClanPageSpots, .padding = 0};
constexpr Spot kClanTabSpots[] = {
    {.path = "TabChat.Clan.System", .role = Role::Button, .caption = caption::kClanNews},
    {.path = "TabChat.Clan.Member", .role = Role::Button, .caption = caption::kMembers},
};
constexpr Table kClanTabs{.spots = kClanTabSpots, .padding = 0};
constexpr Spot kPermissionSpots[] = {{.path = "Content", .role = Role::Text}};
constexpr Table kPermission{.spots = kPermissionSpots, .padding = 0};
constexpr Spot kChatClanSpots[] = {
    {.path = "ClanTabs/Buttons", .role = Role::Tabs, .inner = &kClanTabs},
    {.path = "Contents", .role = Role::Group, .height = -1, .inner = &kClanPages},
    {.path = "Permission", .role = Role::Group, .height = -1, .flow = Flow::Over, .inner = &kPermission},
};
constexpr Table kChatClan{.spots = kChatClanSpots, .padding = 0};
constexpr Spot kEmoteSpots[] = {{.path = "", .role = Role::Icon}};
constexpr Table kEmote{.spots = kEmoteSpots, .padding = 0};
constexpr Spot kChatNearbySpots[] = {
    {.path = "Emotes", .role = Role::Grid, .height = -1, .inner = &kEmote, .cell = {120, 120}},
    {.path = "LocalChatPanel", .role = Role::Group, .height = 96, .inner = &kTypingNearby},
};
constexpr Table kChatNearby{.spots = kChatNearbySpots, .padding = 0};
constexpr Spot kChatPageSpots[] = {
    {.path = "Chat.World", .role = Role::Group, .height = -1, .inner = &kChatWorld},
    {.path = "Chat.Clan", .role = Role::Group, .height = -1, .flow = Flow::Over, .inner = &kChatClan},
    {.path = "Chat.Local", .role = Role::Group, .height = -1, .flow = Flow::Over, .inner = &kChatNearby},
};
constexpr Table kChatPages{.spots = kChatPageSpots, .padding = 0};
constexpr Spot kChatTabSpots[] = {
    {.path = "TabChat.World", .role = Role::Button, .caption = caption::kWorld},
    {.path = "TabChat.Clan", .role = Role::Button, .caption = caption::kClan},
    {.path = "TabChat.Local", .role = Role::Button, .caption = caption::kNearby},
};
constexpr Table kChatTabs{.spots = kChatTabSpots, .padding = 0};
constexpr Spot kChatPanelSpots[] = {
    {.path = "Title", .role = Role::Title, .caption = caption::kChat, .width = -3},
    {.path = "Close", .role = Role::Button, .caption = caption::kClose, .width = 200, .flow = Flow::Beside},
    {.path = "Tabs/Buttons", .role = Role::Tabs, .inner = &kChatTabs},
    {.path = "Contents", .role = Role::Group, .height = -1, .inner = &kChatPages},
};
constexpr Table kChatPanel{.spots = kChatPanelSpots};
// In landscape the panel keeps to the left, the world in view beside it; in portrait it spans the
// screen as every other window does.
constexpr Spot kChatTurnedSpots[] = {
    {.path = "Background", .role = Role::Backdrop},
    {.path = "Panel", .role = Role::Panel, .height = -1, .width = 940, .inner = &kChatPanel},
    {.role = Role::Gap, .height = -1, .width = -1, .flow = Flow::Beside},
};
constexpr Table kChatTurned{.spots = kChatTurnedSpots};
constexpr Spot kChatSpots[] = {
    {.path = "Background", .role = Role::Backdrop},
    {.path = "Panel", .role = Role::Panel, .height = -1, .inner = &kChatPanel},
};
constexpr Table kChat{.spots = kChatSpots, .turned = &kChatTurned};

void AddChatWindow(ClientUIScene& scene) {
  auto* chat = scene.Add<ChatView>("ChatView");
  GameObject& go = chat->gameObject();
  UIElementHost* host = chat->uiElementHost.get();
  GameObject& background = UIBuilder::CreateRect("Background", &go)->gameObject();
  host->AddSceneObject(&background, UIElementType::Background);
  GameObject& panel = UIBuilder::CreateRect("Panel", &go)->gameObject();
  host->AddSceneObject(&panel, UIElementType::Panel);
  UIBuilder::CreateText("Title", &panel, "");
  platform::Button* close = UIBuilder::CreateButton("Close", &panel);
  host->AddButton(close, UIElementType::Close);
  BindToWindow(close->onClick, *chat, &ChatView::Close);

  // The tabs follow the window's order: world, clan, local.
  TabsUI* tabs = MakeTabs(panel, "Tabs");
  chat->tabsUI = tabs;
  GameObject* worldDot = nullptr;
  GameObject* clanDot = nullptr;
  GameObject& world = AddTab(*tabs, "Chat.World", &worldDot);
  chat->globalChatController = MakeChatList(world, "WorldChat");
  chat->globalChatPanel = MakeChatPanel(world, "WorldChatPanel", true);

  GameObject& clan = AddTab(*tabs, "Chat.Clan", &clanDot);
  TabsUI* clanTabs = MakeTabs(clan, "ClanTabs");
  chat->clanTabsUI = clanTabs;
  GameObject* systemDot = nullptr;
  GameObject* memberDot = nullptr;
  GameObject& system = AddTab(*clanTabs, "Chat.Clan.System", &systemDot);
  chat->systemChatController = MakeChatList(system, "SystemChat");
  GameObject& members = AddTab(*clanTabs, "Chat.Clan.Member", &memberDot);
  chat->memberChatController = MakeChatList(members, "MemberChat");
  chat->clanChatPanel = MakeChatPanel(members, "ClanChatPanel", true);
  // Shown in place of the clan's lines to a player without a clan, or while the clan's chat is shut.
  GameObject& permission = UIBuilder::CreateRect("Permission", &clan)->gameObject();
  host->AddSceneObject(&permission, UIElementType::Permission);
  chat->permissionContent = UIBuilder::CreateText("Content", &permission, "");
  permission.SetActive(false);

  GameObject& local = AddTab(*tabs, "Chat.Local");
  chat->normalChatPanel = MakeChatPanel(local, "LocalChatPanel", false);
  GameObject& emotes = UIBuilder::CreateRect("Emotes", &local)->gameObject();
  auto* picker = emotes.AddComponent<EmoteUI>();
  picker->canvasPanel = emotes.AddComponent<platform::CanvasGroup>();
  for (int i = 0; i < kEmoteSlots; ++i)
    picker->listItemUIs.emplace_back(
        UIBuilder::CreateRect("Emote" + std::to_string(i), &emotes)->gameObject().AddComponent<ItemUI>());
  chat->emoteUI = picker;

  chat->notifyDots = {{ChatNotifyDotTarget::World, worldDot},
                      {ChatNotifyDotTarget::Clan, clanDot},
                      {ChatNotifyDotTarget::ClanSystem, systemDot},
                      {ChatNotifyDotTarget::ClanMember, memberDot}};
  window_layout::Place(go, kChat);
}

// One chat bubble: the line's text and the emote's frames, placed in the world over its speaker
// (not in a canvas). Made hidden; the bubble shows itself when it takes a line.
GameObject* MakeChatBubble() {
  GameObject& go = *GameObject::Create("ChatUI");
  go.SetActive(false);
  auto* bubble = go.AddComponent<ChatUI>();
  bubble->chatText = GameObject::Create("Text", &go)->AddComponent<platform::Text>();
  bubble->emoteRenderer = GameObject::Create("Emote", &go)->AddComponent<platform::SpriteRenderer>();
  return &go;
}

// The friends window: its title and close, the three lists' tabs, the shown list with its count,
// and the chat with one friend over the whole panel while it is open.
constexpr Spot kFriendTabSpots[] = {
    {.path = "TabFriend.All", .role = Role::Button, .caption = caption::kFriends},
    {.path = "TabFriend.Request", .role = Role::Button, .caption = caption::kRequestsReceived},
    {.path = "TabFriend.MyRequest", .role = Role::Button, .caption = caption::kRequestsSent},
};
constexpr Table kFriendTabs{.spots = kFriendTabSpots, .padding = 0};
constexpr Spot kFriendListSpots[] = {
    {.path = "Total", .role = Role::Heading},
    {.path = "List", .role = Role::Group, .height = -1},
};
constexpr Table kFriendList{.spots = kFriendListSpots, .padding = 0};
constexpr Spot kFriendPageSpots[] = {
    {.path = "Friend.All", .role = Role::Group, .height = -1, .inner = &kFriendList},
    {.path = "Friend.Request", .role = Role::Group, .height = -1, .flow = Flow::Over, .inner = &kFriendList},
    {.path = "Friend.MyRequest", .role = Role::Group, .height = -1, .flow = Flow::Over, .inner = &kFriendList},
};
constexpr Table kFriendPages{.spots = kFriendPageSpots, .padding = 0};
constexpr Spot kFriendChatSpots[] = {
    {.path = "FriendName", .role = Role::Title, .width = -3},
    {.path = "Close", .role = Role::Button, .caption = caption::kBack, .width = 200, .flow = Flow::Beside},
    {.path = "FriendChat", .role = Role::Group, .height = -1},
    {.path = "FriendChatInput", .role = Role::Group, .height = 96, .inner = &kTypingNearby},
};
constexpr Table kFriendChat{.spots = kFriendChatSpots};
constexpr Spot kFriendSpots[] = {
    {.path = "Title", .role = Role::Title, .caption = caption::kFriends, .width = -3},
    {.path = "Close", .role = Role::Button, .caption = caption::kClose, .width = 200, .flow = Flow::Beside},
    {.path = "Tabs/Buttons", .role = Role::Tabs, .inner = &kFriendTabs},
    {.path = "Contents", .role = Role::Group, .height = -1, .inner = &kFriendPages},
    {.path = "FriendChatPanel", .role = Role::Sheet, .inner = &kFriendChat},
};
constexpr Table kFriendWindow{.spots = kFriendSpots, .panel = {1000, 1600}, .landscape = {1500, 1000}};

void AddFriendWindow(ClientUIScene& scene) {
  auto* friends = scene.Add<FriendView>("FriendView");
  GameObject& go = friends->gameObject();
  UIElementHost* host = friends->uiElementHost.get();
  UIBuilder::CreateText("Title", &go, "");
  platform::Button* close = UIBuilder::CreateButton("Close", &go);
  host->AddButton(close, UIElementType::Close);
  BindToWindow(close->onClick, *friends, &FriendView::Close);

  // The tabs follow the window's order: friends, requests received, requests sent.
  TabsUI* tabs = MakeTabs(go, "Tabs");
  friends->tabsUI = tabs;
  GameObject* requestDot = nullptr;
  friends->tabAllFriend = MakeFriendTab<FriendTabAllFriend>(AddTab(*tabs, "Friend.All"));
  friends->tabRequest = MakeFriendTab<FriendTabRequest>(AddTab(*tabs, "Friend.Request", &requestDot));
  friends->tabMyRequest = MakeFriendTab<FriendTabRequest>(AddTab(*tabs, "Friend.MyRequest"));
  host->AddSceneObject(requestDot, UIElementType::Request);

  GameObject& chatObject = UIBuilder::CreateRect("FriendChatPanel", &go)->gameObject();
  auto* chat = chatObject.AddComponent<FriendChatPanel>();
  chat->friendName = UIBuilder::CreateText("FriendName", &chatObject, "");
  chat->buttonClose = UIBuilder::CreateButton("Close", &chatObject);
  chat->chatController = MakeChatList(chatObject, "FriendChat");
  chat->chatPanel = MakeChatPanel(chatObject, "FriendChatInput", false);
  friends->chatPanel = chat;
  window_layout::Place(go, kFriendWindow);
}

}  // namespace client_ui_scene_social

void ClientUIScene::AddSocialWindows() {
  client_ui_scene_social::AddFriendWindow(*this);
  client_ui_scene_social::AddChatWindow(*this);
  chatBubbleTemplate = client_ui_scene_social::MakeChatBubble;
}

namespace {

// A notice: a dialog over the lower half of the screen, clear of the player in the middle, with the
// picture of a link at its top (shown by the notices that carry one), the text under it and the
// buttons along its bottom: OK and Cancel say so unless the notice writes its own labels.
constexpr window_layout::Spot kNoticeContentSpots[] = {
    {.path = "Description", .role = window_layout::Role::Text},
};
constexpr window_layout::Table kNoticeContent{.spots = kNoticeContentSpots, .padding = 0};
constexpr window_layout::Spot kNoticePanelSpots[] = {
    {.path = "ImageLink", .role = window_layout::Role::Picture, .height = 180},
    // A link notice's display time, beside its picture.
    {.path = "Time", .role = window_layout::Role::Value, .flow = window_layout::Flow::Over},
    {.path = "Content", .role = window_layout::Role::Group, .height = -1, .inner = &kNoticeContent},
    {.path = "Buttons", .role = window_layout::Role::Group, .height = 104},
};
// The shown ones of them share the row: a notice that asks OK or Cancel has the two across its
// bottom, not in two thirds of it beside a hole.
constexpr window_layout::Spot kNoticeButtonsSpots[] = {
    {.path = "Cancel", .role = window_layout::Role::Button, .caption = caption::kCancel},
    {.path = "Ok", .role = window_layout::Role::Button, .caption = caption::kOk},
    {.path = "Third", .role = window_layout::Role::Button},
};
constexpr window_layout::Table kNoticePanel{.spots = kNoticePanelSpots};
constexpr window_layout::Spot kNoticeSpots[] = {
    {.role = window_layout::Role::Gap, .height = -1},
    {.role = window_layout::Role::Gap, .height = 640, .width = -1},
    {.path = "Panel",
     .role = window_layout::Role::Panel,
     .height = 640,
     .width = 900,
     .flow = window_layout::Flow::Beside,
     .inner = &kNoticePanel},
    {.role = window_layout::Role::Gap, .height = 640, .width = -1, .flow = window_layout::Flow::Beside},
    {.role = window_layout::Role::Gap, .height = 160},
};
constexpr window_layout::Table kNotice{.spots = kNoticeSpots};

void AddNoticeWindow(ClientUIScene& scene, const std::string& name) {
  auto* notice = AddWindowShell<NotificationView>(*scene.login, name);
  platform::GameObject& go = notice->gameObject();
  platform::RectTransform* panel = platform::UIBuilder::CreateRect("Panel", &go);
  notice->panel = panel;
  notice->content = platform::UIBuilder::CreateRect("Content", &panel->gameObject());
  notice->description = platform::UIBuilder::CreateText("Description", &notice->content->gameObject(), "");
  notice->imageLink = platform::UIBuilder::CreateImage("ImageLink", &panel->gameObject());
  platform::Text* time = WindowParts(*notice).Text(UIElementType::Time, "Time", &panel->gameObject());
  time->SetRaycastTarget(false);
  // The notice that closes by itself counts its seconds down in its time text; whoever shows it arms
  // the countdown with the notice's time.
  if (name == IngameNotifyManager::AUTO_CLOSE_NOTICE_VIEW) go.AddComponent<AutoClose>()->timeCountdown = time;
  platform::GameObject& buttons = platform::UIBuilder::CreateRect("Buttons", &panel->gameObject())->gameObject();
  const auto button = [&](const char* label) {
    platform::Button* b = WindowParts::MakeButton(label, buttons);
    auto* tab = b->gameObject().AddComponent<TabButtonUI>();
    tab->AutoSet();
    return tab;
  };
  notice->okButtonUI = button("Ok");
  notice->cancelButtonUI = button("Cancel");
  notice->thirdButtonUI = button("Third");
  // Each button closes the notice: the window's own listener, which the notices' run-time ones leave
  // in place. Where the notice attached its own closing action to the button, that one closes it
  // after its action.
  const platform::Ref<NotificationView> self(notice);
  const std::pair<TabButtonUI*, platform::UIListenerId NotificationView::*> closers[] = {
      {notice->okButtonUI.get(), &NotificationView::okRuntimeListener},
      {notice->cancelButtonUI.get(), &NotificationView::cancelRuntimeListener},
      {notice->thirdButtonUI.get(), &NotificationView::thirdRuntimeListener}};
  for (const auto& [tab, own] : closers)
    tab->uiButton->onClick.AddPersistentListener([self, own = own] {
      if (NotificationView* view = self.get(); view && view->IsOpen() && !(view->*own)) view->Close();
    });
  notice->imageLink->gameObject().SetActive(false);
  window_layout::Place(go, kNotice);
  window_layout::PlaceShownInRow(buttons, kNoticeButtonsSpots);
  // The link notice writes no text of its own: its picture and its OK say what it offers, under a
  // line that says whose message it is.
  if (name == IngameNotifyManager::LINK_NOTICE_VIEW)
    window_layout::Caption(notice->description->gameObject(), caption::kLinkNotice);
}

// One toast row, as the toast windows' pool makes them: the sender's and the item's pictures and
// its line, over a tint of its rarity's colour that the row sizes itself.
constexpr window_layout::Spot kToastRowSpots[] = {
    {.path = "Sender", .role = window_layout::Role::Icon, .height = 48, .width = 48},
    {.path = "Item", .role = window_layout::Role::Icon, .height = 48, .width = 48, .flow = window_layout::Flow::Beside},
    {.path = "Description", .role = window_layout::Role::Text, .flow = window_layout::Flow::Beside},
};
constexpr window_layout::Table kToastRow{.spots = kToastRowSpots, .padding = 10};
constexpr float kToastRowHeight = 190;  // five lines of its text
// The two toast columns along the screen's edges, clear of the HUD's parts. In portrait they stand
// at the top between the HUD's edges, under its top bar, the plain toasts over the reward ones. In
// landscape the world's middle is wide and the figures' names stand over it: the plain toasts (the
// world's announcements among them) stand at the bottom between the chat line and the skill row, the
// reward ones right over them, under the character. Each shows its newest row whole and cuts the
// older ones off (a toast lasts a few seconds). A toast takes no tap, so that the walk banners it may
// pass over for a moment keep their stop buttons in reach.
using window_layout::Flow;
using window_layout::Role;
using window_layout::Spot;
constexpr float kToastGap = 10;
constexpr float kToastListHeight = kToastRowHeight;
constexpr Spot kToastList{.path = "Rows",
                          .role = Role::List,
                          .height = kToastListHeight,
                          .width = -1,
                          .flow = Flow::Beside,
                          .inner = &kToastRow,
                          .cell = {0, kToastRowHeight}};
constexpr Spot kToastLeft{
    .role = Role::Gap, .height = kToastListHeight, .width = hud_parts::kLeftColumnWidth + kToastGap};
constexpr Spot kToastRight{.role = Role::Gap,
                           .height = kToastListHeight,
                           .width = hud_parts::kRightColumnWidth + kToastGap,
                           .flow = Flow::Beside};
constexpr Spot kToastTop{.role = Role::Gap, .height = hud_parts::kTopBarHeight};
constexpr Spot kToastRest{.role = Role::Gap, .height = -1};
constexpr Spot kPlainToastSpots[] = {kToastTop, kToastLeft, kToastList, kToastRight, kToastRest};
constexpr Spot kRewardToastSpots[] = {
    kToastTop, {.role = Role::Gap, .height = kToastListHeight}, kToastLeft, kToastList, kToastRight, kToastRest};
// Landscape: a list in the stretch between the chat line and the skill row.
constexpr float kToastListTurnedHeight = hud_parts::kBottomRowHeight - 20;
constexpr Spot kToastChatSide{
    .role = Role::Gap, .height = kToastListTurnedHeight, .width = hud_parts::kChatLineWidth + kToastGap};
constexpr Spot kToastListTurned{.path = "Rows",
                                .role = Role::List,
                                .height = kToastListTurnedHeight,
                                .width = -1,
                                .flow = Flow::Beside,
                                .inner = &kToastRow,
                                .cell = {0, kToastRowHeight}};
constexpr Spot kToastSkillSide{.role = Role::Gap,
                               .height = kToastListTurnedHeight,
                               .width = hud_parts::kSkillRowWidth + kToastGap,
                               .flow = Flow::Beside};
constexpr Spot kPlainToastTurnedSpots[] = {kToastRest,
                                           kToastChatSide,
                                           kToastListTurned,
                                           kToastSkillSide,
                                           {.role = Role::Gap, .height = hud_parts::kBottomRowHeight - 4}};
// The reward toasts right over the plain ones, at the foot of the world past the event widgets'
// column (which reaches down to the chat line), and under the character.
constexpr float kRewardToastTurnedHeight = kToastListTurnedHeight - 10;
constexpr Spot kRewardToastTurnedSpots[] = {
    kToastRest,
    {.role = Role::Gap, .height = kRewardToastTurnedHeight, .width = hud_parts::kLeftColumnWidthTurned + kToastGap},
    {.path = "Rows",
     .role = Role::List,
     .height = kRewardToastTurnedHeight,
     .width = -1,
     .flow = Flow::Beside,
     .inner = &kToastRow,
     .cell = {0, kToastRowHeight}},
    {.role = Role::Gap,
     .height = kRewardToastTurnedHeight,
     .width = hud_parts::kSkillRowWidth + kToastGap,
     .flow = Flow::Beside},
    {.role = Role::Gap, .height = 2 * hud_parts::kBottomRowHeight - 20}};
constexpr window_layout::Table kPlainToastsTurned{.spots = kPlainToastTurnedSpots, .padding = 0};
constexpr window_layout::Table kPlainToasts{.spots = kPlainToastSpots, .padding = 0, .turned = &kPlainToastsTurned};
constexpr window_layout::Table kRewardToastsTurned{.spots = kRewardToastTurnedSpots, .padding = 0};
constexpr window_layout::Table kRewardToasts{.spots = kRewardToastSpots, .padding = 0, .turned = &kRewardToastsTurned};

platform::GameObject* MakeToastRow() {
  platform::GameObject* row =
      &platform::UIBuilder::CreateRect("ToastUI", static_cast<platform::GameObject*>(nullptr))->gameObject();
  auto* toast = row->AddComponent<ToastUI>();
  toast->backgroundRarity = platform::UIBuilder::CreateImage("Background", row);
  toast->npcIcon = platform::UIBuilder::CreateImage("Sender", row);
  toast->itemIcon = platform::UIBuilder::CreateImage("Item", row);
  toast->description = platform::UIBuilder::CreateText("Description", row, "");
  // A toast tells and takes no tap: what it passes over stays in reach.
  for (platform::Graphic* part :
       {static_cast<platform::Graphic*>(toast->backgroundRarity.get()),
        static_cast<platform::Graphic*>(toast->npcIcon.get()), static_cast<platform::Graphic*>(toast->itemIcon.get()),
        static_cast<platform::Graphic*>(toast->description.get())})
    if (part) part->SetRaycastTarget(false);
  window_layout::PlaceNow(*row, kToastRow, {1000, kToastRowHeight});
  // The tint, as wide as the line, ends at the row's edge; the row keeps its height where more
  // rows come than the column holds (the column cuts them off).
  row->AddComponent<platform::RectMask2D>();
  row->AddComponent<platform::LayoutElement>()->SetMinHeight(kToastRowHeight);
  // Readable on any ground: a dark plate under the row, and the rarity's colour a light tint over
  // it as wide as the line (the row sets that width from the left).
  auto* plate = row->AddComponent<platform::Image>();
  plate->SetColor({0.08f, 0.09f, 0.12f, 0.8f});
  plate->SetRaycastTarget(false);
  if (platform::Image* tint = toast->backgroundRarity.get()) {
    tint->gameObject().AddComponent<platform::CanvasGroup>()->SetAlpha(0.35f);
    if (auto* rect = platform::RectTransform::Of(tint->gameObject())) {
      rect->SetAnchorMin({0, 0});
      rect->SetAnchorMax({0, 1});
      rect->SetPivot({0, 0.5f});
      rect->SetAnchoredPosition({0, 0});
      rect->SetSizeDelta({1000, 0});
    }
  }
  return row;
}

}  // namespace

void ClientUIScene::AddNoticeWindows() {
  // The notices by the names the notice manager asks for: the modal one, the one that closes by
  // itself and the one that opens a link. They stand in the login's canvas, over the login view and
  // over the game's windows, as a notice may come at any time.
  for (const char* name : {IngameNotifyManager::NOTICE_VIEW, IngameNotifyManager::AUTO_CLOSE_NOTICE_VIEW,
                           IngameNotifyManager::LINK_NOTICE_VIEW})
    AddNoticeWindow(*this, name);
  // The toasts: the plain one first (the one found without a name) and the reward one on the left,
  // both drawing their rows from one pool. They stand over the HUD and under every window and
  // overlay that opens over it, so that a toast never hides a window's title or controls.
  platform::ObjectPools::Current().CreatePool(ToastView::kDefaultPoolName, &MakeToastRow);
  const platform::Transform* hud = gate->transform().Find("HUDView");
  int at = hud ? hud->GetSiblingIndex() + 1 : 0;
  for (const auto& [name, table] :
       {std::pair{"ToastView", &kPlainToasts}, std::pair{IngameNotifyManager::TOAST_VIEW_LEFT, &kRewardToasts}}) {
    auto* toast = AddWindowShell<ToastView>(*gate, name);
    toast->transform().SetSiblingIndex(at++);
    toast->anchor = &platform::UIBuilder::CreateRect("Rows", &toast->gameObject())->gameObject();
    toast->anchor->AddComponent<platform::RectMask2D>();
    window_layout::Place(toast->gameObject(), *table);
  }
}
