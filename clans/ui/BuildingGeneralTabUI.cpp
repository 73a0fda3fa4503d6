/*
 * Fills the tab's plain state for one building of a clan and turns clicks into requests. Load
 * takes the building, clan data and user name; if the building's parts are cached it runs
 * LoadEquipment at once, otherwise it sets the loading state, which ends when LoadEquipment is
 * called or OnUpdate times out. The role rules are static functions over a Situation, which
 * Current() takes afresh from the building and the data hub. Destroying and changing protection go
 * through a confirmation whose callback checks the state again, because the tab may have changed
 * meanwhile. Clear drops the building reference, which makes the request paths do nothing.
 */
#include "clans/ui/BuildingGeneralTabUI.h"

#include <algorithm>

#include "characters/PlayerBehavior.h"
#include "clans/BuildingEquipmentCache.h"
#include "clans/BuildingNotices.h"
#include "clans/BuildingRequestHandle.h"
#include "clans/BuildingRules.h"
#include "clans/BuildingSyncBehavior.h"
#include "clans/ui/BuildingView.h"
#include "core/ports/ICharacterHealth.h"
#include "core/utils/Numeric.h"
#include "data/ports/IClientClanManager.h"
#include "data/ports/IDataHub.h"
#include "data/records/Card.h"
#include "data/records/Clan.h"
#include "data/records/Equipment.h"
#include "data/records/ErrorCode.h"
#include "data/records/GameDataConfig.h"
#include "data/records/ItemPrices.h"
#include "events/ports/ILocalPlayer.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Service.h"
#include "ui/BaseView.h"

namespace BM = KDR::DataModels::BaseModels;

namespace {

constexpr int32_t kNoCardDialog = 1193;
constexpr int32_t kMainDestroyDialog = 155;
constexpr int32_t kOtherDestroyDialog = 169;
constexpr int32_t kProtectedDialog = 440;
constexpr int32_t kClanLevelDialog = 441;

// Returns null when there is no UI manager, so callers handle a missing card and a missing service
// the same way.
std::shared_ptr<BM::Card> GeneralTabCard(int32_t id) {
  const IUIManager* ui = platform::Service<IUIManager>::Get();
  return ui ? ui->GetCard(id) : nullptr;
}

// Counts the first cost entry alone, and integer division drops the remainder: a first cost of 125
// gives 62. A missing card or cost gives 0, so the parts' value still stands on its own.
int32_t HalfFirstCost(const BM::Card* card) {
  if (!card || card->cost.empty() || !card->cost[0]) return 0;
  return card->cost[0]->value / 2;
}

int32_t GeneralTabToken() {
  const ISession* session = platform::Service<ISession>::Get();
  return session ? session->GetApiToken() : 0;
}

}  // namespace

// Without a building the id may be stale or empty, so it is not consulted and the answer is false.
bool BuildingGeneralTabUI::Situation::areaClash() const {
  return hasBuilding && BuildingRules::IsAreaClash(buildingId);
}

// Needs a building that is not defeated, while RepairShown needs a defeated one, so the two
// buttons exclude each other. A health of 0.5 already counts as defeated, since the limit is 1.
// The main building loses the button in a tournament only.
bool BuildingGeneralTabUI::DestroyShown(const ClanData& clan, const std::string& user, const Situation& s) {
  const bool hidden = (s.tournament && s.mobId == BuildingRules::kMainBuildingMobId) || s.areaClash();
  return clan.CanDestroy(user) && !s.defeated() && !hidden;
}

// A tournament makes no difference here, unlike for destroying, but the main building gets no
// repair button in any mode.
bool BuildingGeneralTabUI::RepairShown(const ClanData& clan, const std::string& user, const Situation& s) {
  return !s.areaClash() && clan.CanDestroy(user) && s.defeated() && s.mobId != BuildingRules::kMainBuildingMobId;
}

// Looks at neither health nor tournament, so a defeated building can still show upgrade buttons on
// its parts.
bool BuildingGeneralTabUI::MayUpgradeParts(const ClanData& clan, const std::string& user, const Situation& s) {
  return clan.CanUpgrade(user) && !s.areaClash();
}

