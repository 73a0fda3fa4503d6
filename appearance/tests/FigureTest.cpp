// The drawn figure on its own: the paper doll's sheets and tints, the body's figure, names,
// royalty bar and protection countdown, and the status tint.
#include <gtest/gtest.h>

#include "LookTestSupport.h"
#include "characters/CharacterBody.h"
#include "characters/CharacterResourceNames.h"
#include "characters/ports/ICharacterEffects.h"
#include "characters/ports/IHealthBar.h"
#include "characters/testing/NullCharacterEffects.h"
#include "characters/testing/NullHealthBar.h"
#include "core/ports/ICharacterHealth.h"
#include "core/testing/NullCharacterHealth.h"
#include "data/records/CharacterRecords.h"
#include "data/records/GameEvent.h"
#include "data/records/SeasonRecords.h"
#include "data/testing/InMemoryDataHub.h"
#include "events/ports/ILocalPlayer.h"
#include "events/ports/ISession.h"
#include "events/testing/NullLocalPlayer.h"
#include "events/testing/NullSession.h"
#include "net/ports/IEventManager.h"
#include "net/testing/NullEventManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Physics2D.h"
#include "ui/UIManager.h"
#include "ui/assets/UIRes.h"
#include "ui/assets/UIResourceDatabase.h"
#include "ui/ports/IFinalWarManager.h"
#include "ui/ports/IWorldView.h"
#include "ui/testing/NullFinalWarManager.h"
#include "ui/testing/NullMarkerCharacter.h"
#include "ui/testing/NullWorldView.h"
#include "world/manager/WorldManager.h"
#include "world/tests/WorldTestSupport.h"

namespace figure_test {

using namespace looktest;
using platform::Color;
using platform::GameObject;

// The tint tables are indexed by rarity, and Epic is the third entry. This colour and `kEpic`
// differ from white and from each other, so a test can tell which table a tint came from.
const Color kEpicHair{0.5f, 0, 0.5f, 1};
const Color kEpic{0.4f, 0.1f, 0.9f, 1};
// The eye tables have two entries, Common and Rare. A renderer pair takes its first colour from
// the back-eye table and its second from the eye table.
const Color kBackEye[] = {{0.1f, 0.1f, 0.1f, 1}, {0.2f, 0.2f, 0.2f, 1}};
const Color kEye[] = {{0.3f, 0.3f, 0.3f, 1}, {0.4f, 0.4f, 0.4f, 1}};

class Figure : public ::testing::Test {
 protected:
  Figure() {
    auto db = std::make_shared<UIResourceDatabase>();
    db->rarityColors = {Color::white(), Color::white(), kEpic, Color::white()};
    db->rarityHairColors = {Color::white(), Color::white(), kEpicHair, Color::white()};
    db->rarityBackEyeColors = {kBackEye[0], kBackEye[1]};
    db->rarityEyeColors = {kEye[0], kEye[1]};
    // The database is set globally, so the destructor has to clear it, or the next test would
    // start with these colours.
    UIRes::SetDB(db);
    // Each listed path gives a sheet of two sprites. There is none for Pony_Legendary, which the
    // fallback test depends on.
    for (const char* path :
         {"Icons/Items/Hair/Curl", "Icons/Items/Hair/Wild", "Icons/Items/Eye/Blue", "Icons/Items/Horse/Pony",
          "Icons/Items/Eye/Eye_0", "Icons/Items/Body/Body_0", "Icons/Items/Helmet/Cap"})
      sheets.sheets[path] = 2;
    auto curl = NamedCard(1, EquipmentType::Hair, "Curl");
    curl->craftable = true;
    ui.Add(curl);
    ui.Add(NamedCard(2, EquipmentType::Hair, "Wild"));
    ui.Add(NamedCard(3, EquipmentType::Eye, "Blue"));
    ui.Add(NamedCard(4, EquipmentType::Horse, "Pony"));
    ui.Add(NamedCard(5, EquipmentType::Helmet, "Cap"));
    // This name and the next hold path separators. They must be refused before they become part of
    // a resource path.
    ui.Add(NamedCard(6, EquipmentType::Helmet, "../../secrets"));
    ui.Add(NamedCard(7, EquipmentType::Helmet, "a\\b"));
    figure = MakeFigure("Unit");
    doll = figure->GetComponent<CharacterBodySprites>();
  }
  ~Figure() override { UIRes::SetDB(nullptr); }

  // Layers are found by the number of their equipment type; Eye is 8, which the tests also use
  // directly. There is no range check, so the layer must have at least `i` + 1 renderers.
  platform::SpriteRenderer* Renderer(EquipmentType type, int i) {
    return doll->spriteLists[static_cast<std::size_t>(type)].itemList[static_cast<std::size_t>(i)].get();
  }

