#include "tools/e2e/BatchSessionJourney.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <tuple>

#include "characters/AuthorativePlayerMovement.h"
#include "characters/PlayerBehavior.h"
#include "characters/ports/ICharacterEquipments.h"
#include "characters/ports/ICharacterInventory.h"
#include "core/utils/EnumNames.h"
#include "core/utils/Numeric.h"
#include "data/records/DataHubQueries.h"
#include "data/records/Equipment.h"
#include "data/records/GameDataConfig.h"
#include "data/records/ItemPrices.h"
#include "data/records/MailRecords.h"
#include "data/records/Quest.h"
#include "data/records/WalletData.h"
#include "data/static/DataHolder.h"
#include "events/ClientMailManager.h"
#include "events/ClientQuestManager.h"
#include "events/ports/ILocalPlayer.h"
#include "items/ui/CraftView.h"
#include "items/ui/EquipmentConditions.h"
#include "items/ui/IngredientUI.h"
#include "items/ui/ItemUI.h"
#include "market/WalletView.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"
#include "quests/ui/DailyQuestsView.h"
#include "quests/ui/LoginGiftPanel.h"
#include "session/ClientConnectionService.h"
#include "session/ClientManager.h"
#include "session/LoginView.h"
#include "session/NetworkManagerMMO.h"
#include "social/chat/ChatNetworkBehavior.h"
#include "tools/e2e/BatchAccountSteps.h"
#include "tools/e2e/BatchArenaSteps.h"
#include "tools/e2e/BatchBeginnerSteps.h"
#include "tools/e2e/BatchClanSteps.h"
#include "tools/e2e/BatchCraftSteps.h"
#include "tools/e2e/BatchFarReviveSteps.h"
#include "tools/e2e/BatchMarketSteps.h"
#include "tools/e2e/BatchReviveSteps.h"
#include "tools/e2e/BatchStepSupport.h"
#include "tools/e2e/BatchTransferSteps.h"
#include "tools/e2e/BatchVillageSteps.h"
#include "tools/e2e/HeadlessE2EClientBootstrap.h"
#include "tools/e2e/LocalE2EMovementProbeValidator.h"
#include "tools/e2e/TestingErrors.h"
#include "ui/TabButtonUI.h"
#include "ui/UIElementHost.h"
#include "ui/UIElementType.h"
#include "ui/UIManager.h"
#include "ui/manager/WalletIdentity.h"
#include "ui/ports/IJoystick.h"
#include "ui/widgets/BagUI.h"
#include "ui/widgets/TabsUI.h"
#include "world/generation/RuntimeAreaController.h"
#include "world/generation/WorldHash.h"
#include "world/manager/WorldManager.h"

namespace BM = KDR::DataModels::BaseModels;

