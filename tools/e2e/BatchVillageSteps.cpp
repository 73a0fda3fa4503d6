/*
 * Plays a clan's capture of an orc village and the placing of a building there, one phase a frame,
 * through the walk callback, taps on the client's own buttons and HTTP requests to the run's
 * operator. Update dispatches on phase_; a phase method returns an empty verdict to be called
 * again, moves on through Enter, or ends the step. A leader goes from Start through score, guards,
 * hall, plot, menu and funds to Place; the other member, or a leader whose village is already
 * built, ends in AwaitVillage, WalkToSee and See. Progress is judged from the clan record, which
 * RefreshClan asks for again and the phases re-read each frame.
 */
#include "tools/e2e/BatchVillageSteps.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "characters/AuthorativePlayerMovement.h"
#include "characters/CharacterBehavior.h"
#include "characters/PlayerBehavior.h"
#include "clans/placement/BuildingListView.h"
#include "clans/placement/BuildingPlacementController.h"
#include "clans/placement/BuildingPlacementGhost.h"
#include "clans/placement/WorldPlacementController.h"
#include "core/utils/Numeric.h"
#include "data/ports/IClientClanManager.h"
#include "data/ports/IDataHolder.h"
#include "data/records/Card.h"
#include "data/records/Clan.h"
#include "data/records/GameDataConfig.h"
#include "data/records/MapRecords.h"
#include "hud/main/HUDView.h"
#include "platform/engine/Debug.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/savefile/DeploymentSettings.h"
#include "platform/widgets/Selectable.h"
#include "tools/e2e/BatchStepSupport.h"
#include "ui/TabButtonUI.h"
#include "ui/UIManager.h"
#include "ui/manager/VillageLookup.h"
#include "ui/ports/IHUDView.h"
#include "world/manager/WorldManager.h"

namespace Corvane::Testing {

namespace BM = KDR::DataModels::BaseModels;

namespace VillageSteps {

namespace {

// The id comes from a file, so length and characters are both bounded. The unsigned char parameter
// matters: std::isalnum on a negative char is undefined. Spaces and '=' are refused, which keeps
// the separators of the kept line out of an id.
bool IsKeptId(std::string_view id) {
  return !id.empty() && id.size() <= 64 &&
         std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; });
}

}  // namespace

// Splits the line at its two labels and checks both ids afterwards. "village=12 building=ab_3"
// followed by a newline gives village "12" and building "ab_3"; a missing label, or an id that
// IsKeptId refuses, gives none.
std::optional<Kept> ParseKept(std::string_view text) {
  constexpr std::string_view kVillage = "village=", kBuilding = " building=";
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  if (text.substr(0, kVillage.size()) != kVillage) return std::nullopt;
  text.remove_prefix(kVillage.size());
  // The first match is the split, because the label starts with a space and no accepted id holds
  // one. In "village=1 building=a building=b" the rest, "a building=b", is then refused by
  // IsKeptId.
  const std::size_t split = text.find(kBuilding);
  if (split == std::string_view::npos) return std::nullopt;
  Kept kept{std::string(text.substr(0, split)), std::string(text.substr(split + kBuilding.size()))};
  if (!IsKeptId(kept.village) || !IsKeptId(kept.building)) return std::nullopt;
  return kept;
}

// The labels and their order are those ParseKept looks for, so a change here needs the same change
// there. The closing newline is stripped again on reading.
std::string KeptText(const Kept& kept) { return "village=" + kept.village + " building=" + kept.building + "\n"; }

// Gives the next point to walk to, not the whole way: called again each frame with the new
// position, its points lead around the hall in an arc. With the centre at 0,0 and kHallKeep no
// more than 6, going from (6,0) to (0,6) is a turn of 90 degrees, so it answers the point at 45
// degrees, about (4.2,4.2); from there the target is 45 degrees off and is walked to directly.
platform::Vector2 AroundTheHall(platform::Vector2 centre, platform::Vector2 from, platform::Vector2 target) {
  const auto outward = [&](platform::Vector2 p) {
    const platform::Vector2 d = p - centre;
    // A point on the centre has no direction, so within 0.1 of it west is taken; normalized() and
    // atan2 below then have a real vector to work on.
    return d.magnitude() > 0.1f ? d : platform::Vector2{-1, 0};
  };
  const platform::Vector2 to = outward(target), at = outward(from);
  // The cross product over the dot product gives the signed angle from the walker to the target as
  // seen from the centre, between -pi and pi. Its sign picks the shorter way round, positive being
  // counterclockwise.
  const float turn = std::atan2(at.x * to.y - at.y * to.x, at.x * to.x + at.y * to.y);
  if (std::fabs(turn) <= std::numbers::pi_v<float> / 3) {
    // Up to 60 degrees apart, the straight line keeps off the hall. A target nearer the centre
    // than kHallKeep is pushed outward along its own direction, so the walker is not drawn into
    // the hall.
    const float r = std::max(to.magnitude(), kHallKeep);
    return centre + to.normalized() * r;
  }
  const float step = turn > 0 ? std::numbers::pi_v<float> / 4 : -std::numbers::pi_v<float> / 4;
  const float angle = std::atan2(at.y, at.x) + step;
  // The walker keeps its own distance while turning, or moves out to kHallKeep when it is closer
  // than that.
  const float r = std::max(at.magnitude(), kHallKeep);
  return centre + platform::Vector2{std::cos(angle), std::sin(angle)} * r;
}

}  // namespace VillageSteps

