/*
 * Decides which tabs the building window offers and passes the target and the request object on to
 * the general tab. Load and Reload store the target and run SetUpTab, which recomputes the buttons
 * and the heading, falls back to general if the current tab is no longer offered, and shows the
 * result. A tab click takes the same resolve-then-SetTab path. buildingRequestHandle has to be
 * assigned before Load, because CacheTarget and SetTab only copy it from there.
 */
#include "clans/BuildingInfoUI.h"

#include "characters/PlayerBehavior.h"
#include "clans/BuildingGeneralTabUI.h"
#include "clans/BuildingRules.h"
#include "data/ports/IClientClanManager.h"
#include "events/ports/ILocalPlayer.h"
#include "events/ports/ISession.h"
#include "platform/engine/Service.h"

bool BuildingInfoUI::IsTabAvailable(int32_t tab, bool hasTarget, const std::string& buildingId, int32_t mobId) {
  if (tab < 0 || tab >= kTabCount) return false;
  // This comes before the mob id checks, so an area-clash building with mob id 171 still offers no
  // storage tab.
  if (hasTarget && BuildingRules::IsAreaClash(buildingId)) return tab == TAB_GENERAL;
  // General needs no target, which is what lets ResolveTargetTab fall back to it in every case.
  if (tab == TAB_GENERAL) return true;
  if (!hasTarget) return false;
  switch (tab) {
    case TAB_STORAGE: return mobId == kStorageMobId;
    case TAB_PET_STABLE: return mobId == kPetStableMobId;
    case TAB_FORGE: return mobId == kForgeMobId;
    default: return false;
  }
}

bool BuildingInfoUI::IsTabAvailable(int32_t tab) const {
  const PlayerBehavior* target = targetBuilding.get();
  // With a null target the empty id and mob id 0 are only fillers: hasTarget is false and ends the
  // check before either is read.
  return IsTabAvailable(tab, target != nullptr, target ? target->GetUserName() : std::string(),
                        target ? target->mobId : 0);
}

int32_t BuildingInfoUI::CountAvailableTabs() const {
  int32_t n = 0;
  for (int32_t i = 0; i < kTabCount; ++i) n += IsTabAvailable(i) ? 1 : 0;
  return n;
}

int32_t BuildingInfoUI::ResolveTargetTab(int32_t requested) const {
  return IsTabAvailable(requested) ? requested : TAB_GENERAL;
}

void BuildingInfoUI::CacheTarget(PlayerBehavior* target) {
  if (BuildingGeneralTabUI* general = generalUI.get()) general->buildingRequestHandle = buildingRequestHandle;
  targetBuilding = target;
}

void BuildingInfoUI::Load(PlayerBehavior* target) {
  CacheTarget(target);
  SetUpTab();
}

void BuildingInfoUI::Reload(PlayerBehavior* target) {
  CacheTarget(target);
  SetUpTab();
}

void BuildingInfoUI::SetUpTab() {
  for (int32_t i = 0; i < kTabCount; ++i) tabVisible[i] = IsTabAvailable(i);
  // General always counts, so a count below 2 means it stands alone. A forge building (mob id
  // 3653) counts 2 and shows the buttons.
  generalTextShown = CountAvailableTabs() < 2;
  currentTab = ResolveTargetTab(currentTab);
  SetTab(currentTab);
}

void BuildingInfoUI::OnTabChange(int32_t index) {
  currentTab = ResolveTargetTab(index);
  SetTab(currentTab);
}

void BuildingInfoUI::SetTab(int32_t index) {
  // SetTab can be called directly, so it resolves the index again; for the callers above this
  // changes nothing.
  index = ResolveTargetTab(index);
  BuildingGeneralTabUI* general = generalUI.get();
  if (!general) return;
  if (index != TAB_GENERAL) return general->Close();
  general->buildingRequestHandle = buildingRequestHandle;
  const IClientClanManager* clans = platform::Service<IClientClanManager>::Get();
  ISession* session = platform::Service<ISession>::Get();
  ILocalPlayer* local = session ? session->myCharacter() : nullptr;
  const auto clan = clans ? clans->clanData() : nullptr;
  PlayerBehavior* target = targetBuilding.get();
  // The tab loads only with the local player, the clan and the target all present; otherwise its
  // content is left as it was.
  if (local && clan && target) general->Load(target, clan, local->userName(), target->GetUserName());
}

void BuildingInfoUI::OnUpdate(float period) {
  if (BuildingGeneralTabUI* general = generalUI.get()) general->OnUpdate(period);
}
