// The character preview in its labs: which horse an equipment set shows, the pet beside the body,
// the bare cosmetic body, and the hatch camera move.
#include <gtest/gtest.h>

#include "LookTestSupport.h"
#include "appearance/PetBehavior.h"
#include "appearance/PreviewCharacterUi.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/Canvas.h"
#include "world/view/MapManager.h"

namespace preview_test {

using namespace looktest;
using platform::GameObject;

// The id is derived from the item id, so Item(40, ...) is called "item-40" and two items of one
// kind would share an id. Rarity defaults to Common, for tests where it plays no part.
std::shared_ptr<BM::Equipment> Item(int32_t itemId, EquipmentType type, BM::RareType rare = BM::RareType::Common) {
  auto e = std::make_shared<BM::Equipment>();
  e->id = platform::Str("item-" + std::to_string(itemId));
  e->itemId = itemId;
  e->equipmentType = type;
  e->rareType = rare;
  return e;
}

// Builds a small world for the preview: cards, sprite sheets, pooled figures, a pet pool, three
// labs and a camera. The labs and the camera are wired by hand, but no lab is chosen yet; a test
// does that through Initialize.
class Preview : public ::testing::Test {
 protected:
  Preview() {
    // The Mule gets a card and a figure but no sheet here, which is why its horse layer is
    // expected to read "-".
    for (const char* path : {"Icons/Items/Horse/Pony", "Icons/Items/Horse/Shine", "Icons/Items/Hair/Curl"})
      sheets.sheets[path] = 2;
    ui.Add(NamedCard(4, EquipmentType::Horse, "Pony"));
    ui.Add(NamedCard(5, EquipmentType::Horse, "Mule"));
    auto shine = NamedCard(40, EquipmentType::SkinHorse, "Shine");
    // The link runs from the skin to the horse: card 40 names card 4, so the skin fits item 4 and
    // not item 5.
    shine->craftOutputIds.push_back(4);  // made from the Pony
    ui.Add(shine);
    ui.Add(NamedCard(60, EquipmentType::Pet, "Pup"));
    ui.Add(NamedCard(2, EquipmentType::Hair, "Curl"));
    // Shine is not among the pooled figures, yet the case that wears it still expects a body.
    PoolFigures({"Unit", "Pony", "Mule"});
    platform::ObjectPools::Current().CreatePool("Pets/Pup", [] {
      GameObject* pet = GameObject::Create("Pup");
      auto* behavior = pet->AddComponent<PetBehavior>();
      behavior->body = GameObject::Create("PetBody", pet);
      behavior->nameText = GameObject::Create("PetName", pet)->AddComponent<platform::Text>();
      // The name starts filled in so that the pet test can tell a text the preview emptied from
      // one that was empty all along.
      behavior->nameText->SetText("named");
      pet->AddComponent<platform::Animator>();
      return pet;
    });

    map = GameObject::Create("Map")->AddComponent<MapManager>();
    map->equipmentSetLab = GameObject::Create("EquipmentSetLab");
    // Away from the origin, so that a camera or body left at its starting place would show up in
    // the position checks.
    map->equipmentSetLab->transform().SetPosition({100, 50, 0});
    map->cosmeticLab = GameObject::Create("CosmeticLab");
    map->hatchPetLab = GameObject::Create("HatchPetLab");
    GameObject* canvas = GameObject::Create("Canvas", map->hatchPetLab.get());
    canvas->AddComponent<platform::Canvas>();
    // The glow lies below a canvas inside the hatch lab, and nothing hands it to the preview:
    // Initialize has to find it there.
    glow = GameObject::Create("Glow", canvas);

    GameObject* holder = GameObject::Create("Preview");
    preview = holder->AddComponent<PreviewCharacterUi>();
    camera = GameObject::Create("PreviewCamera")->AddComponent<platform::Camera>();
    // The hatch move has to bring the camera back to this size, so the test compares against 4 at
    // its end.
    camera->orthographicSize = 4;
    camera->transform().SetPosition({0, 0, -10});
    preview->cameraChar = camera;
    preview->offset = {1, 2, 0};
  }

