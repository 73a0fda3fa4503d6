// The synchronised level and royalty of a clan building on the wire, full and delta, and what a
// client does with a level: the sprite of the level's tier once the body exists, the default icon
// without a card.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "characters/CharacterBody.h"
#include "characters/PlayerBehavior.h"
#include "clans/BuildingSprites.h"
#include "clans/BuildingSyncBehavior.h"
#include "clans/BuildingSyncRoyalty.h"
#include "clans/BuildingTemplates.h"
#include "data/records/Card.h"
#include "data/tests/RecordServicesTestSupport.h"
#include "events/ports/IUIManager.h"
#include "events/testing/NullUIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/replication/NetworkReader.h"
#include "platform/replication/NetworkWriter.h"
#include "ui/ports/IAssetManager.h"
#include "ui/ports/IUIResourceDatabase.h"
#include "ui/testing/NullAssetManager.h"

namespace building_sync_test {

namespace BM = KDR::DataModels::BaseModels;
using Bytes = std::vector<uint8_t>;

constexpr int32_t kStorage = 171;

// Returns the bytes the component writes, without any transport around them. The flag picks the
// full form, which is the bare value, or the delta form, which has a mask in front.
Bytes Serialized(platform::NetworkBehaviour& component, bool initial) {
  platform::NetworkWriter w;
  component.OnSerialize(w, initial);
  return w.ToArray();
}

// The flag must match the form of the bytes: a delta read as a full state would take the first
// mask byte for the value.
void Deserialize(platform::NetworkBehaviour& component, const Bytes& bytes, bool initial) {
  platform::NetworkReader r(bytes);
  component.OnDeserialize(r, initial);
}

// A delta opens with a mask of eight bytes, lowest byte first, and the value follows. The leading
// 1 sets the lowest bit, the one these components use for their single synchronised field.
Bytes Delta(std::initializer_list<uint8_t> value) {
  Bytes bytes = {1, 0, 0, 0, 0, 0, 0, 0};
  bytes.insert(bytes.end(), value);
  return bytes;
}

// Cards by id, and the sprite names asked for.
class SpriteServices : public NullUIManager, public NullAssetManager {
 public:
  std::vector<std::string> loaded;
  std::map<int32_t, std::shared_ptr<BM::Card>> cards;
  IShopPanel* GetShopUI(BM::ShopId) override { return nullptr; }
  std::string GetDialog(int32_t id) override { return "d" + std::to_string(id); }
  std::shared_ptr<BM::Card> GetCard(int32_t id) const override {
    auto it = cards.find(id);
    return it == cards.end() ? nullptr : it->second;
  }
  // Calls back at once with a new sprite, so a test can check the renderer right after the call
  // without running any frames.
  void LoadSprite(const std::string& name, std::function<void(platform::SpriteRef)> onLoaded) override {
    loaded.push_back(name);
    onLoaded(std::make_shared<platform::Sprite>());
  }
  void UnloadUnusedAssets() override {}

 protected:
  void* FindViewAs(std::type_index, Cast, std::string_view) override { return nullptr; }

