/*
 * Fills and drives the profile window of another player and offers actions by what the local
 * client knows. OpenOnCharacter stores the target, OnLoadDataUI checks it, and LoadOtherCharacter
 * sets currentChar, requests the player's info and fills the window, whose canvas is enabled last.
 * The info reply, friend list events and jail time callbacks arrive later and adjust the invite,
 * friend and jail buttons again. Handlers fetch currentChar anew and test it, because the player
 * may be gone by then. A jail goes from button to duration list to confirmation, and only then
 * does Ban send it.
 */
#include "quests/profile/CharacterInfoView.h"

#include <algorithm>
#include <charconv>

#include "characters/PlayerBehavior.h"
#include "characters/PlayerJail.h"
#include "clans/protocol/ClanMembershipCommands.h"
#include "clans/rules/ClanMembershipRules.h"
#include "clans/ui/ClanListSupport.h"
#include "core/scene/SceneUtilsWidgets.h"
#include "data/ports/ICharacterVisual.h"
#include "data/ports/IClientClanManager.h"
#include "data/ports/IDataHub.h"
#include "data/ports/INoticeManager.h"
#include "data/records/Clan.h"
#include "data/records/GameDataConfig.h"
#include "events/ClientFriendManager.h"
#include "events/EventDispatcher.h"
#include "events/MailEvents.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "hud/windows/DialogText.h"
#include "hud/windows/LocalPlayerObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "social/friends/PlayerFriendCache.h"
#include "social/moderation/ModerationCommands.h"
#include "ui/UIElementHost.h"
#include "ui/UIElementType.h"
#include "ui/UIExtension.h"
#include "ui/UIManager.h"
#include "ui/ports/IAvatarWidget.h"
#include "ui/ports/IItemUI.h"
#include "ui/ports/IWorldPlacementController.h"

namespace BM = KDR::DataModels::BaseModels;
namespace SceneUtils = KDR::Scene::SceneUtils;

namespace {

// Accepts null, so callers can pass optional widgets straight from their references.
void ShowObject(platform::Component* widget, bool shown) {
  if (widget) widget->gameObject().SetActive(shown);
}

// Without a session the token is 0; requests are still built with that value.
int32_t ApiToken() {
  ISession* session = platform::Service<ISession>::Get();
  return session ? session->GetApiToken() : 0;
}

// With no UIManager the name comes back unchanged, region part included.
std::string WithoutRegion(std::string_view clanName) {
  UIManager* ui = UIManager::instance();
  return ui ? ui->RemoveRegionId(clanName) : std::string(clanName);
}

// What everybody sees the character wear.
std::vector<CharacterView::VisualPtr> LooksOf(const PlayerBehavior* shown) {
  // A null player, or one without a visual component, gives an empty list, and null looks are
  // dropped, so the previews and the avatar get only real entries.
  std::vector<CharacterView::VisualPtr> looks;
  if (const ICharacterVisual* visual = shown ? shown->GetComponent<ICharacterVisual>() : nullptr)
    for (const auto& look : visual->EquipmentVisuals())
      if (look) looks.push_back(look);
  return looks;
}

}  // namespace

// The rule is written as an exclusion: a role added to the enum offers the jail button unless it
// is also named here.
bool CharacterInfoView::RoleMayJail(BM::CharacterRole role) {
  return role != BM::CharacterRole::Player && role != BM::CharacterRole::Reporter;
}

std::string CharacterInfoView::JailConfirmationText(std::string_view characterName, std::string_view hours) {
  // The result is the title on its own line, then the question, the coloured name, the joining
  // text and the coloured duration. For "3" the last coloured part is "3", a space and the hours
  // dialog.
  std::string text = DialogText::Get(kJailTitleDialog);
  text += "\n";
  text += DialogText::Get(kJailAskDialog);
  text += " ";
  text += kNameColour;
  // The region is removed first and the rest escaped, so markup typed into a character name cannot
  // break the colour tags around it.
  text += KDR::Scene::SceneUtils::EscapeRichText(WithoutRegion(characterName));
  text += "</color> ";
  text += DialogText::Get(kJailForDialog);
  text += " ";
  text += kNameColour;
  text += hours;
  text += " ";
  text += DialogText::Get(kHoursDialog);
  text += "</color>";
  return text;
}

