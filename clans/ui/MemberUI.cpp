/*
 * Fills a clan row from a character brief, as a member through Load or as a building through
 * LoadBuilding, and turns the player's choices into events. Load keeps the account name, role and
 * clan record it was given, and the click handlers check against them later. PopulateDropDown
 * builds two parallel lists, dialog ids and actions, and the chosen option's index leads back to
 * an action. Widgets are reached through refs that may be empty, so a layout without one skips
 * that step.
 */
#include "clans/ui/MemberUI.h"

#include "core/utils/Numeric.h"
#include "hud/windows/DialogText.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Tween.h"
#include "ui/UIExtension.h"
#include "ui/UIManager.h"
#include "ui/manager/DialogTexts.h"
#include "ui/ports/IAvatarWidget.h"

namespace BM = KDR::DataModels::BaseModels;

void ClanMemberEvents::Clear() {
  RequestKick.RemoveAllListeners();
  RequestPromote.RemoveAllListeners();
  RequestDemote.RemoveAllListeners();
  RequestSetStorage.RemoveAllListeners();
}

// With halves going to the even neighbour, 12.5 and 7.5 give "12,8".
std::string MemberUI::PositionText(float x, float y) {
  return std::to_string(KDR::Numeric::RoundToInt(x)) + "," + std::to_string(KDR::Numeric::RoundToInt(y));
}

// Grows the row only while its y scale is below 1, so refreshing a full-size row does not replay
// the animation.
void MemberUI::ScaleIn() {
  if (transform().localScale().y < 1) platform::Tweens::Scale(&transform(), 1.0f, kScaleInSeconds).SetLink(this);
}

void MemberUI::Load(const BriefPtr& data, const std::string& myName, MemberRole myRole,
                    const std::shared_ptr<const ClanData>& clan) {
  if (!data) return;
  myName_ = myName;
  myRole_ = myRole;
  clan_ = clan;
  // The row is the player's own when the brief's id equals the account name; the displayed
  // character name plays no part.
  const bool mine = data->id.str() == myName;
  // A brief without a clan entry counts as a plain Member without storage permission.
  const MemberRole memberRole = data->clanMember ? data->clanMember->memberRole : MemberRole::Member;
  havePermission = data->clanMember && data->clanMember->storePermission;
  characterBrief = data;
  if (platform::Text* t = username.get()) t->SetText(data->characterName.str());
  if (const UIManager* ui = UIManager::instance())
    if (platform::Text* t = role.get()) t->SetText(ui->GetRoleDialog(memberRole));
  if (platform::Text* t = position.get()) t->SetText(PositionText(data->posX, data->posY));
  if (platform::Image* b = background.get()) b->SetColor(mine ? myBackgroundColor : otherBackgroundColor);
  if (platform::Image* f = fadeBackground.get()) f->SetColor(mine ? myFadeColor : otherFadeColor);
  // Without a clan record nobody may grant, so the button stays visible but greyed. The inner icon
  // is separate: it shows whether this member has the permission now.
  const bool mayGrant = clan && clan->CanGiveStorePermission(myName);
  if (platform::Button* storage = buttonPermissionStorage.get()) {
    storage->SetInteractable(mayGrant);
    const platform::Color tint = mayGrant ? platform::Color::white() : interactableDisableColor;
    if (platform::Image* i = backgroundIconPermissionStorage.get()) i->SetColor(tint);
    if (platform::Image* i = iconPermissionStorage.get()) {
      i->SetColor(tint);
      i->gameObject().SetActive(havePermission);
    }
    // An earlier LoadBuilding or a leader's data may have hidden the button, so it is switched on
    // again here.
    storage->gameObject().SetActive(true);
  }
  // A lower role value outranks a higher one.
  const bool outranks = static_cast<int32_t>(myRole) < static_cast<int32_t>(memberRole);
  // The comparison is strict, so a member of equal rank, the player's own row included, gets no
  // action panel.
  if (platform::GameObject* panel = actionPanel.get()) panel->SetActive(outranks && clan);
  if (outranks && clan) PopulateDropDown(*clan, myName, memberRole == MemberRole::Member);
  // This comes last because it overrides the two visibility settings above: a leader's row offers
  // neither the storage button nor actions.
  if (memberRole == MemberRole::Leader) {
    if (platform::Button* storage = buttonPermissionStorage.get()) storage->gameObject().SetActive(false);
    if (platform::GameObject* panel = actionPanel.get()) panel->SetActive(false);
  }
  scoreCache = data->clanScore;
  if (platform::Text* t = score.get()) t->SetText(std::to_string(data->clanScore));
  if (platform::Image* icon = buildingIcon.get()) icon->gameObject().SetActive(false);
  if (auto* avatar = dynamic_cast<IAvatarWidget*>(avatarUI.get())) {
    avatar->LoadData(data->equipments);
    avatarUI->gameObject().SetActive(true);
  }
  ScaleIn();
}

