// The small automations of PlayerAuto beside walking: merging allowed ingredients (or raising them
// to their required level first), drinking the shortcut's potion, spending skip-ad tickets on the
// HUD's ad offer, and the shield cooldown.
#include <algorithm>
#include <cmath>

#include "automation/AutoMergePlanner.h"
#include "automation/AutomationCommands.h"
#include "automation/PlayerAuto.h"
#include "characters/PlayerBehavior.h"
#include "data/ports/IDataHub.h"
#include "data/records/GameDataConfig.h"
#include "data/records/Item.h"
#include "data/records/ItemPrices.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "items/actions/ItemCommands.h"
#include "items/containers/CharacterIngredient.h"
#include "items/containers/CharacterInventory.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Service.h"
#include "platform/engine/Time.h"
#include "ui/ports/IHUDView.h"

namespace BM = KDR::DataModels::BaseModels;

namespace {

// Looked up anew on each call and null when there is no UI manager or no such view, so every
// caller has to check the result.
IHudWorld* AutoSupportHud() {
  IUIManager* ui = platform::Service<IUIManager>::Get();
  return ui ? ui->FindViewWith<IHudWorld>() : nullptr;
}

}  // namespace

// ---- the navigation panel ----

void PlayerAuto::OpenNavigation(int32_t kind) {
  if (IHudWorld* hud = AutoSupportHud()) hud->OpenNavigationPanel(kind);
}

void PlayerAuto::CloseNavigation() {
  if (IHudWorld* hud = AutoSupportHud()) hud->CloseNavigationPanel();
}

void PlayerAuto::ShowNavigationDistance(float distance) {
  IHudWorld* hud = AutoSupportHud();
  // Infinity and NaN are dropped because converting them to an integer is undefined.
  if (!hud || !std::isfinite(distance)) return;
  // Rounded up, so 3.2 shows as 4 and the panel reads 0 only on arrival.
  hud->SetNavigationDistance(static_cast<int32_t>(std::ceil(std::max(distance, 0.0f))));
}

// ---- auto-merge ----

bool PlayerAuto::HasAllowedAutoMergeSettings() const {
  // One allowed ingredient or event item with a value above zero is enough to make a merge pass
  // worthwhile.
  if (!data_) return false;
  for (const ClientAutomationElement& e : data_->elements())
    if ((e.GetAutoType() == AutoType::AutoMergeAllowedIngredient ||
         e.GetAutoType() == AutoType::AutoMergeAllowedEventItem) &&
        e.GetValue() > 0)
      return true;
  return false;
}

// An upgrade is pending while the item is below its target level and the wait has not run out:
// with target 10, level 7 answers true. Reaching the target, running out of time or lacking an
// expiry erases both entries, so the two maps stay in step and the item can be requested again.
bool PlayerAuto::HasPendingAutoMergeUpgrade(const std::string& itemId, int32_t currentLevel) {
  const auto target = pendingAutoMergeUpgradeTargetById.find(itemId);
  if (target == pendingAutoMergeUpgradeTargetById.end()) return false;
  const auto expiry = pendingAutoMergeUpgradeExpireById.find(itemId);
  const bool expired = expiry == pendingAutoMergeUpgradeExpireById.end() || platform::Time::time() >= expiry->second;
  if (currentLevel < target->second && !expired) return true;
  pendingAutoMergeUpgradeTargetById.erase(itemId);
  pendingAutoMergeUpgradeExpireById.erase(itemId);
  return false;
}

void PlayerAuto::AutoMergeUpdate(float dt) {
  if (timeSinceLastMergeCheck > 0)
    timeSinceLastMergeCheck -= dt;
  else
    CheckCanAutoMergeIngredientBatch();
}

void PlayerAuto::CheckCanAutoMergeIngredientBatch() {
  if (!data_ || !IsAutoMerge() || !HasAllowedAutoMergeSettings()) return;
  const bool didWork = RunAutoMergePass();
  // A pass that achieved something is followed by another on the next update, so chains of merges
  // run quickly; an idle pass waits out the full interval.
  timeSinceLastMergeCheck = didWork ? 0 : AutoMergeCheckInterval();
}

// An immediate check that bypasses the timer. It refuses to run during a merge, since the pass
// would then only poll for confirmation.
void PlayerAuto::CheckCanAutoMergeIngredient() {
  if (!data_) return;
  if (isMerging) return platform::Debug::Log("[AutoMerge] a merge is under way, check skipped");
  if (IsAutoMerge()) CheckCanAutoMergeIngredientBatch();
}