  // Comes first because the objects of the other members live in it. `figure` and `doll` are plain
  // pointers to objects made inside this engine and are not deleted here.
  platform::Engine engine{platform::EngineOptions{"figure-test", true, -1}};
  platform::EngineScope scope{engine};
  LookUi ui;
  SheetSource sheets;
  GameObject* figure = nullptr;
  CharacterBodySprites* doll = nullptr;
};

TEST_F(Figure, HairAndEyesTakeTheirRarityTintsUnlessCraftable) {
  struct Case {
    int32_t card;
    EquipmentType type;
    Color first, second;
  };
  const Case cases[] = {
      {1, EquipmentType::Hair, Color::white(), Color::white()},  // craftable: always white
      {2, EquipmentType::Hair, kEpicHair, kEpicHair},
      {3, EquipmentType::Eye, kBackEye[1], kEye[1]},  // the Rare entries
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.card);
    // Eyes use Rare because their tables end at index 1; Epic would be index 2. Hair uses Epic,
    // the one entry of its table that is not white.
    const BM::RareType rare = c.type == EquipmentType::Eye ? BM::RareType::Rare : BM::RareType::Epic;
    doll->LoadEquipment(*Visual(c.card, c.type, rare), false, false, false);
    // Shown writes a dash for a renderer without a sprite, so this asks that something was loaded.
    EXPECT_NE(Shown(Renderer(c.type, 0)), "-");
    EXPECT_EQ(Renderer(c.type, 0)->color, c.first);
    EXPECT_EQ(Renderer(c.type, 1)->color, c.second);
  }

  // An eye layer with one renderer gets its sprite but no eye colours.
  doll->spriteLists[8].itemList.resize(1);
  // Black and an empty sprite are set first, so that a new sprite and an untouched colour can both
  // be seen after the load.
  Renderer(EquipmentType::Eye, 0)->color = Color::black();
  Renderer(EquipmentType::Eye, 0)->sprite = nullptr;
  doll->LoadEquipment(*Visual(3, EquipmentType::Eye, BM::RareType::Rare), false, false, false);
  EXPECT_EQ(Shown(Renderer(EquipmentType::Eye, 0)), "Icons/Items/Eye/Blue#0");
  EXPECT_EQ(Renderer(EquipmentType::Eye, 0)->color, Color::black());
}

TEST_F(Figure, AHiddenHelmetClearsItsLayerAndAHorseFallsBackToItsPlainSheet) {
  doll->LoadEquipment(*Visual(5, EquipmentType::Helmet, BM::RareType::Epic), false, false, false);
  EXPECT_EQ(Shown(Renderer(EquipmentType::Helmet, 1)), "Icons/Items/Helmet/Cap#1");
  EXPECT_EQ(Renderer(EquipmentType::Helmet, 0)->color, kEpic);
  // The first flag hides the helmet. Hiding clears the sprite and also takes the tint back to
  // white, so the Epic colour of the load above does not linger on the empty layer.
  doll->LoadEquipment(*Visual(5, EquipmentType::Helmet, BM::RareType::Epic), true, false, false);
  EXPECT_EQ(Shown(Renderer(EquipmentType::Helmet, 0)), "-");
  EXPECT_EQ(Renderer(EquipmentType::Helmet, 0)->color, Color::white());

  doll->LoadEquipment(*Visual(4, EquipmentType::Horse, BM::RareType::Legendary), false, false, false);
  // A horse asks for the sheet with the rarity in its name and takes the plain one if that is
  // missing. The load count proves that the first request was made, as the sprite shown is the
  // same either way.
  EXPECT_EQ(sheets.loads["Icons/Items/Horse/Pony_Legendary"], 1) << "the rarity's sheet is asked first";
  EXPECT_EQ(Shown(Renderer(EquipmentType::Horse, 0)), "Icons/Items/Horse/Pony#0");
}

TEST_F(Figure, CardNamesThatCouldLeaveTheirFolderLoadNothing) {
  doll->LoadEquipment(*Visual(5, EquipmentType::Helmet), false, false, false);
  // Taken after a good load, so the layer holds the Cap. A refused name has to leave that sprite
  // in place and send no request at all to the sheet source, not just a failing one.
  const int before = sheets.TotalLoads();
  for (int32_t card : {6, 7}) {
    SCOPED_TRACE(card);
    doll->LoadEquipment(*Visual(card, EquipmentType::Helmet), false, false, false);
    EXPECT_EQ(sheets.TotalLoads(), before);
    EXPECT_EQ(Shown(Renderer(EquipmentType::Helmet, 0)), "Icons/Items/Helmet/Cap#0") << "the layer is unchanged";
  }
  // A colon is refused like the separators, and so is an empty name, while spaces are ordinary
  // characters in a card name.
  EXPECT_FALSE(CharacterResourceNames::IsSafe("C:evil"));
  EXPECT_FALSE(CharacterResourceNames::IsSafe(""));
  EXPECT_TRUE(CharacterResourceNames::IsSafe("Sword of Dawn"));
}

