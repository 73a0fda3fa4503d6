/*
 * Fills a character window from three sources: the shown player's synced counters, the server's
 * player information and the server's item list. Initialisation prepares the two previews and
 * routes their slot taps back to this view, then hands over to the subclass step. Replies are
 * checked against currentChar before they are drawn, because the window may have moved on to
 * another player. The jail time set by a reply is then counted down by OnUpdate, which also closes
 * the window once the shown player is gone.
 */
#include "hud/windows/BaseCharacterInfoView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "characters/PlayerBehavior.h"
#include "events/ports/ISession.h"
#include "hud/windows/LocalPlayerObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "ui/UIElementHost.h"
#include "ui/UIElementType.h"

namespace {

void SetCount(const platform::Ref<platform::Text>& text, int32_t value) {
  if (platform::Text* t = text.get()) t->SetText(std::to_string(value));
}

}  // namespace

// An element the host lacks leaves its field as it was, so a reference set beforehand survives.
// The fields may therefore still be unset, and the code that uses them checks for that.
void BaseCharacterInfoView::UIReference() {
  UIElementHost* host = uiElementHost.get();
  if (!host) return;
  if (platform::CanvasGroup* group = host->FindFadeGroup(UIElementType::Parent)) mainCanvas = group;
  const auto bind = [&](platform::Ref<platform::Text>& field, UIElementType type) {
    if (platform::Text* t = host->FindText(type)) field = t;
  };
  bind(trophy, UIElementType::TrophyAmount);
  bind(chest, UIElementType::ChestAmount);
  bind(mob, UIElementType::MobAmount);
  bind(player, UIElementType::PlayerKillAmount);
  bind(craft, UIElementType::CraftAmount);
  bind(boss, UIElementType::BossAmount);
  bind(pvpArenaCount, UIElementType::PvpArenaCount);
  bind(clanArenaCount, UIElementType::ClanArenaCount);
  bind(questScore, UIElementType::QuestScore);
  bind(jailTimeText, UIElementType::Time);
  bind(characterRole, UIElementType::Role);
  if (platform::GameObject* lock = host->FindSceneObject(UIElementType::Lock)) jailTimeObj = lock;
}

platform::Routine BaseCharacterInfoView::OnInitialize() {
  // The previews are views of their own, initialised here and not by the UI manager.
  for (CharacterView* preview : {skinView.get(), characterView.get()}) {
    if (!preview) continue;
    preview->gameObject().SetActive(true);
    co_yield preview->InitializeInternal(uiManager.get());
  }
  // Hidden until OnUpdate finds jail time left.
  if (platform::GameObject* lock = jailTimeObj.get()) lock->SetActive(false);
  // The slots keep the tap callback, so it holds a Ref and looks the view up at each tap instead
  // of capturing a bare pointer.
  const platform::Ref<BaseCharacterInfoView> self(this);
  for (CharacterView* preview : {characterView.get(), skinView.get()}) {
    if (!preview) continue;
    preview->SetOnSlotClick([self](const EquipmentPtr& item) {
      if (BaseCharacterInfoView* view = self.get()) view->OnViewSimpleItem(item);
    });
    preview->OnManagerReload();
  }
  for (auto* text : {pvpArenaCount.get(), clanArenaCount.get(), questScore.get()})
    if (text) text->SetText("0");
  // Runs last, so a subclass step finds both previews initialised, blanked and wired for taps.
  co_yield OnInitializeSpecific();
}

platform::Routine BaseCharacterInfoView::OnInitializeSpecific() { co_return; }

void BaseCharacterInfoView::LoadCommonData(const PlayerBehavior& shown) {
  SetCount(chest, shown.GetChestNumber());
  SetCount(mob, shown.GetKillMobNumber());
  SetCount(player, shown.GetKillPlayerNumber());
  SetCount(craft, shown.GetCraftNumber());
  SetCount(boss, shown.GetKillBossNumber());
}

