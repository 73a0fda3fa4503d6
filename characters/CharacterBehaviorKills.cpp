/*
 * Settles what follows a kill on the server. HandleKillTarget decides who gets the credit, tells
 * the arena services, and branches by the victim's type to the code for mobs, players or
 * buildings. Those branches change counters, loot, boxes and logs on the live objects and in the
 * stored records. The records of both sides are saved at the very end, so a change made to them in
 * a branch is included.
 */
#include <string>

#include "characters/CharacterBehavior.h"
#include "characters/CharacterExtension.h"
#include "characters/CharacterHistoryCapture.h"
#include "characters/PlayerBehavior.h"
#include "characters/ports/ICharacterInventory.h"
#include "core/log/BattleManagerLog.h"
#include "core/log/LogTypes.h"
#include "core/utils/EnumNames.h"
#include "core/utils/Numeric.h"
#include "data/ports/IDataHub.h"
#include "data/ports/IQuestManager.h"
#include "data/records/Card.h"
#include "data/records/CharacterData.h"
#include "data/records/DataHubQueries.h"
#include "data/records/Equipment.h"
#include "data/records/GameEvent.h"
#include "data/records/NoticeRecords.h"
#include "net/ports/IEventManager.h"
#include "net/ports/INewArenaManager.h"
#include "platform/engine/Service.h"
#include "platform/records/Json.h"
#include "platform/replication/SideGuards.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::CurrencyID;
using BM::LogAction;
using KDR::Numeric::FormatText;

namespace {

// Falls back to the numeric item id when the equipment has no card, so a log line still names the
// item.
std::string DisplayName(const BM::Equipment& equipment) {
  if (const std::shared_ptr<BM::Card> card = equipment.GetCard()) return card->GetName(0).str();
  return std::to_string(equipment.itemId);
}

// The fixed part ends with a bar, so last follows as one more field, such as Killer: and a user
// name.
std::string ItemRecord(const BM::Equipment& e, std::string_view last, std::string_view tail = {}) {
  return FormatText("Type:{0}|Item:{1}|Rare:{2}|Lv:{3}|",
                    {KDR::EnumName(e.equipmentType), DisplayName(e), KDR::EnumName(e.rareType), e.level}) +
         std::string(last) + std::string(tail);
}

// Narrower than InAnyArena: a plain Arena area does not count here. Death loot uses this test
// together with the arena id, while the key transfer uses the wider one.
bool InFreeForAll(CharacterBehavior& c) {
  return c.GetRuntimeAreaType() == CharacterBehavior::RuntimeAreaType::ArenaFreeForAll;
}

bool InAnyArena(CharacterBehavior& c) {
  return c.IsStandingOn(CharacterBehavior::RuntimeAreaType::Arena) ||
         c.IsStandingOn(CharacterBehavior::RuntimeAreaType::ArenaFreeForAll);
}

// A kill counter is kept in the killer's record as well (the caller saves it): the character
// information and the next login read it there.
void CountInRecord(PlayerBehavior& player, int32_t BM::CharacterData::*counter, int32_t value) {
  // Stores the counter's present value instead of adding to it, so the record cannot drift from
  // the live object. Without a hub or a record it does nothing.
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (const auto record = hub ? hub->GetCharacterData(player.userName.Value().str()) : nullptr)
    (*record).*counter = value;
}

}  // namespace

// Saves the record kept under the user name, not the live object, so a change must have reached
// that record first. Characters other than players and buildings are ignored, which lets callers
// pass a mob.
void CharacterBehavior::SavePlayerObject(CharacterBehavior* character) {
  if (!character ||
      (character->characterType != CharacterType::Player && character->characterType != CharacterType::Building))
    return;
  PlayerBehavior* player = character->AsPlayer();
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (!player || !hub) return;
  if (auto record = hub->GetCharacterData(player->userName.Value().str())) hub->SaveCharacterData(*record);
}