TEST_F(Figure, ResettingEverythingRestoresTheDefaultsAndKeepsUnassignedLayers) {
  doll->LoadEquipment(*Visual(5, EquipmentType::Helmet, BM::RareType::Epic), false, false, false);
  // A foreign sprite in the eye layer makes the reset visible, as the default sheet has to replace
  // it.
  doll->spriteLists[8].itemList[0]->sprite = platform::Sprite::CreateEmpty("eye", {1, 1});
  SpriteList spare;  // an unassigned layer
  spare.itemList.emplace_back(GameObject::Create("spare", figure)->AddComponent<platform::SpriteRenderer>());
  spare.itemList[0]->sprite = platform::Sprite::CreateEmpty("kept", {1, 1});
  doll->spriteLists.push_back(spare);

  // The layers fall into three kinds: the helmet is emptied, body and eyes get their default
  // sheets back with index 0 in the name, and the added layer without a type keeps what it had.
  doll->ResetAllEquipmentSprite();
  EXPECT_EQ(Shown(Renderer(EquipmentType::Helmet, 0)), "-");
  EXPECT_EQ(Shown(Renderer(EquipmentType::Body, 0)), "Icons/Items/Body/Body_0#0");
  EXPECT_EQ(Renderer(EquipmentType::Body, 0)->color, Color::white());
  EXPECT_EQ(Shown(Renderer(EquipmentType::Eye, 0)), "Icons/Items/Eye/Eye_0#0");
  EXPECT_EQ(Renderer(EquipmentType::Eye, 1)->color, kEye[0]) << "the Common eye colours";
  EXPECT_EQ(Shown(doll->spriteLists.back().itemList[0].get()), "kept");
}

TEST_F(Figure, ACopyingRendererFollowsItsTargetAfterEveryLoad) {
  GameObject* copyObject = GameObject::Create("copy", figure);
  copyObject->AddComponent<platform::SpriteRenderer>();
  auto* copy = copyObject->AddComponent<CharacterCopySprite>();
  // The test sets the target alone; the component finds `mySprite` on its own object, so the
  // renderer is added before it.
  copy->target = Renderer(EquipmentType::Helmet, 0);
  doll->copySprites.emplace_back(copy);
  // LoadEquipment changes the helmet first and the listed copies after it. In the other order the
  // copy would show the sprite and tint from before this load.
  doll->LoadEquipment(*Visual(5, EquipmentType::Helmet, BM::RareType::Epic), false, false, false);
  EXPECT_EQ(Shown(copy->mySprite.get()), "Icons/Items/Helmet/Cap#0");
  EXPECT_EQ(copy->mySprite->color, kEpic);
}

// ---- the body

class Body : public Figure {
 protected:
  Body() {
    // Templates have to be pooled before LoadBody asks for them by name. Unit is the unmounted
    // figure, Lost the one for the missing card.
    PoolFigures({"Unit", "Pony", "Lost"});
    root = GameObject::Create("Body");
    body = root->AddComponent<CharacterBody>();
    body->body = GameObject::Create("Figure", root);
    character = GameObject::Create("Mob")->AddComponent<CharacterBehavior>();
  }
  GameObject* root = nullptr;
  CharacterBody* body = nullptr;
  CharacterBehavior* character = nullptr;
};

TEST_F(Body, TheFigureComesFromItsPoolOnceAndAMissingCardTakesTheDialogsTemplate) {
  body->LoadBody(CharacterBody::kUnmounted);
  GameObject* unit = body->figure();
  ASSERT_TRUE(unit);
  EXPECT_EQ(body->figureTemplate(), "Unit");
  // The spawned figure hangs under the `body` object and not under the root, so hiding that object
  // hides the figure while names and bars on the root stay.
  EXPECT_EQ(unit->transform().parent(), &body->body->transform());
  EXPECT_TRUE(body->animator);
  // Loading an id that is already shown returns early and keeps the same instance, with whatever
  // it wears.
  body->LoadBody(CharacterBody::kUnmounted);
  EXPECT_EQ(body->figure(), unit) << "the same card loads once";

  // No card 4242 in the registry: dialog 1193 names the template.
  ui.dialogs[CharacterBody::kMissingCardDialog] = "Lost";
  body->LoadBody(4242);
  EXPECT_EQ(body->figureTemplate(), "Lost");
  // The old figure is switched off and not destroyed, so this pointer can still be read.
  EXPECT_FALSE(unit->activeSelf()) << "the old figure went back to its pool";

  // Without the dialog's text (or with a name that is no plain name) nothing is drawn.
  for (const char* dialog : {"", "../Unit"}) {
    ui.dialogs[CharacterBody::kMissingCardDialog] = dialog;
    // A new id each time, 4241 and then 4240. The same one would count as loaded already, and the
    // dialog's text would not be read again.
    body->LoadBody(body->bodyId - 1);
    EXPECT_EQ(body->figure(), nullptr) << dialog;
    EXPECT_FALSE(body->animator);
    // With no figure there is no animator, and the call has to pass over that quietly.
    body->PlayAnimation("Idle");
  }
}

