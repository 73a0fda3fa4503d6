// The player object's calls around death and combat: revive, protection, skills, heals and other
// players' equipment. The server decides; the client shows what the replies say.
#include <algorithm>
#include <cmath>
#include <string>

#include "characters/AuthorativePlayerMovement.h"
#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "characters/PlayerServerCombat.h"
#include "characters/ports/ICharacterInventory.h"
#include "core/log/BattleManagerLog.h"
#include "core/ports/ICharacterHealth.h"
#include "core/time/DataUtilsTime.h"
#include "core/utils/Numeric.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "data/records/Clan.h"
#include "data/records/GameDataConfig.h"
#include "data/records/Item.h"
#include "data/records/MapRecords.h"
#include "events/CharacterEvents.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/Service.h"
#include "platform/replication/SideGuards.h"
#include "session/ports/IAnalyticsManager.h"
#include "world/generation/RuntimeLandData.h"
#include "world/manager/WorldManager.h"

namespace BM = KDR::DataModels::BaseModels;
namespace DataUtils = KDR::DataModel::Utils::DataUtils;
using BM::GameLogType;
using platform::Str;

namespace {

constexpr std::string_view kRpcRevive = "System.Void PlayerBehavior::RpcRevive(RemoteClient)";
constexpr std::string_view kRpcUnlockMovement = "System.Void PlayerBehavior::RpcUnlockMovement(RemoteClient)";

// The server replies with a cost of 0 when nothing was charged; the check here keeps such replies
// out of the spending reports.
void ReportPremiumSpending(int32_t qmCost, std::string_view destination) {
  if (qmCost <= 0) return;
  if (IAnalyticsManager* analytics = platform::Service<IAnalyticsManager>::Get())
    analytics->ReportPremiumSpending(qmCost, destination);
}

}  // namespace

// ---- request wrappers ----

void PlayerBehavior::RequestEndProtection(int32_t apiToken) {
  SendRequest("System.Void PlayerBehavior::RequestEndProtection(System.Int32)",
              "System.Void PlayerBehavior::CmdEndProtection(System.Int32)", apiToken);
}

// With far false the player revives where it fell; with far true the revive costs one free clan
// revive and leads to the clan village.
void PlayerBehavior::RequestRevive(bool far, int32_t apiToken) {
  SendRequest("System.Void PlayerBehavior::RequestRevive(System.Boolean,System.Int32)",
              "System.Void PlayerBehavior::CmdRevive(System.Boolean,System.Int32)", far, apiToken);
}

// The passcode is for the wallet check that comes before the charge.
void PlayerBehavior::RequestReviveFarWithQM(int32_t apiToken, const Str& passcode) {
  SendRequest("System.Void PlayerBehavior::RequestReviveFarWithQM(System.Int32,System.String)",
              "System.Void PlayerBehavior::CmdReviveFarWithQM(System.Int32,System.String)", apiToken, passcode);
}

void PlayerBehavior::RequestGetTimeReviveClan(int32_t apiToken) {
  SendRequest("System.Void PlayerBehavior::RequestGetTimeReviveClan(System.Int32)",
              "System.Void PlayerBehavior::CmdGetTimeReviveClan(System.Int32)", apiToken);
}

void PlayerBehavior::RequestAddLimitReviveClan(int32_t apiToken, const Str& passcode) {
  SendRequest("System.Void PlayerBehavior::RequestAddLimitReviveClan(System.Int32,System.String)",
              "System.Void PlayerBehavior::CmdAddLimitReviveClan(System.Int32,System.String)", apiToken, passcode);
}

void PlayerBehavior::RequestGetOtherEquipments(const Str& user) {
  SendRequest("System.Void PlayerBehavior::RequestGetOtherEquipments(System.String)",
              "System.Void PlayerBehavior::CmdGetOtherEquipments(System.String)", user);
}

void PlayerBehavior::RequestUseSkill(int32_t apiToken) {
  SendRequest("System.Void PlayerBehavior::RequestUseSkill(System.Int32)",
              "System.Void PlayerBehavior::CmdUseSkill(System.Int32)", apiToken);
}