CharacterBehavior::KillLoot CharacterBehavior::CalculateLoot(const DeathDrops& drops, const CharacterBehavior*) {
  KillLoot loot;
  for (const auto& equipment : drops.equipments)
    if (equipment) loot.equipments.push_back(equipment);
  if (drops.gold > 0) loot.currencies.emplace_back(drops.gold, CurrencyID::Gold);
  return loot;
}

void CharacterBehavior::HandleKillTarget(CharacterBehavior* killer, CharacterBehavior* victim) {
  if (!platform::GuardServer("System.Void CharacterBehavior::HandleKillTarget(CharacterBehavior,CharacterBehavior)"))
    return;
  if (!killer || !victim) return;
  // A summoned mob's kill is credited to its summoner while that one is alive; otherwise the mob
  // keeps it. The victim's lastKiller still names the one that struck.
  CharacterBehavior* credited = killer;
  if (killer->IsMobBehavior())
    if (CharacterBehavior* summoner = killer->GetSummoner(); CharacterExtension::IsAlive(summoner)) credited = summoner;
  victim->lastKiller = platform::Ref<CharacterBehavior>(killer);
  // Read before the branches, since Dead() may change the victim's state. The value -1 stands for
  // no arena, and then neither arena service is asked for.
  const int32_t arenaId = victim->GetArenaId();
  INewArenaManager* newArenas = arenaId != -1 ? platform::Service<INewArenaManager>::Get() : nullptr;
  if (newArenas) newArenas->Server_OnKill(credited, victim, arenaId);
  // The scheduled arenas score their own kills.
  if (IEventManager* events = arenaId != -1 ? platform::Service<IEventManager>::Get() : nullptr)
    events->OnKillInArena(credited, victim, arenaId);

  PlayerBehavior* victimPlayer = victim->AsPlayer();
  switch (victim->characterType) {
    case CharacterType::Player:
      if (victimPlayer) {
        // Has to come before Dead(), because loot, key, zone and position are read from the victim
        // as it was when killed. The arena's death notice follows once Dead() has run.
        HandleKillPlayer(credited, victimPlayer);
        victimPlayer->Dead();
        if (newArenas) newArenas->Server_OnDead(victimPlayer->userName.Value().str(), arenaId);
      }
      break;
    case CharacterType::Building:
      if (victimPlayer) {
        HandleKillBuiding(credited, victimPlayer);
        victimPlayer->Dead();
      }
      break;
    case CharacterType::Mob:
      // A mob already in the Dead state is passed over, so a second hit in the same moment does
      // not pay out twice.
      if (victim->IsMobBehavior() && victim->characterState != CharacterState::Dead) HandleKillMob(credited, victim);
      break;
    default: break;
  }
  SavePlayerObject(credited);
  SavePlayerObject(victim);
}