// With no jail time the text keeps its old content, and the next OnUpdate hides the lock object.
// The subclass hook comes last, so it can already read the new jailTime.
void BaseCharacterInfoView::OnGetArenaCountAndQuestScoreCallBack(const GamePlayerInfo& info) {
  SetCount(pvpArenaCount, info.pvpCount);
  SetCount(clanArenaCount, info.clanWarCount);
  SetCount(questScore, info.questScore);
  // A time from the wire that is not a finite number above zero counts as no sentence.
  jailTime = std::isfinite(info.jailTime) && info.jailTime > 0 ? info.jailTime : 0;
  // The time left shows at once; the updates count it down from there.
  if (jailTime > 0) DisplayTextTimeTotalHours(jailTimeText.get(), platform::TimeSpan::FromSeconds(jailTime));
  OnGetArenaCountAndQuestScoreCallBackSpecific(info);
}

bool BaseCharacterInfoView::OnGetPlayerInfoFor(const std::string& userName, const GamePlayerInfo& info) {
  const PlayerBehavior* shown = currentChar.get();
  // An empty name is refused outright, or it would match a shown player whose synced name is empty
  // too.
  if (!shown || userName.empty() || shown->NetworkuserName().str() != userName) return false;
  OnGetArenaCountAndQuestScoreCallBack(info);
  return true;
}

bool BaseCharacterInfoView::IsSameClan(const PlayerBehavior& shown) {
  const std::string theirs = shown.NetworkclanId().str();
  std::string mine;
  // The session is asked only while there is no local player object; an object with an empty clan
  // does not fall back to it.
  if (const PlayerBehavior* local = HUDWindows::LocalPlayerObject()) {
    mine = local->NetworkclanId().str();
  } else if (ISession* session = platform::Service<ISession>::Get()) {
    if (const ILocalPlayer* me = session->myCharacter()) mine = me->clanId();
  }
  // Two players without a clan would compare as equal, so empty ids are ruled out before the
  // comparison.
  if (theirs.empty() || mine.empty() || !CharacterBehavior::IsUserClan(mine)) return false;
  return theirs == mine;
}

// Both previews get the whole list. Each one takes the items whose type has a slot in its own
// table and passes over the rest.
void BaseCharacterInfoView::RequestGetOtherEquipmentsCallback(const std::vector<EquipmentPtr>& items) {
  const PlayerBehavior* shown = currentChar.get();
  if (!shown || !IsSameClan(*shown)) return;
  if (CharacterView* preview = characterView.get()) preview->LoadData(items);
  if (CharacterView* preview = skinView.get()) preview->LoadData(items);
}

void BaseCharacterInfoView::OnViewSimpleItem(const EquipmentPtr& item) {
  if (item) OnViewSimpleItemSpecific(item);
}

void BaseCharacterInfoView::OnUpdate() {
  if (!currentChar) {
    Close();
    return;
  }
  if (jailTime > 0) {
    // updatePerSecond is the number of seconds one call takes off. The clamp ends the count at
    // exactly 0: with 0.3 left and a step of 1 the text shows zero time, the lock stays on for
    // this call, and the next call takes the other branch.
    jailTime = std::max(0.0f, jailTime - updatePerSecond);
    DisplayTextTimeTotalHours(jailTimeText.get(), platform::TimeSpan::FromSeconds(jailTime));
    if (platform::GameObject* lock = jailTimeObj.get()) lock->SetActive(true);
    OnJailTimeActive();
  } else {
    if (platform::GameObject* lock = jailTimeObj.get()) lock->SetActive(false);
    OnJailTimeInactive();
  }
}

void BaseCharacterInfoView::OnClosed() {
  if (CharacterView* preview = characterView.get()) preview->Clear();
  if (CharacterView* preview = skinView.get()) preview->Clear();
  BaseView::OnClosed();
  LoadDefaultView();
}