// ---- client rules ----

int32_t PlayerBehavior::MaxReviveClan(float limitBonus) {
  // A bonus that is not a number or beyond the counter's range counts as none.
  if (!(limitBonus >= 0) || limitBonus > 1e6f) return StartingReviveClan;
  // The fraction is dropped, so a bonus of 2.9 adds 2. The check above must stay ahead of this
  // cast: converting a float that is NaN or out of range to an integer is undefined.
  return static_cast<int32_t>(limitBonus) + StartingReviveClan;
}

// The client reads the VIP bonus from its session, while the server reads it from the character
// record. Both go through MaxReviveClan, so equal bonuses give equal limits.
int32_t PlayerBehavior::ClientGetMaxReviveClan() const {
  const ISession* session = platform::Service<ISession>::Get();
  return MaxReviveClan(session ? session->GetVipStatValue(BM::VipBonusType::LimitReviveClan) : 0.0f);
}

float PlayerBehavior::FinalMaxHealth() const {
  const ICharacterHealth* health = GetComponent<ICharacterHealth>();
  if (!health) return 0.0f;
  // While no maximum is set, the current health stands in for it.
  return static_cast<float>(health->GetMaxValue() > 0 ? health->GetMaxValue() : health->GetValue());
}

void PlayerBehavior::RegenHP(float value) {
  ICharacterHealth* health = GetComponent<ICharacterHealth>();
  if (!health) return;
  // The share is cut to a whole number, with a floor of 10 that also catches NaN. With a maximum
  // of 250, a value of 0.5 gives 125 and a value of 0.02 gives 5, raised to 10. The result becomes
  // the health; it is not added to it.
  const float regen = std::trunc(FinalMaxHealth() * value);
  health->SetValue(regen < 10 || std::isnan(regen) ? 10 : KDR::Numeric::ToInt32(regen));
}

// ---- client replies ----

void PlayerBehavior::UserCode_RpcUnlockMovement(platform::RemoteClient*) {
  // The owner's half of UnlockMovement: the server releases its own copy and then sends this call.
  if (auto* movement = GetComponent<AuthorativePlayerMovement>()) movement->SetLockMovement(false);
}

// Repeats on the client what LogicRevive did on the server: full health, no longer dead, idle.
void PlayerBehavior::UserCode_RpcRevive(platform::RemoteClient*) {
  if (IUIManager* ui = platform::Service<IUIManager>::Get()) ui->OnRevive();
  isDead = false;
  if (ICharacterHealth* health = GetComponent<ICharacterHealth>())
    health->SetValue(KDR::Numeric::ToInt32(FinalMaxHealth()));
  // Only the dead state is replaced, so a state that has already moved on is kept.
  if (characterState == CharacterState::Dead) ClientSetCharacterState(CharacterState::Idle);
}

void PlayerBehavior::UserCode_RpcGetTimeReviveClan(platform::RemoteClient*, float time, Str lastTimeAddRevive) {
  if (IUIManager* ui = platform::Service<IUIManager>::Get())
    ui->DisplayTimeRegenReviveClan(time, lastTimeAddRevive.IsNull() ? std::string() : lastTimeAddRevive.str());
}

void PlayerBehavior::UserCode_RpcReviveClanVillageWithQM(platform::RemoteClient*, int32_t qmCost) {
  ReportPremiumSpending(qmCost, "revive_clan_village");
}

void PlayerBehavior::UserCode_RpcAddLimitReviveClanWithQM(platform::RemoteClient*, int32_t qmCost) {
  ReportPremiumSpending(qmCost, "add_limit_revive_clan");
}

void PlayerBehavior::UserCode_RpcUseSkill(platform::Vector2 skillAppearPostion,
                                          std::shared_ptr<KDR::DataModels::BaseModels::Equipment> artifact) {
  PlayerBehaviorRaise::RpcUseSkill(skillAppearPostion, std::move(artifact), isLocalPlayer(),
                                   platform::Ref<PlayerBehavior>(this));
}