TEST_F(Body, MobsAndBuildingsAreNamedByTheirCardAndNamesShowTheirTagsAsText) {
  struct Case {
    int32_t card;
    const char* team;
    const char* name;
  };
  ui.Add(NamedCard(908, EquipmentType::Mob, "Tiny"));
  ui.Add(NamedCard(1298, EquipmentType::Mob, "Raven"));
  ui.Add(NamedCard(77, EquipmentType::Mob, "Slime"));
  body->playerNameText = GameObject::Create("Name", root)->AddComponent<platform::Text>();
  body->LoadData(character);
  character->characterType = BM::CharacterType::Mob;
  // Card 908 gets a prefix before its name. Card 1298 does not use its card's name but a fixed
  // one, with the colour of team 0 or 1 added and nothing for an empty team. Card 77 shows its
  // card's name, and 99, which has no card, the dialog's text.
  for (const Case& c : {Case{908, "", "B-Tiny"}, Case{1298, "0", "Reven Red"}, Case{1298, "1", "Reven Blue"},
                        Case{1298, "", "Reven"}, Case{77, "", "Slime"}, Case{99, "", "Unknown"}}) {
    ui.dialogs[CharacterBody::kMissingCardDialog] = "Unknown";
    character->mobId = c.card;
    character->teamId = platform::Str(c.team);
    // SetName compares with the last name it saw; clearing it makes each row write its text again.
    body->lastCharacterName.clear();
    body->SetName(false);
    EXPECT_EQ(body->playerNameText->text(), c.name) << c.card << " team " << c.team;
  }

  character->characterType = BM::CharacterType::Player;
  character->characterName = platform::Str("<color=red>Ann</color>");
  body->ReloadCharacterName();
  // GetParsedText is the text after markup has been applied. The tags are still in it, so a player
  // cannot colour or resize their own name by typing them.
  EXPECT_EQ(body->playerNameText->GetParsedText(), "<color=red>Ann</color>") << "shown as typed";
}

TEST_F(Body, TheProtectionCountdownShowsTheLongerOfProtectionAndEventWithTheEventIcon) {
  body->protectIcon = GameObject::Create("protect", root);
  body->eventProtectionIcon = GameObject::Create("event", root);
  body->preparationIcon = GameObject::Create("preparation", root);
  body->protectionTimeLabel = GameObject::Create("label", root);
  body->protectionTime = body->protectionTimeLabel->AddComponent<platform::Text>();

  // Protection has 100 s left and the event 300 s, so the label counts the longer one, 5 minutes.
  // The icon follows the same choice: the event's is on and the ordinary one off.
  body->ShowProtectionCountdown(100, 300, 0, false, 0);
  EXPECT_EQ(body->protectionTime->text(), "05:00");
  EXPECT_TRUE(body->eventProtectionIcon->activeSelf());
  EXPECT_FALSE(body->protectIcon->activeSelf());

  // 3700 s are 1 h, 1 min and 40 s. The hours appear once there are any; below an hour the label
  // has two parts.
  body->ShowProtectionCountdown(3700, 0, 0, false, 0);
  EXPECT_EQ(body->protectionTime->text(), "01:01:40");
  EXPECT_TRUE(body->protectIcon->activeSelf());
  // With nothing left the text is emptied and the label object switched off, so no 00:00 stays on
  // screen.
  body->ShowProtectionCountdown(0, 0, 0, false, 0);
  EXPECT_EQ(body->protectionTime->text(), "");
  EXPECT_FALSE(body->protectionTimeLabel->activeSelf());
}

