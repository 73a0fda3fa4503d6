#pragma once
// The client-side events of characters, map objects and skills (combat effects and floating
// numbers) and of the local player's currencies and items.
//
// Each type belongs to the class that raises it (CharacterHealth::OnDead). Those classes come later
// in the build order, so the types live here in holder structs named after the class with "Events"
// appended; the raising class names them through an alias:
//
//   class CharacterHealth : public platform::Component {
//    public:
//     using OnDead = CharacterHealthEvents::OnDead;
//   };
//
// The bus's debugger shows the short name (OnDead) either way.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/utils/EnumNames.h"
#include "core/utils/StatType.h"
#include "data/model/CurrencyData.h"
#include "data/records/Equipment.h"
#include "data/records/PlayerActionRecords.h"
#include "data/records/WorldTypes.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector.h"
#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

class PlayerBehavior;  // the player's networked object

struct CharacterBehaviorEvents {
  // A homing projectile to fly from `start` towards the character `targetNetId`.
  struct HommingMovement {
    platform::Str templateName = nullptr;  // the pooled effect template
    platform::Vector2 start;
    platform::Vector2 end;
    float duration = 0;
    uint32_t targetNetId = 0;
    uint32_t projectileId = 0;
    double shotTimestamp = 0;

    GAME_RECORD(HommingMovement, void, GAME_FIELD(templateName), GAME_FIELD(start), GAME_FIELD(end),
                GAME_FIELD(duration), GAME_FIELD(targetNetId), GAME_FIELD(projectileId), GAME_FIELD(shotTimestamp))
  };

  struct HommingMovementCancellation {
    uint32_t projectileId = 0;

    GAME_RECORD(HommingMovementCancellation, void, GAME_FIELD(projectileId))
  };

  struct ObjectMovement {
    platform::Str templateName = nullptr;
    platform::Vector2 start;
    platform::Vector2 end;
    float duration = 0;
    double shotTimestamp = 0;

    GAME_RECORD(ObjectMovement, void, GAME_FIELD(templateName), GAME_FIELD(start), GAME_FIELD(end),
                GAME_FIELD(duration), GAME_FIELD(shotTimestamp))
  };

  // A map object was hit.
  struct OnSendMapPosition {
    platform::Vector3 position;

    GAME_RECORD(OnSendMapPosition, void, GAME_FIELD(position))
  };

  // A floating number over a character; `typeStat` picks its look.
  struct OnSendStatCharacter {
    KDR::DataModels::BaseModels::StatType typeStat = KDR::DataModels::BaseModels::StatType::Health;
    platform::Vector2 position;
    bool isEnemy = false;
    int32_t value = 0;

    GAME_RECORD(OnSendStatCharacter, void, GAME_FIELD(typeStat), GAME_FIELD(position), GAME_FIELD(isEnemy),
                GAME_FIELD(value))
  };

  // An item's skill was used. The player object is held weakly: it reads null once destroyed.
  struct OnSendStatSkill {
    platform::Vector2 skillAppearPostion;
    std::shared_ptr<KDR::DataModels::BaseModels::Equipment> artifact;
    bool isLocalPlayer = false;
    platform::Ref<PlayerBehavior> playerBehavior;

    GAME_RECORD(OnSendStatSkill, void, GAME_FIELD(skillAppearPostion), GAME_FIELD(artifact), GAME_FIELD(isLocalPlayer),
                GAME_FIELD(playerBehavior))
  };
};

struct CharacterHealthEvents {
  struct OnAddHealthValue {
    int32_t Value = 0;  // health gained
    platform::Vector2 Position;

    GAME_RECORD(OnAddHealthValue, void, GAME_FIELD(Value), GAME_FIELD(Position))

    // "12hp at (1.00, 2.00)"
    std::string ToString() const;
  };

  // The local player's character died.
  struct OnDead {
    GAME_RECORD(OnDead, void)
  };
};

struct CharacterInventoryEvents {
  // A watched currency of the local player changed.
  struct CurrencyEventData {
    KDR::DataModels::BaseModels::CurrencyID CurrencyID = KDR::DataModels::BaseModels::CurrencyID::RealMoney;
    int32_t NewValue = 0;

    GAME_RECORD(CurrencyEventData, void, GAME_FIELD(CurrencyID), GAME_FIELD(NewValue))
  };

  // The server reports currency received.
  struct OnReceiveCurrencyEvent {
    int32_t current = 0;
    int32_t increase = 0;
    int32_t currencyID = 0;  // a plain number: one that names no currency is kept

    GAME_RECORD(OnReceiveCurrencyEvent, void, GAME_FIELD(current), GAME_FIELD(increase), GAME_FIELD(currencyID))
  };
};

struct CharacterItemsEvents {
  struct EvenItemData {
    GAME_NESTED_ENUM(Operation, int32_t, AddAutoSell = 0, Set = 1, Remove = 2, AddNotAutoSell = 3)