// Sets at most one of the two buttons, and neither for an area clash, a tournament or a user
// without the right. The cost is filled in with the protect button and stays 0 otherwise.
BuildingGeneralTabUI::ProtectionButtons BuildingGeneralTabUI::Protection(const ClanData& clan, const std::string& user,
                                                                         const Situation& s, platform::DateTime now) {
  ProtectionButtons buttons;
  if (s.areaClash() || s.tournament || !clan.CanSetProtect(user)) return buttons;
  if (clan.IsProtected(now)) {
    buttons.endProtection = true;
  } else {
    buttons.protect = true;
    buttons.cost = clan.GetProtectionCost();
  }
  return buttons;
}

void BuildingGeneralTabUI::Initialize() {
  Clear();
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = PartRow{};
  SetLoading(false);
}

// Leaves the texts, button flags, clan data and user name as they were. The request paths test
// buildingCache, so resetting it is what stops them after a close.
void BuildingGeneralTabUI::Clear() {
  isLoading = false;
  buildingCache = nullptr;
  buildingId.clear();
  timer = 0;
}

void BuildingGeneralTabUI::Close() {
  Clear();
  shown = false;
}

// The timer goes back to 0 when loading ends, not when it starts, so a repeated call with true
// does not extend a wait already under way.
void BuildingGeneralTabUI::SetLoading(bool loading) {
  platform::Debug::Log(std::string("Loading ") + (loading ? "True" : "False"));
  isLoading = loading;
  if (!loading) timer = 0;
}

void BuildingGeneralTabUI::Notice(const std::string& text) {
  lastNotice = text;
  BuildingNotices::Notice(text);
}

void BuildingGeneralTabUI::NoticeDialog(int32_t dialog) { Notice(BuildingNotices::Dialog(dialog)); }

// With no building, mobId and health are 0, but hasBuilding is false, so defeated() does not
// mistake that 0 for a destroyed building.
BuildingGeneralTabUI::Situation BuildingGeneralTabUI::Current() const {
  Situation s;
  const PlayerBehavior* building = buildingCache.get();
  s.hasBuilding = building != nullptr;
  s.buildingId = buildingId;
  s.mobId = building ? building->mobId : 0;
  s.health = building ? building->GetHealth() : 0;
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  s.tournament = hub && hub->IsTournament();
  return s;
}

// A null building or clan data leaves the earlier state untouched apart from the notice. The
// members are set before anything is displayed, because LoadEquipment, Current and the value
// methods read them instead of taking arguments.
void BuildingGeneralTabUI::Load(PlayerBehavior* building, std::shared_ptr<const ClanData> clanData,
                                const std::string& userName, const std::string& id) {
  if (!building) return Notice("[Building General Tab UI] Building target is null");
  if (!clanData) return Notice("[Building General Tab UI] ClanData is null");
  buildingId = id;
  buildingCache = building;
  clanData_ = std::move(clanData);
  userName_ = userName;
  const std::string clan = building->clanId.Value().str();
  // Keeps the part before the first underscore: "red_12" becomes "red". With no underscore, find
  // returns npos and substr keeps the whole text.
  clanName = clan.substr(0, clan.find('_'));
  if (const auto card = GeneralTabCard(building->mobId)) {
    const IUIManager* ui = platform::Service<IUIManager>::Get();
    buildingName = card->GetName(ui ? ui->languageId() : 0).str();
  } else if (IUIManager* ui = platform::Service<IUIManager>::Get()) {
    buildingName = ui->GetDialog(kNoCardDialog);
  }
  EquipmentRefList parts;
  if (BuildingEquipmentCache::TryGet(id, parts))
    LoadEquipment(*clanData_, userName, parts);
  else
    SetLoading(true);
  // Needed when the parts are not cached yet: the buttons depend on role and health, not on parts,
  // so they can appear while loading goes on.
  RefreshActionButtons(*clanData_, userName);
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  // The hub's clock is preferred, as protection is compared with it elsewhere in this tab too; the
  // local clock is the fallback when there is no hub.
  protection = Protection(*clanData_, userName, Current(), hub ? hub->CurrentTime() : platform::DateTime::Now());
  DisplayCurrentHealth();
  DisplayProtectionState();
  shown = true;
}

