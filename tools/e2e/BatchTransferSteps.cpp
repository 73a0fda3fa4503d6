/*
 * Drives a character's move from its server to another through the ship land's transfer window,
 * one phase a frame, then proves the arrival with a short walk. Start picks the destination and
 * checks the line a former run kept; the phases then walk to the ship NPC, sail, pick the server,
 * check the price, confirm, and wait for the disconnect and the new login. A balance short of the
 * price leads through a gift code first. The phases share the clock that Enter resets, and the
 * price, balance and destination found on the way. UpdateDestination has its own clock and serves
 * once the player is on the destination.
 */
#include "tools/e2e/BatchTransferSteps.h"

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

#include "characters/CharacterBehavior.h"
#include "data/model/CurrencyData.h"
#include "data/records/CharacterData.h"
#include "data/records/Quest.h"
#include "data/records/ServerInfo.h"
#include "data/records/WalletData.h"
#include "events/ports/ILocalPlayer.h"
#include "events/ports/ISession.h"
#include "hud/map/ShipLandView.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/engine/Time.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/savefile/DeploymentSettings.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "session/ClientManager.h"
#include "social/notices/NotificationView.h"
#include "tools/e2e/BatchMarketSteps.h"
#include "tools/e2e/BatchStepSupport.h"
#include "ui/TabButtonUI.h"
#include "ui/UIElementType.h"
#include "ui/UIManager.h"
#include "ui/widgets/ServerUI.h"