namespace {

using State = AccountStepVerdict::State;

// Seconds between two requests for the clan's record; the fighting phases wait twice as long.
constexpr float kRefreshEvery = 3;
// The guards' village is gone into from its edge, where its guards show, this far from its centre.
constexpr float kVillageEdge = 11;
using VillageSteps::kHallKeep;

// Where the leader stands to strike the hall (a player strikes within 1.5 of a target's centre),
// and where the building goes: inside the village square, clear of the hall and the revive place.
constexpr platform::Vector2 kHallReach{0, 1.1f}, kPlot{4, 4};

IClientClanManager* VillageClans() { return platform::Service<IClientClanManager>::Get(); }

// Null when the client has no clan manager or the manager has no clan record, so each caller
// checks it. The shared pointer keeps the record alive for as long as the caller holds it.
std::shared_ptr<const BM::ClanData> VillageClan() {
  const IClientClanManager* clans = VillageClans();
  return clans ? clans->clanData() : nullptr;
}

// The cast cuts the fraction off: 15.9 reads as "15 s".
std::string VillageSeconds(float seconds) { return std::to_string(static_cast<int>(seconds)) + " s"; }

// The building this client sees standing at that cell; null when none is spawned there.
CharacterBehavior* BuildingNear(platform::Vector2 at, float within) {
  // The limit itself counts as near, since the test is <=, and of two buildings equally far the
  // later one wins. Health is not looked at, so a felled building that is still spawned is found
  // too.
  CharacterBehavior* best = nullptr;
  float bestDistance = within;
  for (platform::NetworkIdentity* identity : platform::NetworkClient::SpawnedObjects()) {
    auto* c = identity ? identity->GetComponent<CharacterBehavior>() : nullptr;
    if (!c || !c->IsType(BM::CharacterType::Building)) continue;
    const float distance = (c->Position2D() - at).magnitude();
    if (distance <= bestDistance) best = c, bestDistance = distance;
  }
  return best;
}

// The spawned object of that building id (a building's user name), as this client sees it.
PlayerBehavior* SpawnedBuilding(const std::string& id) {
  for (platform::NetworkIdentity* identity : platform::NetworkClient::SpawnedObjects())
    if (auto* p = identity ? identity->GetComponent<PlayerBehavior>() : nullptr)
      if (p->IsType(BM::CharacterType::Building) && p->GetUserName() == id) return p;
  return nullptr;
}

// The clan's buildings other than the village's own (its hall) that this client sees stand; the
// clan's list holds the hall too once it took the village.
std::vector<PlayerBehavior*> PlacedBuildings(const BM::ClanData& clan, platform::Vector2 centre) {
  // The hall is told apart by place, not by id: whatever stands within 1.5 of the centre is left
  // out. A listed building that is not spawned on this client, or has no health left, is left out
  // as well, so the result can be shorter than the clan's list.
  std::vector<PlayerBehavior*> placed;
  for (const auto& id : clan.clanBuildings)
    if (PlayerBehavior* building = SpawnedBuilding(id.str());
        building && building->GetHealth() > 0 && (building->Position2D() - centre).magnitude() > 1.5f)
      placed.push_back(building);
  return placed;
}

// Whether the clan lists more buildings than the village's own.
bool ClanBuilt(const BM::ClanData& clan) {
  // Compares two counts and needs nothing spawned, so it answers from any distance: if the
  // village's record has one building and the clan lists two, the clan has built. A village this
  // client cannot look up counts as not built.
  const auto village = VillageLookup::Find(clan.villageId.str());
  return village && clan.clanBuildings.size() > village->villageBuildings.size();
}

// The village's guards this client sees standing: its orc clan's monsters about its centre.
std::vector<CharacterBehavior*> VillageGuards(const std::string& villageId, platform::Vector2 centre) {
  // The underscore closes the id, so the guards of village 12 ("Orc12_") are not taken for those
  // of village 1 ("Orc1_").
  const std::string clan = "Orc" + villageId + "_";
  std::vector<CharacterBehavior*> guards;
  for (platform::NetworkIdentity* identity : platform::NetworkClient::SpawnedObjects()) {
    auto* c = identity ? identity->GetComponent<CharacterBehavior>() : nullptr;
    if (!c || !c->IsMobBehavior() || c->GetHealth() <= 0 || !c->clanId.Value().str().starts_with(clan)) continue;
    // A square, not a circle: a guard counts up to 15 units from the centre on each axis, which
    // still covers one that strays a little past the edge.
    const platform::Vector2 d = c->Position2D() - centre;
    if (std::fabs(d.x) <= kVillageEdge + 4 && std::fabs(d.y) <= kVillageEdge + 4) guards.push_back(c);
  }
  return guards;
}

// A view that exists but is closed gives null too, so callers have one test for "no menu to use".
BuildingListView* BuildMenu() {
  UIManager* ui = UIManager::instance();
  BuildingListView* view = ui ? ui->FindView<BuildingListView>() : nullptr;
  return view && view->IsOpen() ? view : nullptr;
}

// Reads the first cost entry alone. A card that is not found, or has no cost, is priced 0.
int32_t PriceOf(int32_t cardId) {
  const BM::IDataHolder* cards = platform::Service<BM::IDataHolder>::Get();
  const auto card = cards ? cards->GetCard(cardId) : nullptr;
  if (!card || card->cost.empty() || !card->cost[0]) return 0;
  return card->cost[0]->value;
}

}  // namespace