// Expects buildingId and buildingCache to be set already, since it files the parts under that id
// and reads the level and card from that building. It also ends the loading state.
void BuildingGeneralTabUI::LoadEquipment(const ClanData& clanData, const std::string& userName,
                                         const EquipmentRefList& parts) {
  // Must come before the destroy value is worked out: for the main building that value is summed
  // from the cache, not from the parts passed in here.
  BuildingEquipmentCache::Set(buildingId, parts);
  const PlayerBehavior* building = buildingCache.get();
  const BuildingSyncBehavior* sync = building ? building->GetComponent<BuildingSyncBehavior>() : nullptr;
  iconSuffix = BuildingRules::IconSuffix(sync ? sync->level.Value() : 0);
  // Refreshed before the branch below, which picks the destroy or the repair value by these flags.
  // The text of the hidden control keeps its old content.
  RefreshActionButtons(clanData, userName);
  if (destroyShown) {
    destroyDiamond = std::to_string(CalculateDestroyValue(parts));
    destroyDescriptionDialog =
        building && building->mobId == BuildingRules::kMainBuildingMobId ? kMainDestroyDialog : kOtherDestroyDialog;
  } else if (repairShown) {
    repairText = std::to_string(CalculateOtherBuildingRepairValue(parts));
  }
  DisplayEquipment(parts, MayUpgradeParts(clanData, userName, Current()));
  DisplayCurrentHealth();
  DisplayStat(buildingId);
  SetLoading(false);
}

// Negative input is raised to 0. From 3600 seconds the hours are shown: 3600 includes them, 3599
// does not.
std::string BuildingGeneralTabUI::CountdownText(float seconds) {
  const platform::TimeSpan left = platform::TimeSpan::FromSeconds(std::max(0.0, static_cast<double>(seconds)));
  return BaseView::ConvertTimeSpanToString(left, seconds >= 3600, true, false);
}

// If no stats are cached for the id, the widgets keep their previous values. A stat absent from
// the cached data gives 0, which hides its widget.
void BuildingGeneralTabUI::DisplayStat(const std::string& id) {
  std::shared_ptr<BM::StatData> stats;
  if (!BuildingEquipmentCache::TryGetStatData(id, stats) || !stats) return;
  for (StatWidget& widget : statWidgets) {
    const auto stat = stats->GetStat(widget.type);
    widget.sum = stat ? stat->value : 0;
    widget.shown = widget.sum > 0;
  }
}

// Preparation takes precedence: while it runs, the protection countdown stays hidden even if
// protection time is left. With both at 0, or no building, both are hidden.
void BuildingGeneralTabUI::DisplayProtectionState() {
  const PlayerBehavior* building = buildingCache.get();
  const float preparation = building ? building->preparationSafeTime.Value() : 0;
  const float protectionLeft = building ? building->protectionTime.Value() : 0;
  preparationUIShown = preparation > 0;
  protectionUIShown = preparation <= 0 && protectionLeft > 0;
  if (preparationUIShown) {
    preparationText = CountdownText(preparation);
  } else if (protectionUIShown) {
    protectionText = CountdownText(protectionLeft);
  }
}

void BuildingGeneralTabUI::RefreshActionButtons(const ClanData& clanData, const std::string& userName) {
  const Situation s = Current();
  destroyShown = DestroyShown(clanData, userName, s);
  repairShown = RepairShown(clanData, userName, s);
}

// The number of rows is fixed by the layout, so with 8 rows a ninth part is not shown. Each row is
// reset first, or a shorter list would leave parts of the previous building behind.
void BuildingGeneralTabUI::DisplayEquipment(const EquipmentRefList& parts, bool mayUpgrade) {
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const auto config = hub ? hub->GetGameDataConfig() : nullptr;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    PartRow& row = rows[i];
    row = PartRow{};
    if (i >= parts.size() || !parts[i]) continue;
    const BM::Equipment& part = *parts[i];
    row.open = true;
    row.partId = part.id.str();
    row.itemId = part.itemId;
    row.level = part.level;
    // With a maximum level of 10, a part at 9 can be upgraded and one at 10 cannot. Without a
    // config there is no cap here.
    row.upgradeShown = mayUpgrade && (!config || part.level < config->maxLevelBuilding);
    if (row.upgradeShown) {
      const BM::CurrencyData cost = BM::ItemPrices::GetUpgradeCost(part);
      row.upgradeCost = cost.value;
      row.upgradeCurrency = cost.currencyId;
    }
  }
}