void CharacterInfoView::UIReference() {
  BaseCharacterInfoView::UIReference();
  UIElementHost* host = uiElementHost.get();
  if (!host) return;
  // Each reference is replaced only when the host finds the element, so one that was already set
  // survives a layout lacking it.
  if (platform::Text* t = host->FindText(UIElementType::PlayerName)) playername = t;
  if (platform::Text* t = host->FindText(UIElementType::ClanName)) clanId = t;
  if (platform::Text* t = host->FindText(UIElementType::TimeLeaveClan)) leaveClanTimeCountdown = t;
  if (platform::Button* b = host->FindButton(UIElementType::Lock)) buttonBanPlayer = b;
  if (platform::Button* b = host->FindButton(UIElementType::InviteClan)) buttonInviteClan = b;
  if (platform::Button* b = host->FindButton(UIElementType::AddFriend)) buttonAddFriend = b;
  if (platform::GameObject* o = host->FindSceneObject(UIElementType::QuestScore)) questScoreObj = o;
}

platform::Routine CharacterInfoView::OnInitializeSpecific() {
  // The flag keeps a repeated initialization from registering the friend list handler twice, and
  // tells OnDestroy whether there is anything to unregister.
  if (!subscribed_) {
    EventDispatcher::Register(GAME_EVENT_HANDLER(this, &CharacterInfoView::UpdateFriendData));
    subscribed_ = true;
  }
  // Everything that depends on the shown player starts hidden; the load steps and later replies
  // turn on what applies.
  ShowObject(itemInfoUI.get(), false);
  ShowObject(lockDurationDropdown.get(), false);
  if (platform::GameObject* lock = jailTimeObj.get()) lock->SetActive(false);
  DisableBanButton();
  SetInviteShown(false);
  ShowObject(buttonAddFriend.get(), false);
  ShowObject(leaveClanTimeCountdown.get(), false);
  equipmentTypeViewState = EquipmentTypeViewState::Equipment;
  // The listeners capture this reference, not a raw pointer, so one that fires after the view is
  // destroyed finds nothing and does nothing.
  const platform::Ref<CharacterInfoView> self(this);
  if (platform::Dropdown* list = lockDurationDropdown.get()) {
    // The first entry is a heading, so list index 1 stands for durationOptions[0].
    // OnLockDurationChanged relies on this shift by one.
    std::vector<std::string> entries{DialogText::Get(kHoursDialog)};
    entries.insert(entries.end(), durationOptions.begin(), durationOptions.end());
    list->ClearOptions();
    list->AddOptions(entries);
    list->onValueChanged.RemoveAllListeners();
    list->onValueChanged.AddListener([self](int index) {
      if (CharacterInfoView* view = self.get()) view->OnLockDurationChanged(index);
    });
  }
  BindClanButton(buttonAddFriend.get(), this, &CharacterInfoView::AddFriend);
  BindClanButton(buttonInviteClan.get(), this, &CharacterInfoView::InviteClan);
  BindClanButton(buttonBanPlayer.get(), this, &CharacterInfoView::OnClickBan);
  if (platform::Toggle* t = equipToggle.get())
    t->onValueChanged.AddListener([self](bool on) {
      if (CharacterInfoView* view = self.get()) view->OnToggleEquipmentChange(on);
    });
  if (platform::Toggle* t = skinTogle.get())
    t->onValueChanged.AddListener([self](bool on) {
      if (CharacterInfoView* view = self.get()) view->OnToggleSkinChange(on);
    });
  ShowObject(skinView.get(), false);
  co_return;
}

void CharacterInfoView::OnDestroy() {
  // Unregistering comes before the base teardown, so no friend list event can reach a view that is
  // partly taken down.
  if (subscribed_) EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &CharacterInfoView::UpdateFriendData));
  subscribed_ = false;
  BaseCharacterInfoView::OnDestroy();
}

// Here, where the character's type is whole: the reference needs it to read its life.
void CharacterInfoView::SetTargetCharacter(CharacterBehavior* character) { targetChar = character; }