    int32_t FinalSlot = 0;
    std::shared_ptr<KDR::DataModels::BaseModels::Equipment> LocalEquipment;
    Operation Op = Operation::AddAutoSell;

    GAME_RECORD(EvenItemData, void, GAME_FIELD(FinalSlot), GAME_FIELD(LocalEquipment), GAME_FIELD(Op))
  };

  // An item that quests may count was added, removed or changed.
  struct QuestRelevantItemChangedEvent {
    std::shared_ptr<KDR::DataModels::BaseModels::Equipment> Equipment;

    GAME_RECORD(QuestRelevantItemChangedEvent, void, GAME_FIELD(Equipment))
  };
};

struct MapObjectEvents {
  // A map object reached its last damage stage.
  struct OnSendMapObject {
    platform::Vector3 position;

    GAME_RECORD(OnSendMapObject, void, GAME_FIELD(position))
  };
};

struct PoisonAreaSkillEvents {
  struct OnSendPoisonAreaSkill {
    platform::Vector3 position;
    int32_t value = 0;  // poison damage

    GAME_RECORD(OnSendPoisonAreaSkill, void, GAME_FIELD(position), GAME_FIELD(value))
  };
};

struct VillageHealAreaSkillEvents {
  struct OnSendVillageHealAreaSkill {
    platform::Vector3 position;
    int32_t value = 0;  // health given

    GAME_RECORD(OnSendVillageHealAreaSkill, void, GAME_FIELD(position), GAME_FIELD(value))
  };
};

// ---- Raisers. The classes that raise these events come later in the build order; until then their
// handlers call these with the call's arguments. The caller tells what only it knows (whether the
// object is the local player's, whether the client is active) through plain flags.

namespace CharacterBehaviorRaise {

// The broadcast effect calls: their arguments fill the fields in order.
void ClientRpcSpawnHommingMovementObject(platform::Str templateName, platform::Vector2 start, platform::Vector2 end,
                                         float duration, uint32_t targetNetId, uint32_t projectileId,
                                         double shotTimestamp);
void ClientRpcCancelHommingMovementObject(uint32_t projectileId);
void ClientRpcSpawnMovementObject(platform::Str templateName, platform::Vector2 start, platform::Vector2 end,
                                  float duration, double shotTimestamp);

// Floating numbers of the damage and dodge calls (the kind each shows is fixed by the call).
void RpcNormalDamage(platform::Vector2 position, bool isEnemy, int32_t value);
void RpcCriticalDamage(platform::Vector2 position, bool isEnemy, int32_t value);
void RpcCriticalBonusDamage(platform::Vector2 position, bool isEnemy, int32_t value);
void RpcDodge(platform::Vector2 position, bool isEnemy);
void RpcCounterAttack(platform::Vector2 position, bool isEnemy, int32_t value);
void RpcFuryDamage(platform::Vector2 position, bool isEnemy, int32_t value);

// Health gained, shown at the character's own position (the call's position is not used).
void RpcLifeSteal(int32_t value, platform::Vector2 ownPosition);
// The same; the caller then spawns the heal effect at the call's position.
void ClientRpcHeal(int32_t value, platform::Vector2 ownPosition);

// What one damage-over-time tick reads of the character.
struct DamageOverTimeStats {
  float poisonDoT = 0;
  float poisonDefence = 0;
  float fireDoT = 0;
  int32_t currentHealth = 0;
  platform::Vector2 bodyPosition;
};
// One damage-over-time tick: the poison (less the poison defence's share) and the fire damage, each
// kept below the current health, so a tick never takes the last point; the server takes these from
// the health and a client shows them.
struct DamageOverTimeTick {
  int32_t poison = 0;
  int32_t fire = 0;
};
DamageOverTimeTick DamageOverTimeAmounts(const DamageOverTimeStats& stats);
// Adds dt to `timer`; once it exceeds 1 second it restarts at 0 and the poison, then the fire
// number is shown. The numbers never reach the current health (the server changes the health).
// Answers whether a tick ran.
bool ClientCheckDameOverTime(float& timer, float dt, const DamageOverTimeStats& stats);

}  // namespace CharacterBehaviorRaise

namespace MobBehaviorRaise {
// The heal number of a mob's regeneration: when the timer has passed 1 second, the heal value is
// not zero and the mob is alive and hurt, the timer restarts and the number is shown.
bool Simulate(float& healTimer, float healValue, bool isAlive, bool isFullHealth, platform::Vector2 position);
}  // namespace MobBehaviorRaise

