/*
 * Answers the panels' questions from the running game and passes on their requests, looking the
 * player up afresh for each call instead of keeping a pointer. Behavior and AutoPlay find the
 * player object and its auto-play component through ClientManager; other answers come from the
 * ISession service, its local player or the WorldManager. A missing link in those lookups gives a
 * neutral answer such as false, 0, -1, null or nullopt, so a panel can ask before the player
 * exists.
 */
#include "automation/AutomationPanelSource.h"

#include <memory>

#include "automation/AutoFarmWorld.h"
#include "automation/AutomationCommands.h"
#include "automation/PlayerAuto.h"
#include "characters/PlayerBehavior.h"
#include "data/records/DataHubQueries.h"
#include "data/rules/IngredientTierRules.h"
#include "events/ports/ILocalPlayer.h"
#include "events/ports/ISession.h"
#include "items/containers/CharacterInventory.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Service.h"
#include "session/ClientManager.h"
#include "world/manager/WorldManager.h"

namespace BM = KDR::DataModels::BaseModels;

namespace {

ILocalPlayer* SourceLocalPlayer() {
  ISession* session = platform::Service<ISession>::Get();
  return session ? session->myCharacter() : nullptr;
}

}  // namespace

AutomationPanelSource& AutomationPanelSource::Game() {
  // Built on first use and kept until the process ends. It has no data members, so a change of
  // player needs no reset.
  static AutomationPanelSource game;
  return game;
}

PlayerBehavior* AutomationPanelSource::Behavior() const {
  const ClientManager* session = ClientManager::Instance();
  // The cast gives null both when there is no character object and when the object is not a
  // PlayerBehavior, so callers have one case to check.
  return session ? dynamic_cast<PlayerBehavior*>(session->myCharacterObject()) : nullptr;
}

PlayerAuto* AutomationPanelSource::AutoPlay() const {
  PlayerBehavior* player = Behavior();
  return player ? player->GetComponent<PlayerAuto>() : nullptr;
}

bool AutomationPanelSource::HasPlayer() const { return Behavior() != nullptr; }

bool AutomationPanelSource::IsDataInitialized() const {
  const PlayerBehavior* player = Behavior();
  return player && player->isDataInitialized;
}

bool AutomationPanelSource::IsInBeginnerLand() const {
  const ILocalPlayer* player = SourceLocalPlayer();
  return player && player->IsInBeginnerLand();
}

bool AutomationPanelSource::HasAutoPlay() const { return AutoPlay() != nullptr; }

const ClientAutomationData* AutomationPanelSource::Data() const {
  const PlayerAuto* playerAuto = AutoPlay();
  // Null has two causes here: no auto-play component, or a component that has no copy yet.
  // DataForLoad tells them apart for its warning.
  return playerAuto ? playerAuto->ClientData() : nullptr;
}

float AutomationPanelSource::VipStatValue(VipBonusType bonus) const {
  const ISession* session = platform::Service<ISession>::Get();
  // The 0 given without a session makes HasBonus false, since that asks for more than 0.
  return session ? session->GetVipStatValue(bonus) : 0;
}

bool AutomationPanelSource::HasPackageStat(VipBonusType bonus) const {
  const ClientManager* session = ClientManager::Instance();
  const auto stat = session ? session->GetPlayerVipStat(bonus) : nullptr;
  // A level of -1 counts as a package and a level of 0 does not; a bonus without a stat gives
  // false.
  return stat && stat->vipLevel < 0;
}

int32_t AutomationPanelSource::Currency(CurrencyID currency) const {
  const ILocalPlayer* player = SourceLocalPlayer();
  return player ? player->GetCurrency(currency) : 0;
}

int32_t AutomationPanelSource::SkipAdTickets() const {
  const PlayerBehavior* player = Behavior();
  const CharacterInventory* inventory = player ? player->GetComponent<CharacterInventory>() : nullptr;
  return inventory ? inventory->adSkipNumber.Value() : 0;
}

std::optional<int32_t> AutomationPanelSource::AutomationTiles() const {
  const PlayerBehavior* player = Behavior();
  const CharacterInventory* inventory = player ? player->GetComponent<CharacterInventory>() : nullptr;
  // Nullopt keeps a missing inventory apart from one that holds 0 tiles, whereas SkipAdTickets
  // answers 0 in both cases.
  if (!inventory) return std::nullopt;
  return inventory->GetAutomationTile();
}