  // Reads the first sprite of the body's horse layer. "none" means there is no body or no doll on
  // it, which keeps that apart from "-", a doll whose layer is empty.
  std::string HorseLayer() const {
    GameObject* body = preview->characterBody.get();
    const auto* doll = body ? body->GetComponent<CharacterBodySprites>() : nullptr;
    return doll ? Shown(doll->spriteLists[static_cast<std::size_t>(EquipmentType::Horse)].itemList[0].get()) : "none";
  }

  // Members are built in this order and destroyed in reverse, so the engine and its scope exist
  // before the constructor body creates game objects and outlast the members below. The raw
  // pointers do not own what they point to.
  platform::Engine engine{platform::EngineOptions{"preview-test", true, -1}};
  platform::EngineScope scope{engine};
  LookUi ui;
  SheetSource sheets;
  MapManager* map = nullptr;
  GameObject* glow = nullptr;
  PreviewCharacterUi* preview = nullptr;
  platform::Camera* camera = nullptr;
};

TEST_F(Preview, AnEquipmentSetShowsItsSkinHorseOnlyWhenMadeFromItsHorseAtTheSameRarity) {
  preview->Initialize(LabType::EquipmentSetLab);
  // Lab position plus offset gives x = 100 + 1 and y = 50 + 2, while z stays at the camera's -10.
  const platform::Vector3 at = camera->transform().position();
  EXPECT_EQ(at, (platform::Vector3{101, 52, -10})) << "the camera films the lab and keeps its own z";

  struct Case {
    const char* name;
    int32_t horse;
    BM::RareType horseRare, skinRare;
    bool withSkin;
    const char* shown;
  };
  // Skin 40 replaces the horse only if both conditions hold. With horse 4 and Epic on both sides
  // Shine is drawn; Epic against Rare falls back to the Pony; horse 5 is not what Shine is made
  // from, so the Mule keeps its own, empty layer.
  const Case cases[] = {
      {"skin of that horse, same rarity", 4, BM::RareType::Epic, BM::RareType::Epic, true, "Icons/Items/Horse/Shine#0"},
      {"another rarity", 4, BM::RareType::Epic, BM::RareType::Rare, true, "Icons/Items/Horse/Pony#0"},
      {"skin of another horse", 5, BM::RareType::Epic, BM::RareType::Epic, true, "-"},
      {"no skin", 4, BM::RareType::Epic, BM::RareType::Epic, false, "Icons/Items/Horse/Pony#0"},
  };
  for (const Case& c : cases) {
    std::vector<std::shared_ptr<BM::Equipment>> set = {Item(c.horse, EquipmentType::Horse, c.horseRare)};
    if (c.withSkin) set.push_back(Item(40, EquipmentType::SkinHorse, c.skinRare));
    // The preview is not cleared between cases, so each load also has to replace the body and
    // layers of the one before.
    preview->LoadPlayerBodyEquipmentSet(set);
    ASSERT_TRUE(preview->characterBody) << c.name;
    EXPECT_EQ(preview->characterBody->transform().parent(), &map->equipmentSetLab->transform()) << c.name;
    EXPECT_EQ(HorseLayer(), c.shown) << c.name;
  }
}

TEST_F(Preview, ASetWithoutHorseStandsOnTheUnitBodyWithItsPetBesideIt) {
  preview->Initialize(LabType::EquipmentSetLab);
  // The set holds no horse, so the body comes from the "Unit" figure instead of one named after a
  // horse card.
  preview->LoadPlayerBodyEquipmentSet({Item(60, EquipmentType::Pet), Item(2, EquipmentType::Hair)});
  ASSERT_TRUE(preview->characterBody);
  EXPECT_EQ(preview->characterBody->name(), "Unit");
  ASSERT_TRUE(preview->Pet());
  EXPECT_EQ(preview->characterPet->transform().localPosition(), (platform::Vector3{1.5f, -1, 0}));
  EXPECT_EQ(preview->Pet()->nameText->text(), "");
  EXPECT_TRUE(preview->Pet()->body->activeSelf());

  // A set without pet returns the one shown; Clear returns everything.
  GameObject* pet = preview->characterPet.get();
  preview->LoadPlayerBodyEquipmentSet({Item(4, EquipmentType::Horse)});
  EXPECT_FALSE(preview->Pet());
  EXPECT_FALSE(pet->activeSelf()) << "back in its pool";
  GameObject* body = preview->characterBody.get();
  preview->Clear();
  EXPECT_FALSE(preview->characterBody);
  EXPECT_FALSE(body->activeSelf());
}

// Follows the order the preview requires: a load is refused before Initialize and for a null list,
// and a refresh is refused until a load has succeeded.
TEST_F(Preview, ACosmeticBodyNeedsALabAndGoesBackToItsPoolBare) {
  const std::vector<VisualPtr> skins = {Visual(2, EquipmentType::Hair), Visual(4, EquipmentType::Horse)};
  EXPECT_FALSE(preview->LoadCosmeticSkins(&skins)) << "no lab yet";
  preview->Initialize(LabType::CosmeticLab);
  EXPECT_FALSE(preview->LoadCosmeticSkins(nullptr));
  EXPECT_FALSE(preview->RefreshCosmeticSkins(&skins)) << "nothing loaded";
  ASSERT_TRUE(preview->LoadCosmeticSkins(&skins));
  GameObject* body = preview->characterBody.get();
  auto* doll = body->GetComponent<CharacterBodySprites>();
  // Reads through the doll pointer taken above, so it still works after Clear: the body is
  // switched off and pooled, not destroyed.
  const auto layer = [&](EquipmentType type) {
    return Shown(doll->spriteLists[static_cast<std::size_t>(type)].itemList[0].get());
  };
  EXPECT_EQ(layer(EquipmentType::Hair), "Icons/Items/Hair/Curl#0");
  EXPECT_EQ(layer(EquipmentType::Horse), "-") << "only body skins are drawn";
  // Sprites have to be taken off on return, or the next user of the pooled body would start out
  // with this hair.
  preview->Clear();
  EXPECT_EQ(layer(EquipmentType::Hair), "-") << "the pooled body goes back bare";
  EXPECT_FALSE(body->activeSelf());
}

TEST_F(Preview, TheHatchMoveTakesAtLeastAHundredthPerStageAndARestartKeepsOnlyTheLastCallback) {
  preview->Initialize(LabType::HatchPetLab);
  EXPECT_EQ(preview->hatchGlow.get(), glow);
  EXPECT_FALSE(glow->activeSelf()) << "hidden until the pet is shown";
  preview->SetHatchGlowActive(true);
  EXPECT_TRUE(glow->activeSelf());

  // A duration of zero brings out the lower limit, since each stage then takes its minimum time.
  preview->hatchCameraResetDuration = 0;
  int first = 0, second = 0;
  preview->PlayHatchCameraReset([&] { ++first; });
  // 0.004 s is shorter than the first stage, so the first move is still running when the second
  // one starts.
  engine.Tick(0.004f);
  preview->PlayHatchCameraReset([&] { ++second; });
  // Three stages of at least 0.01 s each: not done after 0.02 s.
  for (int i = 0; i < 4; ++i) engine.Tick(0.005f);
  EXPECT_EQ(second, 0);
  // Another 0.1 s brings the second move to 0.12 s, well past its 0.03 s. Its callback has run
  // once, and the replaced one not at all.
  for (int i = 0; i < 20; ++i) engine.Tick(0.005f);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 4);

  // Without a camera the callback runs at once.
  preview->cameraChar = nullptr;
  // The count goes from 0 to 1 without a tick, so the call itself ran the callback.
  preview->PlayHatchCameraReset([&] { ++first; });
  EXPECT_EQ(first, 1);
}

}  // namespace preview_test