void PlayerBehavior::UserCode_RpcAddHeal(int32_t value) { CharacterHealthRaise::OnAddHealth(value, Position2D()); }

// ---- server ----

void PlayerBehavior::RpcRevive() { SendTargetRpc(nullptr, kRpcRevive, platform::Fnv1a32(kRpcRevive), kCallChannel); }

void PlayerBehavior::RpcUnlockMovement() {
  SendTargetRpc(nullptr, kRpcUnlockMovement, platform::Fnv1a32(kRpcUnlockMovement), kCallChannel);
}

// The lock is held on both sides, so it is released on the server first and then on the owning
// client.
void PlayerBehavior::UnlockMovement() {
  if (!platform::GuardServer("System.Void PlayerBehavior::UnlockMovement()")) return;
  if (auto* movement = GetComponent<AuthorativePlayerMovement>()) movement->SetLockMovement(false);
  RpcUnlockMovement();
}

// Brings a dead player back to full health, at the clan village or where it fell. It neither
// charges nor counts anything: callers must spend the free revive or take the payment first. On a
// living player it does nothing, so a repeated call does not teleport or heal.
void PlayerBehavior::LogicRevive(bool toClanVillage) {
  if (!platform::GuardServer("System.Void PlayerBehavior::LogicRevive(System.Boolean)")) return;
  if (IsAlive()) return;
  if (toClanVillage) {
    // The move comes before health and state are restored. Without a usable village the player is
    // still revived, only in place, which is why the far commands check for the village before
    // they spend anything.
    if (const std::optional<VillagePlace> place = ClanVillageRevivePlace())
      TeleportToLand(Str(place->landId), Str(""), place->position, true, TeleportMode::Normal, 0, false);
    else
      BattleManagerLog::Log(GameLogType::Warning, "[PlayerBehavior] " + GetUserName() +
                                                      " has no clan village to revive in: revived where it fell");
  }
  if (ICharacterHealth* health = GetComponent<ICharacterHealth>())
    health->SetValue(KDR::Numeric::ToInt32(FinalMaxHealth()));
  SetCharacterState(CharacterState::Idle);
  isDead = false;
  delayHealTime = 0;
  // Sent last, once the server's own state is complete.
  RpcRevive();
}

// ---- server: the clan village and its free revives

std::optional<PlayerBehavior::VillagePlace> PlayerBehavior::ClanVillageRevivePlace() const {
  // Follows the chain from character to clan to village to land. A break at any link gives no
  // place, which callers take as having no village to revive in.
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const auto record = hub ? hub->GetCharacterData(GetUserName()) : nullptr;
  if (!record || record->clanId.empty()) return std::nullopt;
  const auto clan = hub->GetClanData(record->clanId.str());
  if (!clan || !clan->HasVillage()) return std::nullopt;
  const auto village = hub->GetVillageData(clan->villageId.str());
  WorldManager* world = WorldManager::Existing();
  if (!village || !world) return std::nullopt;
  const platform::Vector2Int centre{village->centerPosX, village->centerPosY};
  const RuntimeLandData* land = world->GetLandData(centre);
  if (!land) return std::nullopt;
  // The main building stands on the centre: the player comes back just below its footprint.
  const platform::Vector2 below(static_cast<float>(centre.x),
                                static_cast<float>(centre.y - ClanBuildingFootprintHalfSize - 1));
  // Example: with the centre at y 100 and a footprint half size of 3, the point is y 96, one tile
  // clear of the building. ClampLandPosition then fits it to the land.
  return VillagePlace{land->LandName().str(), land->ClampLandPosition(below)};
}