// Without a health component the current health also serves as the maximum, so the label shows the
// same number twice.
void BuildingGeneralTabUI::DisplayCurrentHealth() {
  const PlayerBehavior* building = buildingCache.get();
  if (!building) return;
  const auto* health = building->GetComponent<ICharacterHealth>();
  const float max = health ? static_cast<float>(health->GetMaxValue()) : building->GetHealth();
  currentHP = KDR::Numeric::FormatF(building->GetHealth(), 0) + "/" + KDR::Numeric::FormatF(max, 0);
}

// The countdowns are refreshed on every update, loading or not. The time-out needs more than
// kLoadTimeoutSeconds: with a period of 1, the fifth update brings the timer to 5 and still waits,
// and the sixth gives up.
void BuildingGeneralTabUI::OnUpdate(float period) {
  if (buildingCache.get()) DisplayProtectionState();
  if (!isLoading) return;
  timer += period;
  if (timer <= kLoadTimeoutSeconds) return;
  // Loading is ended before the window closes, so the time-out is raised once and not again on the
  // next update.
  SetLoading(false);
  if (BuildingView* view = controller.get()) view->Close();
  Notice("Time out, try again");
}

// ---- actions

void BuildingGeneralTabUI::OnClickUpgradeBuilding(const std::string& partId) {
  PlayerBehavior* building = buildingCache.get();
  if (!building || !buildingRequestHandle || Current().areaClash()) return;
  buildingRequestHandle->UpgradeBuilding(*building, partId);
}

void BuildingGeneralTabUI::OnClickRemoveBuilding() {
  PlayerBehavior* building = buildingCache.get();
  // destroyShown dates from the last refresh, and health may have dropped since, so defeat is
  // checked again now.
  if (!building || !destroyShown || Current().defeated()) return;
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  // Protection blocks destroying except in a tournament. If no clan data is held, this check is
  // skipped.
  if (clanData_ && !(hub && hub->IsTournament()) &&
      clanData_->IsProtected(hub ? hub->CurrentTime() : platform::DateTime::Now()))
    return NoticeDialog(kProtectedDialog);
  // The callback holds a Ref instead of using this directly, as the tab may be gone when the
  // player answers.
  platform::Ref<BuildingGeneralTabUI> self(this);
  BuildingNotices::Confirm(BuildingNotices::Dialog(kConfirmDestroyDialog), [self] {
    if (BuildingGeneralTabUI* tab = self.get()) tab->OnConfirmRemoveBuilding();
  });
}

void BuildingGeneralTabUI::OnConfirmRemoveBuilding() {
  // The tab may show another building, or none, by the time the player confirms.
  PlayerBehavior* building = buildingCache.get();
  if (building && destroyShown && buildingRequestHandle) buildingRequestHandle->DestroyBuilding(*building);
}

static bool GeneralTabProtectionOff(const BuildingGeneralTabUI& tab) {
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  return (hub && hub->IsTournament()) || BuildingRules::IsAreaClash(tab.buildingId);
}

// Opens the question only; role, clan level, existing protection and money are checked in
// OnConfirmProtection.
void BuildingGeneralTabUI::OnClickProtection() {
  if (GeneralTabProtectionOff(*this)) return;
  platform::Ref<BuildingGeneralTabUI> self(this);
  BuildingNotices::Confirm(BuildingNotices::Dialog(kConfirmProtectDialog), [self] {
    if (BuildingGeneralTabUI* tab = self.get()) tab->OnConfirmProtection();
  });
}

void BuildingGeneralTabUI::OnClickEndProtection() {
  if (GeneralTabProtectionOff(*this)) return;
  platform::Ref<BuildingGeneralTabUI> self(this);
  BuildingNotices::Confirm(BuildingNotices::Dialog(kConfirmEndProtectDialog), [self] {
    if (BuildingGeneralTabUI* tab = self.get()) tab->OnConfirmEndProtection();
  });
}

void BuildingGeneralTabUI::OnClickRepairBuilding() {
  PlayerBehavior* building = buildingCache.get();
  if (building && buildingRequestHandle) buildingRequestHandle->RepairBuilding(*building);
}