void CharacterBehavior::HandleKillMob(CharacterBehavior* killer, CharacterBehavior* mob) {
  // A building can be a player object too. It gets the counter and the last-hit log, but the check
  // on characterType further down keeps it from boxes, quests and diamonds.
  PlayerBehavior* player = killer->AsPlayer();
  if (player) {
    player->AddKillMobNumber(1);
    CountInRecord(*player, &BM::CharacterData::killMobNumber, player->GetKillMobNumber());
  }
  const std::shared_ptr<BM::Card> card = BM::FindCard(mob->mobId);
  // A mob without a card still counts as a kill but brings no rewards.
  if (!card) return;
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const platform::Vector2 at = killer->Position2D();
  if (card->isServerNotifyOnLastHit) {
    if (hub) hub->SendServerNotificationToAll(killer->characterName.Value().str(), 140, card->GetName(0).str());
    if (player)
      player->Log(LogAction::KillBoss,
                  FormatText("Notify:LastHit|Target:{0}|Location:{1:F1},{2:F1}", {card->GetName(0).str(), at.x, at.y}),
                  {}, {});
  }
  // The arena's kill event waits for the arena subsystem.
  if (!player || killer->characterType != CharacterType::Player) return;

  if (card->isBoss)
    player->Log(LogAction::KillBoss,
                FormatText("Killer={0} ({1});Clan={2};Boss={3};Location={4:F1},{5:F1}",
                           {killer->userName.Value().str(), killer->characterName.Value().str(),
                            killer->clanId.Value().str(), mob->mobId, at.x, at.y}),
                {}, {});
  // Participants get the Boss or Mob source; the special source for one mob id below applies just
  // to the killer's own box.
  const BM::BoxSourceType participantSource = card->isBoss ? BM::BoxSourceType::Boss : BM::BoxSourceType::Mob;
  const BM::BoxSourceType killSource =
      mob->mobId == UndeathTRexMobId ? BM::BoxSourceType::UndeathTRex : participantSource;
  if (hub && card->box) hub->GiveBox(killer->userName.Value().str(), *card->box, killSource, false);

  if (card->isParticipateReward) {
    // A clan boss rewards participants of the killer's clan. When the killer has no clan the limit
    // is lifted, and all participants that can be found are rewarded.
    const bool clanOnly = card->isClanBoss && !killer->clanId.Value().empty();
    for (const Str& name : mob->GetParticipates()) {
      if (!hub) break;
      auto* participant = dynamic_cast<PlayerBehavior*>(hub->FindPlayerBehavior(name.str()));
      if (!participant) continue;
      if (clanOnly && participant->clanId.Value() != killer->clanId.Value()) continue;
      if (card->participateBox) hub->GiveBox(name.str(), *card->participateBox, participantSource, false);
      // Participants are saved here because the caller saves just the credited killer and the
      // victim.
      SavePlayerObject(participant);
    }
    // Emptied after the payout so that the same names are not rewarded again for this mob.
    mob->ClearParticipates();
  }
  if (player)
    if (BM::IQuestManager* quests = platform::Service<BM::IQuestManager>::Get())
      quests->CheckKillMobProgress(*player, mob->mobId);

  // From here on the code runs just while the event is on, so rewards that do not depend on it
  // belong above.
  if (!hub || !hub->GetEventRunning(BM::GameEventId::x3Diamond)) return;
  int32_t bonus = 0;
  switch (mob->GetRuntimeZoneType()) {
    case RuntimeZoneType::Undead: bonus = killer->GetDiamondRate(); break;
    // GetDiamondRate gives 1 to 3, so this zone pays 2, 4 or 6. With rate 2.25 and a roll of 10
    // the rate is 3 and the bonus 6.
    case RuntimeZoneType::White: bonus = 2 * killer->GetDiamondRate(); break;
    default: return;
  }
  if (bonus < 1) return;
  if (ICharacterInventory* inventory = player->GetComponent<ICharacterInventory>())
    inventory->AddCurrency(CurrencyID::Diamond, bonus);
}