namespace {

// The live counter follows the record.
void ShowReviveClan(PlayerBehavior& player, const BM::CharacterData& record) {
  if (ICharacterInventory* inventory = player.GetComponent<ICharacterInventory>())
    inventory->SetCurrency(BM::CurrencyID::ReviveClan, record.reviveClan);
}

// Tells whether a stored time can be parsed. It is asked before StringToTime, so that an empty or
// damaged text is not used as a time.
bool Readable(const Str& time) {
  platform::DateTime ignored;
  return !time.empty() && DataUtils::TryStringToUtcTime(time.str(), ignored);
}

}  // namespace

// Brings the count of free clan revives up to date. No timer runs: the revives due are worked out
// from the time stored at the last grant, so this must be called before the count is read or
// spent.
void PlayerBehavior::CheckReviveClan(bool save) {
  if (!platform::GuardServer("System.Void PlayerBehavior::CheckReviveClan(System.Boolean)")) return;
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const auto record = hub ? hub->GetCharacterData(GetUserName()) : nullptr;
  if (!record) return;
  BM::CharacterData& r = *record;
  const platform::DateTime now = hub->CurrentTime();
  const int32_t limit = MaxReviveClan(r.GetVipStatValue(BM::VipBonusType::LimitReviveClan));
  const int32_t before = r.reviveClan;
  const std::string lastBefore = r.lastTimeAddReviveClanVillage.str();
  // First use: the clock starts now and the count is raised to the starting number. A record that
  // already holds more keeps it.
  if (r.lastCreateReviveClan.empty()) {
    r.lastCreateReviveClan = DataUtils::TimeToString(now);
    r.lastTimeAddReviveClanVillage = r.lastCreateReviveClan;
    r.reviveClan = std::max(r.reviveClan, std::min(StartingReviveClan, limit));
  } else if (r.reviveClan >= limit || !Readable(r.lastTimeAddReviveClanVillage)) {
    // At the limit the clock waits: the next revive comes a whole period after one is spent.
    r.lastTimeAddReviveClanVillage = DataUtils::TimeToString(now);
  } else {
    const platform::DateTime last = DataUtils::StringToTime(r.lastTimeAddReviveClanVillage.str());
    const double elapsed = (now - last).TotalSeconds();
    // Only whole periods count: after two and a half periods, due is 2.
    const auto due = static_cast<int64_t>(std::floor(elapsed / ReviveClanRegenerationSeconds));
    // Handled apart from the grant, because a stored time in the future would otherwise hold back
    // new revives until the clock caught up.
    if (elapsed < 0) {
      r.lastTimeAddReviveClanVillage = DataUtils::TimeToString(now);  // the clock went back
    } else if (due > 0) {
      // Never grants past the limit. The smaller value is picked in 64 bits before the cast, so a
      // very long absence does not overflow the counter.
      const auto granted = static_cast<int32_t>(std::min<int64_t>(due, limit - r.reviveClan));
      r.reviveClan += granted;
      // The clock moves on by the periods granted, not to now, so a started period is not lost.
      // With a limit of 5, a count of 2 and 2.5 periods gone, the count becomes 4 and the half
      // period still counts. From a count of 4, one is granted, the limit is reached and the clock
      // restarts at now.
      r.lastTimeAddReviveClanVillage = DataUtils::TimeToString(
          r.reviveClan >= limit ? now : last.AddSeconds(static_cast<double>(granted) * ReviveClanRegenerationSeconds));
    }
  }
  // Nothing is saved or shown when both values are unchanged. At the limit the stored time moves
  // on, so a check there can still lead to a save.
  if (r.reviveClan == before && r.lastTimeAddReviveClanVillage.str() == lastBefore) return;
  // With save false the record is still changed, but the caller has to see to its saving.
  if (save) hub->SaveCharacterData(r);
  ShowReviveClan(*this, r);
}