BatchVillageStep::BatchVillageStep(Setup setup) : setup_(std::move(setup)) {}

// The request may still be under way when the step ends, so it is cancelled. Its callback holds
// its own share of the answer's holder and not this object.
BatchVillageStep::~BatchVillageStep() { request_.Cancel(); }

// Called just before a Passed verdict, so a run that fails or skips leaves the earlier kept line
// as it was.
void BatchVillageStep::Keep(const VillageSteps::Kept& kept) const {
  StepSupport::KeepForNextRun(setup_.folder, VillageSteps::kKeptFile, VillageSteps::KeptText(kept));
}

// Each phase starts with its own clock and with asked_ cleared, so time limits count from here and
// a phase can make its own request once. The new phase first runs on the next Update.
AccountStepVerdict BatchVillageStep::Enter(Phase phase) {
  phase_ = phase;
  phaseTime_ = 0;
  sinceAsk_ = 0;
  asked_ = false;
  return {};
}

// Lets go of the stick first, or the character would go on walking after the step has ended.
AccountStepVerdict BatchVillageStep::Fail(std::string detail) {
  if (setup_.stand) setup_.stand();
  return {State::Failed, std::move(detail)};
}

// Sends at most one request per interval. Enter zeroes sinceAsk_, so a phase's first request goes
// out after one full interval; the result is picked up by reading VillageClan again on later
// frames.
void BatchVillageStep::RefreshClan(float every) {
  if (sinceAsk_ < every) return;
  sinceAsk_ = 0;
  if (IClientClanManager* clans = VillageClans()) clans->RequestInitGetClanData();
}

AccountStepVerdict BatchVillageStep::Update(float deltaTime) {
  // The clocks advance before the phase runs, so its limits already include this frame.
  phaseTime_ += deltaTime;
  sinceAsk_ += deltaTime;
  const PlayerBehavior* player = StepSupport::OwnPlayer();
  if (!player) return Fail("the player object went during the village step");
  // Start moves nobody and is exempt; from the next phase on, a character without health ends the
  // step.
  if (player->GetHealth() <= 0 && phase_ != Phase::Start) return Fail("the character fell in the village step");
  switch (phase_) {
    case Phase::Start: return Start();
    case Phase::Score: return Score();
    case Phase::Guards: return Guards();
    case Phase::WalkToHall: return WalkToHall();
    case Phase::Fell: return Fell();
    case Phase::WalkToPlot: return WalkToPlot();
    case Phase::Menu: return Menu();
    case Phase::Funds: return Funds();
    case Phase::Place: return Place();
    case Phase::AwaitVillage: return AwaitVillage();
    case Phase::WalkToSee: return WalkToSee();
    case Phase::See: return See();
  }
  return {};
}

// Picks the way through the phases from three facts: whether there is a clan, whether this player
// leads, and whether the clan holds a village. Having no clan is a skip, but only after
// answerSeconds of asking for its record.
AccountStepVerdict BatchVillageStep::Start() {
  const std::shared_ptr<const BM::ClanData> clan = VillageClan();
  if (!clan) {
    RefreshClan(kRefreshEvery);
    if (phaseTime_ < setup_.answerSeconds) return {};
    return {State::Skipped, "the character is in no clan (the clan step did not make one)"};
  }
  // The clan's name serves as its id, both in the operator's request and when See compares it with
  // a building's clanId.
  clanId_ = clan->clanName.str();
  // Read before the roles part, since both of them use it in See.
  if (const auto text = StepSupport::ReadKeptLine(std::filesystem::path(setup_.folder) / VillageSteps::kKeptFile))
    kept_ = VillageSteps::ParseKept(*text);
  if (!setup_.leads) {
    // Without the run's operator a new clan takes no village: the leader skips too.
    if (clan->villageId.empty() && !Operator())
      return {State::Skipped, "the clan holds no village, and the run gives no operator (" +
                                  std::string(VillageSteps::kOperatorTokenSetting) + ") to fund a capture"};
    // A held village's guards went with it; else the other member fights them beside the leader.
    if (!clan->villageId.empty() || !FindNearestVillage()) return Enter(Phase::AwaitVillage);
    // FindNearestVillage in the test above has also set villageId_ and centre_, which Guards
    // needs.
    return Enter(Phase::Guards);
  }
  if (!clan->villageId.empty()) {
    // A village taken before: the building comes next, or is looked for.
    villageId_ = clan->villageId.str();
    // The nearest village is not searched for on this way, so the centre has to come from the
    // lookup before any phase walks to it.
    const auto village = VillageLookup::Find(villageId_);
    if (!village) return Fail("the clan holds village " + villageId_ + ", which this client's lands do not hold");
    centre_ = {static_cast<float>(village->centerPosX), static_cast<float>(village->centerPosY)};
    hallText_ = "held village " + villageId_ + " since " + clan->villageDate.str();
    // With a building already listed the leader goes to look at it, as the other member does;
    // without one it goes straight to the plot, as score, guards and hall are behind it.
    return Enter(ClanBuilt(*clan) ? Phase::AwaitVillage : Phase::WalkToPlot);
  }
  if (!FindNearestVillage()) return Fail("no lands or no position to find an orc village from, or no orc village");
  platform::Debug::Log("[E2E] village: taking orc village " + villageId_ + " at " + StepSupport::PositionText(centre_));
  return Enter(Phase::Score);
}

