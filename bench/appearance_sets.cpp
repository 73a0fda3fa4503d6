// An equipment-set switch through the server's handler: a logged-in player with a full bag swaps
// the fourteen items of one saved set for the fourteen of the other, checked as the wire would
// deliver it (the request token, the account, each item in the sender's own containers, the VIP
// bonus, room in the bag) and queued for storing, beside the plain removal and addition of the same
// items on the two containers in the same run.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "appearance/LookCommands.h"
#include "appearance/PlayerLookParts.h"
#include "bench/BenchServerPlayer.h"
#include "characters/PlayerBehavior.h"
#include "characters/ports/ICharacterItems.h"
#include "data/records/CharacterData.h"
#include "data/records/Equipment.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;
using BM::EquipmentType;

constexpr EquipmentType kSetTypes[] = {EquipmentType::Helmet,      EquipmentType::Cloth,    EquipmentType::Boot,
                                       EquipmentType::Back,        EquipmentType::Weapons,  EquipmentType::Horse,
                                       EquipmentType::Pet,         EquipmentType::Artifact, EquipmentType::SkinAttack,
                                       EquipmentType::SkinRun,     EquipmentType::SkinIdle, EquipmentType::SkinRunPet,
                                       EquipmentType::SkinIdlePet, EquipmentType::SkinHorse};

// Set 0 worn, set 1 in the bag, the rest of the bag filled to its last slot.
class SetSwitchBench : public BenchServerPlayer {
 public:
  SetSwitchBench() : BenchServerPlayer("bench_appearance_sets", PlayerLookParts::PlayerTemplate()) {}

  bool Prepare() {
    player = Player();
    if (!player) return false;
    platform::EngineScope scope(server);
    token = player->GetApiToken();
    worn = player->GetItemContainer(ItemContainerKind::Equipment);
    bag = player->GetItemContainer(ItemContainerKind::Inventory);
    collection = player->GetItemContainer(ItemContainerKind::Collection);
    // The bare client asks for no character: the server makes it.
    bool isNew = false;
    auto record = hub->LoadOrCreateCharacterData(player->authenticatedAccount(), isNew);
    if (!worn || !bag || !collection || !record) return false;
    record->playerVipStats.push_back(std::make_shared<BM::PlayerVipStat>(BM::VipBonusType::EquipmentSet, 1, 1));
    record->InitializeEquipmentSets();
    for (auto* container : {worn, bag, collection})
      for (const auto& item : container->GetEquipments()) container->RemoveEquipment(item->id.str());
    for (int set = 0; set < 2; ++set) {
      setIds[set] = record->equipmentSets[static_cast<std::size_t>(set)]->id.str();
      platform::List<platform::Str> ids;
      for (EquipmentType type : kSetTypes) {
        auto item = std::make_shared<BM::Equipment>();
        item->id = "set" + std::to_string(set) + "-" + std::to_string(static_cast<int>(type));
        item->itemId = 100 + static_cast<int32_t>(type);
        item->equipmentType = type;
        item->state = set == 0 ? BM::EquipmentState::Character : BM::EquipmentState::Inventory;
        // Skins taken off go back to the collection, the rest to the bag.
        if (set == 0) homes.push_back(item->IsCollection() ? collection : bag);
        (set == 0 ? worn : homes[items[set].size()])->AddEquipment(item);
        ids.push_back(item->id);
        items[set].push_back(item->id.str());
      }
      LookCommands::SaveEquipmentSet(*player, ids, platform::Str(setIds[set]), token);
    }
    for (int filler = 0; bag->ItemCount() < player->GetFinalInventorySlotAfterStatChange(0); ++filler) {
      auto item = std::make_shared<BM::Equipment>();
      item->id = "filler-" + std::to_string(filler);
      item->equipmentType = EquipmentType::Ingredient;
      item->state = BM::EquipmentState::Inventory;
      bag->AddEquipment(item);
    }
    // The handler must really switch, or the figure measures a refusal.
    LookCommands::SwitchEquipmentSet(*player, platform::Str(setIds[1]), token);
    const bool switched = Wears(1);
    LookCommands::SwitchEquipmentSet(*player, platform::Str(setIds[0]), token);
    return switched && Wears(0);
  }
  // Every item of that set worn, every item of the other back where it belongs.
  bool Wears(int set) const {
    for (std::size_t i = 0; i < items[set].size(); ++i)
      if (!worn->FindEquipment(items[set][i]) || !homes[i]->FindEquipment(items[1 - set][i])) return false;
    return true;
  }

  PlayerBehavior* player = nullptr;
  ICharacterItems* worn = nullptr;
  ICharacterItems* bag = nullptr;
  ICharacterItems* collection = nullptr;
  // Per set type, where an item of it goes when it comes off.
  std::vector<ICharacterItems*> homes;
  int32_t token = 0;
  std::string setIds[2];
  std::vector<std::string> items[2];
};

void BM_SwitchEquipmentSetThroughTheHandler(benchmark::State& state) {
  SetSwitchBench bench;
  if (!bench.Prepare()) return state.SkipWithError("the set switch did not run");
  platform::EngineScope scope(bench.server);
  for (auto _ : state) {
    LookCommands::SwitchEquipmentSet(*bench.player, platform::Str(bench.setIds[1]), bench.token);
    LookCommands::SwitchEquipmentSet(*bench.player, platform::Str(bench.setIds[0]), bench.token);
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_SwitchEquipmentSetThroughTheHandler)->Unit(benchmark::kMicrosecond);

// Baseline: the same 28 moves each way made on the containers directly.
void BM_SwitchEquipmentSetOnTheContainersBaseline(benchmark::State& state) {
  SetSwitchBench bench;
  if (!bench.Prepare()) return state.SkipWithError("the set switch did not run");
  platform::EngineScope scope(bench.server);
  const auto move = [&](const std::string& id, ICharacterItems* from, ICharacterItems* to, BM::EquipmentState now) {
    auto copy = std::make_shared<BM::Equipment>(*from->FindEquipment(id));
    from->RemoveEquipment(id);
    copy->state = now;
    to->AddEquipment(copy);
  };
  for (auto _ : state)
    for (int to : {1, 0})
      for (std::size_t i = 0; i < bench.items[to].size(); ++i) {
        move(bench.items[1 - to][i], bench.worn, bench.homes[i], BM::EquipmentState::Inventory);
        move(bench.items[to][i], bench.homes[i], bench.worn, BM::EquipmentState::Character);
      }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_SwitchEquipmentSetOnTheContainersBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