// Only reads the clock and grants nothing. A revive that is already due shows as 0 seconds, so
// GetTimeReviveClan calls CheckReviveClan first.
float PlayerBehavior::ReviveClanSecondsLeft() const {
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const auto record = hub ? hub->GetCharacterData(GetUserName()) : nullptr;
  if (!record || record->reviveClan >= MaxReviveClan(record->GetVipStatValue(BM::VipBonusType::LimitReviveClan)) ||
      !Readable(record->lastTimeAddReviveClanVillage))
    return 0;
  const platform::DateTime last = DataUtils::StringToTime(record->lastTimeAddReviveClanVillage.str());
  const double left = ReviveClanRegenerationSeconds - (hub->CurrentTime() - last).TotalSeconds();
  // The clamp keeps the answer between nothing and one full period, even when the stored time lies
  // in the future or several periods back.
  return static_cast<float>(std::clamp(left, 0.0, static_cast<double>(ReviveClanRegenerationSeconds)));
}

// ---- server: the commands

namespace {

constexpr std::string_view kCmdRevive = "CmdRevive";

void ReviveLog(GameLogType type, const std::string& text) {
  BattleManagerLog::Log(type, "[PlayerServerCombat] " + text);
}

// The sender of a revive: its account and stored record while it is dead; empty otherwise.
struct DeadSender {
  BM::IDataHub* hub = nullptr;
  std::string name;
  std::shared_ptr<BM::CharacterData> record;
  // The name is not tested: a sender without a name is returned empty, so it has no record either.
  explicit operator bool() const { return hub && record; }
};

// The account comes from the connection's token check, then the player must be dead, and only then
// is the record fetched. A missing record also makes the result false.
DeadSender DeadSenderOf(PlayerBehavior& player, int32_t apiToken, std::string_view command) {
  DeadSender sender;
  sender.name = player.ServerAccountFor(apiToken, command);
  sender.hub = platform::Service<BM::IDataHub>::Get();
  if (sender.name.empty() || !sender.hub) return {};
  if (player.IsAlive()) {
    ReviveLog(GameLogType::Info, std::string(command) + " refused: " + sender.name + " is alive");
    return {};
  }
  sender.record = sender.hub->GetCharacterData(sender.name);
  return sender;
}

// Runs twice for a paid revive. The first pass makes the checks and asks for the wallet PIN; the
// second, started by the PIN's answer, repeats every check before it pays, because the player may
// have been revived or gained a free revive in between. Each pass that ends the request sends one
// reply, with 0 when nothing was spent.
void ReviveFarWithQMStep(PlayerBehavior& player, int32_t apiToken, const Str& passcode, bool pinRight) {
  const auto answer = [](PlayerBehavior& p, int32_t qmCost) {
    p.SendToOwner(PlayerCallRegistry::RequirePlayerSignature("RpcReviveClanVillageWithQM"), qmCost);
  };
  constexpr std::string_view kCommand = "CmdReviveFarWithQM";
  DeadSender sender = DeadSenderOf(player, apiToken, kCommand);
  if (!sender) return answer(player, 0);
  // Checked before the payment, because LogicRevive would otherwise revive the player in place
  // after charging for the village.
  if (!player.ClanVillageRevivePlace()) {
    ReviveLog(GameLogType::Info, "CmdReviveFarWithQM refused: " + sender.name + "'s clan has no village");
    return answer(player, 0);
  }
  // Grants what is due first, so nobody pays while a free revive is waiting. The count read next
  // is from sender.record, which has to be the same record this call updates.
  player.CheckReviveClan(true);
  if (sender.record->reviveClan > 0) {
    ReviveLog(GameLogType::Info, "CmdReviveFarWithQM refused: " + sender.name + " holds a free clan revive");
    return answer(player, 0);
  }
  const auto config = sender.hub->GetGameDataConfig();
  const int32_t cost = config ? config->CostQMBuyReviveClan : BM::GameDataConfig().CostQMBuyReviveClan;
  if (cost < 0) return answer(player, 0);
  if (!pinRight)
    return player.ServerCheckWalletPin(*sender.hub, sender.name, passcode.IsNull() ? std::string() : passcode.str(),
                                       kCommand, [apiToken, answer](PlayerBehavior& p, bool right) {
                                         // The second pass gets an empty passcode, which it never
                                         // reads because pinRight is true.
                                         if (right) return ReviveFarWithQMStep(p, apiToken, Str(), true);
                                         p.RpcWrongPassCode();
                                         answer(p, 0);
                                       });
  // From here to the revive nothing waits, so the checks above still hold when the payment is
  // taken.
  if (!player.PayCosts({BM::CurrencyData(cost, BM::CurrencyID::QMCoin)})) {
    ReviveLog(GameLogType::Info, "CmdReviveFarWithQM refused: " + sender.name + " cannot pay " + std::to_string(cost));
    return answer(player, 0);
  }
  player.LogicRevive(true);
  ReviveLog(GameLogType::UserTracking,
            sender.name + " revived in the clan village for " + std::to_string(cost) + " QM");
  // The cost is reported only once the hub's data is stored. If the write fails the reply is 0,
  // and the client then reports no spending.
  sender.hub->WhenStored([self = platform::Ref<PlayerBehavior>(&player), answer, cost](bool stored) {
    if (PlayerBehavior* live = self.get()) answer(*live, stored ? cost : 0);
  });
}

}  // namespace