// Besides its answer it leaves the village's id and centre in villageId_ and centre_. Villages at
// 40, 25 and 30 units give the one at 25; on a tie the first stays.
bool BatchVillageStep::FindNearestVillage() {
  const WorldManager* world = WorldManager::Existing();
  const std::optional<platform::Vector2> at = StepSupport::OwnPosition();
  if (!world || !at) return false;
  float nearest = std::numeric_limits<float>::max();
  for (const auto& village : world->GetAllOrcVillageDatas()) {
    if (!village) continue;
    const platform::Vector2 centre{static_cast<float>(village->centerPosX), static_cast<float>(village->centerPosY)};
    if ((centre - *at).magnitude() >= nearest) continue;
    nearest = (centre - *at).magnitude();
    villageId_ = village->id.str();
    centre_ = centre;
  }
  return !villageId_.empty();
}

// Needs both settings, and a url that passes the loopback check, since AskOperator sends the token
// along with the request. Trailing slashes go because AskOperator appends a path that starts with
// one.
std::optional<BatchVillageStep::OperatorAddress> BatchVillageStep::Operator() {
  OperatorAddress given{platform::DeploymentSetting(VillageSteps::kOperatorUrlSetting).value_or(""),
                        platform::DeploymentSetting(VillageSteps::kOperatorTokenSetting).value_or("")};
  if (given.url.empty() || given.token.empty() || !BatchEmailLink::IsLoopbackInbox(given.url)) return std::nullopt;
  while (!given.url.empty() && given.url.back() == '/') given.url.pop_back();
  return given;
}

// False means that nothing was sent and why_ tells the reason. True means only that the request is
// out: OperatorAnswer brings the reply, and the effect shows later in the clan's record. The value
// is the amount to set, not one to add.
bool BatchVillageStep::AskOperator(const std::string& currency, int64_t value) {
  const std::optional<OperatorAddress> given = Operator();
  if (!given) {
    why_ = std::string("the run gives no operator (") + VillageSteps::kOperatorUrlSetting + " on this machine and " +
           VillageSteps::kOperatorTokenSetting + ")";
    return false;
  }
  platform::HttpRequest request;
  request.method = platform::HttpMethod::Post;
  request.url = given->url + "/operator/clan-currency";
  request.headers = {{"Content-Type", "application/json"}, {"Operator-Token", given->token}};
  request.body = nlohmann::json{{"clanId", clanId_}, {"currency", currency}, {"value", value}}.dump();
  request.timeoutSeconds = 5;
  // A redirect would carry the request past the url that Operator checked. The reply's size can be
  // small, as OperatorAnswer reads its status and not its body.
  request.followRedirects = false;
  request.maxResponseBytes = 4096;
  // A new holder for each request, shared with the callback: a late reply to an earlier request
  // writes into its own holder and cannot be taken for this one's.
  answer_ = std::make_shared<std::optional<platform::HttpResponse>>();
  request_ = platform::HttpClient::Instance().Send(
      std::move(request), [answer = answer_](const platform::HttpResponse& r) { *answer = r; });
  platform::Debug::Log("[E2E] village: asked the operator to set " + clanId_ + "'s " + currency + " to " +
                       std::to_string(value));
  return true;
}

// Three results: none while no reply has come or once it was read, an empty string when the
// operator accepted, and otherwise the reason it did not. A reply is handed out once, so the
// caller must act on it in that frame.
std::optional<std::string> BatchVillageStep::OperatorAnswer() {
  if (!answer_ || !answer_->has_value()) return std::nullopt;
  // Copied out before the reset, which may free the holder.
  const platform::HttpResponse response = **answer_;
  answer_.reset();
  if (response.ok()) return std::string();
  std::string why = "the operator did not queue the clan tool (";
  why.append(platform::HttpErrorName(response.error));
  // A code of 0 means there was no HTTP status to tell, and the error's name stands alone.
  if (response.statusCode) why.append(" ").append(std::to_string(response.statusCode));
  return why.append(")");
}

// Tests the score before asking, so a clan that has enough needs no operator. If 500 were needed
// and the clan had 120, it would ask once for 500 and then wait for the record to show it.
AccountStepVerdict BatchVillageStep::Score() {
  const std::shared_ptr<const BM::ClanData> clan = VillageClan();
  const int32_t needed = BM::GameDataConfig().minimumVillageScore;
  if (clan && clan->score >= needed) {
    if (asked_) hallText_ = "the operator raised the clan's score to " + std::to_string(clan->score) + "; ";
    return Enter(Phase::Guards);
  }
  if (!asked_) {
    if (!AskOperator("Score", needed))
      return {State::Skipped, "the clan's score " + std::to_string(clan ? clan->score : 0) + " is below the " +
                                  std::to_string(needed) + " a capture needs, and " + why_};
    asked_ = true;
  }
  // A refusal ends the step; an accepted request proves nothing yet, so the wait for the score
  // goes on.
  if (auto answer = OperatorAnswer(); answer && !answer->empty()) return Fail(*answer);
  RefreshClan(kRefreshEvery);
  if (phaseTime_ < setup_.answerSeconds) return {};
  return Fail("the clan's score is still " + std::to_string(clan ? clan->score : 0) + " after " +
              VillageSeconds(setup_.answerSeconds) +
              " (the server runs the clan tool only with GAME_SERVER_CLAN_TOOLS=1)");
}