// One area-clash event whose custom window opens daily at `start` (local clock), at a fixed now.
class ClashSchedule : public NullEventManager {
 public:
  std::shared_ptr<GameEventData> event = std::make_shared<GameEventData>();
  ClashSchedule(const char* start, const char* end) {
    event->eventId = BM::GameEventId::AreaClash;
    event->haveTime = true;
    auto window = std::make_shared<BM::GameEventTime>();
    window->timeStart = platform::Str(start);
    window->timeEnd = platform::Str(end);
    event->gameEventTimes.push_back(window);
  }
  std::vector<std::shared_ptr<GameEventData>> GetLocalGameEventDatas() const override { return {event}; }
  // Every day counts as active, so the hours of the window alone decide the result.
  bool IsInActiveDay(const GameEventData&, platform::DateTime) const override { return true; }

 private:
  // The schedule is the event manager for as long as it exists. The tests open a block around each
  // one, so the first is unbound before the next is bound.
  platform::ServiceBinding<IEventManager> binding_{this};
};

class FixedClock : public BM::InMemoryDataHub {
 public:
  // A fixed time makes the results independent of the moment the test is run.
  platform::DateTime ServerNow() const override { return platform::DateTime(2027, 3, 10, 18, 0, 0); }

 private:
  platform::ServiceBinding<BM::IDataHub> binding_{this};
};

TEST_F(Body, AnAreaClashPoolBuildingCountsDownToTheNextWindowAndHidesEverythingDuringOne) {
  FixedClock clock;
  character->characterType = BM::CharacterType::Building;
  character->userName = platform::Str("area_clash_pool_7");
  body->LoadData(character);
  float remaining = 0;
  bool running = false;
  {
    ClashSchedule later("20:00:00.000Z", "21:00:00.000Z");
    // The return value tells whether there is a countdown to show, `running` whether the clash is
    // on. Before a window the first is true and the second false, and `remaining` is above 0 and
    // at most 86400 s, as the window repeats daily.
    EXPECT_TRUE(body->TryGetAreaClashPreparationTime(remaining, running));
    EXPECT_FALSE(running);
    EXPECT_GT(remaining, 0);
    EXPECT_LE(remaining, 24 * 3600) << "the next daily window";
  }
  {
    // Covers the whole day but its last second, so the fixed time falls inside. The result is
    // false although the clash runs, so a caller has to look at `running` as well before it treats
    // false as no event.
    ClashSchedule now("00:00:00.000Z", "23:59:59.000Z");
    EXPECT_FALSE(body->TryGetAreaClashPreparationTime(remaining, running));
    EXPECT_TRUE(running);
    body->protectIcon = GameObject::Create("protect", root);
    body->UpdateBuildingProtectionDisplay();
    EXPECT_FALSE(body->protectIcon->activeSelf()) << "every protection icon is hidden during the clash";
  }
  character->userName = platform::Str("tower");
  EXPECT_FALSE(body->TryGetAreaClashPreparationTime(remaining, running)) << "only area-clash pool buildings";
}

TEST_F(Body, TheRoyaltyBarScalesWithTheShareOfTheMaximumAndIgnoresTinyMoves) {
  body->royaltyBar = GameObject::Create("bar", root)->AddComponent<platform::SpriteRenderer>();
  body->maxScale = 2;
  struct Case {
    float royalty, scale;
  };
  // 10 gives half of the scale of 2, and 40 is over the maximum and stops at 2; -3 stops at 0.
  // 10.0001 would give 1.00001, which the comparison would tell from 1, so the bar was left as it
  // was.
  for (const Case& c : {Case{10, 1}, Case{10.0001f, 1}, Case{40, 2}, Case{-3, 0}}) {
    body->ShowRoyalty(c.royalty);
    EXPECT_FLOAT_EQ(body->royaltyBar->transform().localScale().x, c.scale) << c.royalty;
  }
}

// ---- the status tint

TEST(BodyStatusChoice, WindThenFreezeThenFireThenPoison) {
  struct Case {
    bool wind;
    float freeze, fire, poison;
    BodyStatus status;
  };
  // When several apply, the first in the order wins: freeze and fire at 1 give Freeze, and with
  // wind added Wind. The numbers are strengths, and 0 means that the effect is absent.
  const Case cases[] = {
      {false, 1, 1, 0, BodyStatus::Freeze}, {true, 1, 1, 1, BodyStatus::Wind},    {false, 0, 1, 1, BodyStatus::Fire},
      {false, 0, 0, 1, BodyStatus::Poison}, {false, 0, 0, 0, BodyStatus::Normal},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CharacterBody::ChooseBodyStatus(c.wind, c.freeze, c.fire, c.poison), c.status)
        << c.wind << c.freeze << c.fire << c.poison;
}