// Serves the revives that cost no premium currency: in place without a limit on their number, or
// in the clan village against the free count.
void PlayerServerCombat::Revive(PlayerBehavior& player, bool far, int32_t apiToken) {
  DeadSender sender = DeadSenderOf(player, apiToken, kCmdRevive);
  if (!sender) return;
  if (!far) return player.LogicRevive(false);
  // The far revive spends one of the free clan-village revives.
  if (!player.ClanVillageRevivePlace()) {
    ReviveLog(GameLogType::Info, "CmdRevive refused: " + sender.name + "'s clan has no village");
    return;
  }
  // Must come before the count is read: it grants revives that are due, and at the limit it sets
  // the clock to now, so the one spent below returns after a whole period.
  player.CheckReviveClan(true);
  BM::CharacterData& record = *sender.record;
  if (record.reviveClan < 1) {
    ReviveLog(GameLogType::Info, "CmdRevive refused: " + sender.name + " has no free clan revive left");
    return;
  }
  // The revive is spent and saved before the player comes back.
  record.reviveClan -= 1;
  sender.hub->SaveCharacterData(record);
  ShowReviveClan(player, record);
  player.LogicRevive(true);
}

void PlayerServerCombat::ReviveFarWithQM(PlayerBehavior& player, int32_t apiToken, Str passcode) {
  ReviveFarWithQMStep(player, apiToken, passcode, false);
}

void PlayerServerCombat::EndProtection(PlayerBehavior& player, int32_t apiToken) {
  const std::string name = player.ServerAccountFor(apiToken, "CmdEndProtection");
  if (name.empty()) return;
  // Protection that has already run out is refused, so the record is not saved for nothing.
  if (player.protectionTime.Value() <= 0) {
    ReviveLog(GameLogType::Info, "CmdEndProtection refused: " + name + " is not protected");
    return;
  }
  // The live value and the stored one are both cleared, so that they agree.
  player.NetworkprotectionTime(0);
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (const auto record = hub ? hub->GetCharacterData(name) : nullptr) {
    record->protectionTime = 0;
    hub->SaveCharacterData(*record);
  }
  ReviveLog(GameLogType::UserTracking, name + " gave up the protection");
}

void PlayerServerCombat::GetTimeReviveClan(PlayerBehavior& player, int32_t apiToken) {
  const std::string name = player.ServerAccountFor(apiToken, "CmdGetTimeReviveClan");
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const auto record = name.empty() || !hub ? nullptr : hub->GetCharacterData(name);
  if (!record) return;
  // Due revives are granted first, so the seconds and the stored time in the reply both describe
  // the period now running.
  player.CheckReviveClan(true);
  player.SendToOwner(PlayerCallRegistry::RequirePlayerSignature("RpcGetTimeReviveClan"), player.ReviveClanSecondsLeft(),
                     record->lastTimeAddReviveClanVillage);
}