// Entry i of actionDialogs_ names entry i of actions_, so both are cleared and filled together.
void MemberUI::PopulateDropDown(const ClanData& clanData, const std::string& userName, bool isRoleMember) {
  platform::Dropdown* list = actionDropdown.get();
  actionDialogs_.clear();
  actions_.clear();
  // Callbacks hold a ref and test it, so one that runs after the row is gone does nothing.
  const platform::Ref<MemberUI> self(this);
  const auto add = [&](int32_t dialog, void (MemberUI::*action)()) {
    actionDialogs_.push_back(dialog);
    actions_.push_back([self, action] {
      if (MemberUI* row = self.get()) (row->*action)();
    });
  };
  if (clanData.CanKickMember(userName)) add(kKickDialog, &MemberUI::OnClickKick);
  if (clanData.CanPromote(userName)) add(kPromoteDialog, &MemberUI::OnClickPromote);
  // A plain Member has no lower role to be demoted to.
  if (clanData.CanDemote(userName) && !isRoleMember) add(kDemoteDialog, &MemberUI::OnClickDemote);
  // The lists are filled before this check, so ActionDialogs() is right even without a drop-down.
  if (!list) return;
  list->ClearOptions();
  // Load may run again on the same row; a listener left from before would run the chosen action
  // twice.
  list->onValueChanged.RemoveAllListeners();
  if (actions_.empty()) {
    if (platform::GameObject* panel = actionPanel.get()) panel->SetActive(false);
    return;
  }
  std::vector<std::string> texts{DialogText::Get(kHeaderDialog)};
  for (int32_t dialog : actionDialogs_) texts.push_back(DialogText::Get(dialog));
  list->AddOptions(texts);
  list->SetValueWithoutNotify(0);
  list->onValueChanged.AddListener([self](int index) {
    MemberUI* row = self.get();
    if (!row) return;
    // Option 0 is the header; an index outside the actions does nothing.
    if (index >= 1 && static_cast<std::size_t>(index) <= row->actions_.size()) {
      // The header shifts the index by one: with header, kick and promote, option 2 runs
      // actions_[1], promote. The function is copied first because a listener may reload the row,
      // which clears actions_ while the action is still running.
      const std::function<void()> run = row->actions_[static_cast<std::size_t>(index - 1)];
      if (run) run();
    }
    // Going back to the header lets the same action be chosen twice in a row; doing it without
    // notifying keeps this listener from being entered again.
    if (platform::Dropdown* d = row->actionDropdown.get()) d->SetValueWithoutNotify(0);
  });
}

void MemberUI::OnClickKick() {
  // The role is tested again on the click, apart from the rights that built the list. Kicking is
  // open to leader and co-leader, promoting and demoting to the leader alone.
  if (myRole_ == MemberRole::Leader || myRole_ == MemberRole::Coleader) events.RequestKick.Invoke(characterBrief);
}

void MemberUI::OnClickPromote() {
  if (myRole_ == MemberRole::Leader) events.RequestPromote.Invoke(characterBrief);
}

void MemberUI::OnClickDemote() {
  if (myRole_ == MemberRole::Leader) events.RequestDemote.Invoke(characterBrief);
}

void MemberUI::OnClickStoragePermission() {
  // Asks for the opposite of the permission last loaded. havePermission itself stays as it is
  // until the row is loaded again.
  if (clan_ && clan_->CanGiveStorePermission(myName_))
    events.RequestSetStorage.Invoke(characterBrief, !havePermission, scoreCache);
}

void MemberUI::SetStatus(bool online) {
  if (platform::Image* dot = onlineDot.get()) dot->SetColor(online ? onlineColor : offlineColor);
}

void MemberUI::LoadBuilding(const BriefPtr& data) {
  if (!data) return;
  characterBrief = data;
  if (platform::Button* storage = buttonPermissionStorage.get()) storage->gameObject().SetActive(false);
  for (platform::GameObject* o : {scoreHolder.get(), roleHolder.get(), actionPanel.get()})
    if (o) o->SetActive(false);
  if (platform::Image* f = fadeBackground.get()) f->gameObject().SetActive(false);
  if (platform::Text* t = position.get())
    t->SetText(std::string("(").append(PositionText(data->posX, data->posY)).append(")"));
  const UIManager* ui = UIManager::instance();
  // With no UI manager or no such card, the name falls back to the unknown-building text.
  const auto card = ui ? ui->GetCard(data->cardId) : nullptr;
  if (platform::Text* t = username.get()) {
    if (card) {
      t->SetText(card->GetName(DialogTexts::GetLanguageID()).str());
      // Only the y coordinate is replaced, so the layout's horizontal placement is kept.
      if (auto* r = buildingNameY ? t->GetComponent<platform::RectTransform>() : nullptr) {
        platform::Vector2 at = r->anchoredPosition();
        at.y = *buildingNameY;
        r->SetAnchoredPosition(at);
      }
    } else {
      t->SetText(DialogText::Get(kUnknownBuildingDialog));
    }
  }
  if (platform::Text* t = role.get()) t->SetText("");
  if (platform::Component* avatar = avatarUI.get()) avatar->gameObject().SetActive(false);
  if (platform::Image* icon = buildingIcon.get()) {
    UIExtension::SetSpriteBuilding(data->buildingLevel, data->cardId, icon);
    icon->gameObject().SetActive(true);
  }
  ScaleIn();
}