void CharacterBehavior::HandleKillPlayer(CharacterBehavior* killer, PlayerBehavior* victim) {
  PlayerBehavior* killerPlayer = killer->AsPlayer();
  // Two separate tests: killerPlayer is also set for a building, which counts the kill and
  // receives the items, while the loot message and the loot log need a killer of type Player.
  const bool killerIsPlayer = killerPlayer && killer->characterType == CharacterType::Player;
  if (killerPlayer) {
    killerPlayer->SetKillPlayerNumber(killerPlayer->GetKillPlayerNumber() + 1);
    CountInRecord(*killerPlayer, &BM::CharacterData::killPlayerNumber, killerPlayer->GetKillPlayerNumber());
  }
  if (BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get())
    hub->SendServerNotificationToTarget(victim->connectionToClient(), 145, BM::NotifyType::ToastView,
                                        " " + killer->characterName.Value().str());
  BattleManagerLog::Log(BM::GameLogType::Debug,
                        killer->userName.Value().str() + " - " + killer->characterName.Value().str() + " have killed " +
                            victim->userName.Value().str() + " - " + victim->characterName.Value().str());

  // Death loot: nothing is lost or won in a free-for-all area or by a killer in an arena.
  DeathDrops drops;
  KillLoot loot;
  if (!InFreeForAll(*killer) && !InFreeForAll(*victim) && killer->arenaId.Value() == -1) {
    // Worked out once and used for both sides, so what the victim loses and what the killer wins
    // come from the same drops.
    drops = victim->GetDeathDrops();
    loot = CalculateLoot(drops, victim);
    // The victim's history is captured before LostEquipments takes the items away.
    if (killerIsPlayer)
      killerPlayer->RpcCombatLoot(killerPlayer->connectionToClient(), loot.currencies, loot.equipments,
                                  CharacterHistoryCapture::Capture(victim), PlayerBehavior::HistoryLogActionType::Add);
    victim->LostEquipments(drops.equipments, drops.gold);
    const CurrencyList lostGold{BM::CurrencyData(drops.gold, CurrencyID::Gold)};
    // When no killer history can be captured, the victim is told of the loss through RpcLooted,
    // which carries no killer details.
    if (auto killerContext = CharacterHistoryCapture::Capture(killerPlayer))
      victim->RpcCombatLoot(victim->connectionToClient(), lostGold, drops.equipments, killerContext,
                            PlayerBehavior::HistoryLogActionType::Lost);
    else
      victim->RpcLooted(victim->connectionToClient(), lostGold, drops.equipments);
    if (killerPlayer) killerPlayer->AddEquipmentsOnKill(loot.equipments, loot.currencies);
  }

  // A carried key outside the arenas changes hands: it leaves the victim and goes to a killing
  // player object, and only then is it recorded as dropped. Any other killer leaves it in place.
  if (!InAnyArena(*killer) && !InAnyArena(*victim) && killerPlayer) {
    ICharacterInventory* from = victim->GetComponent<ICharacterInventory>();
    ICharacterInventory* to = killerPlayer->GetComponent<ICharacterInventory>();
    if (from && to)
      if (auto key = from->GetEquipment(BM::EquipmentType::Key); key && from->RemoveEquipment(key->id.str())) {
        to->AddEquipment(key);
        drops.equipments.push_back(key);
        loot.equipments.push_back(key);
      }
  }

  // Protection is granted for deaths caused by a player or a building in this one zone type, not
  // for those caused by mobs.
  if (killer->characterType == CharacterType::Player || killer->characterType == CharacterType::Building)
    if (victim->GetCombatZone() == CombatZoneType::PVPWithProtection)
      if (const auto* hub = platform::Service<BM::IDataHub>::Get())
        victim->NetworkprotectionTime(static_cast<float>(hub->DeadProtectionTime()));

  // Kills within one clan do not raise the victim's count, but two characters without a clan are
  // not treated as clan mates. Arena and free-for-all kills are left out as well.
  if (killerPlayer && (killer->clanId.Value() != victim->clanId.Value() || killer->clanId.Value().empty()) &&
      killer->arenaId.Value() == -1 && victim->arenaId.Value() == -1 && !InFreeForAll(*killer) &&
      !InFreeForAll(*victim))
    victim->killedNumber += 1;

  const platform::Vector2 at = victim->Position2D();
  victim->Log(LogAction::PlayerKilled,
              FormatText("Killer={0} ({1});KillerType={2};Gold=-{3};Items={4};Location={5:F1},{6:F1})",
                         {killer->userName.Value().str(), killer->characterName.Value().str(),
                          KDR::EnumName(killer->characterType), drops.gold,
                          static_cast<int32_t>(drops.equipments.size()), at.x, at.y}),
              {}, {});
  // One record for each lost item, with the full item as JSON, so that a loss can be traced later.
  // The killer's side below writes matching records from its own loot list.
  for (const auto& e : drops.equipments)
    victim->Log(LogAction::ItemDropOnDeath, ItemRecord(*e, "Killer:" + killer->userName.Value().str()),
                platform::ToJsonText(*e), {});
  if (drops.gold >= 1)
    victim->Log(LogAction::GoldLostOnDeath,
                "Killer=" + userName.Value().str() + " (" + characterName.Value().str() + ")", {},
                std::to_string(drops.gold));
  if (killerIsPlayer)
    for (const auto& e : loot.equipments)
      killerPlayer->Log(LogAction::ItemLootFromKill, ItemRecord(*e, "From:" + victim->userName.Value().str()),
                        platform::ToJsonText(*e), {});
}