// Each pass does one job: confirm the merge under way, request a new merge, or, when no
// combination exists, request upgrades. True means progress was made and another pass is worth
// running at once.
bool PlayerAuto::RunAutoMergePass() {
  if (!player_ || !data_ || !IsAutoMerge()) return false;
  const CharacterIngredient* container = GetComponent<CharacterIngredient>();
  if (!container) return false;
  const float now = platform::Time::time();
  // A merge asked for is confirmed by its ingredients leaving the container.
  if (isMerging) {
    // The container is searched at most every 0.1 seconds while a merge is awaited.
    if (now < nextMergeConfirmCheck_) return false;
    nextMergeConfirmCheck_ = now + 0.1f;
    bool anyLeft = false;
    for (const std::string& id : pendingMergeIds_) anyLeft = anyLeft || container->FindEquipment(id) != nullptr;
    // One remaining ingredient keeps the merge open until the deadline. After that it is given up
    // and false is returned, so the retry waits for the interval; if all have gone, the result is
    // true.
    if (anyLeft && now < pendingMergeDeadline_) return false;
    if (anyLeft) platform::Debug::LogWarning(KDR::Numeric::FormatText("[AutoMerge] Merge timed out after {0}s", 2));
    isMerging = false;
    pendingMergeIds_.clear();
    return !anyLeft;
  }

  const AutoMergePlanner::RuleTable rules = AutoMergePlanner::BuildRules(*data_);
  const std::vector<ICharacterItems::EquipmentPtr> held = container->GetEquipments();
  if (rules.empty() || held.empty()) return false;
  // These are bare pointers into the equipment owned through held, so held must outlive them and
  // any combination built from them.
  AutoMergePlanner::Ingredients ingredients;
  for (const auto& e : held)
    if (e) ingredients.push_back(e.get());
  const auto sellCurrency = [](const BM::Equipment& e) { return BM::ItemPrices::GetSellCost(e).currencyId; };
  const bool mixIngredient = data_->IsEnabled(AutoType::MixIngredient);
  const bool mixRarity = data_->IsEnabled(AutoType::MixRarity);
  const int32_t apiToken = CurrentApiToken();

  if (auto combo = AutoMergePlanner::FindCombination(ingredients, rules, mixIngredient, mixRarity, sellCurrency)) {
    // Each sell price counts in its own currency.
    std::vector<BM::CurrencyData> prices;
    std::vector<std::string> ids;
    for (const BM::Equipment* e : *combo) {
      prices.push_back(BM::ItemPrices::GetSellCost(*e));
      ids.push_back(e->id.str());
    }
    // Too little money ends the whole pass, without falling through to the upgrades below.
    if (!player_->HaveEnoughMoneys(AutoMergePlanner::SumByCurrency(prices))) {
      platform::Debug::Log(KDR::Numeric::FormatText("[AutoMerge] not enough money to merge {0} ingredients",
                                                    static_cast<int32_t>(ids.size())));
      return false;
    }
    AutomationCommands::RequesAutoMergeIngredient(*player_, ids, apiToken);
    // The ids are moved only after the request has used them. From here on they are what the
    // confirmation step looks for in the container.
    pendingMergeIds_ = std::move(ids);
    isMerging = true;
    pendingMergeDeadline_ = now + AutoMergeConfirmSeconds;
    nextMergeConfirmCheck_ = now + 0.1f;
    return true;
  }

  auto* hub = platform::Service<BM::IDataHub>::Get();
  const std::shared_ptr<const BM::GameDataConfig> config = hub ? hub->GetGameDataConfig() : nullptr;
  // The level cap comes from the config, so no upgrade can be requested without it.
  if (!config) return false;
  const ISession* session = platform::Service<ISession>::Get();
  const float vipDiscount = session ? session->GetVipStatValue(BM::VipBonusType::UpgradeCost) : 0.0f;
  // Lets the planner know which items already have a request on its way; asking also clears
  // entries that are finished or expired.
  const auto pending = [this](const BM::Equipment& e) {
    return HasPendingAutoMergeUpgrade(e.id.str(), AutoMergePlanner::LevelOf(&e));
  };
  int32_t sent = 0;
  for (const BM::Equipment* e : AutoMergePlanner::IngredientsToUpgrade(ingredients, rules, pending)) {
    const auto rule = rules.find(AutoMergePlanner::RuleKeyOf(e));
    // The requirement is capped by the game's maximum: a rule asking for 30 with a maximum of 25
    // aims at 25, and an item already at 25 is skipped rather than requested forever.
    const int32_t target = std::min(rule->second.requiredLevel, config->maxLevel);
    if (AutoMergePlanner::LevelOf(e) >= target) continue;
    const BM::CurrencyData cost =
        AutoMergePlanner::DiscountedUpgradeCost(BM::ItemPrices::GetUpgradeCost(*e), vipDiscount);
    // An upgrade that cannot be paid for is passed over, and the cheaper ones after it still get
    // their turn.
    if (!player_->HaveEnoughMoney(&cost)) continue;
    ItemCommands::RequestUpgradeItemToLevel(*player_, e->id.str(), target, apiToken);
    // Target and expiry are written together, because HasPendingAutoMergeUpgrade treats a target
    // without an expiry as expired.
    pendingAutoMergeUpgradeTargetById[e->id.str()] = target;
    pendingAutoMergeUpgradeExpireById[e->id.str()] = now + AUTO_MERGE_UPGRADE_PENDING_TIMEOUT;
    ++sent;
  }
  if (sent > 0)
    platform::Debug::Log(
        KDR::Numeric::FormatText("[AutoMerge] {0} upgrade requests sent, checking again once they arrive", sent));
  return sent > 0;
}