namespace PlayerBehaviorRaise {
// A hit on the tile of the map object at `mapObjectPosition`; none when this client knows no map
// object there. The caller has stored the health and redrawn the object.
void RpcHitMap(const platform::Vector3* mapObjectPosition);
// Another player's hit on a map object: the tile's health becomes five sixths of itself.
void ClientHandleCharacterStateHit(int32_t& tileHealth, platform::Vector3 mapObjectPosition);
void RpcUseSkill(platform::Vector2 skillPosition, std::shared_ptr<KDR::DataModels::BaseModels::Equipment> artifact,
                 bool isLocalPlayer, platform::Ref<PlayerBehavior> player);
// The regeneration tick: the heal value cut to an integer (negative while losing health).
void ClientOnUpdatePlayerAlive(float healValue, platform::Vector2 position);
// The change hook of the synchronised automation state: the new state, for the local player only.
// The enumeration itself is the event.
void HookLocalAutomationState(KDR::DataModels::BaseModels::AutomationState oldState,
                              KDR::DataModels::BaseModels::AutomationState newState, bool isLocalPlayer);
}  // namespace PlayerBehaviorRaise

namespace CharacterHealthRaise {
// Nothing for a negative value.
void OnAddHealth(int32_t value, platform::Vector2 position);
}  // namespace CharacterHealthRaise

namespace ClientManagerRaise {
void OnDead();
}  // namespace ClientManagerRaise

namespace HealAreaSkillRaise {
// One target of an area heal, as the skill sees it on a client. `eligible` is the caller's team or
// clan filter.
struct Target {
  bool isLivingPlayer = false;
  bool eligible = true;
  float health = 0;
  float maxHealth = 0;  // the Health stat
  platform::Vector2 position;
};
// The skill's synchronised heal value when it has one, else the owner's Heal stat; cut to an integer
// for every eligible living player below its Health stat.
void Heal(const std::vector<Target>& targets, std::optional<float> skillHealValue, float ownerHealStat);
}  // namespace HealAreaSkillRaise

namespace VillageHealAreaSkillRaise {
struct Target {
  bool isAlive = false;
  float health = 0;
  float maxHealth = 0;
  platform::Vector3 position;
};
// A positive heal reaches the hurt targets; a negative one those with at least 1 health.
void Heal(const std::vector<Target>& targets, int32_t healValue);
}  // namespace VillageHealAreaSkillRaise

namespace PoisonAreaSkillRaise {
void RpcShowPoisonDamage(platform::Vector3 position, int32_t value);
}  // namespace PoisonAreaSkillRaise

namespace MapObjectRaise {
// Whether tiles of this kind show damage stages.
bool HasDamageStages(KDR::DataModels::BaseModels::MapType type);
// 6 below 1 health; else the whole part of (1 - health / defaultHealth) x 6, kept within 0..5.
int32_t DamageStage(float health, float defaultHealth);
// A redraw after a hit: when the object's kind has stages and it is in stage 6, raises the event
// with its position and answers true (the caller then removes the outline).
bool LoadDataAfterHit(KDR::DataModels::BaseModels::MapType type, float health, float defaultHealth,
                      platform::Vector3 position);
}  // namespace MapObjectRaise

namespace CharacterInventoryRaise {

// The change hooks of the watched currencies: which synchronised value raises which currency.
struct CurrencyHook {
  std::string_view raiser;
  std::string_view syncValue;
  KDR::DataModels::BaseModels::CurrencyID currency;
};
const std::vector<CurrencyHook>& CurrencyHooks();

// A currency hook fired with its new value; only the local player's raises.
void HookCurrency(KDR::DataModels::BaseModels::CurrencyID currency, int32_t newValue, bool isLocalPlayer);

// The server's currency notice; only on an active client for the local player.
void OnReciveCurrency(int32_t current, int32_t increase, int32_t currencyId, bool activeLocalPlayer);
// Removal of one item: the item window drops it first (when one exists), then the event.
void OnRemoveItem(
    std::shared_ptr<KDR::DataModels::BaseModels::Equipment> equipment, bool activeLocalPlayer,
    const std::function<void(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>&)>& itemViewRemove);

}  // namespace CharacterInventoryRaise

namespace GameLogicBehaviorRaise {
// The two forms of the targeted currency call; both pass to the local character's inventory when
// it exists (`localCharacterExists`) and raise on an active client.
void TargetReceiveCurrency(int32_t current, const KDR::DataModels::BaseModels::CurrencyData& data,
                           bool localCharacterExists, bool activeClient);
void TargetReceiveCurrency(int32_t current, int32_t increase, int32_t currencyId, bool localCharacterExists,
                           bool activeClient);
}  // namespace GameLogicBehaviorRaise

namespace CharacterWalletRaise {
// The wallet token's hook: raises QMCoin, then refreshes the wallet's own display.
void OnUpdateToken(int32_t newValue, bool isLocalPlayer, const std::function<void()>& refreshDisplay);
}  // namespace CharacterWalletRaise

namespace CharacterItemsRaise {
// A change callback of the character's synchronised item list (add, remove, set, clear). Raises
// for the local player and a present equipment, never during the initial synchronisation replay.
void RaiseQuestRelevantItemChanged(std::shared_ptr<KDR::DataModels::BaseModels::Equipment> equipment,
                                   bool isLocalPlayer, bool replayingInitialSync);
}  // namespace CharacterItemsRaise