bool AutomationPanelSource::IsRunningAutoFarm() const {
  const ISession* session = platform::Service<ISession>::Get();
  return session && session->IsRunningAutoFarm();
}

platform::Vector2 AutomationPanelSource::PlayerPosition() const {
  const PlayerBehavior* player = Behavior();
  if (!player) return {};
  const platform::Vector3 at = player->transform().position();
  return {at.x, at.y};
}

std::optional<BM::RuntimeZoneType> AutomationPanelSource::ZoneType() const {
  const ILocalPlayer* player = SourceLocalPlayer();
  return player ? player->zoneType() : std::nullopt;
}

std::optional<BM::RuntimeZoneType> AutomationPanelSource::ZoneTypeAt(platform::Vector2Int cell) const {
  const WorldManager* world = WorldManager::Existing();
  return world ? world->GetLandZone(cell) : std::nullopt;
}

const RuntimeLandData* AutomationPanelSource::CenterLand() const {
  const WorldManager* world = WorldManager::Existing();
  return world ? world->GetLandData(WorldManager::CENTER_LAND_NAME) : nullptr;
}

bool AutomationPanelSource::IsIgnoredCell(platform::Vector2Int cell) const {
  PlayerBehavior* player = Behavior();
  return player && player->IsInZoneIgnoreAutomation(cell);
}

bool AutomationPanelSource::IsFarmableCell(platform::Vector2Int cell) const {
  return MakeGameAutoFarmWorld()->IsFarmableCell(cell);
}

int32_t AutomationPanelSource::IngredientTier(int32_t ingredientId) const {
  return IngredientTierRules::TierOf(BM::FindCard(ingredientId).get());
}

int32_t AutomationPanelSource::ShieldCooldownSeconds() const {
  const PlayerAuto* playerAuto = AutoPlay();
  // Without the component the answer is -1 and not 0, because a value below 0 is what marks the
  // absence of a cooldown.
  return playerAuto ? playerAuto->ShieldCooldownSeconds() : -1;
}

void AutomationPanelSource::SetSetting(AutoType autoType, float value) {
  // Item id -1 with rarity Common is the key for a setting tied to no item. The server finds
  // elements by kind, item id and rarity together, so a different pair here would write a separate
  // element and leave this one unchanged.
  if (PlayerBehavior* player = Behavior())
    AutomationCommands::RequestSetAutomationSetting(*player, player->GetApiToken(), autoType, value, -1,
                                                    BM::RareType::Common);
}

void AutomationPanelSource::SetTargetFarm(platform::Vector2 position) {
  if (PlayerBehavior* player = Behavior())
    AutomationCommands::RequestSetTargetFarm(*player, player->GetApiToken(), position);
}

void AutomationPanelSource::SetTargetMove(platform::Vector2 position) {
  if (PlayerBehavior* player = Behavior())
    AutomationCommands::RequestSetTargetMove(*player, player->GetApiToken(), position);
}

void AutomationPanelSource::GetSettings() {
  if (PlayerBehavior* player = Behavior())
    AutomationCommands::RequestGetAutomationSetting(*player, player->GetApiToken());
}

void AutomationPanelSource::RestartFarmLocation() {
  // Goes straight to the auto-play component, not through an AutomationCommands request like the
  // methods above.
  if (PlayerAuto* playerAuto = AutoPlay()) playerAuto->RestartFarmLocation();
}

const ClientAutomationData* AutomationPanelSource::DataForLoad(const std::string& logPrefix) const {
  const char* missing = nullptr;
  const ClientAutomationData* data = nullptr;
  // The order of the tests picks the right warning: HasAutoPlay is also false without a player,
  // and Data is also null without auto-play, so testing either one earlier would name the wrong
  // cause. Data is fetched inside the last condition, so the result stays null when an earlier
  // test fails, and a null result comes with one warning.
  if (!HasPlayer())
    missing = ": myCharacter is null, skipping load";
  else if (!HasAutoPlay())
    missing = ": playerAuto is null, skipping load (may happen during VIP reset)";
  else if (!(data = Data()))
    missing = ": automationData is null, skipping load (may happen during VIP reset)";
  if (missing) platform::Debug::LogWarning(logPrefix + missing);
  return data;
}