namespace Corvane::Testing {
namespace {

constexpr const char* kSteps[] = {"connect",  "login",   "character", "world",     "walk",   "meet",  "chat",
                                  "equip",    "upgrade", "quest",     "beginner",  "mine",   "fight", "line",
                                  "teleport", "vault",   "craft",     "email",     "market", "mail",  "clan",
                                  "arena",    "ranking", "village",   "farrevive", "revive", "logout"};

// How far from the player a monster a tile let out is looked for: the server places it up to three
// cells away on each axis.
constexpr float kMonsterSearch = 6.0f;

// Monsters fought down by another's last hit (their loot is that character's) before the fight
// step gives up.
constexpr int32_t kLootlessKillsAllowed = 3;

// The stick the walk holds: the UI manager reads it like a player's on-screen joystick.
class BatchStick : public platform::Component, public IJoystick {
 public:
  platform::Vector2 value;
  float Vertical() const override { return value.y; }
  float Horizontal() const override { return value.x; }
  void SetInput(float horizontal, float vertical) override { value = {horizontal, vertical}; }
};

WalletView* ShownVault() { return dynamic_cast<WalletView*>(StepSupport::ShownWindow("WalletView")); }

// The cell of the vault window that shows the item: one of its own list's (`fromVault`), else of
// its bag's inventory list; null where none shows it.
platform::GameObject* VaultWindowCell(const WalletView& window, const std::string& id, bool fromVault) {
  if (!fromVault) {
    const BagUI* bag = window.bagUI.get();
    const auto* list = bag ? dynamic_cast<IngredientUI*>(bag->inventoryUI.get()) : nullptr;
    ItemUI* cell = list ? list->GetItemUI(id) : nullptr;
    return cell ? &cell->gameObject() : nullptr;
  }
  for (WalletRowCellView* cell : window.gameObject().GetComponentsInChildren<WalletRowCellView>(false))
    if (cell->walletSlotData && cell->walletSlotData->Equipment && cell->walletSlotData->Equipment->id.str() == id &&
        cell->itemUI)
      return &cell->itemUI->gameObject();
  return nullptr;
}

// An item moved between the bag and the vault as a player moves it: the HUD menu's vault entry,
// the list that holds it (the vault's tab of its kind, or the window's bag), a tap on its cell,
// which picks it, and the window's put-in (take-out) button; then the window is closed.
std::vector<StepSupport::TapSequence::Action> VaultMoveTaps(const std::string& id, bool takeOut, bool ingredient,
                                                            std::shared_ptr<std::string> why) {
  using StepSupport::TapSequence;
  const std::string side = takeOut ? "the vault's" : "the vault window's bag's";
  return {
      StepSupport::BackToHud(),
      {"the HUD menu's vault entry",
       [] { return ShownVault() || StepSupport::TapMenuEntryShown(UIElementType::Wallet); }},
      {takeOut ? std::string(ingredient ? "the vault's ingredient tab" : "the vault's equipment tab")
               : std::string("the vault window's bag tab"),
       [takeOut, ingredient] {
         WalletView* window = ShownVault();
         if (!window) return false;
         if (takeOut)
           return StepSupport::TapTabShown(window->tabsUI.get(),
                                           ingredient ? WalletView::TAB_INGREDIENT : WalletView::TAB_EQUIPMENT);
         BagUI* bag = window->bagUI.get();
         return bag && StepSupport::TapTabShown(bag->tabsUI.get(), BagUI::TAB_INVENTORY);
       }},
      {side + " cell of " + id,
       [id, takeOut, why] {
         WalletView* window = ShownVault();
         if (!window) return false;
         if (window->currentEquipmentId == id) return true;
         platform::GameObject* cell = VaultWindowCell(*window, id, takeOut);
         *why = cell ? std::string() : "the window shows it in no cell";
         if (cell) StepSupport::TapShown(cell);
         return false;
       }},
      {takeOut ? "the vault window's take-out button" : "the vault window's put-in button",
       [why] {
         WalletView* window = ShownVault();
         UIElementHost* host = window ? window->uiElementHost.get() : nullptr;
         TabButtonUI* push = host ? host->FindButtonUI(UIElementType::Push) : nullptr;
         *why = push ? std::string() : "the window has no such button";
         return push && StepSupport::TapButton(push->uiButton.get());
       }},
      StepSupport::BackToHud(),
  };
}

const char* StateName(BatchSessionJourney::StepState state) {
  switch (state) {
    case BatchSessionJourney::StepState::Passed: return "passed";
    case BatchSessionJourney::StepState::Skipped: return "skipped";
    case BatchSessionJourney::StepState::Failed: return "FAILED";
    default: return "not reached";
  }
}

PlayerBehavior* LocalPlayerObject() {
  platform::NetworkIdentity* player = platform::NetworkClient::localPlayer();
  return player ? player->GetComponent<PlayerBehavior>() : nullptr;
}

AuthorativePlayerMovement* LocalMovement() {
  platform::NetworkIdentity* player = platform::NetworkClient::localPlayer();
  return player ? player->GetComponent<AuthorativePlayerMovement>() : nullptr;
}

// Nothing fights in a safe area, nor in a land's village ring (the server makes that safe where
// this client's copy of the areas may not say so).
bool InSafeZone(const WorldManager& world, platform::Vector2 at) {
  const RuntimeAreaController* area = world.GetAreaController(at);
  if (area && area->GetCombatZoneType() == BM::CombatZoneType::Safe) return true;
  const platform::Vector2Int cell{KDR::Numeric::RoundToInt(at.x), KDR::Numeric::RoundToInt(at.y)};
  const RuntimeLandData* land = world.GetLandData(cell);
  const auto zone = land ? land->GetZoneType(cell) : std::nullopt;
  return zone && *zone == BM::RuntimeZoneType::Village;
}

// The undead and white rings' monsters are for characters geared for them (resources/Progression.md):
// the session's tiles lie in the rings a new character fights in.
bool BeyondTheGrassRing(const WorldManager& world, platform::Vector2Int cell) {
  const RuntimeLandData* land = world.GetLandData(cell);
  const auto zone = land ? land->GetZoneType(cell) : std::nullopt;
  return zone && (*zone == BM::RuntimeZoneType::Undead || *zone == BM::RuntimeZoneType::White);
}

// A tile broken while standing in a fire craft may let out one of its bosses, which fell a new
// character: the session keeps its tiles (and so where it stands) two cells clear of every fire craft.
bool NearAFireCraft(const WorldManager& world, platform::Vector2Int cell) {
  constexpr int kClear = 2;
  for (int dx = -kClear; dx <= kClear; dx += kClear)
    for (int dy = -kClear; dy <= kClear; dy += kClear) {
      AreaFilter filter;
      filter.types = std::vector<BM::RuntimeAreaType>{BM::RuntimeAreaType::FireCraft};
      const platform::Vector2 at{static_cast<float>(cell.x + dx), static_cast<float>(cell.y + dy)};
      if (!world.GetAreaControllers(at, std::move(filter)).empty()) return true;
    }
  return false;
}

// Where tiles are looked for: about the player, or, from beyond the grass ring, about the point of
// the grass ring's edge on the way to the land's centre (a few cells inside it).
platform::Vector2 TileSearchCentre(const WorldManager& world, platform::Vector2 at) {
  const platform::Vector2Int cell{KDR::Numeric::RoundToInt(at.x), KDR::Numeric::RoundToInt(at.y)};
  const RuntimeLandData* land = world.GetLandData(cell);
  if (!land || !BeyondTheGrassRing(world, cell)) return at;
  const platform::Vector2Int centre = land->LandCenter();
  const platform::Vector2Int reach{land->MainVillageRadius().x + land->GrassRadius().x - 4,
                                   land->MainVillageRadius().y + land->GrassRadius().y - 4};
  const platform::Vector2 out{at.x - static_cast<float>(centre.x), at.y - static_cast<float>(centre.y)};
  // The rings are squares: the edge is where the farther axis reaches the ring's radius.
  float scale = 1;
  if (std::fabs(out.x) > 0) scale = std::min(scale, static_cast<float>(reach.x) / std::fabs(out.x));
  if (std::fabs(out.y) > 0) scale = std::min(scale, static_cast<float>(reach.y) / std::fabs(out.y));
  return {static_cast<float>(centre.x) + out.x * scale, static_cast<float>(centre.y) + out.y * scale};
}

// ", the character in a safe area" and the like, where either stands in one; empty elsewhere.
std::string SafeAreaText(platform::Vector2 own, platform::Vector2 monster) {
  const WorldManager* world = WorldManager::Existing();
  if (!world) return {};
  const bool self = InSafeZone(*world, own), other = InSafeZone(*world, monster);
  if (!self && !other) return {};
  return self && other ? ", both in a safe area"
         : self        ? ", the character in a safe area"
                       : ", the monster in a safe area";
}

// The damage a player's hit on a character carries, as this side works it out from what it wears.
std::string JourneyDamageText(const PlayerBehavior& player) {
  const auto stat = player.statData ? player.statData->GetStat(BM::StatType::Damage) : nullptr;
  return stat ? KDR::Numeric::FormatF(stat->value, 0) : std::string("unknown");
}

// Damage a second, from the damage stat and hit period as the client holds them.
float JourneyDamagePerSecond(const CharacterBehavior& c) {
  const auto stat = c.statData ? c.statData->GetStat(BM::StatType::Damage) : nullptr;
  const float damage = stat && std::isfinite(stat->value) ? std::max(0.0f, stat->value) : 0.0f;
  const float period = std::isfinite(c.hitSpeed) && c.hitSpeed > 0 ? c.hitSpeed : 0.5f;
  return damage / period;
}

// What the item window offers to sell from the bag, other than `keep`: a card that may be sold, at
// a price; empty when there is none.
// Whether the character can fell the monster well before the monster fells it: a new character
// meets monsters one life could never beat.
bool JourneyCanBeat(const PlayerBehavior& player, const CharacterBehavior& mob) {
  const float own = JourneyDamagePerSecond(player);
  const float theirs = JourneyDamagePerSecond(mob);
  if (own <= 0) return false;
  if (theirs <= 0) return true;
  const float toFell = mob.GetHealth() / own;
  const float toFall = player.GetHealth() / theirs;
  return toFell < 0.6f * toFall;
}

// Where this player stands: its own object keeps the spawn position (the network moves only the
// others'), its movement the predicted one.
platform::Vector2 OwnPosition(const PlayerBehavior& player) {
  const auto* movement = player.GetComponent<AuthorativePlayerMovement>();
  return movement ? movement->predictedRenderPosition : player.Position2D();
}

// The one who lists in a run of two (the other buys); the only player of a run of one.
bool JourneySells(const HeadlessE2EClientBootstrap* bootstrap, const std::string& partner) {
  return partner.empty() || !bootstrap || bootstrap->username > partner;
}

}  // namespace

BatchSessionJourney::BatchSessionJourney() {
  for (const char* name : kSteps) steps_.push_back({name, StepState::Pending, {}});
}

const BatchSessionJourney::Step* BatchSessionJourney::FindStep(std::string_view name) const {
  for (const Step& step : steps_)
    if (step.name == name) return &step;
  return nullptr;
}

BatchSessionJourney::Step& BatchSessionJourney::At(std::string_view name) {
  for (Step& step : steps_)
    if (step.name == name) return step;
  return steps_.back();
}

void BatchSessionJourney::Pass(std::string_view name, std::string detail) {
  Step& step = At(name);
  step.state = StepState::Passed;
  step.detail = std::move(detail);
  platform::Debug::Log("[E2E] " + step.name + ": " + step.detail);
}

void BatchSessionJourney::Skip(std::string_view name, std::string detail) {
  Step& step = At(name);
  step.state = StepState::Skipped;
  step.detail = std::move(detail);
  platform::Debug::Log("[E2E] " + step.name + " skipped: " + step.detail);
}

void BatchSessionJourney::Fail(std::string_view name, std::string detail, int exitCode) {
  if (finished_) return;
  Step& step = At(name);
  step.state = StepState::Failed;
  step.detail = std::move(detail);
  platform::Debug::LogError("[E2E] " + step.name + " failed: " + step.detail);
  if (platform::NetworkClient::active()) {
    ownDisconnect_ = true;
    ClientConnectionService::Disconnect(ClientDisconnectReason::Manual, false);
  }
  Finish(exitCode);
}

void BatchSessionJourney::Finish(int exitCode) {
  if (finished_) return;
  finished_ = true;
  exitCode_ = exitCode;
  phase_ = Phase::Done;
  if (platform::GameObject* stick = stick_.get()) platform::Destroy(stick);
  platform::Debug::Log("[E2E] Session " + std::string(exitCode == kSucceeded ? "succeeded" : "failed") + " (exit " +
                       std::to_string(exitCode) + ")");
  if (quitWhenDone) engine().Quit(exitCode);
}

std::string BatchSessionJourney::Summary() const {
  std::string out;
  for (const Step& step : steps_) {
    std::string name = step.name;
    name.resize(10, ' ');
    std::string state = StateName(step.state);
    state.resize(12, ' ');
    out += name + state + step.detail + "\n";
  }
  out += std::string("result    ") + (exitCode_ == kSucceeded && finished_ ? "passed" : "FAILED") + " (exit " +
         std::to_string(finished_ ? exitCode_ : kStepFailed) + ")\n";
  return out;
}

std::string BatchSessionJourney::ServerText() const {
  const NetworkManagerMMO* network = NetworkManagerMMO::Instance();
  if (!network) return "the server";
  return network->networkAddress + ":" + std::to_string(network->port);
}

void BatchSessionJourney::Start() {
  startedAt_ = engine().realtimeSinceStartup();
  if (transfer) {
    const auto logout = std::find_if(steps_.begin(), steps_.end(), [](const Step& s) { return s.name == "logout"; });
    steps_.insert(logout, {{"transfer", StepState::Pending, {}}, {"arrival", StepState::Pending, {}}});
  }
  errorSubscription_ =
      NetworkManagerMMO::OnErrorReceived().Subscribe([this](const BM::ErrorMsg& msg) { OnError(msg); });
  disconnectSubscription_ = ClientConnectionService::Disconnected().Subscribe(
      [this](ClientDisconnectReason reason) { OnDisconnected(reason == ClientDisconnectReason::RouteServer); });
  if (ClientManager* session = ClientManager::Instance())
    progressListener_ = session->AddLoginInitProgressListener([this](const LoginInitProgressInfo* info) {
      if (!info) return;
      characterStarted_ = true;
      lastStep_ = info->CurrentStep;
      if (info->IsFailed) characterFailure_ = info->CurrentStep + ": " + info->Detail;
      if (info->IsCompleted && !info->IsFailed) characterDone_ = true;
    });
}

void BatchSessionJourney::OnDestroy() {
  NetworkManagerMMO::OnErrorReceived().Unsubscribe(errorSubscription_);
  ClientConnectionService::Disconnected().Unsubscribe(disconnectSubscription_);
  if (ClientManager* session = ClientManager::Instance()) session->RemoveLoginInitProgressListener(progressListener_);
}

void BatchSessionJourney::OnError(const BM::ErrorMsg& msg) {
  if (finished_) return;
  ClientManager* session = ClientManager::Instance();
  // The server answers an unknown account as a wrong password: the first refusal may mean there is
  // no account yet, which a registration finds out.
  const bool mayBeMissing =
      msg.errorType == BM::ErrorType::LoginFail || msg.errorType == BM::ErrorType::AccountNotExist;
  if (mayBeMissing && !registering_ && session && session->loginType == BM::LoginType::Login) {
    firstRefusal_ = msg.errorType;
    platform::Debug::Log("[E2E] No account " + (bootstrap ? bootstrap->username : std::string()) +
                         " yet, or a wrong password: registering it");
    // Registration goes out once the refused connection has closed.
    if (msg.causesDisconnect)
      registerNext_ = true;
    else
      registerPending_ = true;
    return;
  }
  // The account exists after all: the login was refused for its password.
  const BM::ErrorType reason =
      registering_ && firstRefusal_ && msg.errorType == BM::ErrorType::AccountExisted ? *firstRefusal_ : msg.errorType;
  Fail("login", "the server refused the login: " + KDR::EnumName(reason), kLoginRefused);
}

void BatchSessionJourney::OnDisconnected(bool routed) {
  if (finished_ || ownDisconnect_) return;
  // The client connects again to the server it was routed to, and the session goes on there.
  if (routed) {
    platform::Debug::Log("[E2E] Routed on to another server");
    return;
  }
  if (registerNext_) {
    // Out of the disconnect's own call: the old connection is wound up by the next frame.
    registerNext_ = false;
    registerPending_ = true;
    return;
  }
  if (phase_ == Phase::WaitConnect)
    Fail("connect", "no server answered at " + ServerText(), kNoServer);
  else
    Fail(phase_ == Phase::WaitLogin ? "login" : "character", "the connection to " + ServerText() + " closed",
         kStepFailed);
}

void BatchSessionJourney::Update() {
  if (finished_) return;
  if (!Holding() && engine().realtimeSinceStartup() - startedAt_ > timeLimit && SessionTimeSpent()) return;
  phaseTime_ += platform::Time::deltaTime();
  if (requestedAt_ < 0 && bootstrap && bootstrap->loginRequested) requestedAt_ = engine().realtimeSinceStartup();
  const auto enter = [this](Phase next) {
    phase_ = next;
    phaseTime_ = 0;
  };
  if (registerPending_) {
    UIManager* ui = UIManager::instance();
    LoginView* view = ui ? ui->FindView<LoginView>() : nullptr;
    if (!view || !bootstrap) {
      Fail("login", "no login view to register through", kStepFailed);
      return;
    }
    registerPending_ = false;
    registering_ = true;
    bootstrap->SubmitThroughView(*view, BM::LoginType::Register);
    return;
  }
  if (registering_ && bootstrap && !bootstrap->submitMiss.empty()) {
    Fail("login", bootstrap->submitMiss, kStepFailed);
    return;
  }
  // A new account names its character first, in the window the game opens for it.
  if (const auto naming = StepSupport::NameNewCharacter(bootstrap ? bootstrap->username : std::string(),
                                                        platform::Time::deltaTime(), renameWait_)) {
    if (!naming->empty()) Fail("character", "the new character could not be named: " + *naming, kStepFailed);
    return;
  }
  // A character the server felled (a monster while it breaks tiles, fights or stands in the field for
  // the steps after) asks to come back, as the revive button does, and goes on from there.
  const bool inWorld = phase_ != Phase::WaitConnect && phase_ != Phase::WaitLogin && phase_ != Phase::WaitCharacter &&
                       phase_ != Phase::World && phase_ != Phase::Revive && phase_ != Phase::FarRevive &&
                       phase_ != Phase::WaitLogout && phase_ != Phase::Done;
  if (inWorld && !reviveRefused_)
    if (PlayerBehavior* player = LocalPlayerObject(); player && player->GetHealth() <= 0) {
      OnFall(*player);
      enter(Phase::Revive);
      return;
    }
  AbsorbQuestRewards();
  switch (phase_) {
    case Phase::WaitConnect:
      if (platform::NetworkClient::isConnected()) {
        Pass("connect", ServerText());
        enter(Phase::WaitLogin);
      } else if (bootstrap && bootstrap->loginRequested && !platform::NetworkClient::active()) {
        // The view refused before it started the client (an empty field, no address): its notice says why.
        UIManager* ui = UIManager::instance();
        LoginView* view = ui ? ui->FindView<LoginView>() : nullptr;
        if (!view || !view->islogging) Fail("login", "the login view did not start an attempt", kStepFailed);
      }
      break;
    case Phase::WaitLogin:
      if (platform::NetworkClient::localPlayer()) {
        const std::string account = bootstrap ? bootstrap->username : std::string();
        joinSeconds_ = engine().realtimeSinceStartup() - (requestedAt_ >= 0 ? requestedAt_ : startedAt_);
        // Only a registration the server took counts as one.
        registered_ = registering_;
        Pass("login", registered_ ? "registered " + account + " and logged in" : "logged in as " + account);
        enter(Phase::WaitCharacter);
      }
      break;
    case Phase::WaitCharacter:
      if (!characterFailure_.empty()) {
        Fail("character", "the login initialisation failed at " + characterFailure_, kStepFailed);
      } else if (characterDone_) {
        std::string detail = "login initialisation Completed";
        // Where the character stands shows a second run finding it where the first one left it.
        if (ILocalPlayer* player = UIManager::LocalPlayer())
          detail += " for " + player->characterName() + " at (" + KDR::Numeric::FormatF(player->position().x, 1) +
                    ", " + KDR::Numeric::FormatF(player->position().y, 1) + ")";
        // The creation time tells a stored character from a new one.
        platform::NetworkIdentity* identity = platform::NetworkClient::localPlayer();
        if (PlayerBehavior* player = identity ? identity->GetComponent<PlayerBehavior>() : nullptr)
          if (!player->createdDate.empty()) detail += ", made " + player->createdDate;
        if (const std::string kept = KeptStateText(); !kept.empty()) detail += ", " + kept;
        Pass("character", detail);
        enter(Phase::World);
      } else if (!characterStarted_ && phaseTime_ >= characterStartSeconds) {
        // The initialisation reports from its first step on; a client that runs none says nothing.
        Skip("character", "the client ran no login initialisation: no character is loaded");
        enter(Phase::World);
      }
      break;
    case Phase::World:
      readySeconds_ = engine().realtimeSinceStartup() - (requestedAt_ >= 0 ? requestedAt_ : startedAt_);
      CheckWorld();
      enter(Phase::WalkStart);
      break;
    case Phase::WalkStart: enter(StartWalk() ? Phase::Walking : Phase::Meet); break;
    case Phase::Walking:
      if (phaseTime_ >= walkSeconds) {
        if (auto* stick = stick_ ? stick_->GetComponent<BatchStick>() : nullptr) stick->value = {};
        enter(Phase::Settling);
      }
      break;
    case Phase::Settling:
      if (phaseTime_ >= settleSeconds) {
        EndWalk();
        if (!finished_ && walkOnly) {
          for (const Step& step : steps_)
            if (step.state == StepState::Pending && step.name != "logout") Skip(step.name, "a load bot only walks");
          enter(Phase::Logout);
        } else if (!finished_) {
          enter(Phase::Meet);
        }
      }
      break;
    case Phase::MakeRoom: {
      if (!ItemTapsDone("equip")) break;
      if (SoldItemGone()) {
        PlayerBehavior* player = LocalPlayerObject();
        // Loot can leave the bag above its size: one sale may not free a slot.
        if (const std::string next = BagStillFull() ? SellableBagItem(*player, {}) : std::string();
            !next.empty() && ++roomSales_ < kMaxRoomSales) {
          soldItemId_ = next;
          soldItemsText_ += ", " + next;
          itemTaps_.Start(next, ItemDetailTaps::Button::Sell);
          enter(Phase::MakeRoom);
          break;
        }
        itemTaps_.Start(equipItemId_, ItemDetailTaps::Button::Use);
        enter(Phase::EquipOff);
      } else if (phaseTime_ >= equipSeconds) {
        Fail("equip", "the bag is full and the server did not sell " + soldItemId_ + " to make room", kStepFailed);
      }
      break;
    }
    case Phase::EquipOff: {
      if (!ItemTapsDone("equip")) break;
      // The bag and the speed arrive in separate updates: the step waits for both.
      PlayerBehavior* player = LocalPlayerObject();
      if (player && EquipAnswered(false) && player->speed.Value() < speedWorn_) {
        speedOff_ = player->speed.Value();
        itemTaps_.Start(equipItemId_, ItemDetailTaps::Button::Use);
        enter(Phase::EquipOn);
      } else if (phaseTime_ >= equipSeconds) {
        Fail("equip",
             EquipAnswered(false)
                 ? "boots " + equipItemId_ + " went to the bag, but the speed stayed at " +
                       KDR::Numeric::FormatF(player ? player->speed.Value() : 0.0f, 2)
                 : "the server did not move boots " + equipItemId_ + " to the bag" +
                       (player ? " (the client counts " + std::to_string(player->InventoryCount()) +
                                     " item(s) in a bag of " + std::to_string(player->GetFinalInventorySlot()) + ")"
                               : std::string()),
             kStepFailed);
      }
      break;
    }
    case Phase::EquipOn: {
      if (!ItemTapsDone("equip")) break;
      PlayerBehavior* player = LocalPlayerObject();
      if (player && EquipAnswered(true) && player->speed.Value() > speedOff_) {
        Pass("equip", (soldItemsText_.empty() ? std::string() : "sold " + soldItemsText_ + " to make room; ") +
                          "boots " + equipItemId_ +
                          " taken off and put on again through their cells and the item detail's use button: speed " +
                          KDR::Numeric::FormatF(speedWorn_, 2) + " -> " + KDR::Numeric::FormatF(speedOff_, 2) + " -> " +
                          KDR::Numeric::FormatF(player->speed.Value(), 2));
        if (StartUpgrade())
          enter(Phase::Upgrade);
        else
          enter(StartQuest() ? Phase::QuestFetch : AfterQuest());
      } else if (phaseTime_ >= equipSeconds) {
        Fail("equip",
             EquipAnswered(true) ? "boots " + equipItemId_ + " are worn again, but the speed stayed at " +
                                       KDR::Numeric::FormatF(player ? player->speed.Value() : 0.0f, 2)
                                 : "the server did not put boots " + equipItemId_ + " on again",
             kStepFailed);
      }
      break;
    }
    case Phase::Upgrade: {
      if (!ItemTapsDone("upgrade")) break;
      PlayerBehavior* player = LocalPlayerObject();
      const auto* worn = player ? player->GetComponent<ICharacterEquipments>() : nullptr;
      const auto boots = worn ? worn->GetEquipped(BM::EquipmentType::Boot) : nullptr;
      // The level and the gold arrive in separate updates: the step waits for both.
      if (boots && boots->id.str() == equipItemId_ && boots->level > levelBefore_ && player->GetGold() < goldBefore_) {
        Pass("upgrade", "boots " + equipItemId_ + " raised " + itemTaps_.PathText() + " from level " +
                            std::to_string(levelBefore_) + " to " + std::to_string(boots->level) + ", gold " +
                            std::to_string(goldBefore_) + " -> " + std::to_string(player->GetGold()));
        enter(StartQuest() ? Phase::QuestFetch : AfterQuest());
      } else if (phaseTime_ >= equipSeconds) {
        Fail("upgrade",
             "the server did not raise boots " + equipItemId_ + " (level " + std::to_string(boots ? boots->level : -1) +
                 ", gold " + std::to_string(player ? player->GetGold() : 0) + ")",
             kStepFailed);
      }
      break;
    }
    case Phase::QuestFetch: {
      // The quest window's login tab, opened by taps, asks the server for the calendar.
      if (const auto why = QuestWindowShown() ? std::nullopt : QuestWindowWithheld()) {
        Skip("quest", *why);
        enter(AfterQuest());
        break;
      }
      const StepSupport::TapSequence::State taps = questTaps_.Update(platform::Time::deltaTime());
      if (taps == StepSupport::TapSequence::State::Failed) {
        Fail("quest", "the login calendar: " + questTaps_.failure(), kStepFailed);
        break;
      }
      const ClientQuestManager* quests = ClientQuestManager::Instance();
      const auto& list = quests ? quests->GetContinuousLoginQuestDatas() : nullptr;
      if (taps == StepSupport::TapSequence::State::Done && list && list != questSeen_) {
        ClaimLoginQuest();
        if (!finished_ && At("quest").state == StepState::Pending)
          enter(Phase::QuestClaim);
        else if (!finished_)
          enter(AfterQuest());
      } else if (phaseTime_ >= questSeconds * 3) {
        Fail("quest",
             taps == StepSupport::TapSequence::State::Done ? "the server sent no login-streak quests to the login tab"
                                                           : "the login calendar did not open",
             kStepFailed);
      }
      break;
    }
    case Phase::QuestClaim: {
      if (questTaps_.Update(platform::Time::deltaTime()) == StepSupport::TapSequence::State::Failed) {
        Fail("quest", "the login calendar: " + questTaps_.failure(), kStepFailed);
        break;
      }
      const auto quest = FindLoginQuest(questId_);
      // A line of days goes on to its next day; a quest of one goal is kept as rewarded.
      if (quest && (quest->questState == BM::QuestState::Rewarded || quest->questLevel > questLevelBefore_)) {
        Pass("quest",
             "claimed login-streak quest " + std::to_string(questId_) + " (reward box " +
                 std::to_string(quest->rewardId) +
                 ") with the Claim of the quest window's login tab: the server's list shows it " +
                 (quest->questState == BM::QuestState::Rewarded ? std::string("rewarded")
                                                                : "at day " + std::to_string(quest->questLevel)));
        StepSupport::TapClose(QuestWindowShown());
        enter(AfterQuest());
      } else if (phaseTime_ >= questSeconds) {
        Fail("quest",
             "login-streak quest " + std::to_string(questId_) + " is still " +
                 (quest ? KDR::EnumName(quest->questState) : std::string("missing")) + " after the claim",
             kStepFailed);
      }
      break;
    }
    case Phase::BeginnerFetch: {
      const ClientQuestManager* quests = ClientQuestManager::Instance();
      if (quests && quests->GetMyBeginnerQuestData()) {
        enter(Phase::BeginnerWalk);
      } else if (phaseTime_ >= questSeconds) {
        Skip("beginner", "the server sent no beginner quest");
        enter(StartMining());
      }
      break;
    }
    case Phase::BeginnerWalk:
      // The governor met as the line asks; the beginner quest window claims each meeting.
      if (Judge("beginner", BeginnerLine().UpdateMeetings(platform::Time::deltaTime()))) enter(Phase::BeginnerClaim);
      break;
    case Phase::BeginnerClaim: {
      // The rewards reach the bag or the gold a moment after the claims' replies: the mine step
      // must not take them for a tile's loot.
      PlayerBehavior* player = LocalPlayerObject();
      if (phaseTime_ >= 3) {
        bagBefore_ = BagCount();
        mineGoldBefore_ = player ? player->GetGold() : 0;
        enter(StartMining());
      }
      break;
    }
    case Phase::Meet:
      if (partner.empty()) {
        Skip("meet", "one player in this run");
        Skip("chat", "one player in this run");
        enter(FirstItemPhase());
        break;
      }
      Meet();
      if (finished_) break;
      if (At("meet").state == StepState::Passed) enter(Phase::Chat);
      break;
    case Phase::Chat:
      Chat();
      if (finished_) break;
      // In the beginner land the chat waits for the centre land, where the players go on to.
      if (At("chat").state != StepState::Pending || (chatInCentre_ && !chat_))
        enter(chatInCentre_ && chat_ ? Phase::Logout : Phase::MeetLinger);
      break;
    case Phase::MeetLinger:
      // Staying a little lets the other player see this one too; once it has left there is no one to wait for.
      if (phaseTime_ >= meetLingerSeconds || !FindPartner()) enter(FirstItemPhase());
      break;
    case Phase::MineWalk:
      // A monster a tile let out that comes near on the way is fought first.
      if (At("fight").state == StepState::Pending)
        if (platform::NetworkIdentity* monster = FindMonster(3.0f)) {
          StartFight(*monster);
          enter(Phase::Fight);
          break;
        }
      if (WalkToTile()) {
        enter(Phase::MineHit);
      } else if (phaseTime_ >= walkSeconds + 14) {
        // Something stands in the way: the next tile, or the end of the step.
        if (auto* stick = stick_ ? stick_->GetComponent<BatchStick>() : nullptr) stick->value = {};
        platform::Debug::Log("[E2E] Tile " + std::to_string(mineCell_.x) + "_" + std::to_string(mineCell_.y) +
                             " could not be reached");
        ++tilesBroken_;
        enter(MoreTiles() && StartMine() ? Phase::MineWalk : AfterTile());
      }
      break;
    case Phase::MineHit: {
      WorldManager* world = WorldManager::Existing();
      const BM::MapData* tile = world ? world->GetMapData(mineCell_) : nullptr;
      // A monster in reach takes the server's hits from the tile: it is fought first.
      if (platform::NetworkIdentity* monster = FindMonster(At("fight").state == StepState::Pending ? 3.0f : 2.0f)) {
        StartFight(*monster);
        enter(Phase::Fight);
        break;
      }
      // Any change is the server at work: this side's copy of a tile can read higher again for a
      // moment (a chunk sent afresh), and only a fall would leave the hits that follow unseen.
      if (tile && tile->health != tileLastHealth_) {
        tileLastHealth_ = tile->health;
        tileIdle_ = 0;
      } else {
        tileIdle_ += platform::Time::deltaTime();
      }
      if (!tile || tile->health <= 0) {
        ++tilesBroken_;
        // The monster a tile lets out, and its loot, reach this side a moment after the tile.
        enter(At("fight").state == StepState::Pending ? Phase::TileBroke : AfterTile());
      } else if (tileIdle_ >= 8) {
        // No hit for 8 s (the player was pushed off it, or something else in reach took the hits,
        // such as a character the client does not see as a monster): the next tile.
        platform::Debug::Log("[E2E] Tile " + std::to_string(mineCell_.x) + "_" + std::to_string(mineCell_.y) +
                             (tileLastHealth_ < tileFullHealth_ ? " stopped taking hits at " : " took no hit at ") +
                             std::to_string(tile->health));
        ++tilesBroken_;
        enter(MoreTiles() && StartMine() ? Phase::MineWalk : AfterTile());
      } else if (phaseTime_ >= tileSeconds) {
        // A slow tile shares the server's hits with something in reach (a monster, the other
        // player): the next tile, as for one that took no hit.
        platform::Debug::Log("[E2E] Tile " + std::to_string(mineCell_.x) + "_" + std::to_string(mineCell_.y) +
                             " still has " + std::to_string(tile->health) + " health after " +
                             std::to_string(static_cast<int>(tileSeconds)) + " s");
        ++tilesBroken_;
        enter(MoreTiles() && StartMine() ? Phase::MineWalk : AfterTile());
      }
      break;
    }
    case Phase::TileBroke:
      if (FindMonster(kMonsterSearch)) {
        enter(AfterTile());
      } else if (phaseTime_ >= monsterShowSeconds) {
        LogMonstersSeen();
        enter(AfterTile());
      }
      break;
    case Phase::Fight: {
      platform::NetworkIdentity* monster = platform::NetworkClient::FindSpawned(monsterId_);
      const auto* mob = monster ? monster->GetComponent<CharacterBehavior>() : nullptr;
      PlayerBehavior* player = LocalPlayerObject();
      auto* stick = stick_ ? stick_->GetComponent<BatchStick>() : nullptr;
      if (!player) {
        Fail("fight", "the player object went during the fight", kStepFailed);
        break;
      }
      if (!mob || mob->GetHealth() <= 0) {
        if (stick) stick->value = {};
        // The kill's reward reaches the bag or the gold once the server stored it.
        if (monsterDownAt_ < 0) monsterDownAt_ = phaseTime_;
        const int32_t bag = BagCount();
        const int64_t gold = player->GetGold();
        const bool looted = bag > fightBagBefore_ || gold > fightGoldBefore_;
        if (looted) {
          // A second monster that came in the way does not rewrite the first fight.
          if (At("fight").state == StepState::Pending)
            Pass("fight", "monster " + std::to_string(monsterCard_) + " fought down by the server's hits in " +
                              KDR::Numeric::FormatF(monsterDownAt_, 1) + " s, " +
                              std::to_string(static_cast<int>(player->GetHealth())) + " health left; its loot: bag " +
                              std::to_string(fightBagBefore_) + " -> " + std::to_string(bag) + ", gold " +
                              std::to_string(fightGoldBefore_) + " -> " + std::to_string(gold));
          // What the tiles give is judged from here on.
          bagBefore_ = bag;
          mineGoldBefore_ = gold;
          enter(AfterTile());
        } else if (phaseTime_ - monsterDownAt_ >= 5) {
          // The kill's box goes to the character whose hit felled it: another player's last hit
          // took this one, and the next monster is fought.
          ++lootlessKills_;
          platform::Debug::Log("[E2E] Monster " + std::to_string(monsterCard_) +
                               " went down without loot for this character (another's hit felled it)");
          if (At("fight").state == StepState::Pending && lootlessKills_ >= kLootlessKillsAllowed)
            Skip("fight", std::to_string(lootlessKills_) + " monster(s) fought down, each by another's last hit: " +
                              "their loot went to that character");
          bagBefore_ = bag;
          mineGoldBefore_ = gold;
          enter(AfterTile());
        }
      } else if (const WorldManager* world = WorldManager::Existing();
                 monsterIdle_ >= 10 && !fightLedOut_ && world && !InSafeZone(*world, fightFrom_) &&
                 !SafeAreaText(OwnPosition(*player), mob->Position2D()).empty()) {
        // The chase went into a safe area, where no hit lands: a player walks back out to where the
        // fight began, and the monster, still chasing, follows.
        fightLedOut_ = true;
        leadOutTime_ = 0;
        monsterIdle_ = 0;
        platform::Debug::Log("[E2E] The fight drifted into a safe area: walking back to " +
                             StepSupport::PositionText(fightFrom_) + " for the monster to follow");
      } else if (leadOutTime_ >= 0) {
        leadOutTime_ += platform::Time::deltaTime();
        const platform::Vector2 back = fightFrom_ - OwnPosition(*player);
        if (back.magnitude() < 0.3f || leadOutTime_ > 8) {
          leadOutTime_ = -1;
          if (stick) stick->value = {};
        } else if (stick) {
          stick->value = back.normalized();
        }
        monsterIdle_ = mob->GetHealth() < monsterLastValue_ ? 0 : monsterIdle_ + platform::Time::deltaTime();
        monsterLastValue_ = mob->GetHealth();
      } else if (monsterIdle_ >= 10) {
        // Ten seconds without a hit on it: it stands where the player cannot reach it.
        if (stick) stick->value = {};
        if (At("fight").state == StepState::Pending)
          Skip("fight", "monster " + std::to_string(monsterCard_) + " took no hit in 10 s at " +
                            std::to_string(static_cast<int>(mob->GetHealth())) + " health, " +
                            KDR::Numeric::FormatF((mob->Position2D() - OwnPosition(*player)).magnitude(), 1) +
                            " from the character (damage stat " + JourneyDamageText(*player) + ")" +
                            SafeAreaText(OwnPosition(*player), mob->Position2D()));
        enter(AfterTile());
      } else if (phaseTime_ >= fightSeconds) {
        const std::string still = "monster " + std::to_string(monsterCard_) + " still has " +
                                  std::to_string(static_cast<int>(mob->GetHealth())) + " health after " +
                                  std::to_string(static_cast<int>(fightSeconds)) + " s";
        // Hits that land, but at a pace that would take the monster down only in many times the
        // fight's time: a monster of a land beyond this character's means (a later run's tiles lie
        // by the clan's village), not hits gone wrong.
        const float taken = monsterStartValue_ - mob->GetHealth();
        if (taken > 0 && mob->GetHealth() > 3 * taken) {
          if (stick) stick->value = {};
          if (At("fight").state == StepState::Pending)
            Skip("fight", still + ": the server's hits took " + std::to_string(static_cast<int>(taken)) + " of its " +
                              std::to_string(static_cast<int>(monsterStartValue_)) +
                              ", too strong a monster for this character (damage stat " + JourneyDamageText(*player) +
                              ")");
          enter(AfterTile());
        } else {
          Fail("fight", still, kStepFailed);
        }
      } else if (stick) {
        LogFightSecond(*player, *mob);
        monsterIdle_ = mob->GetHealth() < monsterLastValue_ ? 0 : monsterIdle_ + platform::Time::deltaTime();
        monsterLastValue_ = mob->GetHealth();
        // Close in while it is out of reach; stand still in reach, where the server's hits land,
        // but not on a safe area's edge with the monster beyond it: no hit lands either way there.
        const platform::Vector2 to = mob->Position2D() - OwnPosition(*player);
        const WorldManager* world = WorldManager::Existing();
        const bool sheltered = world && InSafeZone(*world, OwnPosition(*player));
        stick->value = to.magnitude() > (sheltered ? 0.1f : 1.0f) ? to.normalized() : platform::Vector2{};
      }
      break;
    }
    case Phase::Revive: {
      PlayerBehavior* player = LocalPlayerObject();
      const bool up = player && player->GetHealth() > 0;
      // The HUD's revive button, as a player comes back: judged as the revive step at the first
      // fall, tapped again at each later one (where it takes no tap, the character stays down and
      // the steps after say so).
      if (player && At("revive").state == StepState::Pending) {
        const std::optional<std::string> verdict =
            hudRevive_.Update(platform::Time::deltaTime(), *player, OwnPosition(*player));
        if (!verdict) break;
        if (verdict->empty())
          Pass("revive", hudRevive_.PassText(OwnPosition(*player)) + " (" + lastFall_ + ")");
        else
          Fail("revive", *verdict + " (" + lastFall_ + ")", kStepFailed);
      }
      if (!up && player && phaseTime_ < reviveSeconds) {
        if (phaseTime_ - reviveAskedAt_ >= 2 && BatchHudRevive::TapButton()) reviveAskedAt_ = phaseTime_;
        break;
      }
      // The steps after the tiles wait for answers to what they sent: they go on where they were.
      const bool field = OnTiles(reviveFrom_) || reviveFrom_ == Phase::Fight;
      std::string why;
      // A server that does not revive is asked no more: the run goes on as the character is.
      reviveRefused_ = !up;
      if (!up)
        why = lastFall_ + "; the server did not revive the character within " +
              std::to_string(static_cast<int>(reviveSeconds)) + " s";
      else if (falls_ >= kFallsAllowed)
        why = lastFall_ + " (" + std::to_string(falls_) + " falls in this run; revived)";
      if (!why.empty()) {
        if (At("mine").state == StepState::Pending)
          Skip("mine", why + "; " + std::to_string(tilesBroken_) + " broken tile(s) before any loot");
        if (At("fight").state == StepState::Pending) Skip("fight", why);
        enter(field ? Phase::Logout : reviveFrom_);
        break;
      }
      // What the fall cost (gold) is not loot missed: the bag and the gold count from here.
      bagBefore_ = fightBagBefore_ = BagCount();
      mineGoldBefore_ = fightGoldBefore_ = player->GetGold();
      platform::NetworkIdentity* monster = platform::NetworkClient::FindSpawned(monsterId_);
      const auto* mob = monster ? monster->GetComponent<CharacterBehavior>() : nullptr;
      if (reviveFrom_ == Phase::Fight && monster && mob && mob->GetHealth() > 0) {
        // Back where it fell, with full health: the monster has not healed.
        StartFight(*monster);
        enter(Phase::Fight);
      } else {
        enter(field ? AfterTile() : reviveFrom_);
      }
      break;
    }
    case Phase::Line:
      if (Judge("line", BeginnerLine().UpdateLine(platform::Time::deltaTime()))) enter(Phase::Teleport);
      break;
    case Phase::Teleport:
      if (Judge("teleport", BeginnerLine().UpdateTeleport(platform::Time::deltaTime()))) {
        // The walk's end lies in the land left behind: the logout is where the trip put the player.
        if (At("teleport").state == StepState::Passed) walkEnd_.reset();
        enter(Phase::Logout);
      }
      break;
    case Phase::Logout:
      if (At("line").state == StepState::Pending) {
        enter(Phase::Line);
        break;
      }
      if (transfer && At("transfer").state == StepState::Pending) {
        for (Step& step : steps_)
          if (step.state == StepState::Pending && step.name != "transfer" && step.name != "arrival" &&
              step.name != "revive" && step.name != "logout")
            Skip(step.name, "the session moves its character to another server instead");
        // The walk's end lies on the server left behind.
        walkEnd_.reset();
        enter(Phase::Transfer);
        break;
      }
      // The quest window waits for the land outside the beginner one.
      if (At("quest").state == StepState::Pending) {
        questLate_ = true;
        enter(StartQuest() ? Phase::QuestFetch : Phase::Logout);
        break;
      }
      // The vault first: the craft window sends no craft while the bag is full.
      if (At("vault").state == StepState::Pending) {
        enter(StartVault());
        break;
      }
      if (At("craft").state == StepState::Pending) {
        enter(StartCraft());
        break;
      }
      if (At("email").state == StepState::Pending) {
        if (!CheckEmail()) enter(Phase::Email);
        break;
      }
      if (At("market").state == StepState::Pending) {
        if (!CheckMarket()) enter(Phase::Market);
        break;
      }
      if (At("mail").state == StepState::Pending) {
        if (!CheckMail()) enter(Phase::Mail);
        break;
      }
      if (At("chat").state == StepState::Pending && chatInCentre_ && !partner.empty()) {
        PlayerBehavior* self = LocalPlayerObject();
        if (self && !self->LocalPlayer().IsInBeginnerLand()) {
          enter(Phase::Chat);
          break;
        }
        Skip("chat", "the game shows no world chat in the beginner land, which this player did not leave");
      }
      if (At("clan").state == StepState::Pending) {
        if (!CheckClan()) enter(Phase::Clan);
        break;
      }
      if (At("arena").state == StepState::Pending) {
        if (!CheckArena()) enter(Phase::Arena);
        break;
      }
      if (At("ranking").state == StepState::Pending) {
        if (!CheckRanking()) enter(Phase::Ranking);
        break;
      }
      if (At("village").state == StepState::Pending) {
        if (!CheckVillage()) enter(Phase::Village);
        break;
      }
      if (At("farrevive").state == StepState::Pending) {
        if (!CheckFarRevive()) enter(Phase::FarRevive);
        break;
      }
      if (At("revive").state == StepState::Pending) Skip("revive", "the character did not fall in this run");
      if (holdBeforeLogout) {
        if (roam) Roam();
        break;
      }
      if (!returned_ && walkEnd_) {
        returned_ = true;
        if (AuthorativePlayerMovement* movement = LocalMovement();
            movement && (movement->latestServerPosition - *walkEnd_).magnitude() > 1.5f) {
          platform::Debug::Log("[E2E] Walking back to where the walk ended");
          reviveAskedAt_ = -2;
          enter(Phase::Return);
          break;
        }
      }
      // The server may still apply the last inputs: the position to keep is the one it settled on.
      if (AuthorativePlayerMovement* movement = LocalMovement(); movement && logoutSettle_ < 3) {
        if (auto* stick = stick_ ? stick_->GetComponent<BatchStick>() : nullptr) stick->value = {};
        logoutSettle_ += platform::Time::deltaTime();
        const bool still = (movement->latestServerPosition - logoutAt_).sqrMagnitude() < 1e-6f &&
                           movement->latestServerInput.sqrMagnitude() < 1e-6f;
        logoutAt_ = movement->latestServerPosition;
        logoutStill_ = still ? logoutStill_ + platform::Time::deltaTime() : 0;
        if (logoutStill_ < 0.5f) break;
      }
      leftWith_ = KeptStateText();
      // Where the server has the player is where the next session starts.
      if (AuthorativePlayerMovement* movement = LocalMovement(); movement && movement->hasServerPosition)
        leftAt_ = "(" + KDR::Numeric::FormatF(movement->latestServerPosition.x, 1) + ", " +
                  KDR::Numeric::FormatF(movement->latestServerPosition.y, 1) + ")";
      StartLogout();
      enter(Phase::WaitLogout);
      break;
    case Phase::Craft:
      if (CheckCraft()) enter(Phase::CraftBack);
      break;
    case Phase::CraftBack:
      // Back from the fire craft to where the step began, by the village.
      if (fireCraft_->WalkBack(platform::Time::deltaTime())) enter(Phase::Logout);
      break;
    case Phase::Vault:
      // The move is asked through the vault window; the server's answer is waited for from its tap.
      if (vaultTaps_.state() == StepSupport::TapSequence::State::Running) {
        if (vaultTaps_.Update(platform::Time::deltaTime()) == StepSupport::TapSequence::State::Failed)
          Fail("vault",
               "the move of " + vaultItemId_ + " through the vault window failed: " + vaultTaps_.failure() +
                   (vaultWhy_->empty() ? std::string() : ": " + *vaultWhy_),
               kStepFailed);
        phaseTime_ = 0;
        break;
      }
      if (CheckVault()) enter(Phase::Logout);
      break;
    case Phase::Email:
      if (CheckEmail()) enter(Phase::Logout);
      break;
    case Phase::Market:
      if (CheckMarket()) enter(Phase::Logout);
      break;
    case Phase::Mail:
      if (CheckMail()) enter(Phase::Logout);
      break;
    case Phase::Clan:
      if (CheckClan()) enter(Phase::Logout);
      break;
    case Phase::Arena:
      if (CheckArena()) enter(Phase::Logout);
      break;
    case Phase::Ranking:
      if (CheckRanking()) enter(Phase::Logout);
      break;
    case Phase::Village:
      if (CheckVillage()) enter(Phase::Logout);
      break;
    case Phase::FarRevive:
      if (CheckFarRevive()) enter(Phase::Logout);
      break;
    case Phase::Transfer:
      if (CheckTransfer(false)) enter(At("transfer").state == StepState::Passed ? Phase::Destination : Phase::Logout);
      break;
    case Phase::Destination:
      if (CheckTransfer(true)) enter(Phase::Logout);
      break;
    case Phase::Return:
      // A character that fell comes back first; one held up on the way logs out where it stands.
      // (The HUD's revive button, once every 2 s while it is down.)
      if (PlayerBehavior* player = LocalPlayerObject();
          player && player->GetHealth() <= 0 && phaseTime_ - reviveAskedAt_ >= 2 && BatchHudRevive::TapButton())
        reviveAskedAt_ = phaseTime_;
      if (WalkToward(*walkEnd_, 1.0f) || phaseTime_ >= 20) {
        if (auto* stick = stick_ ? stick_->GetComponent<BatchStick>() : nullptr) stick->value = {};
        enter(Phase::Logout);
      }
      break;
    case Phase::WaitLogout:
      if (!platform::NetworkClient::active()) {
        Pass("logout", "disconnected cleanly" + (leftAt_.empty() ? std::string() : " at " + leftAt_) +
                           (leftWith_.empty() ? std::string() : ", left with " + leftWith_));
        Finish(kSucceeded);
      }
      break;
    case Phase::Done: break;
  }
}

void BatchSessionJourney::CheckWorld() {
  WorldManager* world = WorldManager::Existing();
  const std::vector<WorldManager::LandPtr> lands = world ? world->Lands() : std::vector<WorldManager::LandPtr>{};
  if (lands.empty()) {
    Skip("world", "this client generated no lands");
    return;
  }
  std::vector<const RuntimeLandData*> raw;
  for (const auto& land : lands) raw.push_back(land.get());
  const std::string hash = WorldHash::ToText(WorldHash::OfWorld(raw));
  // The server logs the same line for its lands; scripts/run compares the two.
  platform::Debug::Log("[E2E] World hash " + hash + " over " + std::to_string(lands.size()) + " lands");
  Pass("world", "hash " + hash + " over " + std::to_string(lands.size()) + " lands");
}

bool BatchSessionJourney::StartWalk() {
  // The server moves a player only within its lands: without a world there is nothing to walk on.
  if (At("world").state != StepState::Passed) {
    Skip("walk", "no world to walk on");
    return false;
  }
  AuthorativePlayerMovement* movement = LocalMovement();
  UIManager* ui = UIManager::instance();
  if (!movement || !ui) {
    Skip("walk", movement ? "no UI manager to hold the stick" : "the player object has no movement");
    return false;
  }
  platform::GameObject* go = platform::GameObject::Create("BatchStick");
  auto* stick = go->AddComponent<BatchStick>();
  stick->value = {1, 0};
  stick_ = platform::Ref<platform::GameObject>(go);
  const platform::Ref<platform::Component> asComponent(stick);
  ui->fixedJoystick = asComponent;
  ui->floatingJoystick = asComponent;
  ui->dynamicJoystick = asComponent;
  ui->EnableJoystick(true);
  walkStart_ = movement->hasServerPosition ? movement->latestServerPosition : movement->predictedRenderPosition;
  // What earlier runs crafted, as the character came in: the craft step finds its own among them.
  const ILocalPlayer* self = UIManager::LocalPlayer();
  if (PlayerBehavior* player = LocalPlayerObject(); player && self && !self->characterName().empty())
    for (const ItemContainerKind kind : {ItemContainerKind::Inventory, ItemContainerKind::Equipment})
      if (const ICharacterItems* held = player->GetItemContainer(kind))
        for (const auto& e : held->GetEquipments())
          if (e && e->madeBy.str() == self->characterName()) craftedBefore_.push_back(e->id.str());
  return true;
}

void BatchSessionJourney::EndWalk() {
  AuthorativePlayerMovement* movement = LocalMovement();
  if (!movement) {
    Fail("walk", "the player object went during the walk", kStepFailed);
    return;
  }
  const platform::Vector2 client = movement->predictedRenderPosition;
  const platform::Vector2 server = movement->latestServerPosition;
  try {
    LocalE2EMovementProbeValidator::ValidateClient(client.x - walkStart_.x, client.y - walkStart_.y,
                                                   !movement->wasMovingInputLastFrame);
    LocalE2EMovementProbeValidator::ValidateServer(walkStart_.x, walkStart_.y, client.x, client.y, server.x, server.y);
  } catch (const InvalidOperationError& e) {
    // What the stick achieved, and at what speed the server let the player walk.
    const PlayerBehavior* player = movement->GetComponent<PlayerBehavior>();
    Fail("walk",
         std::string(e.what()) + " (moved " + KDR::Numeric::FormatF(client.x - walkStart_.x, 2) + " here, " +
             KDR::Numeric::FormatF(server.x - walkStart_.x, 2) + " on the server, at speed " +
             KDR::Numeric::FormatF(player ? player->speed.Value() : 0.0f, 2) + ")",
         kStepFailed);
    return;
  }
  // Where the server left the player is where the next session starts.
  walkEnd_ = server;
  Pass("walk", "moved " + KDR::Numeric::FormatF(server.x - walkStart_.x, 2) + " units right on the server, to (" +
                   KDR::Numeric::FormatF(server.x, 1) + ", " + KDR::Numeric::FormatF(server.y, 1) + ")");
}

BatchSessionJourney::Phase BatchSessionJourney::FirstItemPhase() {
  if (StartEquip()) return soldItemId_.empty() ? Phase::EquipOff : Phase::MakeRoom;
  if (StartUpgrade()) return Phase::Upgrade;
  return StartQuest() ? Phase::QuestFetch : AfterQuest();
}

bool BatchSessionJourney::StartEquip() {
  PlayerBehavior* player = LocalPlayerObject();
  const auto* worn = player ? player->GetComponent<ICharacterEquipments>() : nullptr;
  if (!worn || !player->GetComponent<ICharacterInventory>()) {
    Skip("equip", "the player object holds no item containers");
    return false;
  }
  const auto boots = worn->GetEquipped(BM::EquipmentType::Boot);
  if (!boots) {
    Skip("equip", "the character wears no boots");
    return false;
  }
  equipItemId_ = boots->id.str();
  speedWorn_ = player->speed.Value();
  soldItemId_.clear();
  soldItemsText_.clear();
  roomSales_ = 0;
  bool bagFull = false, ingredientsFull = false;
  if (!player->CanUnEquipEquipment(boots.get(), bagFull, ingredientsFull) && bagFull) {
    // Loot fills the bag run after run: items of it are sold, as a player would, to make room.
    soldItemId_ = SellableBagItem(*player, {});
    if (soldItemId_.empty()) {
      Skip("equip", "the bag is full and holds nothing that can be sold");
      return false;
    }
    soldItemsText_ = soldItemId_;
    itemTaps_.Start(soldItemId_, ItemDetailTaps::Button::Sell);
    return true;
  }
  itemTaps_.Start(equipItemId_, ItemDetailTaps::Button::Use);
  return true;
}

bool BatchSessionJourney::ItemTapsDone(std::string_view step) {
  if (!itemTaps_.Busy()) return true;
  if (itemTaps_.Update(platform::Time::deltaTime()) == ItemDetailTaps::State::Failed)
    Fail(step, itemTaps_.failure(), kStepFailed);
  // The server's answer is waited for from the tap that asked it.
  phaseTime_ = 0;
  return false;
}

bool BatchSessionJourney::BagStillFull() const {
  PlayerBehavior* player = LocalPlayerObject();
  const auto* worn = player ? player->GetComponent<ICharacterEquipments>() : nullptr;
  const auto boots = worn ? worn->GetEquipped(BM::EquipmentType::Boot) : nullptr;
  bool bagFull = false, ingredientsFull = false;
  return boots && !player->CanUnEquipEquipment(boots.get(), bagFull, ingredientsFull) && bagFull;
}

bool BatchSessionJourney::SoldItemGone() const {
  PlayerBehavior* player = LocalPlayerObject();
  const auto* bag = player ? player->GetComponent<ICharacterInventory>() : nullptr;
  return bag && !bag->FindEquipment(soldItemId_);
}

bool BatchSessionJourney::EquipAnswered(bool wearing) const {
  PlayerBehavior* player = LocalPlayerObject();
  const auto* worn = player ? player->GetComponent<ICharacterEquipments>() : nullptr;
  const auto* bag = player ? player->GetComponent<ICharacterInventory>() : nullptr;
  if (!worn || !bag) return false;
  const auto boots = worn->GetEquipped(BM::EquipmentType::Boot);
  const bool onFeet = boots && boots->id.str() == equipItemId_;
  const bool inBag = bag->FindEquipment(equipItemId_) != nullptr;
  return wearing ? onFeet && !inBag : inBag && !onFeet;
}

bool BatchSessionJourney::StartUpgrade() {
  PlayerBehavior* player = LocalPlayerObject();
  const auto* worn = player ? player->GetComponent<ICharacterEquipments>() : nullptr;
  const auto boots = worn ? worn->GetEquipped(BM::EquipmentType::Boot) : nullptr;
  if (!boots) {
    Skip("upgrade", "the character wears no boots");
    return false;
  }
  const auto card = boots->GetCard();
  if (!card || !card->canUpgrade) {
    Skip("upgrade", "boots " + boots->id.str() + " cannot be upgraded");
    return false;
  }
  // The level a player's window stops at: the server refuses anything past it.
  const auto config = BM::TryGetGameDataConfig();
  if (const int32_t cap = config ? config->maxLevel : BM::GameDataConfig().maxLevel; boots->level >= cap) {
    Skip("upgrade", "boots " + boots->id.str() + " are at the highest level, " + std::to_string(cap));
    return false;
  }
  // The price a player's window shows before it sends: what the gold cannot cover is not asked.
  const BM::CurrencyData price = BM::ItemPrices::GetUpgradeCost(*boots);
  const int64_t gold = player->GetGold();
  if (price.currencyId != static_cast<int32_t>(BM::CurrencyID::Gold) || price.value <= 0 || price.value > gold) {
    Skip("upgrade", "the next level of boots " + boots->id.str() + " costs " + std::to_string(price.value) +
                        " of currency " + std::to_string(price.currencyId) + "; the character has " +
                        std::to_string(gold) + " gold");
    return false;
  }
  equipItemId_ = boots->id.str();
  levelBefore_ = boots->level;
  goldBefore_ = gold;
  itemTaps_.Start(equipItemId_, ItemDetailTaps::Button::Upgrade);
  return true;
}

std::string BatchSessionJourney::KeptStateText() {
  PlayerBehavior* player = LocalPlayerObject();
  if (!player) return {};
  const auto* worn = player->GetComponent<ICharacterEquipments>();
  const auto boots = worn ? worn->GetEquipped(BM::EquipmentType::Boot) : nullptr;
  return "gold " + std::to_string(player->GetGold()) + ", boots level " +
         (boots ? std::to_string(boots->level) : std::string("none")) + ", bag " + std::to_string(BagCount());
}

std::optional<std::string> BatchSessionJourney::QuestWindowWithheld() {
  const ClientQuestManager* quests = ClientQuestManager::Instance();
  const auto& login = quests ? quests->GetContinuousLoginQuestDatas() : nullptr;
  const auto& achievements = quests ? quests->GetAchievements() : nullptr;
  if (login && login->empty()) return "the server keeps no login-streak quests for this character";
  // The window opens with both lists only (it shows a notice instead).
  if (achievements && achievements->empty())
    return "the quest window opens with the season's achievements only, of which the server keeps none";
  return std::nullopt;
}

DailyQuestsView* BatchSessionJourney::QuestWindowShown() {
  return dynamic_cast<DailyQuestsView*>(StepSupport::ShownWindow("DailyQuestsView"));
}

bool BatchSessionJourney::StartQuest() {
  PlayerBehavior* player = LocalPlayerObject();
  ClientQuestManager* quests = ClientQuestManager::Instance();
  if (!player || !quests) {
    Skip("quest", player ? "this client keeps no quests" : "no player object");
    return false;
  }
  // The HUD menu offers the quest window outside the beginner land only: there the step waits for
  // the round after the line, which takes the player to the centre land.
  if (!StepSupport::MenuOffers(UIElementType::DailyQuest)) {
    if (questLate_) Skip("quest", "the HUD menu offers no quest window where this player stands (the beginner land)");
    return false;
  }
  if (const auto why = QuestWindowWithheld()) {
    Skip("quest", *why);
    return false;
  }
  // Held, so the calendar the login tab asks for is told from this one.
  questSeen_ = quests->GetContinuousLoginQuestDatas();
  const auto login = static_cast<int>(DailyQuestsView::DailyQuestTab::Login);
  questTaps_.Start({StepSupport::BackToHud(),
                    {"the HUD menu's quest entry",
                     [] {
                       if (QuestWindowShown()) return true;
                       // The window opens once the land's quests are in (it shows a notice before).
                       const ClientQuestManager* q = ClientQuestManager::Instance();
                       const auto& held = q ? q->GetContinuousLoginQuestDatas() : nullptr;
                       const auto& achievements = q ? q->GetAchievements() : nullptr;
                       if (!held || held->empty() || !achievements || achievements->empty()) return false;
                       return StepSupport::TapMenuEntryShown(UIElementType::DailyQuest);
                     }},
                    {"the quest window's login tab",
                     [login] {
                       DailyQuestsView* window = QuestWindowShown();
                       return window && StepSupport::TapTabShown(window->tabsUI.get(), login);
                     }}},
                   questSeconds);
  return true;
}

std::shared_ptr<const BM::QuestData> BatchSessionJourney::FindLoginQuest(int32_t questId) {
  const ClientQuestManager* quests = ClientQuestManager::Instance();
  const auto& list = quests ? quests->GetContinuousLoginQuestDatas() : nullptr;
  if (!list) return nullptr;
  for (const auto& quest : *list)
    if (quest && quest->questId == questId) return quest;
  return nullptr;
}

void BatchSessionJourney::ClaimLoginQuest() {
  const auto& list = ClientQuestManager::Instance()->GetContinuousLoginQuestDatas();
  // What the login tab offers, judged as the server judges it from what it just sent.
  const std::vector<int32_t> claimable = LoginGiftPanel::ClaimableQuestIds();
  if (claimable.empty()) {
    StepSupport::TapClose(QuestWindowShown());
    for (const auto& quest : *list)
      // A later run of the same day has claimed what there was to claim: the server kept it.
      if (quest && quest->questState == BM::QuestState::Rewarded) {
        Pass("quest", "login-streak quest " + std::to_string(quest->questId) +
                          " is kept as rewarded; the login tab offers nothing more to claim today");
        return;
      }
    std::string seen;
    for (const auto& quest : *list) {
      if (!quest) continue;
      seen += seen.empty() ? " (" : ", ";
      seen += std::to_string(quest->questId) + " at day " + std::to_string(quest->questLevel) + " " +
              KDR::EnumName(quest->questState);
    }
    Skip("quest", "the login tab offers no claim: none of the " + std::to_string(list->size()) +
                      " login-streak quests is reached by the server's count of " +
                      std::to_string(ClientQuestManager::Instance()->GetNumberLoginOnSeason_Statistic()) + " login(s)" +
                      (seen.empty() ? std::string() : seen + ")"));
    return;
  }
  questId_ = claimable.front();
  const auto quest = FindLoginQuest(questId_);
  questLevelBefore_ = quest ? quest->questLevel : 0;
  questTaps_.Start({{"the login day's Claim",
                     [] {
                       DailyQuestsView* window = QuestWindowShown();
                       LoginGiftPanel* panel = window ? window->loginGift.get() : nullptr;
                       if (!panel) return false;
                       for (const auto& ref : panel->cells) {
                         LoginGiftUI* day = ref.get();
                         UIElementHost* host = day ? day->uiElementHost.get() : nullptr;
                         platform::Button* claim = host ? host->FindButton(UIElementType::Claim) : nullptr;
                         if (claim && claim->gameObject().activeInHierarchy()) return StepSupport::TapButton(claim);
                       }
                       return false;
                     }}},
                   questSeconds);
}

platform::NetworkIdentity* BatchSessionJourney::FindPartner() const {
  PlayerBehavior* other = partner.empty() ? nullptr : StepSupport::AccountPlayer(partner);
  return other ? other->GetComponent<platform::NetworkIdentity>() : nullptr;
}

void BatchSessionJourney::Meet() {
  platform::NetworkIdentity* seen = FindPartner();
  if (!seen) {
    partnerStill_ = -1;
    // Out of sight: both players head for the meeting point and stop where they see each other.
    if (meetAt) WalkToward(*meetAt, 1.0f);
  } else {
    if (meetAt) StopWalking();
    const platform::Vector3 at = seen->transform().position();
    const float dx = at.x - partnerAt_.x, dy = at.y - partnerAt_.y;
    if (partnerStill_ < 0 || dx * dx + dy * dy > 1e-4f) {
      partnerAt_ = at;
      partnerStill_ = 0;
    } else {
      partnerStill_ += platform::Time::deltaTime();
    }
    // A player still walking would show where it passes, not where the server leaves it.
    if (partnerStill_ >= partnerStillSeconds) {
      // Where this player stands on the server, for the partner's sight of it to be checked against.
      std::string standing;
      if (const AuthorativePlayerMovement* movement = LocalMovement())
        standing = ", standing at (" + KDR::Numeric::FormatF(movement->latestServerPosition.x, 1) + ", " +
                   KDR::Numeric::FormatF(movement->latestServerPosition.y, 1) + ")";
      Pass("meet", "sees " + seen->GetComponent<PlayerBehavior>()->GetUserName() + " at (" +
                       KDR::Numeric::FormatF(at.x, 1) + ", " + KDR::Numeric::FormatF(at.y, 1) + ")" + standing);
      return;
    }
  }
  if (phaseTime_ >= meetSeconds)
    Fail("meet",
         (seen ? "saw " + partner + " still moving" : std::string("did not see ") + partner) + " within " +
             std::to_string(static_cast<int>(meetSeconds)) + " s",
         kStepFailed);
}

void BatchSessionJourney::Chat() {
  ChatNetworkBehavior* network = ChatNetworkBehavior::Instance();
  platform::NetworkIdentity* identity = platform::NetworkClient::localPlayer();
  PlayerBehavior* self = identity ? identity->GetComponent<PlayerBehavior>() : nullptr;
  if (!network || !self || !bootstrap) {
    Skip("chat", !network ? "the server sent no chat object" : "no player here");
    return;
  }
  // The game shows no world line in the beginner land (the chat window hides its world tab and
  // drops the lines there): the players talk once they are in the centre land.
  if (self->LocalPlayer().IsInBeginnerLand()) {
    chatInCentre_ = true;
    return;
  }
  const std::string& own = bootstrap->username;
  const std::string said = "hello " + partner + ", from " + own;
  const std::string awaited = "hello " + own + ", from " + partner;
  if (!chat_) chat_ = std::make_shared<StepSupport::ChatExchange>(false, said, awaited);
  switch (chat_->Update(platform::Time::deltaTime())) {
    case StepSupport::ChatExchange::State::Failed:
      Fail("chat", "the world chat: " + chat_->failure(), kStepFailed);
      return;
    case StepSupport::ChatExchange::State::Done:
      Pass("chat", "said '" + said + "' and heard '" + awaited + "' (from " + chat_->heardFrom() +
                       ") in the chat window's world tab" + (chatInCentre_ ? ", in the centre land" : ""));
      return;
    case StepSupport::ChatExchange::State::Running: break;
  }
  const float limit = chatInCentre_ ? chatCentreSeconds : chatSeconds;
  if (phaseTime_ >= limit)
    Fail("chat",
         (chat_->echoed() ? "no '" + awaited + "'" : "the server did not broadcast '" + said + "'") + " within " +
             std::to_string(static_cast<int>(limit)) + " s",
         kStepFailed);
}

void BatchSessionJourney::Roam() {
  auto* stick = stick_ ? stick_->GetComponent<BatchStick>() : nullptr;
  if (!stick) return;
  float heading = roamHeading;
  if (phaseTime_ >= roamOutSeconds) {
    const float leg = roamLegSeconds > 0.1f ? roamLegSeconds : 0.1f;
    heading += 1.5707964f * std::floor((phaseTime_ - roamOutSeconds) / leg);
  }
  stick->value = {std::cos(heading), std::sin(heading)};
}

std::optional<platform::Vector2> BatchSessionJourney::ServerPosition() const {
  const AuthorativePlayerMovement* movement = LocalMovement();
  if (!movement || !movement->hasServerPosition) return std::nullopt;
  return movement->latestServerPosition;
}

int32_t BatchSessionJourney::BagCount() {
  PlayerBehavior* player = LocalPlayerObject();
  if (!player) return 0;
  int32_t count = 0;
  for (const ICharacterItems* items : player->gameObject().GetComponents<ICharacterItems>())
    if (items && (items->ContainerKind() == ItemContainerKind::Inventory ||
                  items->ContainerKind() == ItemContainerKind::Ingredient))
      count += items->ItemCount();
  return count;
}

// Late (after the line), the step returns to the logout's round of the steps left.
BatchSessionJourney::Phase BatchSessionJourney::AfterQuest() { return questLate_ ? Phase::Logout : StartBeginner(); }

BatchSessionJourney::Phase BatchSessionJourney::StartBeginner() {
  PlayerBehavior* player = LocalPlayerObject();
  if (!player || !ClientQuestManager::Instance()) {
    Skip("beginner", player ? "this client keeps no quests" : "no player object");
    return StartMining();
  }
  // The login's initialisation asked for the beginner quest as the game does: its answer is waited for.
  return Phase::BeginnerFetch;
}

void BatchSessionJourney::StopWalking() {
  if (auto* stick = stick_ ? stick_->GetComponent<BatchStick>() : nullptr) stick->value = {};
}

bool BatchSessionJourney::WalkToward(platform::Vector2 target, float within) {
  AuthorativePlayerMovement* movement = LocalMovement();
  auto* stick = stick_ ? stick_->GetComponent<BatchStick>() : nullptr;
  if (!movement || !stick) return false;
  const platform::Vector2 to = target - movement->predictedRenderPosition;
  const bool serverNear = (target - movement->latestServerPosition).magnitude() < within;
  if (to.magnitude() < within) {
    stick->value = {};
    return serverNear;
  }
  stick->value = to.normalized() * std::min(1.0f, 0.3f + to.magnitude());
  return false;
}

void BatchSessionJourney::AbsorbQuestRewards() {
  const ClientQuestManager* quests = ClientQuestManager::Instance();
  const auto quest = quests ? quests->GetMyBeginnerQuestData() : nullptr;
  const int64_t seen = quest ? static_cast<int64_t>(quest->questId) * 8 + static_cast<int>(quest->questState) : -1;
  if (seen != beginnerSeen_) {
    beginnerSeen_ = seen;
    rewardSettleUntil_ = engine().realtimeSinceStartup() + 3;
  }
  if (engine().realtimeSinceStartup() >= rewardSettleUntil_ || !(OnTiles(phase_) || phase_ == Phase::Fight)) return;
  PlayerBehavior* player = LocalPlayerObject();
  bagBefore_ = fightBagBefore_ = BagCount();
  mineGoldBefore_ = fightGoldBefore_ = player ? player->GetGold() : 0;
}

BatchBeginnerLine& BatchSessionJourney::BeginnerLine() {
  if (!line_)
    line_ = std::make_shared<BatchBeginnerLine>(
        [this](platform::Vector2 target, float within) { return WalkToward(target, within); },
        [this] {
          if (auto* stick = stick_ ? stick_->GetComponent<BatchStick>() : nullptr) stick->value = {};
        });
  return *line_;
}

BatchSessionJourney::Phase BatchSessionJourney::StartMining() {
  PlayerBehavior* player = LocalPlayerObject();
  bagBefore_ = BagCount();
  mineGoldBefore_ = player ? player->GetGold() : 0;
  tilesBroken_ = 0;
  // A character that fell in an earlier session comes back first, through the HUD's revive button.
  if (player && player->GetHealth() <= 0) BatchHudRevive::TapButton();
  if (mineTiles <= 0) {
    Skip("mine", "not asked in this run");
    Skip("fight", "not asked in this run");
    return Phase::Logout;
  }
  return StartMine() ? Phase::MineWalk : Phase::Logout;
}

bool BatchSessionJourney::MoreTiles() {
  // Tiles for a monster to fight only while the session leaves time for the steps after it.
  const bool forFight = At("fight").state == StepState::Pending && SecondsLeft() > kAfterFightSeconds;
  const int limit = forFight ? std::max(mineTiles, fightTiles) : mineTiles;
  return tilesBroken_ < limit;
}

bool BatchSessionJourney::OnTiles(Phase phase) {
  return phase == Phase::MineWalk || phase == Phase::MineHit || phase == Phase::TileBroke;
}

double BatchSessionJourney::SecondsLeft() const { return timeLimit - (engine().realtimeSinceStartup() - startedAt_); }

bool BatchSessionJourney::SessionTimeSpent() {
  const auto pending = [this](std::string_view name) { return At(name).state == StepState::Pending; };
  const std::string limit = std::to_string(static_cast<int>(timeLimit)) + " s";
  // Without a character there is no session to cut short: the run failed.
  for (const char* first : {"connect", "login", "character"})
    if (pending(first)) {
      Fail(first, "no result within " + limit, std::string_view(first) == "connect" ? kNoServer : kStepFailed);
      return true;
    }
  if (!timeSpent_) {
    // What the time did not cover is skipped as such, and the session logs out.
    timeSpent_ = true;
    for (Step& step : steps_)
      if (step.state == StepState::Pending && step.name != "logout")
        Skip(step.name, std::string(StepSupport::kSessionTimeSpent) + " (" + limit + ") before this step ended");
    if (phase_ != Phase::WaitLogout) {
      phase_ = Phase::Logout;
      phaseTime_ = 0;
    }
    return false;
  }
  if (engine().realtimeSinceStartup() - startedAt_ <= timeLimit + kLogoutGraceSeconds || !pending("logout"))
    return false;
  Fail("logout",
       "no result within " + std::to_string(static_cast<int>(kLogoutGraceSeconds)) + " s after the session's " + limit,
       kStepFailed);
  return true;
}

bool BatchSessionJourney::SkipForSessionTime(std::string_view name, double left, double needs) {
  if (left >= needs) return false;
  Skip(name, std::string(StepSupport::kSessionTimeSpent) + ": " +
                 std::to_string(static_cast<int>(std::max(0.0, left))) + " s of it left for a step that needs " +
                 std::to_string(static_cast<int>(needs)) + " s");
  return true;
}

void BatchSessionJourney::OnFall(PlayerBehavior& player) {
  ++falls_;
  if (auto* stick = stick_ ? stick_->GetComponent<BatchStick>() : nullptr) stick->value = {};
  reviveFrom_ = phase_;
  if (phase_ == Phase::Fight) {
    platform::NetworkIdentity* monster = platform::NetworkClient::FindSpawned(monsterId_);
    const auto* mob = monster ? monster->GetComponent<CharacterBehavior>() : nullptr;
    lastFall_ = "the character fell to monster " + std::to_string(monsterCard_) + " after " +
                KDR::Numeric::FormatF(phaseTime_, 1) + " s (it began with " + fightStartHealth_ +
                "), the server's hits took the monster from " + std::to_string(static_cast<int>(monsterStartValue_)) +
                " to " + std::to_string(mob ? static_cast<int>(mob->GetHealth()) : 0) + " health";
  } else {
    const platform::Vector2 at = OwnPosition(player);
    lastFall_ = "the character fell at (" + KDR::Numeric::FormatF(at.x, 1) + ", " + KDR::Numeric::FormatF(at.y, 1) +
                ")" +
                (OnTiles(phase_) ? " breaking tile " + std::to_string(mineCell_.x) + "_" + std::to_string(mineCell_.y)
                                 : std::string());
  }
  platform::Debug::Log("[E2E] " + lastFall_ + "; asking to revive");
  hudRevive_.Begin(OwnPosition(player));
  reviveAskedAt_ = -2;
}

bool BatchSessionJourney::StartMine() {
  PlayerBehavior* player = LocalPlayerObject();
  WorldManager* world = WorldManager::Existing();
  if (!player || !world || !stick_) {
    if (At("mine").state == StepState::Pending)
      Skip("mine", !stick_ ? "no stick to walk with" : "no world or player object here");
    if (At("fight").state == StepState::Pending) Skip("fight", "no tile was broken");
    return false;
  }
  // The tile with health left, as the server's chunks replicated it, that is soonest reached and
  // broken: a rock takes three times a grass tile's hits.
  const platform::Vector2 at = OwnPosition(*player);
  const int r = static_cast<int>(mineRadius);
  const platform::Vector2 from = TileSearchCentre(*world, at);
  const platform::Vector2Int centre{KDR::Numeric::RoundToInt(from.x), KDR::Numeric::RoundToInt(from.y)};
  const float speed = std::isfinite(player->speed.Value()) ? std::max(0.5f, player->speed.Value()) : 0.5f;
  const float hits = std::max(1.0f, JourneyDamagePerSecond(*player));
  const bool sells = JourneySells(bootstrap.get(), partner);
  std::optional<platform::Vector2Int> best;
  float bestCost = 0;
  for (int dx = -r; dx <= r; ++dx)
    for (int dy = -r; dy <= r; ++dy) {
      const platform::Vector2Int cell{centre.x + dx, centre.y + dy};
      // Two players of one run would walk to the same tiles and break each other's, and a player
      // within reach of the other takes the server's hits meant for the tile: the one who sells
      // takes the tiles right of where the walk began (two cells off), the other those left of it:
      // both begin at one spawn point.
      const int split = KDR::Numeric::RoundToInt(walkStart_.x);
      if (!partner.empty() && (sells ? cell.x < split + 2 : cell.x > split - 2)) continue;
      const BM::MapData* tile = world->GetMapData(cell);
      if (!tile || tile->health <= 0 || std::find(triedCells_.begin(), triedCells_.end(), cell) != triedCells_.end())
        continue;
      // Nothing fights in a safe zone: a monster the tile lets out there could not be fought.
      if (InSafeZone(*world, {static_cast<float>(cell.x), static_cast<float>(cell.y)})) continue;
      if (BeyondTheGrassRing(*world, cell) || NearAFireCraft(*world, cell)) continue;
      const float d = (platform::Vector2(static_cast<float>(cell.x), static_cast<float>(cell.y)) - at).magnitude();
      const float cost = d / speed + static_cast<float>(tile->health) / hits;
      if (!best || cost < bestCost) {
        best = cell;
        bestCost = cost;
      }
    }
  if (!best) {
    if (tilesBroken_ == 0) {
      Skip("mine", "no breakable tile outside the safe zones and fire crafts and within the grass ring within " +
                       std::to_string(r) + " of (" + KDR::Numeric::FormatF(from.x, 1) + ", " +
                       KDR::Numeric::FormatF(from.y, 1) + ")");
      if (At("fight").state == StepState::Pending) Skip("fight", "no tile was broken");
    }
    return false;
  }
  mineCell_ = *best;
  triedCells_.push_back(*best);
  tileFullHealth_ = tileLastHealth_ = world->GetMapData(*best)->health;
  tileIdle_ = 0;
  walkClosest_ = std::numeric_limits<float>::max();
  walkStalled_ = 0;
  platform::Debug::Log("[E2E] Walking to tile " + std::to_string(best->x) + "_" + std::to_string(best->y));
  return true;
}

bool BatchSessionJourney::WalkToTile() {
  AuthorativePlayerMovement* movement = LocalMovement();
  auto* stick = stick_ ? stick_->GetComponent<BatchStick>() : nullptr;
  if (!movement || !stick) return false;
  const platform::Vector2 target(static_cast<float>(mineCell_.x), static_cast<float>(mineCell_.y));
  const platform::Vector2 to = target - movement->predictedRenderPosition;
  // The server must have the player in the cell too, standing: its hits start only then.
  const platform::Vector2 server = movement->latestServerPosition;
  const bool serverThere =
      KDR::Numeric::RoundToInt(server.x) == mineCell_.x && KDR::Numeric::RoundToInt(server.y) == mineCell_.y;
  // A tile's edge may stop the walk short of its centre: standing anywhere in its cell is enough.
  const bool hereToo = KDR::Numeric::RoundToInt(movement->predictedRenderPosition.x) == mineCell_.x &&
                       KDR::Numeric::RoundToInt(movement->predictedRenderPosition.y) == mineCell_.y;
  if (to.magnitude() < 0.2f || (serverThere && hereToo && walkStalled_ > 0.5f)) {
    stick->value = {};
    return serverThere && movement->latestServerInput.sqrMagnitude() < 1e-6f;
  }
  // Still in the cell and not getting closer: held by the tile's edge.
  const float left = to.magnitude();
  walkStalled_ = left > walkClosest_ - 0.01f ? walkStalled_ + platform::Time::deltaTime() : 0;
  walkClosest_ = std::min(walkClosest_, left);
  // Slower near the centre, so as not to walk past it.
  const float push = std::min(1.0f, 0.3f + to.magnitude());
  stick->value = to.normalized() * push;
  return false;
}

void BatchSessionJourney::StartFight(platform::NetworkIdentity& monster) {
  PlayerBehavior* player = LocalPlayerObject();
  fightStartHealth_ = "health " + std::to_string(static_cast<int>(player ? player->GetHealth() : 0));
  fightLoggedSecond_ = -1;
  monsterId_ = monster.netId();
  const auto* mob = monster.GetComponent<CharacterBehavior>();
  monsterCard_ = mob ? mob->mobId : 0;
  monsterStartValue_ = mob ? mob->GetHealth() : 0;
  monsterLastValue_ = monsterStartValue_;
  monsterIdle_ = 0;
  fightFrom_ = player ? OwnPosition(*player) : platform::Vector2{};
  fightLedOut_ = false;
  leadOutTime_ = -1;
  platform::Debug::Log("[E2E] Fighting monster " + std::to_string(monsterCard_));
  fightBagBefore_ = BagCount();
  fightGoldBefore_ = player ? player->GetGold() : 0;
  monsterDownAt_ = -1;
}

// Once a second of a fight: both healths, the distance and every other monster in reach, so a
// fight that goes wrong can be read from the log.
void BatchSessionJourney::LogFightSecond(PlayerBehavior& player, const CharacterBehavior& mob) {
  const auto second = static_cast<int32_t>(phaseTime_);
  if (second == fightLoggedSecond_) return;
  fightLoggedSecond_ = second;
  const platform::Vector2 at = OwnPosition(player);
  std::string others;
  for (platform::NetworkIdentity* identity : platform::NetworkClient::SpawnedObjects()) {
    const auto* other = identity ? identity->GetComponent<CharacterBehavior>() : nullptr;
    if (!other || other == &mob || other->characterType != BM::CharacterType::Mob || other->GetHealth() <= 0) continue;
    const float d = (other->Position2D() - at).magnitude();
    if (d <= 3) others += " " + std::to_string(other->mobId) + " at " + KDR::Numeric::FormatF(d, 1);
  }
  platform::Debug::Log("[E2E] Fight " + std::to_string(second) + " s: health " +
                       std::to_string(static_cast<int>(player.GetHealth())) + ", monster " +
                       std::to_string(static_cast<int>(mob.GetHealth())) + " at " +
                       KDR::Numeric::FormatF((mob.Position2D() - at).magnitude(), 1) +
                       "; other monsters in reach:" + (others.empty() ? std::string(" none") : others));
}

platform::NetworkIdentity* BatchSessionJourney::FindMonster(float within) const {
  PlayerBehavior* player = LocalPlayerObject();
  if (!player) return nullptr;
  // One that a single life outlasts comes first; any other is fought too, over as many lives as
  // the revives allow, as it would take the server's hits meant for the tiles all the same.
  platform::NetworkIdentity* best = nullptr;
  float bestDistance = 0;
  bool bestBeatable = false;
  for (platform::NetworkIdentity* identity : platform::NetworkClient::SpawnedObjects()) {
    const auto* mob = identity ? identity->GetComponent<CharacterBehavior>() : nullptr;
    if (!mob || mob->characterType != BM::CharacterType::Mob || mob->GetHealth() <= 0) continue;
    if (const WorldManager* world = WorldManager::Existing(); world && InSafeZone(*world, mob->Position2D())) continue;
    const float d = (mob->Position2D() - OwnPosition(*player)).sqrMagnitude();
    if (d > within * within) continue;
    const bool beatable = JourneyCanBeat(*player, *mob);
    if (!best || (beatable && !bestBeatable) || (beatable == bestBeatable && d < bestDistance)) {
      best = identity;
      bestDistance = d;
      bestBeatable = beatable;
    }
  }
  return best;
}

BatchSessionJourney::Phase BatchSessionJourney::AfterTile() {
  PlayerBehavior* player = LocalPlayerObject();
  const int32_t bag = BagCount();
  const int64_t gold = player ? player->GetGold() : 0;
  if (At("mine").state == StepState::Pending && tilesBroken_ > 0 && (bag > bagBefore_ || gold > mineGoldBefore_))
    Pass("mine", "broke " + std::to_string(tilesBroken_) + " tile(s), the last at " + std::to_string(mineCell_.x) +
                     "_" + std::to_string(mineCell_.y) + "; the server's loot: bag " + std::to_string(bagBefore_) +
                     " -> " + std::to_string(bag) + ", gold " + std::to_string(mineGoldBefore_) + " -> " +
                     std::to_string(gold));
  const bool mineOpen = At("mine").state == StepState::Pending;
  const bool fightOpen = At("fight").state == StepState::Pending;
  if (fightOpen)
    if (platform::NetworkIdentity* monster = FindMonster(kMonsterSearch)) {
      StartFight(*monster);
      return Phase::Fight;
    }
  if (!mineOpen && !fightOpen) return Phase::Logout;
  if (MoreTiles() && StartMine()) return Phase::MineWalk;
  // A tile's loot is the world's dice: tiles that all give nothing are bad luck, not a fault.
  if (mineOpen) Skip("mine", "the server gave no loot for " + std::to_string(tilesBroken_) + " tile(s)");
  if (At("fight").state != StepState::Pending) return Phase::Logout;
  Skip("fight", "none of " + std::to_string(tilesBroken_) + " broken tile(s) let out a monster");
  return Phase::Logout;
}

void BatchSessionJourney::StartLogout() {
  if (auto* stick = stick_ ? stick_->GetComponent<BatchStick>() : nullptr) stick->value = {};
  ownDisconnect_ = true;
  ClientConnectionService::Disconnect(ClientDisconnectReason::Manual, false);
}

namespace {

// The item of that id where the craft window takes its items from: the bag, or worn.
std::shared_ptr<BM::Equipment> JourneyCraftHeld(const PlayerBehavior& player, std::string_view id) {
  for (const ItemContainerKind kind : {ItemContainerKind::Inventory, ItemContainerKind::Equipment})
    if (const ICharacterItems* items = player.GetItemContainer(kind))
      if (auto found = items->FindEquipment(id)) return found;
  return nullptr;
}

int64_t JourneyCraftBalance(const PlayerBehavior& player, int32_t currencyId) {
  return player.GetPaymentBalance(static_cast<BM::CurrencyID>(currencyId)).value_or(0);
}

std::string JourneyItemText(const BM::Equipment& item) {
  return item.id.str() + " (card " + std::to_string(item.itemId) + ")";
}

}  // namespace

BatchSessionJourney::Phase BatchSessionJourney::StartCraft() {
  PlayerBehavior* player = LocalPlayerObject();
  const ICharacterItems* ingredients = player ? player->GetItemContainer(ItemContainerKind::Ingredient) : nullptr;
  if (!player || !ingredients) {
    Skip("craft", "the player object holds no item containers");
    return Phase::Logout;
  }
  // What the craft window offers from the bag and the worn items, of what the server's cards let be
  // crafted (the window offers more, which the server refuses); one the character can pay for
  // before one it cannot, then any in the bag before any worn, the cheapest first. A craft may roll a
  // stat away: a worn item that gives damage is never crafted, or the character could no longer mine
  // or fight in the steps and runs that follow.
  const CraftCondition offered;
  std::shared_ptr<BM::Equipment> item, crafted;
  BM::CurrencyData price;
  bool itemWorn = false;
  bool itemAffordable = false;
  int32_t seen = 0;
  const ILocalPlayer* self = UIManager::LocalPlayer();
  const std::string crafter = self ? self->characterName() : std::string();
  for (const ItemContainerKind kind : {ItemContainerKind::Inventory, ItemContainerKind::Equipment}) {
    const ICharacterItems* held = player->GetItemContainer(kind);
    for (const auto& e : held ? held->GetEquipments() : std::vector<std::shared_ptr<BM::Equipment>>{}) {
      if (!e || EquipmentHelpers::IsDefault(*e) || e->IsCollection() ||
          e->equipmentType == BM::EquipmentType::SkinTitle)
        continue;
      ++seen;
      // Crafted in an earlier run: this session's crafts (the beginner line's potion) are not.
      if (!crafter.empty() && e->madeBy.str() == crafter &&
          std::find(craftedBefore_.begin(), craftedBefore_.end(), e->id.str()) != craftedBefore_.end())
        crafted = e;
      const auto card = e->GetCard();
      // An artifact takes only ingredients of its own stats: not a craft to pick blind.
      if (!card || !card->craftable || e->isLock || e->equipmentType == BM::EquipmentType::Artifact ||
          !offered.IsValid(e.get()))
        continue;
      const bool worn = kind == ItemContainerKind::Equipment;
      if (worn && e->GetStat(BM::StatType::Damage) > 0) continue;
      const BM::CurrencyData cost = BM::ItemPrices::GetCraftCost(*e);
      const bool affordable = JourneyCraftBalance(*player, cost.currencyId) >= cost.value;
      if (!item || std::tuple(!affordable, worn, cost.value) < std::tuple(!itemAffordable, itemWorn, price.value)) {
        item = e;
        price = cost;
        itemWorn = worn;
        itemAffordable = affordable;
      }
    }
  }
  // What an earlier run crafted is kept: the server holds it as this character's, made by it.
  if (crafted) {
    Pass("craft", "the crafted " + JourneyItemText(*crafted) + ", made by " + crafter + ", is kept");
    return Phase::Logout;
  }
  if (!item) {
    Skip("craft",
         "none of the " + std::to_string(seen) + " items in the bag or worn is one the server's cards let be crafted");
    return Phase::Logout;
  }
  // The ingredient cells take any unlocked ingredient for an item that is no artifact: the least
  // rare one is spent.
  std::shared_ptr<BM::Equipment> ingredient;
  for (const auto& e : ingredients->GetEquipments()) {
    if (!e || e->isLock || e->equipmentType != BM::EquipmentType::Ingredient ||
        e->state != BM::EquipmentState::Ingredient)
      continue;
    if (!ingredient || e->rareType < ingredient->rareType) ingredient = e;
  }
  if (!ingredient) {
    Skip("craft", "no ingredient in the server's ingredient bag to craft " + JourneyItemText(*item) + " with");
    return Phase::Logout;
  }
  // The craft button's checks, as the window makes them before its confirm sends the craft.
  CraftView::CraftFacts facts;
  facts.slotCount = 1;
  facts.inventoryCount = player->InventoryCount();
  facts.finalInventorySlot = player->GetFinalInventorySlot();
  facts.item = item.get();
  const int64_t balance = JourneyCraftBalance(*player, price.currencyId);
  facts.enoughMoney = balance >= price.value;
  facts.displayLevel = player->GetCraftLevel(false) + 1;
  // A full bag is made room in on the way to the craft (one other item sold, as a player would):
  // the window's other checks decide.
  facts.inventoryCount = std::min(facts.inventoryCount, facts.finalInventorySlot - 1);
  switch (CraftView::CheckCraftGates(facts)) {
    case CraftView::CraftGate::NoMoney:
      Skip("craft", "crafting " + JourneyItemText(*item) + " costs " + std::to_string(price.value) + " of currency " +
                        std::to_string(price.currencyId) + "; the character has " + std::to_string(balance));
      return Phase::Logout;
    case CraftView::CraftGate::InventoryFull:
    case CraftView::CraftGate::Nothing:
    case CraftView::CraftGate::Locked:
      Skip("craft", "the craft window would not send a craft of " + JourneyItemText(*item));
      return Phase::Logout;
    // A craft that earns no craft points asks once more; the player confirms, as for any craft.
    case CraftView::CraftGate::AskNoPoints:
    case CraftView::CraftGate::Confirm: break;
  }
  // The craft window opens only at a fire craft, from the HUD's craft button.
  if (!fireCraft_)
    fireCraft_ = std::make_shared<BatchFireCraft>(
        [this](platform::Vector2 target, float within) { return WalkToward(target, within); },
        [this] {
          if (auto* stick = stick_ ? stick_->GetComponent<BatchStick>() : nullptr) stick->value = {};
        });
  if (std::string why = fireCraft_->Begin(item->id.str(), ingredient->id.str()); !why.empty()) {
    Skip("craft", "crafting " + JourneyItemText(*item) + ": " + why);
    return Phase::Logout;
  }
  craftItemId_ = item->id.str();
  craftIngredientId_ = ingredient->id.str();
  craftCardBefore_ = item->itemId;
  craftsBefore_ = player->GetCraftNumber();
  craftCurrency_ = price.currencyId;
  craftPrice_ = price.value;
  craftBalanceBefore_ = balance;
  craftAnswered_ = -1;
  platform::Debug::Log("[E2E] Crafting " + JourneyItemText(*item) + " with ingredient " + craftIngredientId_);
  return Phase::Craft;
}

bool BatchSessionJourney::CheckCraft() {
  PlayerBehavior* player = LocalPlayerObject();
  if (!player || !fireCraft_) {
    Fail("craft", "the player object went during the craft", kStepFailed);
    return false;
  }
  const std::string what = craftItemId_ + " (card " + std::to_string(craftCardBefore_) + ")";
  if (craftAnswered_ < 0) {
    // Items sold on the way to make room pay into the balance: the price is judged from the
    // balance the craft was sent with.
    if (!fireCraft_->Pressed()) craftBalanceBefore_ = JourneyCraftBalance(*player, craftCurrency_);
    switch (fireCraft_->Update(platform::Time::deltaTime())) {
      case BatchFireCraft::Result::Pending: return false;
      case BatchFireCraft::Result::Failed:
        Fail("craft", "the craft of " + what + " " + fireCraft_->PathText() + ": " + fireCraft_->Failure(),
             kStepFailed);
        return false;
      case BatchFireCraft::Result::Crafted:
      case BatchFireCraft::Result::FailReply:
        craftVerdictId_ = fireCraft_->CraftedId();
        craftFailReply_ = craftVerdictId_.empty();
        craftAnswered_ = 0;
        break;
    }
  }
  craftAnswered_ += platform::Time::deltaTime();
  // The verdict and the records arrive apart: the step waits for both.
  const ICharacterItems* ingredients = player->GetItemContainer(ItemContainerKind::Ingredient);
  const bool spent = ingredients && !ingredients->FindEquipment(craftIngredientId_);
  const int32_t crafts = player->GetCraftNumber();
  const int64_t balance = JourneyCraftBalance(*player, craftCurrency_);
  const bool paid = craftPrice_ <= 0 || balance <= craftBalanceBefore_ - craftPrice_;
  const bool counted = crafts > craftsBefore_;
  const auto kept = JourneyCraftHeld(*player, craftItemId_);
  const std::string records = "ingredient " + craftIngredientId_ + (spent ? " spent" : " still held") + ", currency " +
                              std::to_string(craftCurrency_) + " " + std::to_string(craftBalanceBefore_) + " -> " +
                              std::to_string(balance) + ", crafts " + std::to_string(craftsBefore_) + " -> " +
                              std::to_string(crafts);
  const std::string path = " " + fireCraft_->PathText();
  if (!craftFailReply_) {
    const auto made = JourneyCraftHeld(*player, craftVerdictId_);
    if (made && !kept && spent && paid && counted) {
      Pass("craft", "crafted " + what + " into " + JourneyItemText(*made) + ", made by " + made->madeBy.str() + path +
                        "; " + records);
      return true;
    }
  } else if (kept && spent && paid && counted) {
    // A failed roll still spends the ingredient, takes the price and counts the craft.
    Pass("craft", "the server's roll failed: " + what + " kept" + path + "; " + records);
    return true;
  }
  if (craftAnswered_ < craftSeconds) return false;
  if (!craftFailReply_)
    Fail("craft",
         "the server reported " + what + " crafted into " + craftVerdictId_ + ", but its records show " +
             (kept ? "the item kept, " : "") + records,
         kStepFailed);
  else
    Fail("craft",
         "the server refused the craft of " + what + " that the craft window sent (" + std::to_string(craftPrice_) +
             " of currency " + std::to_string(craftCurrency_) + ")" + path + "; its records show " + records,
         kStepFailed);
  return false;
}

void BatchSessionJourney::LogMonstersSeen() const {
  PlayerBehavior* player = LocalPlayerObject();
  if (!player) return;
  const platform::Vector2 at = OwnPosition(*player);
  std::string seen;
  for (platform::NetworkIdentity* identity : platform::NetworkClient::SpawnedObjects()) {
    const auto* mob = identity ? identity->GetComponent<CharacterBehavior>() : nullptr;
    if (!mob || mob->characterType != BM::CharacterType::Mob) continue;
    seen += (seen.empty() ? " " : ", ") + std::to_string(mob->mobId) + " at distance " +
            KDR::Numeric::FormatF((mob->Position2D() - at).magnitude(), 1) + " with " +
            std::to_string(static_cast<int>(mob->GetHealth())) + " health";
  }
  platform::Debug::Log("[E2E] Tile " + std::to_string(mineCell_.x) + "_" + std::to_string(mineCell_.y) +
                       " let no monster out within " + KDR::Numeric::FormatF(kMonsterSearch, 0) +
                       "; monsters seen:" + (seen.empty() ? std::string(" none") : seen));
}

namespace {

int32_t JourneyVaultCount(const BM::WalletData& vault) {
  return static_cast<int32_t>(vault.nfts.size() + vault.ingredients.size());
}

}  // namespace

BatchSessionJourney::Phase BatchSessionJourney::StartVault() {
  PlayerBehavior* player = LocalPlayerObject();
  const ClientManager* session = ClientManager::Instance();
  const auto vault = session ? session->myWalletData : nullptr;
  const ICharacterItems* bag = player ? player->GetItemContainer(ItemContainerKind::Inventory) : nullptr;
  if (!player || !bag || !vault) {
    Skip("vault", !vault ? "the server sent no vault" : "the player object holds no bag");
    return Phase::Logout;
  }
  // What the vault window takes from the bag; the crafted item, and what the cards let be crafted,
  // stay for a later run.
  const ILocalPlayer* self = UIManager::LocalPlayer();
  const std::string crafter = self ? self->characterName() : std::string();
  std::shared_ptr<BM::Equipment> item;
  int32_t refused = 0;
  // The vault window's bag fills its cells in the bag's order up to the character's usable slots;
  // what lies past them has no cell to tap.
  const int32_t shown = player->GetFinalInventorySlot();
  int32_t index = 0;
  for (const auto& e : bag->GetEquipments()) {
    if (shown > 0 && index++ >= shown) break;
    const auto card = e ? e->GetCard() : nullptr;
    if (!card || e->isLock || (!crafter.empty() && e->madeBy.str() == crafter) || card->craftable) continue;
    if (e->CanSendToWallet(card.get()) != BM::ErrorCode::Success) {
      ++refused;
      continue;
    }
    item = e;
    break;
  }
  const int32_t count = JourneyVaultCount(*vault);
  if (!item) {
    // A later visit finds the bag holding only what stays for the craft: what an earlier one put
    // in comes back out, through the vault window's take-out, which leaves a tournament's
    // protected item and one on the market where they are.
    const std::string why = "none of the " + std::to_string(bag->ItemCount()) +
                            " items in the bag may go to the vault (" + std::to_string(refused) +
                            " refused by their cards)";
    // What the last run bought on the market stays: the market step finds it in the vault.
    const std::string bought = MarketSteps::KeptBoughtItem(platform::Application::persistentDataPath());
    std::shared_ptr<BM::Equipment> stored;
    for (const auto& e : vault->nfts)
      if (e && !e->id.empty() && e->id.str() != bought && !e->isLock && e->state != BM::EquipmentState::Trading &&
          !(!e->madeBy.empty() && e->madeBy.str().find("QM Tournament") != std::string::npos)) {
        stored = e;
        break;
      }
    if (!stored) {
      Skip("vault", why + "; none of the vault's " + std::to_string(count) + " may come out");
      return Phase::Logout;
    }
    if (!stored->IsCollection() && player->HasNoInventorySlot()) {
      Skip("vault", why + ", and the bag has no room to take one out of the vault");
      return Phase::Logout;
    }
    vaultItemId_ = stored->id.str();
    vaultTakeOut_ = true;
    vaultBagBefore_ = bag->ItemCount();
    vaultCountBefore_ = count;
    if (auto* stick = stick_ ? stick_->GetComponent<BatchStick>() : nullptr) stick->value = {};
    platform::Debug::Log("[E2E] " + why + ": taking " + JourneyItemText(*stored) + " out of the vault");
    vaultWhy_->clear();
    vaultTaps_.Start(
        VaultMoveTaps(vaultItemId_, true, stored->equipmentType == BM::EquipmentType::Ingredient, vaultWhy_));
    return Phase::Vault;
  }
  if (!vault->IsHaveInventorySlot()) {
    Skip("vault", "the vault is full: " + std::to_string(vault->nfts.size()) + " of " +
                      std::to_string(vault->SlotInventory()) + " slots");
    return Phase::Logout;
  }
  vaultItemId_ = item->id.str();
  vaultBagBefore_ = bag->ItemCount();
  vaultCountBefore_ = count;
  if (auto* stick = stick_ ? stick_->GetComponent<BatchStick>() : nullptr) stick->value = {};
  platform::Debug::Log("[E2E] Moving " + JourneyItemText(*item) + " to the vault");
  vaultWhy_->clear();
  vaultTaps_.Start(VaultMoveTaps(vaultItemId_, false, false, vaultWhy_));
  return Phase::Vault;
}

bool BatchSessionJourney::CheckVault() {
  PlayerBehavior* player = LocalPlayerObject();
  const ClientManager* session = ClientManager::Instance();
  // The session's vault record is rebuilt from the replicated vault on every change.
  const auto vault = session ? session->myWalletData : nullptr;
  const ICharacterItems* bag = player ? player->GetItemContainer(ItemContainerKind::Inventory) : nullptr;
  if (!player || !bag) {
    Fail("vault", "the player object went during the move", kStepFailed);
    return false;
  }
  const auto stored = vault ? vault->GetEquipment(vaultItemId_) : nullptr;
  const bool inBag = bag->FindEquipment(vaultItemId_) != nullptr;
  if (vaultTakeOut_ && inBag && !stored) {
    const auto held = bag->FindEquipment(vaultItemId_);
    Pass("vault", "took " + JourneyItemText(*held) + " out of the vault into the bag: bag " +
                      std::to_string(vaultBagBefore_) + " -> " + std::to_string(bag->ItemCount()) + ", vault " +
                      std::to_string(vaultCountBefore_) + " -> " +
                      std::to_string(vault ? JourneyVaultCount(*vault) : 0));
    return true;
  }
  if (!vaultTakeOut_ && stored && !inBag) {
    Pass("vault", "moved " + JourneyItemText(*stored) + " from the bag to the vault through the vault window: bag " +
                      std::to_string(vaultBagBefore_) + " -> " + std::to_string(bag->ItemCount()) + ", vault " +
                      std::to_string(vaultCountBefore_) + " -> " + std::to_string(JourneyVaultCount(*vault)));
    return true;
  }
  if (phaseTime_ < vaultSeconds) return false;
  Fail("vault",
       "the server did not move " + vaultItemId_ + (vaultTakeOut_ ? " out of" : " to") + " the vault within " +
           std::to_string(static_cast<int>(vaultSeconds)) + " s (" + (inBag ? "still in the bag" : "not in the bag") +
           ", " + (stored ? "in the vault" : "not in the vault") + ")",
       kStepFailed);
  return false;
}

bool BatchSessionJourney::CheckMarket() {
  const ClientManager* session = ClientManager::Instance();
  if (!session || !LocalPlayerObject()) {
    Skip("market", "no session or player object here");
    return true;
  }
  // The account record and the vault arrive with the login; they are given a moment.
  if (!session->isMyAccountHaveData || !session->myWalletData) {
    if (phaseTime_ < vaultSeconds) return false;
    Skip("market", std::string("the server sent no ") + (session->myWalletData ? "account record" : "vault"));
    return true;
  }
  if (!market_) {
    BatchMarketStep::Setup setup;
    setup.account = bootstrap ? bootstrap->username : std::string();
    setup.partner = partner;
    setup.sells = JourneySells(bootstrap.get(), partner);
    setup.folder = platform::Application::persistentDataPath();
    setup.password = bootstrap ? bootstrap->password : std::string();
    // The seller lists after its own fight, which the world's dice can make long: the buyer waits
    // for the order as long as the session leaves room for the steps after this one, but no longer
    // than a seller that lists takes: a seller with nothing to list says so only in its own session,
    // and a buyer waiting on it to the end would leave the partner's clan and arena steps alone.
    setup.orderSeconds = std::max(marketOrderSeconds, std::min(static_cast<float>(SecondsLeft() - kAfterMarketSeconds),
                                                               kMarketOrderSecondsAtMost));
    if (auto* stick = stick_ ? stick_->GetComponent<BatchStick>() : nullptr) stick->value = {};
    market_ = std::make_shared<BatchMarketStep>(std::move(setup));
  }
  const MarketSteps::Judgement judged = market_->Update(platform::Time::deltaTime());
  if (judged.verdict == MarketSteps::Verdict::Wait) return false;
  market_.reset();
  const BM::WalletData& vault = *session->myWalletData;
  const std::string holds = "; the server's vault holds " + std::to_string(JourneyVaultCount(vault)) + " item(s)";
  switch (judged.verdict) {
    case MarketSteps::Verdict::Pass: Pass("market", judged.detail + holds); return true;
    case MarketSteps::Verdict::Skip: Skip("market", judged.detail + holds); return true;
    default: Fail("market", judged.detail + holds, kStepFailed); return false;
  }
}

// The account steps judge from the server's answers, frame by frame (BatchAccountSteps.h).
bool BatchSessionJourney::Judge(std::string_view name, const AccountStepVerdict& verdict) {
  switch (verdict.state) {
    case AccountStepVerdict::State::Pending: return false;
    case AccountStepVerdict::State::Passed: Pass(name, verdict.detail); return true;
    case AccountStepVerdict::State::Skipped: Skip(name, verdict.detail); return true;
    case AccountStepVerdict::State::Failed: Fail(name, verdict.detail, kStepFailed); return false;
  }
  return false;
}

bool BatchSessionJourney::CheckTransfer(bool destination) {
  if (!transfer_) {
    BatchTransferStep::Setup setup;
    setup.folder = platform::Application::persistentDataPath();
    setup.walk = [this](platform::Vector2 target, float within) { return WalkToward(target, within); };
    setup.stand = [this] {
      if (auto* stick = stick_ ? stick_->GetComponent<BatchStick>() : nullptr) stick->value = {};
    };
    transfer_ = std::make_shared<BatchTransferStep>(std::move(setup));
  }
  const float dt = platform::Time::deltaTime();
  if (!destination) {
    const bool judged = Judge("transfer", transfer_->Update(dt));
    if (judged && At("transfer").state == StepState::Skipped) Skip("arrival", "the character was not moved");
    return judged;
  }
  if (At("arrival").state != StepState::Pending) return true;
  return Judge("arrival", transfer_->UpdateDestination(dt));
}

bool BatchSessionJourney::CheckEmail() {
  if (!email_) email_ = std::make_shared<BatchEmailLink>();
  return Judge("email", email_->Update(bootstrap ? bootstrap->username : std::string(), platform::Time::deltaTime()));
}

bool BatchSessionJourney::CheckClan() {
  if (!clan_) {
    BatchClanStep::Setup setup;
    setup.account = bootstrap ? bootstrap->username : std::string();
    setup.partner = partner;
    // The buyer founds, the seller applies.
    setup.founds = !JourneySells(bootstrap.get(), partner);
    setup.folder = platform::Application::persistentDataPath();
    setup.walk = [this](platform::Vector2 target, float within) { return WalkToward(target, within); };
    setup.stand = [this] {
      if (auto* stick = stick_ ? stick_->GetComponent<BatchStick>() : nullptr) stick->value = {};
    };
    // The other player may come to the clan later, after its own steps: it is waited for while the
    // session leaves time for the logout.
    setup.partnerSeconds = std::max(setup.partnerSeconds, static_cast<float>(SecondsLeft() - 20));
    clan_ = std::make_shared<BatchClanStep>(std::move(setup));
  }
  return Judge("clan", clan_->Update(platform::Time::deltaTime()));
}

BatchArenaStep& BatchSessionJourney::ArenaStep() {
  if (!arena_) {
    BatchArenaStep::Setup setup;
    setup.account = bootstrap ? bootstrap->username : std::string();
    setup.partner = partner;
    setup.folder = platform::Application::persistentDataPath();
    setup.walk = [this](platform::Vector2 target, float within) { return WalkToward(target, within); };
    setup.stand = [this] {
      if (auto* stick = stick_ ? stick_->GetComponent<BatchStick>() : nullptr) stick->value = {};
    };
    // The match waits for the arena's registration window and for the other player's own steps,
    // while the session leaves time for the match, the ranking and the logout.
    setup.matchSeconds = std::max(setup.matchSeconds, static_cast<float>(SecondsLeft() - 140));
    // The arena opens within a session only where the server opens it soon; the wait for it keeps
    // what the session still needs after it (the revive and the logout).
    setup.openSeconds = std::clamp(static_cast<float>(SecondsLeft() - 60), 0.0f, setup.openSeconds);
    arena_ = std::make_shared<BatchArenaStep>(std::move(setup));
  }
  return *arena_;
}

bool BatchSessionJourney::CheckArena() {
  if (!arena_ && SkipForSessionTime("arena", SecondsLeft() - 60, kLeastStepSeconds)) {
    // The ranking reads what the arena brings.
    Skip("ranking", At("arena").detail);
    return true;
  }
  return Judge("arena", ArenaStep().UpdateArena(platform::Time::deltaTime()));
}

bool BatchSessionJourney::CheckRanking() {
  return Judge("ranking", ArenaStep().UpdateRanking(platform::Time::deltaTime()));
}

bool BatchSessionJourney::CheckVillage() {
  if (!village_) {
    if (SkipForSessionTime("village", SecondsLeft() - 60, kLeastStepSeconds)) return true;
    BatchVillageStep::Setup setup;
    setup.account = bootstrap ? bootstrap->username : std::string();
    setup.partner = partner;
    // The clan's founder leads it.
    setup.leads = !JourneySells(bootstrap.get(), partner);
    setup.folder = platform::Application::persistentDataPath();
    setup.walk = [this](platform::Vector2 target, float within) { return WalkToward(target, within); };
    setup.stand = [this] {
      if (auto* stick = stick_ ? stick_->GetComponent<BatchStick>() : nullptr) stick->value = {};
    };
    // The other member waits for the leader's part while the session leaves time for the logout.
    setup.partnerSeconds = std::clamp(static_cast<float>(SecondsLeft() - 60), 0.0f, setup.partnerSeconds);
    village_ = std::make_shared<BatchVillageStep>(std::move(setup));
  }
  return Judge("village", village_->Update(platform::Time::deltaTime()));
}

bool BatchSessionJourney::CheckFarRevive() {
  if (!farRevive_) {
    if (SkipForSessionTime("farrevive", SecondsLeft() - 30, kLeastStepSeconds)) return true;
    BatchFarRevive::Setup setup;
    setup.account = bootstrap ? bootstrap->username : std::string();
    setup.partner = partner;
    // The clan's founder comes back in the village; the other member fells it.
    setup.revives = !JourneySells(bootstrap.get(), partner);
    setup.folder = platform::Application::persistentDataPath();
    setup.walk = [this](platform::Vector2 target, float within) { return WalkToward(target, within); };
    setup.stand = [this] {
      if (auto* stick = stick_ ? stick_->GetComponent<BatchStick>() : nullptr) stick->value = {};
    };
    // The session keeps time for the logout.
    const float left = static_cast<float>(SecondsLeft() - 30);
    setup.sessionCut = left < setup.stepSeconds;
    setup.stepSeconds = std::clamp(left, 0.0f, setup.stepSeconds);
    farRevive_ = std::make_shared<BatchFarRevive>(std::move(setup));
  }
  return Judge("farrevive", farRevive_->Update(platform::Time::deltaTime()));
}

bool BatchSessionJourney::CheckMail() {
  if (!mail_) mail_ = std::make_shared<BatchMailClaim>();
  return Judge("mail", mail_->Update(platform::Time::deltaTime()));
}

}  // namespace Corvane::Testing