 private:
  // The bindings are declared after the public data, so they are built after loaded and cards and
  // destroyed before them.
  platform::ServiceBinding<IUIManager> ui_{this};
  platform::ServiceBinding<IAssetManager> assets_{this};
};

class BuildingSync : public records_test::RecordServicesTest {
 protected:
  // The same card goes into the record services and into the fake UI manager. Its name "Storage"
  // becomes the front half of the sprite name, as in "Storage Level2".
  BuildingSync() {
    auto card = AddCard(kStorage, BM::EquipmentType::Building);
    card->SetName(0, platform::Str("Storage"));
    services.cards[kStorage] = card;
  }
  // Builds from the registered card and dereferences it, so it has to be called before a test
  // erases that card.
  PlayerBehavior* MakeBuilding() {
    platform::GameObject* go = BuildingTemplates::Build(*services.cards[kStorage]);
    return go->GetComponent<PlayerBehavior>();
  }
  // A body under the building with its sprites component; returns the renderer.
  static platform::SpriteRenderer* AddBody(PlayerBehavior& building) {
    // The body is made as a child of the building, where a search through the building's children
    // can find its sprites component.
    platform::GameObject* go = platform::GameObject::Create("Body", &building.gameObject());
    go->AddComponent<CharacterBody>();
    auto* renderer = go->AddComponent<platform::SpriteRenderer>();
    go->AddComponent<BuildingSprites>()->spriteRenderer = renderer;
    return renderer;
  }
  SpriteServices services;
};

TEST_F(BuildingSync, LevelIsOneByteAndRoyaltyFourInFullAndDeltaForm) {
  PlayerBehavior* server = MakeBuilding();
  auto* level = server->GetComponent<BuildingSyncBehavior>();
  auto* royalty = server->GetComponent<BuildingSyncRoyalty>();
  level->level = 14;
  royalty->royalty = 300;
  EXPECT_EQ(level->syncVarDirtyBits(), 1u);
  EXPECT_EQ(royalty->syncVarDirtyBits(), 1u);
  // The full write leaves the dirty bit set, since the delta written right after it still carries
  // the level.
  EXPECT_EQ(Serialized(*level, true), Bytes{14});
  EXPECT_EQ(Serialized(*level, false), Delta({14}));
  // 300 is 1 times 256 plus 44, so the lowest byte 0x2C comes first and 0x01 follows.
  EXPECT_EQ(Serialized(*royalty, true), (Bytes{0x2C, 0x01, 0, 0}));
  EXPECT_EQ(Serialized(*royalty, false), Delta({0x2C, 0x01, 0, 0}));

  PlayerBehavior* client = MakeBuilding();
  auto* copy = client->GetComponent<BuildingSyncBehavior>();
  auto* copyRoyalty = client->GetComponent<BuildingSyncRoyalty>();
  Deserialize(*copy, Serialized(*level, true), true);
  Deserialize(*copyRoyalty, Serialized(*royalty, false), false);
  EXPECT_EQ(copy->level.Value(), 14);
  EXPECT_EQ(copyRoyalty->royalty.Value(), 300);
  // Eight zero bytes are a mask with nothing set. The reader must stop there, as no value follows,
  // and keep the level it has.
  Deserialize(*copy, Bytes{0, 0, 0, 0, 0, 0, 0, 0}, false);
  EXPECT_EQ(copy->level.Value(), 14) << "a delta without bit 1 carries no level";
}

// The level may arrive before the body does, so it is kept and applied by OnClientInitBody. Level
// 13 then asks for the second tier and the later delta with 27 for the fourth, this time without
// another init call.
TEST_F(BuildingSync, ALevelBeforeTheBodyChangesNoSpriteAndTheBodysLoadAppliesIt) {
  PlayerBehavior* building = MakeBuilding();
  auto* sync = building->GetComponent<BuildingSyncBehavior>();
  Deserialize(*sync, Bytes{13}, true);
  EXPECT_TRUE(services.loaded.empty());
  platform::SpriteRenderer* renderer = AddBody(*building);
  sync->OnClientInitBody();
  EXPECT_EQ(services.loaded, std::vector<std::string>{"Storage Level2"});
  EXPECT_NE(renderer->sprite, nullptr);
  Deserialize(*sync, Delta({27}), false);
  EXPECT_EQ(services.loaded.back(), "Storage Level4") << "with a body, a level change swaps the sprite at once";
}

TEST_F(BuildingSync, ABuildingWithoutACardShowsTheDefaultIconAndTheCaravanKeepsItsSprite) {
  PlayerBehavior* building = MakeBuilding();
  platform::SpriteRenderer* renderer = AddBody(*building);
  // The card is removed after the building is made, so the sprite code finds no card while the
  // object itself is complete.
  services.cards.erase(kStorage);
  building->GetComponent<BuildingSyncBehavior>()->OnClientInitBody();
  EXPECT_TRUE(services.loaded.empty());
  auto* sprites = building->GetComponentInChildren<BuildingSprites>();
  ASSERT_NE(sprites, nullptr);
  // Level 30 would fall into the last tier for an ordinary building, so the empty list of loads
  // shows that the id 218 is what stops the change.
  sprites->SetSpriteByLevel(30, 218);
  EXPECT_TRUE(services.loaded.empty()) << "the merchandise building is left alone";
  EXPECT_EQ(renderer->sprite, nullptr) << "no resource database bound: the renderer keeps what it had";
}

}  // namespace building_sync_test