// ---- farm support ----

void PlayerAuto::HandleAutoFarmSupport(float dt) {
  ProcessAutoUseSkipAd(dt);
  ProcessAutoUsePotion();
}

void PlayerAuto::ProcessAutoUsePotion() {
  if (!player_ || !data_ || !data_->IsEnabled(AutoType::AutoUseHp)) return;
  // Health must be strictly below the threshold: at a ratio of 0.5 and a setting of 0.5 nothing is
  // drunk. The negated form also stops here if either value is NaN.
  if (!(player_->GetHealthRatio() < data_->GetValue(AutoType::UsePotionAtHP))) return;
  // One request at a time: the next waits for the health to change or the wait to run out.
  const auto health = static_cast<int32_t>(player_->GetHealth());
  const float now = platform::Time::time();
  // A negative potionPendingUntil_ means no request is outstanding. Any change in whole health
  // points, up or down, allows the next one before the wait ends.
  if (potionPendingUntil_ >= 0 && now < potionPendingUntil_ && health == potionPendingHealth_) return;
  const IHudWorld* hud = AutoSupportHud();
  const std::string potion = hud ? hud->PotionShortcutItemId() : std::string();
  if (potion.empty()) return;
  ItemCommands::RequestUseItem(*player_, potion, CurrentApiToken(), "");
  potionPendingUntil_ = now + AutoPotionPendingSeconds;
  potionPendingHealth_ = health;
}

void PlayerAuto::ProcessAutoUseSkipAd(float dt) {
  IHudWorld* hud = AutoSupportHud();
  if (!data_ || !data_->IsEnabled(AutoType::AutoWatchAd) || !hud) return;
  // The timer runs only while the option is on and the HUD exists, since the check above returns
  // first.
  timeWatchAd -= dt;
  if (timeWatchAd > 0) return;
  const CharacterInventory* inventory = GetComponent<CharacterInventory>();
  // Without a ticket the timer is not restarted, so the check repeats on each call and reacts as
  // soon as a ticket arrives.
  if (!inventory || inventory->adSkipNumber.Value() < 1) return;
  if (hud->IsActiveAdUi()) {
    // A request is followed by 30 seconds of rest; when no offer is showing, the HUD is asked
    // again after 10.
    timeWatchAd = 30;
    hud->RequestAd();
  } else {
    timeWatchAd = 10;
  }
}

// ---- shield ----

float PlayerAuto::GetTimeShieldCooldown() const {
  // -1 stands for "no player", which keeps it apart from a cooldown of 0.
  return player_ ? static_cast<float>(player_->shieldCooldownSeconds.Value()) : -1.0f;
}

void PlayerAuto::NotifyServerResetShieldCooldown() {
  // Sent only for the locally owned character and only while a session service exists, so other
  // characters never trigger the request.
  if (!player_ || !IsLocalOwner() || !platform::Service<ISession>::Get()) return;
  AutomationCommands::RequestResetAutoShieldCooldown(*player_, CurrentApiToken());
}