// Runs in two parts, the way to the village's edge and then the fight, and leaves at once when the
// clan's record shows the village as taken.
AccountStepVerdict BatchVillageStep::Guards() {
  // The leader's blow may take the hall while guards still stand: theirs go with the village.
  if (const std::shared_ptr<const BM::ClanData> clan = VillageClan(); clan && clan->villageId.str() == villageId_) {
    if (setup_.stand) setup_.stand();
    if (!setup_.leads) return Enter(Phase::AwaitVillage);
    hallText_ += "took village " + villageId_ + " fighting its guards, in " + VillageSeconds(phaseTime_);
    return Enter(Phase::WalkToPlot);
  }
  RefreshClan(kRefreshEvery * 2);
  // Into the village from the side the player comes from: its guards show from its edge.
  const std::optional<platform::Vector2> at = StepSupport::OwnPosition();
  if (!at) return Fail("no position to fight the guards of village " + villageId_ + " from");
  if (!approached_) {
    // The edge point lies on the line from the centre to the player: one who comes from 20 units
    // east is sent to 11 units east of the centre.
    const platform::Vector2 out = *at - centre_;
    const platform::Vector2 edge =
        centre_ + (out.magnitude() > 0.1f ? out.normalized() : platform::Vector2{-1, 0}) * kVillageEdge;
    if (!setup_.walk(edge, 1.5f)) {
      if (phaseTime_ < setup_.walkSeconds) return {};
      return Fail("did not reach village " + villageId_ + "'s edge within " + VillageSeconds(setup_.walkSeconds) +
                  ", stopped at " + StepSupport::PositionText(*at));
    }
    // Stays set, so a fight that leads away from the edge does not send the player back to it. The
    // clock restarts so that guardSeconds and the reported time cover the fighting and not the
    // walk.
    approached_ = true;
    phaseTime_ = 0;
  }
  // Each fights the guard nearest it, walking up to it as a player's stick does; the server's combat
  // lands the blows both ways. The one who does not lead leaves to the leader the guards by the hall.
  const std::vector<CharacterBehavior*> guards = VillageGuards(villageId_, centre_);
  CharacterBehavior* nearest = nullptr;
  for (CharacterBehavior* g : guards) {
    // This can leave nearest null while guards still stand, which the end test below takes as the
    // other member's work being done.
    if (!setup_.leads && (g->Position2D() - centre_).magnitude() < kHallKeep) continue;
    if (!nearest || (g->Position2D() - *at).magnitude() < (nearest->Position2D() - *at).magnitude()) nearest = g;
  }
  // Must run before guard_ takes the new target. A guard without health is no longer in the list,
  // so a felled one differs from nearest and is counted once; a live guard dropped for a closer
  // one is not counted.
  if (CharacterBehavior* last = guard_.get(); last && last != nearest && last->GetHealth() <= 0) ++guardsFelled_;
  guard_ = nearest;
  if (guards.empty() || (!nearest && !setup_.leads)) {
    if (setup_.stand) setup_.stand();
    const std::string fought = std::to_string(guardsFelled_) + " guard(s) of village " + villageId_ +
                               " fought down in " + VillageSeconds(phaseTime_);
    platform::Debug::Log("[E2E] village: " + fought + (guards.empty() ? "" : "; those by the hall are the leader's"));
    if (!setup_.leads) return Enter(Phase::AwaitVillage);
    hallText_ += fought + "; ";
    return Enter(Phase::WalkToHall);
  }
  // The leader goes straight at its guard, the other member by way of AroundTheHall. Stopping
  // within 1 unit keeps the guard inside a player's reach of 1.5.
  if (nearest)
    setup_.walk(setup_.leads ? nearest->Position2D() : VillageSteps::AroundTheHall(centre_, *at, nearest->Position2D()),
                1.0f);
  if (phaseTime_ < setup_.guardSeconds) return {};
  return Fail(std::to_string(guards.size()) + " guard(s) of village " + villageId_ + " still stand after " +
              VillageSeconds(setup_.guardSeconds) + " of fighting (" + std::to_string(guardsFelled_) + " fought down)");
}

AccountStepVerdict BatchVillageStep::WalkToHall() {
  // This wide stop can leave the player up to 1.9 from the hall's centre, out of striking reach;
  // Fell closes the rest.
  if (setup_.walk(centre_ + kHallReach, 0.8f)) return Enter(Phase::Fell);
  if (phaseTime_ < setup_.walkSeconds) return {};
  const auto at = StepSupport::OwnPosition();
  return Fail("did not reach the hall of village " + villageId_ + " within " + VillageSeconds(setup_.walkSeconds) +
              (at ? ", stopped at " + StepSupport::PositionText(*at) : std::string()));
}