TEST_F(Figure, TheStatusTableSetsBlendLuminositySpeedAndRampAndNormalKeepsTheLastRamp) {
  auto* tint = figure->AddComponent<CharacterBodyStatus>();
  platform::Animator* animator = figure->GetComponent<platform::Animator>();
  // Four separate textures, compared by pointer below, so that each row shows which ramp was
  // chosen and not just that there is one.
  tint->overlayFreezeTexture = platform::Texture2D::Create(1, 1);
  tint->overlayFireTexture = platform::Texture2D::Create(1, 1);
  tint->overlayPoisonTexture = platform::Texture2D::Create(1, 1);
  tint->overlayWindTexture = platform::Texture2D::Create(1, 1);

  // Called before there is a material. The status has to stay Normal; if it were stored, a later
  // call with the same status would count as already shown and be skipped.
  tint->UpdateStatus(BodyStatus::Fire, animator);
  EXPECT_EQ(tint->Status(), BodyStatus::Normal) << "without the authored material nothing changes";

  tint->material = platform::Material::Create("ColorRamp");
  // The target is set before SetUp and the material before SetUpMaterial, which makes the copy
  // that the target's renderers share.
  tint->target = figure;
  tint->SetUp();
  tint->SetUpMaterial();
  struct Case {
    BodyStatus status;
    float blend, luminosity, speed;
    std::shared_ptr<platform::Texture2D> ramp;
  };
  // The rows run in order on one component, so each also has to undo the last: Wind brings the
  // speed back from Freeze's 0.5 to 1. Normal turns the blend to 0 and leaves the ramp, which is
  // why it expects Wind's texture.
  const Case cases[] = {
      {BodyStatus::Poison, 1, 0.1f, 1, tint->overlayPoisonTexture},
      {BodyStatus::Fire, 1, 0.5f, 1, tint->overlayFireTexture},
      {BodyStatus::Freeze, 1, 0.1f, 0.5f, tint->overlayFreezeTexture},
      {BodyStatus::Wind, 1, 0.1f, 1, tint->overlayWindTexture},
      {BodyStatus::Normal, 0, 1, 1, tint->overlayWindTexture},  // the last ramp stays
  };
  for (const Case& c : cases) {
    tint->UpdateStatus(c.status, animator);
    const platform::MaterialRef& m = tint->materialInstance;
    EXPECT_FLOAT_EQ(m->GetFloat(CharacterBodyStatus::kColorRampBlend), c.blend);
    EXPECT_FLOAT_EQ(m->GetFloat(CharacterBodyStatus::kColorRampLuminosity), c.luminosity);
    EXPECT_FLOAT_EQ(animator->speed, c.speed);
    EXPECT_EQ(m->GetTexture(CharacterBodyStatus::kColorRampTex), c.ramp);
  }
  EXPECT_EQ(Renderer(EquipmentType::Hair, 0)->sharedMaterial, tint->materialInstance) << "one shared copy";
  // The values are written to a copy, so the authored material, which other figures could use,
  // keeps its own.
  EXPECT_NE(tint->materialInstance, tint->material);

  // A speed set from outside has to survive a repeated call with the current status. Writing the
  // row again would put it back to 1.
  animator->speed = 2;
  tint->UpdateStatus(BodyStatus::Normal, animator);
  EXPECT_FLOAT_EQ(animator->speed, 2) << "the status shown already touches nothing";
}

}  // namespace figure_test

namespace figure_test {

// A health bar that records what its body binds to it.
class RecordingBar : public platform::Component, public NullHealthBar {
 public:
  platform::Component* health = nullptr;
  platform::Component* character = nullptr;
  std::vector<int32_t> effectIds;
  // Empty means that no counters were shown, which a pair of zeros could not express.
  std::optional<std::pair<float, int32_t>> mobCounters;
  void Link(platform::Component* healthSource, platform::Component* shown) override {
    health = healthSource;
    character = shown;
  }
  void ShowEffects(const std::vector<std::shared_ptr<BM::Effect>>& effects) override {
    for (const auto& e : effects) effectIds.push_back(e->effectId);
  }
  void ShowMobCounters(float liveTime, int32_t level) override { mobCounters = {liveTime, level}; }
};

class FixedHealth : public platform::Component, public NullCharacterHealth {
 public:
  int32_t GetValue() const override { return 5; }
  int32_t GetMaxValue() const override { return 10; }
};

class RunningEffects : public platform::Component, public NullCharacterEffects {
 public:
  BM::StatData data;
  int32_t Count() const override { return 2; }
  const BM::StatData& EffectData() const override { return data; }
  float GetEffectMax(BM::StatType) const override { return 0; }
  // Builds a new list on each call, with as many entries as Count reports. The two ids are what
  // the test looks for in the bar.
  std::vector<std::shared_ptr<BM::Effect>> GetEffects() const override {
    std::vector<std::shared_ptr<BM::Effect>> list;
    for (int32_t id : {11, 12}) {
      list.push_back(std::make_shared<BM::Effect>());
      list.back()->effectId = id;
    }
    return list;
  }
};

// A mob as the body sees it: its counters, and a marker the final war can name as out.
class CountedMob : public CharacterBehavior, public NullMarkerCharacter {
 public:
  // True says that this character has counters. The values 42 and 3 have to reach ShowMobCounters
  // unchanged.
  bool GetMobCounters(float& liveTime, int32_t& level) const override {
    liveTime = 42;
    level = 3;
    return true;
  }
  std::string clanId() const override { return {}; }
  std::string GetTeamId() const override { return {}; }
  bool IsStandingOnFreeForAll() const override { return false; }
  bool IsInUndeadLand() const override { return false; }
};

class EveryoneOut : public NullFinalWarManager {
 public:
  // Names everyone as out while it exists, so creating it in the middle of a test is what turns
  // the elimination on.
  bool IsEliminated(const IMarkerCharacter&) const override { return true; }