// The order decides what the player is told: a low clan level gives a notice first, a missing
// right or protection already running ends silently, and lack of diamonds gives an error. The
// request is sent after all of these pass.
void BuildingGeneralTabUI::OnConfirmProtection() {
  const IClientClanManager* clans = platform::Service<IClientClanManager>::Get();
  if (!buildingCache.get() || !clanData_ || !clans || !clans->HaveData()) return;
  if (clanData_->GetClanLevel() < BuildingRules::kProtectionMinClanLevel) return NoticeDialog(kClanLevelDialog);
  if (!clanData_->CanSetProtect(userName_)) return;
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (clanData_->IsProtected(hub ? hub->CurrentTime() : platform::DateTime::Now())) return;
  // Having exactly the cost is enough: with a cost of 500, 500 diamonds pass and 499 do not.
  if (clanData_->diamond < clanData_->GetProtectionCost()) {
    // NoticeError does not go through Notice(), so lastNotice is set by hand.
    lastNotice = "error " + std::to_string(static_cast<int32_t>(BM::ErrorCode::InsufficientClanMoney));
    return BuildingNotices::NoticeError(BM::ErrorCode::InsufficientClanMoney);
  }
  ISession* session = platform::Service<ISession>::Get();
  if (ILocalPlayer* player = session ? session->myCharacter() : nullptr) player->RequestProtectClan(GeneralTabToken());
}

void BuildingGeneralTabUI::OnConfirmEndProtection() {
  const IClientClanManager* clans = platform::Service<IClientClanManager>::Get();
  if (!buildingCache.get() || !clanData_ || !clans || !clans->HaveData() || clanData_->protectionTime.empty()) return;
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  // Protection may have run out while the question was open, in which case there is nothing left
  // to end.
  if (!clanData_->IsProtected(hub ? hub->CurrentTime() : platform::DateTime::Now())) return;
  if (!clanData_->CanSetProtect(userName_)) return;
  ISession* session = platform::Service<ISession>::Get();
  if (ILocalPlayer* player = session ? session->myCharacter() : nullptr)
    player->RequestEndProtectClan(GeneralTabToken());
}

// ---- values

int32_t BuildingGeneralTabUI::CalculateEquipmentValue(const EquipmentRefList& parts) {
  // Summed in 64 bits and clamped at the end, so many costly parts stop at the int32_t limit
  // instead of wrapping around. Null parts are skipped.
  int64_t sum = 0;
  for (const auto& part : parts)
    if (part) sum += BM::ItemPrices::GetSellCost(*part).value;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

// Half of the card's first cost plus the parts' sell value: a first cost of 1000 and parts worth
// 300 give 800.
int32_t BuildingGeneralTabUI::CalculateOtherBuildingDestroyValue(const EquipmentRefList& parts, int32_t cardId) {
  const auto card = GeneralTabCard(cardId);
  return HalfFirstCost(card.get()) + CalculateEquipmentValue(parts);
}

int32_t BuildingGeneralTabUI::CalculateMainBuildingDestroyValue(const std::vector<std::string>& ids) {
  ISession* session = platform::Service<ISession>::Get();
  int64_t sum = 0;
  for (const std::string& id : ids) {
    EquipmentRefList parts;
    // A building whose object is absent or whose parts are not cached adds nothing, so the total
    // can grow as more buildings become known. With no session the result is 0.
    if (!session || !session->GetLocalPlayerBehavior(id) || !BuildingEquipmentCache::TryGet(id, parts)) continue;
    sum += CalculateEquipmentValue(parts);
    // The card of a building is known from its object only; the parts' value stands for the rest.
  }
  return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

// For the main building the argument is ignored and the clan's whole list of buildings is valued
// instead; without clan data that list is empty and the value is 0.
int32_t BuildingGeneralTabUI::CalculateDestroyValue(const EquipmentRefList& parts) const {
  const PlayerBehavior* building = buildingCache.get();
  if (building && building->mobId == BuildingRules::kMainBuildingMobId) {
    std::vector<std::string> ids;
    if (clanData_)
      for (const auto& id : clanData_->clanBuildings) ids.push_back(id.str());
    return CalculateMainBuildingDestroyValue(ids);
  }
  return CalculateOtherBuildingDestroyValue(parts, building ? building->mobId : 0);
}

// Derived from the destroy value, so a change to that changes the repair price as well. A missing
// config gives a divisor of 1.
int32_t BuildingGeneralTabUI::CalculateOtherBuildingRepairValue(const EquipmentRefList& parts) const {
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const auto config = hub ? hub->GetGameDataConfig() : nullptr;
  return BuildingRules::RepairValue(CalculateDestroyValue(parts),
                                    config ? config->repairBuildingDestroyCostDivisor : 1);
}