// Keeps walking to the same spot each frame with a tolerance of 0.2, so the player stands at most
// 1.3 from the centre, inside the reach of 1.5, and returns when pushed away. The capture is read
// from the clan's record, not from the hall's health.
AccountStepVerdict BatchVillageStep::Fell() {
  // Standing by the hall, the server's own combat lands the blows.
  setup_.walk(centre_ + kHallReach, 0.2f);
  const std::shared_ptr<const BM::ClanData> clan = VillageClan();
  if (clan && clan->villageId.str() == villageId_) {
    if (setup_.stand) setup_.stand();
    hallText_ += "took village " + villageId_ + " by felling its hall in " + VillageSeconds(phaseTime_);
    platform::Debug::Log("[E2E] village: " + hallText_);
    return Enter(Phase::WalkToPlot);
  }
  RefreshClan(kRefreshEvery * 2);
  if (phaseTime_ < setup_.fightSeconds) return {};
  // Looked up for the failure's text alone, to tell a hall that still stands from one this client
  // does not see.
  const CharacterBehavior* hall = BuildingNear(centre_, 1.5f);
  const auto at = StepSupport::OwnPosition();
  return Fail("the clan did not take village " + villageId_ + " within " + VillageSeconds(setup_.fightSeconds) +
              (at ? " standing at " + StepSupport::PositionText(*at) : std::string()) +
              (hall ? "; its hall stands with " + std::to_string(static_cast<int>(hall->GetHealth())) + " health for " +
                          hall->clanId.Value().str()
                    : "; this client sees no hall there") +
              (clan ? ", the clan's village is '" + clan->villageId.str() + "'" : std::string()));
}

// Arrival and the tap on the build button share one phase, so the button is tried again each frame
// while the player stands on the plot.
AccountStepVerdict BatchVillageStep::WalkToPlot() {
  if (!setup_.walk(centre_ + kPlot, 0.5f)) {
    if (phaseTime_ < setup_.walkSeconds) return {};
    return Fail("did not reach the building's plot in village " + villageId_);
  }
  if (setup_.stand) setup_.stand();
  // The HUD's build button shows where a leader stands in its clan's village.
  HUDView* hud = StepSupport::Hud();
  TabButtonUI* build = hud ? hud->buildButtonUI.get() : nullptr;
  if (build && build->gameObject().activeInHierarchy() && build->uiButton &&
      StepSupport::TapButton(build->uiButton.get())) {
    platform::Debug::Log("[E2E] village: tapped the HUD's build button");
    return Enter(Phase::Menu);
  }
  RefreshClan(kRefreshEvery);
  // The clock is not restarted on arrival, so the limit is the walk's time plus the answer's: with
  // 60 and 15 seconds it fails at 75, however early the player arrived.
  if (phaseTime_ < setup_.walkSeconds + setup_.answerSeconds) return {};
  return Fail("in village " + villageId_ + " the HUD showed no build button within " +
              VillageSeconds(setup_.answerSeconds) +
              (build && build->gameObject().activeInHierarchy() ? " that takes a tap (" + StepSupport::LastMiss() + ")"
                                                                : std::string()));
}

AccountStepVerdict BatchVillageStep::Menu() {
  BuildingListView* menu = BuildMenu();
  if (!menu || menu->ShownCardIds().empty()) {
    if (phaseTime_ < setup_.answerSeconds) return {};
    return Fail(menu ? "the build menu lists no building" : "the build button opened no build menu");
  }
  // The cheapest building the menu offers.
  cardId_ = 0;
  // A cardId_ of 0 stands for "none yet". Of equal prices the first shown stays: 30, 10, 10 picks
  // the second entry.
  for (const int32_t id : menu->ShownCardIds())
    if (cardId_ == 0 || PriceOf(id) < PriceOf(cardId_)) cardId_ = id;
  price_ = PriceOf(cardId_);
  return Enter(Phase::Funds);
}

// Goes on as soon as the clan's diamonds cover price_. If they did so from the start, the menu
// stays open and Place uses it as it is.
AccountStepVerdict BatchVillageStep::Funds() {
  const std::shared_ptr<const BM::ClanData> clan = VillageClan();
  if (clan && clan->diamond >= price_) {
    // The menu priced its entries with the diamonds the clan had: it is closed with its Close
    // button and opens again with the new ones.
    BuildingListView* menu = asked_ ? BuildMenu() : nullptr;
    if (menu && !StepSupport::TapClose(menu)) {
      // Closing gets a time limit of its own, counted from the first tap that missed. If the
      // diamonds came after 14 of 15 seconds, the Close button could still be tried until about
      // 29.
      if (!closingSince_) closingSince_ = phaseTime_;
      if (phaseTime_ - *closingSince_ < setup_.answerSeconds) return {};
      return Fail("the build menu's Close took no tap within " + VillageSeconds(setup_.answerSeconds) + " (" +
                  StepSupport::LastMiss() + ")");
    }
    return Enter(Phase::Place);
  }
  if (!asked_) {
    // Asks for the building's full price, since the operator sets the balance and does not add to
    // it.
    if (!AskOperator("Diamond", price_))
      return {State::Skipped, hallText_ + "; the clan's " + std::to_string(clan ? clan->diamond : 0) +
                                  " diamonds are short of building " + std::to_string(cardId_) + "'s " +
                                  std::to_string(price_) + ", and " + why_};
    asked_ = true;
  }
  if (auto answer = OperatorAnswer(); answer && !answer->empty()) return Fail(*answer);
  RefreshClan(kRefreshEvery);
  if (phaseTime_ < setup_.answerSeconds) return {};
  return Fail("the clan's diamonds are still " + std::to_string(clan ? clan->diamond : 0) + ", short of " +
              std::to_string(price_) + ", after " + VillageSeconds(setup_.answerSeconds));
}