 private:
  platform::ServiceBinding<IFinalWarManager> binding_{this};
};

TEST_F(Body, BindingAMobLinksItsBarWithHealthEffectsAndCountersAndTheFinalWarGreysItsName) {
  GameObject* holder = GameObject::Create("Holder");
  // The health sits on the parent and the effects on the mob itself, so binding has to search
  // upwards for the one and not for the other.
  holder->AddComponent<FixedHealth>();
  GameObject* mobObject = GameObject::Create("CountedMob", holder);
  auto* mob = mobObject->AddComponent<CountedMob>();
  mobObject->AddComponent<RunningEffects>();
  mob->characterType = BM::CharacterType::Mob;
  auto* bar = GameObject::Create("bar", root)->AddComponent<RecordingBar>();
  body->healthBar = bar;
  body->playerNameText = GameObject::Create("Name", root)->AddComponent<platform::Text>();

  body->LoadData(mob);
  EXPECT_EQ(bar->health, holder->GetComponent<FixedHealth>()) << "the health is found on a parent";
  EXPECT_EQ(bar->character, mob);
  EXPECT_EQ(bar->effectIds, (std::vector<int32_t>{11, 12}));
  ASSERT_TRUE(bar->mobCounters);
  EXPECT_EQ(*bar->mobCounters, (std::pair<float, int32_t>{42, 3}));

  // A player gets no mob counters; a character without health leaves its bar unbound.
  bar->mobCounters.reset();
  // The same object is bound again as a player. It would still answer GetMobCounters with true, so
  // the character type is what keeps the counters away.
  mob->characterType = BM::CharacterType::Player;
  body->LoadData(mob);
  EXPECT_FALSE(bar->mobCounters);
  auto* bare = GameObject::Create("bare")->AddComponent<CharacterBehavior>();
  // Cleared by hand, so that a null afterwards proves that Link was not called with the health of
  // the character before.
  bar->health = nullptr;
  body->LoadData(bare);
  EXPECT_EQ(bar->health, nullptr);

  // Goes back to the mob, whose marker side is what the final war is asked about. The name is set
  // to white first, to have a known colour before both updates.
  body->LoadData(mob);
  body->playerNameText->SetColor(Color::white());
  body->UpdateBodyStatus();
  EXPECT_EQ(body->playerNameText->color(), Color::white()) << "no final war, no grey";
  EveryoneOut war;
  body->UpdateBodyStatus();
  EXPECT_EQ(body->playerNameText->color(), CharacterBody::kEliminatedNameColor);
}

// The local player as the body reads it: the area it stands in.
class StandingPlayer : public NullLocalPlayer {
 public:
  // Empty means that the player stands in no area, and IsStandingOn is then false for each type.
  std::optional<BM::RuntimeAreaType> area;
  bool IsStandingOn(BM::RuntimeAreaType type) const override { return area == type; }
};

// A map view that sees everything.
class OpenView : public NullWorldView {
  platform::ServiceBinding<IWorldView> binding_{this};
};

class StandingSession : public NullSession {
 public:
  ILocalPlayer* player = nullptr;
  ILocalPlayer* myCharacter() override { return player; }