bool CharacterInfoView::OpenOnCharacter(platform::Component& character) {
  auto* shown = dynamic_cast<CharacterBehavior*>(&character);
  IUIManager* ui = platform::Service<IUIManager>::Get();
  if (!shown || !ui) return false;
  // The target has to be stored before OpenView, because OnLoadDataUI reads it and closes the
  // window when it is not a player.
  SetTargetCharacter(shown);
  return ui->OpenView(*this);
}

void CharacterInfoView::OnLoadDataUI(BaseViewParamRef param) {
  IUIManager* ui = platform::Service<IUIManager>::Get();
  const IWorldPlacementController* placement = ui ? ui->FindViewWith<IWorldPlacementController>() : nullptr;
  // While something is being placed in the world the profile gives way, before any base loading is
  // done.
  if (placement && placement->IsPlacing()) return Close();
  BaseView::OnLoadDataUI(std::move(param));
  // The canvas stays off until the end of LoadShown, so the previous player's data is not visible
  // while this one is loaded.
  UIExtension::DisableCanvas(mainCanvas.get());
  // The invite button, friend button and countdown may still be on from the last player. Later
  // paths can leave them untouched, so they must start hidden here.
  SetInviteShown(false);
  ShowObject(buttonAddFriend.get(), false);
  ShowObject(leaveClanTimeCountdown.get(), false);
  ResetYRect();
  auto* shown = dynamic_cast<PlayerBehavior*>(targetChar.get());
  if (!shown) return Close();
  LoadOtherCharacter(*shown);
}

void CharacterInfoView::SetInviteShown(bool shown) { ShowObject(buttonInviteClan.get(), shown); }

void CharacterInfoView::LoadOtherCharacter(PlayerBehavior& shown) {
  PlayerBehavior* me = HUDWindows::LocalPlayerObject();
  // The player's own character is refused by two tests: the second still works when no local
  // player object is found.
  if (&shown == me || shown.isLocalPlayer()) return Close();
  // Must be set before the steps below: the friend button is judged against currentChar, and so
  // are the replies that come later.
  currentChar = &shown;
  if (me) me->RequestGetPlayerInfo(shown.NetworkuserName().str(), ApiToken());
  const IClientClanManager* clans = platform::Service<IClientClanManager>::Get();
  // The shared pointer keeps this clan record alive through the checks, even if the manager
  // replaces its own.
  const std::shared_ptr<const BM::ClanData> clan = clans ? clans->clanData() : nullptr;
  const std::string myName = me ? me->NetworkuserName().str() : std::string();
  const bool mayInvite = shown.NetworkclanId().empty() && clan && clan->CanInvite(myName);
  // There are three outcomes. Invite allowed with room and no leave time shows the button; invite
  // not allowed hides it. Allowed but full, or with a leave time, changes nothing here: both
  // controls stay hidden from OnLoadDataUI until the info reply settles it.
  if (mayInvite && static_cast<float>(clan->GetNumberMember()) < clan->GetMaxMember() &&
      shown.GetLeaveClanTime().empty()) {
    ShowObject(leaveClanTimeCountdown.get(), false);
    SetInviteShown(true);
  } else if (!mayInvite) {
    ShowObject(leaveClanTimeCountdown.get(), false);
    SetInviteShown(false);
  }
  LoadAddFriendButton();
  LoadShown(shown);
}

void CharacterInfoView::LoadAddFriendButton() {
  PlayerBehavior* me = HUDWindows::LocalPlayerObject();
  if (me) {
    const auto& cache = PlayerFriendCache::Of(*me).FriendCache();
    // A filled cache answers at once. An empty one cannot be told apart from a list not loaded
    // yet, so a refresh is requested and the button stays hidden until UpdateFriendData runs.
    if (!cache.empty()) return ReloadAddFriendButton(std::vector<FriendEntry>(cache.begin(), cache.end()));
  }
  if (ClientFriendManager* friends = ClientFriendManager::Instance()) friends->RequestRefreshFriendList();
}

void CharacterInfoView::UpdateFriendData(const BM::FriendListUpdatedEvent& event) {
  std::vector<FriendEntry> list;
  // A null friend list is handled as an empty one, which makes the shown player a non-friend and
  // brings up the button.
  if (!event.snapshot.friends.IsNull()) list.assign(event.snapshot.friends.begin(), event.snapshot.friends.end());
  ReloadAddFriendButton(list);
}