namespace Corvane::Testing {

namespace BM = KDR::DataModels::BaseModels;
using State = AccountStepVerdict::State;

namespace TransferSteps {

// The first id that is neither empty nor the current one, in the list's order: from "a" with "",
// "a", "b", "c" it gives "b". An empty result means there is nowhere to go, which Start reports as
// a skip.
std::string DestinationFor(std::string_view current, const std::vector<std::string>& servers) {
  for (const std::string& id : servers)
    if (!id.empty() && id != current) return id;
  return {};
}

// The file's line is outside input, so it counts as a server id only with 1 to 32 characters, each
// an ASCII letter, a digit, an underscore or a hyphen: "eu-2" passes, "eu 2" does not. Start fails
// the step on a line that is refused here.
std::optional<std::string> ParseKept(std::string_view text) {
  if (text.empty() || text.size() > 32) return std::nullopt;
  for (char c : text)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
      return std::nullopt;
  return std::string(text);
}

}  // namespace TransferSteps

namespace {

// Whole seconds, with the fraction cut off and not rounded: 7.9 becomes "7 s".
std::string Seconds(float s) { return std::to_string(static_cast<int>(s)) + " s"; }

// The ship NPC: in the centre land the ship's captain, in the ship land the harbour master.
platform::NetworkIdentity* FindShipNpc() {
  // Both NPCs carry the same type, so one search serves both lands: the land the player stands in
  // decides which of them is found. Null entries and objects without a CharacterBehavior are
  // passed over.
  for (platform::NetworkIdentity* identity : platform::NetworkClient::SpawnedObjects()) {
    const auto* npc = identity ? identity->GetComponent<CharacterBehavior>() : nullptr;
    if (npc && npc->GetNpcType() == BM::NpcType::Tournament) return identity;
  }
  return nullptr;
}

// Looked up afresh by each phase that needs it, so no pointer is held across frames in which the
// window may close. A view that exists but is not open counts as none.
ShipLandView* ShipWindow() {
  UIManager* ui = UIManager::instance();
  ShipLandView* view = ui ? ui->FindView<ShipLandView>() : nullptr;
  return view && view->IsOpen() ? view : nullptr;
}

bool Shown(const platform::Ref<platform::GameObject>& object) { return object && object->activeInHierarchy(); }

// Without a local player the land is Other, so AwaitShipLand just goes on waiting if the player is
// gone for a while during the trip.
LandKind Land() {
  const ILocalPlayer* me = UIManager::LocalPlayer();
  return me ? me->land() : LandKind::Other;
}

std::string ActiveRegion() {
  const ClientManager* session = ClientManager::Instance();
  return session ? session->GetActiveRegionId() : std::string();
}

// A missing session or wallet gives -1, which is below any positive price and so counts as short
// of it; the final report leaves such a balance out.
int64_t PremiumBalance() {
  const ClientManager* session = ClientManager::Instance();
  return session && session->myWalletData ? session->myWalletData->token : -1;
}

// The premium price of a move to `destination`, as the harbour master's window reckons it.
int32_t MovePrice(const std::string& destination, bool useTicket) {
  // Only the id of the server is filled in for the cost query. The positive QMCoin entries are
  // added up and other currencies are ignored: QMCoin 100 and 20 beside 50 of another currency
  // give 120. Without a player the price is 0, which asks for no gift code.
  BM::ServerInfo server;
  server.ServerId = destination;
  const ILocalPlayer* me = UIManager::LocalPlayer();
  int32_t price = 0;
  if (me)
    for (const BM::CurrencyData& entry : me->GetCostTransferServer(server, useTicket))
      if (entry.GetCurrencyType() == BM::CurrencyID::QMCoin && entry.value > 0) price += entry.value;
  return price;
}

// The window takes a transfer ticket for the move while the character holds one.
bool HoldsTicket() {
  // Stands in for the window's own ticket choice while Start reckons the price before the window
  // is open; Price later asks the window itself.
  const ISession* session = platform::Service<ISession>::Get();
  const auto character = session ? session->myCharacterData() : nullptr;
  return character && character->bonusV3TransferTicket >= 1;
}

}  // namespace

BatchTransferStep::BatchTransferStep(Setup setup) : setup_(std::move(setup)) {}

BatchTransferStep::~BatchTransferStep() {
  // The listener captures this object, so it must be gone from the session before the object is.
  // An id of 0 means that none was added.
  if (progressListener_ != 0)
    if (ClientManager* session = ClientManager::Instance()) session->RemoveLoginInitProgressListener(progressListener_);
}

// Moves to a phase and restarts its clock, so the time limits count from the phase's entry. The
// empty verdict lets callers return the call directly; the new phase first runs on the next
// Update.
AccountStepVerdict BatchTransferStep::Enter(Phase phase) {
  phase_ = phase;
  phaseTime_ = 0;
  // A full second is already counted, so a phase that presses the NPC's button need not wait for
  // its first press.
  sinceAsk_ = 1;
  return {};
}

AccountStepVerdict BatchTransferStep::Fail(std::string detail) const {
  // The character may be in the middle of a walk when a phase gives up, so it is halted before the
  // verdict goes out.
  if (setup_.stand) setup_.stand();
  return {State::Failed, std::move(detail)};
}

AccountStepVerdict BatchTransferStep::Update(float deltaTime) {
  phaseTime_ += deltaTime;
  switch (phase_) {
    case Phase::Start: return Start();
    case Phase::WalkToShip: return WalkToShip(Phase::PressShip, "ship NPC");
    case Phase::PressShip: return PressShip(false);
    case Phase::AwaitShipLand:
      // The land must be the ship land and the phase at least a second old before the walk to the
      // harbour master begins.
      if (Land() == LandKind::Ship && phaseTime_ >= 1) {
        platform::Debug::Log("[E2E] In the ship land: to the harbour master");
        return Enter(Phase::WalkToMaster);
      }
      if (phaseTime_ >= setup_.answerSeconds)
        return Fail("the ship window's trip brought no ship land within " + Seconds(setup_.answerSeconds));
      return {};
    case Phase::WalkToMaster: return WalkToShip(Phase::PressMaster, "harbour master");
    case Phase::PressMaster: return PressShip(true);
    case Phase::PickServer: return PickServer();
    case Phase::Price: return Price();
    case Phase::Funds: return Funds(deltaTime);
    case Phase::Confirm: return Confirm();
    case Phase::AwaitRoute: return AwaitRoute();
    case Phase::AwaitLogin: return AwaitLogin();
  }
  return {};
}

AccountStepVerdict BatchTransferStep::Start() {
  ClientManager* session = ClientManager::Instance();
  const ILocalPlayer* me = UIManager::LocalPlayer();
  if (!session || !me) return Fail("no session or player to move");
  // Source and character name are noted before anything moves: AwaitLogin compares the name after
  // the transfer, and the kept line is checked against the source.
  source_ = session->GetActiveRegionId();
  character_ = me->characterName();
  std::vector<std::string> ids;
  for (const ServerRegion& region : session->serverRegions) ids.push_back(region.RegionId.str());
  destination_ = TransferSteps::DestinationFor(source_, ids);
  if (destination_.empty()) return {State::Skipped, "the client knows no server other than " + source_};
  const std::filesystem::path kept = std::filesystem::path(setup_.folder) / TransferSteps::kKeptFile;
  // Without a kept line nothing is checked. With one, the character must now be on that server: a
  // line "b" while the session is on "a" fails the step, and a match becomes the opening of the
  // passing report.
  if (const auto line = StepSupport::ReadKeptLine(kept)) {
    const auto last = TransferSteps::ParseKept(*line);
    if (!last) return Fail("the kept line of " + kept.string() + " is not a server id");
    if (*last != source_)
      return Fail("the last run moved " + character_ + " to server " + *last + ", but this one plays on server " +
                  source_);
    foundText_ = "found " + character_ + " on server " + source_ + ", where the last run moved it; ";
  }
  switch (Land()) {
    case LandKind::Center:
      // The gift code window opens from the centre land's HUD menu only: a price the balance is
      // short of is met here, before the trip.
      price_ = MovePrice(destination_, HoldsTicket());
      balanceBefore_ = PremiumBalance();
      // With a price of 300, a balance of 120 goes to Funds and one of 300 straight to the walk; a
      // price of 0 needs no funds whatever the balance.
      return Enter(price_ > 0 && balanceBefore_ < price_ ? Phase::Funds : Phase::WalkToShip);
    // Already in the ship land, the step leaves out the trip. The price is then first looked at in
    // the transfer window.
    case LandKind::Ship: return Enter(Phase::WalkToMaster);
    default: return {State::Skipped, "the ship sails from the centre land, and the character stands elsewhere"};
  }
}

AccountStepVerdict BatchTransferStep::WalkToShip(Phase next, const char* who) {
  // The NPC is searched for every frame, as it may come into sight late. The same clock limits the
  // search by answerSeconds and the walk by walkSeconds, so time spent waiting for the NPC counts
  // against the walk.
  platform::NetworkIdentity* identity = FindShipNpc();
  const auto* npc = identity ? identity->GetComponent<CharacterBehavior>() : nullptr;
  if (!npc) {
    if (phaseTime_ < setup_.answerSeconds) return {};
    return Fail(std::string("no ") + who + " in sight within " + Seconds(setup_.answerSeconds));
  }
  // The walk callback is called each frame with the NPC's present position until it returns true;
  // then the character is halted before the next phase starts.
  if (setup_.walk && setup_.walk(npc->Position2D(), 0.8f)) {
    if (setup_.stand) setup_.stand();
    platform::Debug::Log(std::string("[E2E] By the ") + who);
    return Enter(next);
  }
  if (phaseTime_ >= setup_.walkSeconds)
    return Fail(std::string("the ") + who + " could not be reached in " + Seconds(setup_.walkSeconds));
  return {};
}

AccountStepVerdict BatchTransferStep::PressShip(bool master) {
  // The window is looked for before the button is pressed, so no further press is made once it is
  // open. The same window class serves both NPCs, and `master` decides which of its pages is
  // expected.
  if (ShipLandView* window = ShipWindow()) {
    if (!master) {
      // The centre land's page offers the trip to the ship land.
      platform::Button* trip = window->teleCenter ? window->teleCenter->uiButton.get() : nullptr;
      if (!Shown(window->infoPanel) || !trip || !StepSupport::TapButton(trip))
        return Fail("the ship window's trip to the ship land takes no tap (" + StepSupport::LastMiss() + ")");
      platform::Debug::Log("[E2E] Took the ship window's trip to the ship land");
      return Enter(Phase::AwaitShipLand);
    }
    if (!Shown(window->chooseServerPanel)) return Fail("the harbour master's window shows no server list");
    return Enter(Phase::PickServer);
  }
  // Update hands this phase no frame time, so the seconds since the last press are taken from the
  // engine's clock.
  sinceAsk_ += platform::Time::deltaTime();
  const char* who = master ? "harbour master" : "ship NPC";
  if (auto why = StepSupport::PressHudNpcButton(sinceAsk_, phaseTime_, setup_.answerSeconds, who, "ship window"))
    return Fail(std::move(*why));
  return {};
}

AccountStepVerdict BatchTransferStep::PickServer() {
  ShipLandView* window = ShipWindow();
  if (!window) return Fail("the ship window closed before a server was picked");
  auto* buttons = window->serverButtons();
  // The list comes from the server (or the static table when it does not answer in time).
  if (window->servers.empty() || !buttons) {
    if (phaseTime_ < setup_.answerSeconds) return {};
    return Fail("the transfer window listed no server within " + Seconds(setup_.answerSeconds));
  }
  std::string listed;
  for (std::size_t i = 0; i < window->servers.size(); ++i) {
    const std::string id = window->servers[i].ServerId.str();
    // Collects the ids for the failure's line, as in "a, b, c".
    listed += (listed.empty() ? "" : ", ") + id;
    if (id != destination_) continue;
    // Rows and servers share their order, so the index of the server found is also the index of
    // its button.
    ServerUI* row = buttons->GetElement(static_cast<int>(i));
    platform::Button* button = row ? row->button.get() : nullptr;
    // The rows stand in their column from the frame after the list fills: until then a tap may
    // find another row over this one.
    if (!row || !row->gameObject().activeInHierarchy() || !button || !StepSupport::TapButton(button)) {
      // A row that is hidden or takes no tap is tried again on the next frame, until answerSeconds
      // have passed since the phase began.
      if (phaseTime_ < setup_.answerSeconds) return {};
      return Fail("the transfer window's button for server " + destination_ + " takes no tap within " +
                  Seconds(setup_.answerSeconds) + " (" + StepSupport::LastMiss() + ")");
    }
    platform::Debug::Log("[E2E] Picked server " + destination_ + " in the transfer window");
    return Enter(Phase::Price);
  }
  return Fail("the transfer window lists servers " + listed + " but not " + destination_);
}

AccountStepVerdict BatchTransferStep::Price() {
  ShipLandView* window = ShipWindow();
  if (!window || !Shown(window->detailServerPanel)) return Fail("the transfer window shows no details of the move");
  const platform::Text* cost = window->costServerTransfer.get();
  // The window's own wording of the cost is kept for the report, while the number reckoned next is
  // what the balance is compared with.
  priceText_ = cost ? cost->text() : std::string();
  price_ = MovePrice(destination_, window->useTicket());
  balanceBefore_ = PremiumBalance();
  // Once a code has been sent, the way back to Funds is closed, so the two phases cannot send each
  // other round in a circle. A balance still short then goes on to Confirm.
  if (price_ > 0 && balanceBefore_ < price_ && !codeSent_) return Enter(Phase::Funds);
  return Enter(Phase::Confirm);
}

AccountStepVerdict BatchTransferStep::Funds(float deltaTime) {
  // Runs in two parts: the taps that redeem the code, then the wait for the balance to rise.
  // `codeSent_` divides them and keeps the code from being redeemed twice.
  if (!codeSent_) {
    // The sequence is idle only before its start, so the setting and the menu are checked once and
    // not on each frame of the taps. A run without a code, or in a land whose menu lacks the
    // entry, is skipped and not failed.
    if (taps_.state() == StepSupport::TapSequence::State::Idle) {
      const std::string shortOf =
          "the premium balance " + std::to_string(balanceBefore_) + " is short of the price " + std::to_string(price_);
      const std::string code = platform::DeploymentSetting(MarketSteps::kGiftCodeSetting).value_or("");
      if (code.empty())
        return {State::Skipped,
                shortOf + ", and no gift code is given (" + std::string(MarketSteps::kGiftCodeSetting) + ")"};
      if (!StepSupport::MenuOffers(UIElementType::InputCode))
        return {State::Skipped, shortOf + ", and the HUD menu offers no gift code entry where the character stands"};
      // Typed into the gift code window that the HUD menu's entry opens, and sent with its button.
      taps_.Start(StepSupport::RedeemGiftCode(code, [this] { codeSent_ = true; }));
      platform::Debug::Log("[E2E] Redeeming the run's gift code for the transfer's price " + std::to_string(price_));
    }
    switch (taps_.Update(deltaTime)) {
      case StepSupport::TapSequence::State::Failed: return Fail("the gift code window: " + taps_.failure());
      // The clock restarts here so that the balance gets its full answerSeconds, whatever the taps
      // took.
      case StepSupport::TapSequence::State::Done: phaseTime_ = 0; break;
      default: return {};
    }
    if (!codeSent_) return {};
  }
  StepSupport::PutAwayGiftCode();
  // In the ship land the step returns to the open transfer window, where Price reads the balance
  // again; from the centre land the trip is still to be made. Either way the reported balance
  // before the move includes the gift.
  if (PremiumBalance() >= price_) return Enter(Land() == LandKind::Ship ? Phase::Price : Phase::WalkToShip);
  if (phaseTime_ < setup_.answerSeconds) return {};
  return Fail("the gift code brought the premium balance " + std::to_string(PremiumBalance()) + " short of the price " +
              std::to_string(price_) + " within " + Seconds(setup_.answerSeconds));
}

AccountStepVerdict BatchTransferStep::Confirm() {
  ShipLandView* window = ShipWindow();
  // The transfer button is tapped once; later frames only look for the confirmation notice that
  // the tap should bring.
  if (!tapped_) {
    platform::Button* move = window ? window->serverTransferButton.get() : nullptr;
    if (!StepSupport::TapButton(move))
      return Fail("the transfer window's transfer button takes no tap (" + StepSupport::LastMiss() + ")");
    tapped_ = true;
    return {};
  }
  if (NotificationView* notice = StepSupport::OpenNotice()) {
    platform::Button* ok = notice->okButton();
    // The text is read before OK is tapped, while the notice still shows.
    const std::string text = StepSupport::NoticeText(*notice);
    if (!StepSupport::TapButton(ok))
      return Fail("the transfer's confirmation " + text + " takes no OK (" + StepSupport::LastMiss() + ")");
    platform::Debug::Log("[E2E] Confirmed the transfer to server " + destination_ + ": " + text);
    confirmed_ = true;
    if (ClientManager* session = ClientManager::Instance())
      progressListener_ = session->AddLoginInitProgressListener([this](const LoginInitProgressInfo* info) {
        // Progress that completes while the old connection still stands does not count: only a
        // login finished without failure after AwaitRoute saw the disconnect is the one on the
        // destination. Adding the listener at the confirmation has it in place before the route
        // begins.
        if (info && info->IsCompleted && !info->IsFailed && disconnected_) loginDone_ = true;
      });
    return Enter(Phase::AwaitRoute);
  }
  if (phaseTime_ < setup_.answerSeconds) return {};
  return Fail("the transfer button asked no confirmation within " + Seconds(setup_.answerSeconds));
}

AccountStepVerdict BatchTransferStep::AwaitRoute() {
  // The lost connection is the sign that the transfer was accepted, and it is tested before the
  // notice so that a notice shown at the disconnect is not taken for a refusal. A notice in the
  // first half second is passed over too, as it may still be the confirmation just answered.
  if (!platform::NetworkClient::isConnected()) {
    disconnected_ = true;
    platform::Debug::Log("[E2E] The server took the transfer: the client follows the route to server " + destination_);
    return Enter(Phase::AwaitLogin);
  }
  // A refusal comes as a notice, and the character stays.
  if (NotificationView* notice = StepSupport::OpenNotice(); notice && phaseTime_ > 0.5f)
    return Fail("the server refused the transfer to server " + destination_ + ": " + StepSupport::NoticeText(*notice) +
                " (price " + std::to_string(price_) + ", balance " + std::to_string(PremiumBalance()) + ")");
  if (phaseTime_ < setup_.answerSeconds) return {};
  return Fail("the server neither moved nor refused the character within " + Seconds(setup_.answerSeconds));
}

AccountStepVerdict BatchTransferStep::AwaitLogin() {
  const ILocalPlayer* me = UIManager::LocalPlayer();
  const std::string region = ActiveRegion();
  // Connection, player object and finished login must all be there before the server and the name
  // are judged; earlier the session may still be between servers.
  if (platform::NetworkClient::isConnected() && platform::NetworkClient::localPlayer() && me && loginDone_) {
    if (region != destination_) return Fail("the route ended on server " + region + ", not " + destination_);
    if (me->characterName() != character_)
      return Fail("server " + destination_ + " gave " + me->characterName() + ", not " + character_);
    // Written only after server and name have proved right, since the next run's Start fails when
    // the character is not on the server this line names.
    StepSupport::KeepForNextRun(setup_.folder, TransferSteps::kKeptFile, destination_);
    const int64_t balance = PremiumBalance();
    return {State::Passed, foundText_ + "moved " + character_ + " from server " + source_ + " to server " +
                               destination_ + " through the ship land's transfer window (price " +
                               (priceText_.empty() ? std::to_string(price_) : priceText_) + ", premium balance " +
                               std::to_string(balanceBefore_) + " before" +
                               (balance >= 0 ? ", " + std::to_string(balance) + " on the destination" : "") +
                               ") and logged in there"};
  }
  // routeSeconds counts from the disconnect, where this phase was entered.
  if (phaseTime_ < setup_.routeSeconds) return {};
  return Fail("no login on server " + destination_ + " within " + Seconds(setup_.routeSeconds) +
              " of the transfer (the client is on server " + region + ", " +
              (platform::NetworkClient::isConnected() ? "connected" : "not connected") + ")");
}

// Called for the check after the move, apart from the phases; its clock also counts the wait for a
// first position.
AccountStepVerdict BatchTransferStep::UpdateDestination(float deltaTime) {
  destinationTime_ += deltaTime;
  const auto at = StepSupport::OwnPosition();
  if (!walkFrom_) {
    if (!at) {
      if (destinationTime_ < setup_.answerSeconds) return {};
      return Fail("the destination gave the player no position within " + Seconds(setup_.answerSeconds));
    }
    // Start and goal are fixed once, from the first position known: from (10, 5) the walk goes to
    // (13, 5). Taking them anew each frame would move the goal along with the player.
    walkFrom_ = *at;
    walkTo_ = *at + platform::Vector2{3, 0};
  }
  if (setup_.walk && setup_.walk(walkTo_, 0.8f)) {
    if (setup_.stand) setup_.stand();
    // The report names the position held on arrival, or the goal itself when none is known at that
    // moment.
    return {State::Passed, "walked from " + StepSupport::PositionText(*walkFrom_) + " to " +
                               StepSupport::PositionText(at.value_or(walkTo_)) + " on server " + ActiveRegion() +
                               " as the server has it"};
  }
  // So short a walk gets a quarter of the usual time: with walkSeconds at 60 it fails after 15 s.
  if (destinationTime_ < setup_.walkSeconds / 4) return {};
  return Fail("the walk from " + StepSupport::PositionText(*walkFrom_) + " on server " + ActiveRegion() +
              " got no further than " + (at ? StepSupport::PositionText(*at) : std::string("nowhere")));
}

}  // namespace Corvane::Testing