 private:
  // Binds the session for the lifetime of the object, so in BodyInWorld it is in place before the
  // constructor body sets the player.
  platform::ServiceBinding<ISession> binding_{this};
};

// A land with a register zone, an arena and a PVP field side by side, and a body whose character
// carries a circle collider, a health bar and the anchors.
class BodyInWorld : public Body {
 protected:
  BodyInWorld() {
    world = WorldManager::Instance();
    // Kept as a plain pointer, so the world has to hold on to the land for as long as the test
    // uses it.
    land = world->GenerateNewLand(world_test::Land("Field", {0, 0}, 10, 30, 30, 20, 10), {0, 0}, false, 1).get();
    AddArea({-20, 0}, BM::RuntimeAreaType::RegisterZone, BM::CombatZoneType::Safe);
    AddArea({0, 20}, BM::RuntimeAreaType::Arena, BM::CombatZoneType::PVPArena);
    AddArea({20, 0}, BM::RuntimeAreaType::General, BM::CombatZoneType::PVP);
    character->characterType = BM::CharacterType::Player;
    collider = character->gameObject().AddComponent<platform::CircleCollider2D>();
    body->nameAnchor = GameObject::Create("name", root);
    body->healthBar = GameObject::Create("bar", root)->AddComponent<RecordingBar>();
    // The local player is known before the body is bound, since the visibility rules compare the
    // two.
    session.player = &local;
    body->LoadData(character);
  }
  // The switch is static and outlives the fixture; left on, it would hide bodies in later tests.
  ~BodyInWorld() override { UIManager::SetIsHidenBody(false); }

  void AddArea(platform::Vector2 centre, BM::RuntimeAreaType type, BM::CombatZoneType combat) {
    // Above the land's own zones.
    land->CreateAreaController(false, "", type, 100, true, true, 0, centre, {4, 4}, 0, combat, false, false, false);
  }
  // Moving the transform is not enough: the character keeps data on the land and area it stands
  // in, and UpdateLandData brings that up to date with the new position.
  void StandAt(platform::Vector2 at) {
    character->transform().SetPosition({at.x, at.y, 0});
    character->UpdateLandData(false);
  }

  WorldManager* world = nullptr;
  RuntimeLandData* land = nullptr;
  platform::CircleCollider2D* collider = nullptr;
  StandingPlayer local;
  StandingSession session;
  OpenView view;
};

TEST_F(BodyInWorld, TheHideBodiesSwitchLeavesOnlyNamesOfPlayersInTheRegisterZone) {
  // The first two are the centres of areas added by the fixture. The last lies on the land but at
  // none of those centres, on the side that was left free.
  const platform::Vector2 registerZone{-20, 0}, field{20, 0}, elsewhere{0, -20};
  struct Case {
    const char* name;
    bool switchOn;
    platform::Vector2 at;
    std::optional<BM::RuntimeAreaType> localArea;
    bool bodyShown, collider;
  };
  // A body is hidden when three things hold together: the switch is on, the other player is in the
  // register zone, and the local player is in the register zone or an arena. The rows take away
  // one of them at a time.
  const Case cases[] = {
      {"switch off", false, registerZone, BM::RuntimeAreaType::RegisterZone, true, false},
      {"both in the register zone", true, registerZone, BM::RuntimeAreaType::RegisterZone, false, false},
      {"local player in an arena", true, registerZone, BM::RuntimeAreaType::Arena, false, false},
      {"local player elsewhere", true, registerZone, BM::RuntimeAreaType::General, true, false},
      {"the other player outside the register zone", true, elsewhere, BM::RuntimeAreaType::RegisterZone, true, false},
      {"a player on a PVP field can be hit", true, field, BM::RuntimeAreaType::RegisterZone, true, true},
  };
  for (const Case& c : cases) {
    UIManager::SetIsHidenBody(c.switchOn);
    local.area = c.localArea;
    StandAt(c.at);
    collider->SetEnabled(true);
    body->RefreshVisibilityState();
    EXPECT_EQ(body->isShowBody, c.bodyShown) << c.name;
    EXPECT_TRUE(body->isShowName) << c.name;
    EXPECT_EQ(body->body->activeSelf(), c.bodyShown) << c.name;
    // The health bar goes with the body, while the name anchor stays on in each row.
    EXPECT_EQ(body->healthBar->gameObject().activeSelf(), c.bodyShown) << c.name;
    EXPECT_TRUE(body->nameAnchor->activeSelf()) << c.name << ": the name stays";
    // A hidden player cannot be touched; a shown one outside PVP keeps the collider it had.
    collider->SetEnabled(false);
    // Starts from a disabled collider, so it shows who gets it turned on: the player on the PVP
    // field does, while a shown player elsewhere is left with it off.
    body->RefreshVisibilityState();
    EXPECT_EQ(collider->enabled(), c.bodyShown && c.collider) << c.name;
  }
  // Mobs and buildings are always touchable while shown.
  character->characterType = BM::CharacterType::Mob;
  // The switch is still on from the last row. A mob is shown all the same, and its collider is
  // turned on although it stands outside the PVP field.
  StandAt(elsewhere);
  collider->SetEnabled(false);
  body->RefreshVisibilityState();
  EXPECT_TRUE(collider->enabled());
}

}  // namespace figure_test