namespace {

// A finger's tap on the picture of the placement's confirm button, which the preview draws in the
// world: empty once tapped, else why no tap reaches it.
std::string TapPlacementConfirm(const BuildingPlacementController& controller) {
  const BuildingPlacementGhost* ghost = controller.ghostView.get();
  const platform::Button* button = ghost ? ghost->confirmButton.get() : nullptr;
  const platform::SpriteRenderer* picture = ghost ? ghost->confirmButtonRenderer.get() : nullptr;
  if (!button || !picture) return "the preview has no confirm button";
  // The checks run from missing to hidden to refused, so the text names the first thing that
  // stands in the way.
  if (!button->gameObject().activeInHierarchy() || !picture->sprite) return "the confirm button is not drawn";
  if (!button->interactable()) return "the preview stands on a cell it refuses";
  // The button is a picture in the world, so the middle of its bounds is turned into a screen
  // point for the finger.
  const platform::Vector2 middle = picture->WorldBounds().center();
  const auto at = WorldPlacementController::ScreenPointOf({middle.x, middle.y, 0});
  if (!at) return "no camera shows the preview";
  return StepSupport::TapWorldAt(*at) ? std::string() : StepSupport::LastMiss();
}

}  // namespace

// Two flags split the phase: asked_ here means that the menu's entry was pressed, confirmed_ that
// the preview's confirm was tapped. Once both are set it waits for the placement to end, and then
// for the building to show.
AccountStepVerdict BatchVillageStep::Place() {
  BuildingPlacementController* controller = BuildingPlacementController::Instance();
  if (!controller) return Fail("the client scene has no building placement");
  const std::shared_ptr<const BM::ClanData> clan = VillageClan();
  if (!asked_) {
    BuildingListView* menu = BuildMenu();
    if (!menu) {
      // The menu closed while the clan was funded: the HUD's button opens it again.
      HUDView* hud = StepSupport::Hud();
      TabButtonUI* build = hud ? hud->buildButtonUI.get() : nullptr;
      // sinceAsk_ paces the taps here, one a second at most, so the menu has time to open before
      // the next.
      if (build && build->uiButton && sinceAsk_ >= 1) {
        sinceAsk_ = 0;
        StepSupport::TapButton(build->uiButton.get());
      }
      if (phaseTime_ < setup_.answerSeconds) return {};
      return Fail("the build menu did not open again" +
                  (StepSupport::LastMiss().empty() ? std::string() : " (" + StepSupport::LastMiss() + ")"));
    }
    for (BuildingUI* entry : menu->GetComponentsInChildren<BuildingUI>()) {
      auto* button = entry && entry->cardId == cardId_ && entry->buildButton
                         ? dynamic_cast<platform::Button*>(entry->buildButton->selectable.get())
                         : nullptr;
      // The loop ends at the first entry that takes the tap, so one placement is started. When
      // none takes it, asked_ stays false and the next frame tries again.
      if (button && StepSupport::TapButton(button)) {
        asked_ = true;
        break;
      }
    }
    if (!asked_) {
      // The entry takes presses once the menu shows the clan's diamonds enough for it.
      if (phaseTime_ < setup_.answerSeconds) return {};
      return Fail("the build menu's entry of building " + std::to_string(cardId_) + " takes no press (the clan holds " +
                  std::to_string(clan ? clan->diamond : 0) + " diamonds of its " + std::to_string(price_) + ")" +
                  (StepSupport::LastMiss().empty() ? std::string() : "; " + StepSupport::LastMiss()));
    }
    // Checked in the same frame as the tap: pressing the entry has to start the placement at once,
    // and on a cell it accepts.
    if (!controller->IsPlacing())
      return Fail("the build menu's building " + std::to_string(cardId_) + " started no placement");
    if (!controller->IsValid())
      return Fail("the placement's preview stands on a cell it refuses, at " + std::to_string(controller->PosX()) +
                  "_" + std::to_string(controller->PosY()));
    confirmed_ = false;
  }
  if (!confirmed_) {
    // The preview's confirm is drawn in the world: a finger taps its picture, as a person does.
    if (const std::string miss = TapPlacementConfirm(*controller); !miss.empty()) {
      if (phaseTime_ < setup_.answerSeconds) return {};
      return Fail("the placement's confirm button takes no tap (" + miss + ")");
    }
    confirmed_ = true;
    confirmedAt_ = phaseTime_;
    platform::Debug::Log("[E2E] village: placing building " + std::to_string(cardId_) + " at " +
                         std::to_string(controller->PosX()) + "_" + std::to_string(controller->PosY()));
    // The controller has not seen the tap yet, so its state is first judged on a later frame.
    return {};
  }
  // The tap reaches the preview two frames later; one that sent nothing (or a refusal that keeps
  // the preview) is tried again while the phase has time.
  if (controller->IsPlacing() && !controller->IsSubmitting() && phaseTime_ - confirmedAt_ > 1 &&
      phaseTime_ < setup_.answerSeconds) {
    platform::Debug::Log("[E2E] village: the confirm's tap sent no placement; tapping again");
    // The next frame taps the confirm again; asked_ stays set, so the menu's entry is not pressed
    // a second time. A placement being submitted is excluded above, which keeps it from being sent
    // twice.
    confirmed_ = false;
    return {};
  }
  if (controller->IsPlacing() || controller->IsSubmitting()) {
    if (phaseTime_ < setup_.answerSeconds) return {};
    return Fail("the server did not answer the building's placement within " + VillageSeconds(setup_.answerSeconds));
  }
  // Placed: the clan's record lists it and this client sees it stand.
  if (clan)
    for (PlayerBehavior* building : PlacedBuildings(*clan, centre_)) {
      buildingId_ = building->GetUserName();
      Keep({villageId_, buildingId_});
      return {State::Passed, hallText_ + "; placed building " + std::to_string(cardId_) + " (" + buildingId_ + ") at " +
                                 StepSupport::PositionText(building->Position2D()) + " for " + std::to_string(price_) +
                                 " clan diamonds: the clan lists it"};
    }
  RefreshClan(kRefreshEvery);
  // Twice the answer time, because the clock has run since the phase began: with 15 seconds, the
  // placement may take up to 15 and the clan's list has until 30.
  if (phaseTime_ < setup_.answerSeconds * 2) return {};
  return Fail("the placement ended, but the clan lists no building this client sees stand");
}