void CharacterInfoView::ReloadAddFriendButton(const std::vector<FriendEntry>& friends) {
  friendsDebug = friends;
  const PlayerBehavior* shown = currentChar.get();
  if (!shown) return ShowObject(buttonAddFriend.get(), false);
  // The probe carries only the user name, with neutral values in the other fields.
  const FriendEntry probe(shown->NetworkuserName().str(), 0, nullptr, false);
  const bool isFriend = std::any_of(friends.begin(), friends.end(), [&](const FriendEntry& e) {
    // The second comparison rebuilds the entry with the same neutral values as the probe, so a
    // difference in the other fields cannot hide a matching name. Entries without a name skip it.
    return e.Equals(probe) || (!e.username.empty() && FriendEntry(e.username.str(), 0, nullptr, false).Equals(probe));
  });
  ShowObject(buttonAddFriend.get(), !isFriend);
}

void CharacterInfoView::LoadShown(PlayerBehavior& shown) {
  LoadCommonData(shown);
  const platform::Toggle* equip = equipToggle.get();
  // The page follows the toggle as the user left it; a layout without that toggle shows equipment.
  equipmentTypeViewState = !equip || equip->isOn() ? EquipmentTypeViewState::Equipment : EquipmentTypeViewState::Skin;
  SceneUtils::SetPlayerText(playername, shown.NetworkcharacterName().str());
  std::string clanLine;
  if (!shown.NetworkclanId().empty()) {
    UIManager* ui = UIManager::instance();
    clanLine = ui ? ui->GetRoleDialog(shown.memberRole.Value()) : std::string();
    clanLine += " - ";
    clanLine += WithoutRegion(shown.NetworkclanId().str());
  }
  SceneUtils::SetPlayerText(clanId, clanLine);
  if (platform::GameObject* score = questScoreObj.get()) score->SetActive(true);
  if (platform::Text* role = characterRole.get()) role->SetText("");
  // The jail is offered only for a player who is not in jail (a window opened before keeps no button).
  if (!PlayerJail::IsInJail(shown)) {
    ShowBanButtonByRole();
    // Closes a duration list left open for the previous player; the button itself depends on the
    // local player's role.
    ShowObject(lockDurationDropdown.get(), false);
  } else {
    DisableBanButton();
  }
  const std::vector<CharacterView::VisualPtr> looks = LooksOf(&shown);
  if (auto* avatar = dynamic_cast<IAvatarWidget*>(avatarUI.get()))
    avatar->LoadData(BM::CharacterHistoryContext::Visuals(looks.begin(), looks.end()));
  const bool skins = equipmentTypeViewState == EquipmentTypeViewState::Skin;
  // The public looks fill the preview immediately, for clan members too, so it is not empty while
  // their real items are requested below.
  if (CharacterView* preview = skins ? skinView.get() : characterView.get()) preview->LoadData(looks);
  // Set without notifying, because the toggle handlers would load the preview, and possibly send
  // the equipment request, a second time.
  if (platform::Toggle* t = equipToggle.get()) t->SetIsOnWithoutNotify(!skins);
  if (platform::Toggle* t = skinTogle.get()) t->SetIsOnWithoutNotify(skins);
  if (IsSameClan(shown)) RequestOtherEquipments();
  ShowObject(avatarUI.get(), true);
  // Enabled last, once the name, clan line, buttons and preview belong to this player.
  UIExtension::EnableCanvas(mainCanvas.get());
}

void CharacterInfoView::RequestOtherEquipments() {
  const PlayerBehavior* shown = currentChar.get();
  if (PlayerBehavior* me = HUDWindows::LocalPlayerObject(); me && shown)
    me->RequestGetOtherEquipments(shown->NetworkuserName());
}