// Waits until the clan's record shows a village and more buildings than the village's own; a
// returning leader already has both and passes on the first frame.
AccountStepVerdict BatchVillageStep::AwaitVillage() {
  const std::shared_ptr<const BM::ClanData> clan = VillageClan();
  if (clan && !clan->villageId.empty() && ClanBuilt(*clan)) {
    // Taken again from the record, since the village the clan holds need not be the nearest one
    // that Start found.
    villageId_ = clan->villageId.str();
    const auto village = VillageLookup::Find(villageId_);
    if (!village) return Fail("the clan holds village " + villageId_ + ", which this client's lands do not hold");
    centre_ = {static_cast<float>(village->centerPosX), static_cast<float>(village->centerPosY)};
    return Enter(Phase::WalkToSee);
  }
  RefreshClan(kRefreshEvery);
  if (phaseTime_ < setup_.partnerSeconds) return {};
  // A skip and not a failure, as the leader's own step can end in a skip with no village taken.
  return {State::Skipped, "the clan took no village with a building within " + VillageSeconds(setup_.partnerSeconds) +
                              (clan && !clan->villageId.empty() ? " (it holds " + clan->villageId.str() + ")" : "")};
}

AccountStepVerdict BatchVillageStep::WalkToSee() {
  // Near enough that the server shows the village's objects.
  if (setup_.walk(centre_ + platform::Vector2{-4, 4}, 1.0f)) {
    if (setup_.stand) setup_.stand();
    return Enter(Phase::See);
  }
  if (phaseTime_ < setup_.walkSeconds) return {};
  const auto at = StepSupport::OwnPosition();
  return Fail("did not reach the clan's village " + villageId_ + " within " + VillageSeconds(setup_.walkSeconds) +
              (at ? ", stopped at " + StepSupport::PositionText(*at) : std::string()));
}

AccountStepVerdict BatchVillageStep::See() {
  const std::shared_ptr<const BM::ClanData> clan = VillageClan();
  // The kept line counts only for the village the clan holds now; after a change of village the
  // run is treated as a first one.
  const bool resumed = kept_ && kept_->village == villageId_;
  if (clan)
    for (const PlayerBehavior* building : PlacedBuildings(*clan, centre_)) {
      const std::string id = building->GetUserName();
      // The clan's list is not enough: the spawned building itself must carry this clan's id.
      if (building->clanId.Value().str() != clanId_) continue;
      // A later run looks for the building the first one placed.
      if (resumed && setup_.leads && id != kept_->building) continue;
      const std::string where = StepSupport::PositionText(building->Position2D());
      // Written on every pass, so the next run compares with what this one saw.
      Keep({villageId_, id});
      if (resumed && id == kept_->building)
        return {State::Passed, "found village " + villageId_ + " held by " + clanId_ + " and its building " + id +
                                   " standing at " + where + ", as the last run left them"};
      return {State::Passed, "sees the clan's building " + id + " stand at " + where + " in village " + villageId_ +
                                 ", which " + clanId_ + " took"};
    }
  RefreshClan(kRefreshEvery);
  if (phaseTime_ < setup_.answerSeconds) return {};
  return Fail("in village " + villageId_ + " this client sees none of the clan's " +
              std::to_string(clan ? clan->clanBuildings.size() : 0) + " building(s) stand" +
              (resumed ? " (the last run left " + kept_->building + ")" : std::string()));
}

}  // namespace Corvane::Testing