void CharacterInfoView::OnGetArenaCountAndQuestScoreCallBackSpecific(const GamePlayerInfo& info) {
  SceneUtils::SetText(trophy, std::to_string(info.trophy));
  SceneUtils::SetText(chest, std::to_string(info.chestNumber));
  SceneUtils::SetText(mob, std::to_string(info.killMobNumber));
  SceneUtils::SetText(player, std::to_string(info.killPlayerNumber));
  SceneUtils::SetText(craft, std::to_string(info.craftNumber));
  SceneUtils::SetText(boss, std::to_string(info.killBossNumber));
  const IClientClanManager* clans = platform::Service<IClientClanManager>::Get();
  const std::shared_ptr<const BM::ClanData> clan = clans ? clans->clanData() : nullptr;
  const PlayerBehavior* shown = currentChar.get();
  const PlayerBehavior* me = HUDWindows::LocalPlayerObject();
  // The invite rule is worked out again, since the clan or the player's membership may have
  // changed between the request and this reply.
  const bool mayInvite =
      clan && shown && shown->NetworkclanId().empty() && me && clan->CanInvite(me->NetworkuserName().str());
  if (!mayInvite) {
    ShowObject(leaveClanTimeCountdown.get(), false);
    return SetInviteShown(false);
  }
  // A full clan counts as soon as the numbers are equal: 50 members with a maximum of 50 returns
  // here and leaves both controls as they are.
  if (static_cast<float>(clan->GetNumberMember()) >= clan->GetMaxMember()) return;
  if (!info.leaveClanTime.empty()) return DisplayLeaveClanState(info.leaveClanTime.str());
  SetInviteShown(true);
}

void CharacterInfoView::DisplayLeaveClanState(const std::string& leaveTime) {
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  // The server clock is preferred because the cool-down is compared with a recorded leave time;
  // the local clock stands in only without a data hub. Both are turned into UTC first.
  const platform::DateTime now = (hub ? hub->ServerNow() : platform::DateTime::Now()).ToUniversalTime();
  const auto config = hub ? hub->GetGameDataConfig() : nullptr;
  // No time left, or a leave time that does not read, lets the player be invited.
  const std::optional<platform::TimeSpan> left = ClanMembershipRules::GetJoinClanRemanningTime(
      now, leaveTime, config ? config->joinClanCooldown : ClanMembershipRules::kDefaultJoinClanCooldownSeconds);
  // Countdown and invite button exclude each other: with two hours left the countdown shows and
  // the button hides, while at zero or below it is the reverse.
  if (left && left->ticks > 0) {
    ShowObject(leaveClanTimeCountdown.get(), true);
    DisplayTextTime(leaveClanTimeCountdown.get(), *left);
    return SetInviteShown(false);
  }
  ShowObject(leaveClanTimeCountdown.get(), false);
  SetInviteShown(true);
}

void CharacterInfoView::DisableBanButton() {
  // The duration list goes with the button, otherwise a list already open would still let a jail
  // be chosen.
  ShowObject(buttonBanPlayer.get(), false);
  ShowObject(lockDurationDropdown.get(), false);
  if (platform::Text* role = characterRole.get()) role->SetText("");
}

void CharacterInfoView::ShowBanButtonByRole() {
  const PlayerBehavior* me = HUDWindows::LocalPlayerObject();
  if (me && RoleMayJail(me->characterRole.Value())) {
    ShowObject(buttonBanPlayer.get(), true);
  } else {
    DisableBanButton();
  }
}

void CharacterInfoView::OnJailTimeInactive() {
  const PlayerBehavior* shown = currentChar.get();
  // The end of a jail timer is not taken as proof: the button returns only if the player's own
  // state no longer says jailed, and then only for a fitting role.
  if (shown && PlayerJail::IsInJail(*shown)) return;
  ShowBanButtonByRole();
}

void CharacterInfoView::OnClickBan() {
  platform::Dropdown* list = lockDurationDropdown.get();
  // Sends nothing: it only opens or closes the duration list, and the choice made there leads on
  // to the confirmation.
  if (list) list->gameObject().SetActive(!list->gameObject().activeSelf());
}

void CharacterInfoView::OnLockDurationChanged(int index) {
  // Index 0 is the heading and is ignored. Index 2 reads durationOptions[1], which is "3" by
  // default, and so asks for 3 hours.
  if (index <= 0 || index > static_cast<int>(durationOptions.size())) return;
  const std::string& entry = durationOptions[static_cast<std::size_t>(index - 1)];
  int32_t hours = 0;
  const auto [end, error] = std::from_chars(entry.data(), entry.data() + entry.size(), hours);
  // The whole entry must be a number: text such as "3h" stops parsing before its end and is
  // rejected rather than taken as 3.
  if (error != std::errc() || end != entry.data() + entry.size()) return;
  const PlayerBehavior* shown = currentChar.get();
  if (INoticeManager* notices = platform::Service<INoticeManager>::Get(); notices && shown) {
    const platform::Ref<CharacterInfoView> self(this);
    notices->Notify(
        JailConfirmationText(shown->NetworkcharacterName().str(), entry),
        [self, hours] {
          if (CharacterInfoView* view = self.get()) view->Ban(hours);
        },
        nullptr);
  }
  // Back to the heading, so that picking the same duration again counts as a change. It is done
  // silently to avoid calling this handler again.
  if (platform::Dropdown* list = lockDurationDropdown.get()) list->SetValueWithoutNotify(0);
}

void CharacterInfoView::Ban(int32_t hours) {
  const PlayerBehavior* shown = currentChar.get();
  PlayerBehavior* me = HUDWindows::LocalPlayerObject();
  const platform::Text* name = playername.get();
  // The name shown when the player confirmed must still be the character's.
  if (!shown || !me || shown == me || !name ||
      KDR::Scene::SceneUtils::EscapeRichText(shown->NetworkcharacterName().str()) != name->text())
    return Close();
  ModerationCommands::RequestLockJail(*me, ApiToken(), shown->NetworkuserName().str(), hours);
}

void CharacterInfoView::InviteClan() {
  const PlayerBehavior* shown = currentChar.get();
  PlayerBehavior* me = HUDWindows::LocalPlayerObject();
  if (shown && me)
    ClanMembershipCommands::RequestInviteClan(*me, me->NetworkclanId().str(), shown->NetworkuserName().str(),
                                              ApiToken());
  DialogText::Toast(kInvitedDialog);
  Close();
}

void CharacterInfoView::AddFriend() {
  const PlayerBehavior* shown = currentChar.get();
  if (ClientFriendManager* friends = ClientFriendManager::Instance(); friends && shown)
    friends->RequestAddFriend(shown->NetworkuserName().str());
  Close();
}

void CharacterInfoView::OnToggleEquipmentChange(bool isOn) {
  if (isOn) {
    equipmentTypeViewState = EquipmentTypeViewState::Equipment;
    if (CharacterView* preview = characterView.get()) preview->LoadData(LooksOf(currentChar.get()));
  } else {
    // The item panel describes something picked from the preview being hidden, so it goes too.
    ShowObject(itemInfoUI.get(), false);
  }
  ShowObject(characterView.get(), isOn);
}

void CharacterInfoView::OnToggleSkinChange(bool isOn) {
  if (isOn) {
    equipmentTypeViewState = EquipmentTypeViewState::Skin;
    const PlayerBehavior* shown = currentChar.get();
    // A clan member's items have to be requested and arrive later; for everybody else the looks
    // already known locally are loaded at once.
    if (shown && IsSameClan(*shown)) {
      RequestOtherEquipments();
    } else {
      if (CharacterView* preview = skinView.get()) preview->LoadData(LooksOf(shown));
    }
  }
  ShowObject(skinView.get(), isOn);
  if (UIManager* ui = UIManager::instance()) ui->SetIconFocus(nullptr);
}

void CharacterInfoView::OnViewSimpleItemSpecific(const EquipmentPtr& item) {
  const PlayerBehavior* shown = currentChar.get();
  // Item details follow the same clan rule as the real equipment: for players outside the clan, a
  // pick is ignored.
  if (!shown || !IsSameClan(*shown)) return;
  if (auto* panel = dynamic_cast<IItemUI*>(itemInfoUI.get())) panel->LoadData(item);
  ShowObject(itemInfoUI.get(), true);
}

void CharacterInfoView::OnManagerReload() {
  if (platform::Toggle* t = equipToggle.get()) t->SetIsOn(true);
  if (platform::Toggle* t = skinTogle.get()) t->SetIsOn(false);
}

void CharacterInfoView::OnClosed() {
  // Opening does not hide this panel, so without this the next player's profile could appear with
  // the last player's item.
  ShowObject(itemInfoUI.get(), false);
  BaseCharacterInfoView::OnClosed();
}
