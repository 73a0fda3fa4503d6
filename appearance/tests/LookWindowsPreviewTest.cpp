// The mannequins of the look windows: the cosmetic shop dresses a candidate with the rest of the
// chosen skin's set and hides kinds on request, only for the current roll; its detail and glow follow
// taps and exchanges. The equipment-set panel respawns the body for a new mount and only re-dresses
// it for anything else, and its preview plays the idle looks of the set's mount and pet.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "LookTestSupport.h"
#include "appearance/PetBehavior.h"
#include "appearance/ui/CosmeticShopView.h"
#include "appearance/ui/EquipmentSetUI.h"
#include "events/ports/ISession.h"
#include "events/testing/NullSession.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/UIBuilder.h"
#include "session/ClientManager.h"
#include "ui/UIManager.h"
#include "ui/assets/UIRes.h"
#include "world/view/MapManager.h"

namespace look_windows_preview_test {

using namespace looktest;
using platform::GameObject;

// `id` names the one piece of equipment and `itemId` its card. The tests rely on the difference:
// two skins may share a card, and an exchange gives the same id another card.
EquipmentPtr Skin(const std::string& id, int32_t itemId, EquipmentType type) {
  auto e = std::make_shared<BM::Equipment>();
  e->id = platform::Str(id);
  e->itemId = itemId;
  e->equipmentType = type;
  e->madeBy = platform::Str("ann");
  return e;
}

class LookWindowsPreview : public ::testing::Test {
 protected:
  LookWindowsPreview() {
    // A path is made of the type and the card's name, so these entries have to match the cards
    // added below. Each sheet holds two sprites, and the tests look for the first, "#0".
    for (const char* path : {"Icons/Items/Hair/Curl", "Icons/Items/Hair/Bun", "Icons/Items/Eye/Round",
                             "Icons/Items/Helmet/Cap", "Icons/Items/Horse/Pony"})
      sheets.sheets[path] = 2;
    ui.Add(NamedCard(2, EquipmentType::Hair, "Curl"));
    ui.Add(NamedCard(3, EquipmentType::Hair, "Bun"));
    ui.Add(NamedCard(8, EquipmentType::Eye, "Round"));
    ui.Add(NamedCard(4, EquipmentType::Horse, "Pony"));
    ui.Add(NamedCard(70, EquipmentType::Helmet, "Cap"));
    PoolFigures({"Unit", "Pony"});
    map = GameObject::Create("Map")->AddComponent<MapManager>();
    map->cosmeticLab = GameObject::Create("CosmeticLab");
    map->equipmentSetLab = GameObject::Create("EquipmentSetLab");
    session = GameObject::Create("ClientManager")->AddComponent<ClientManager>();
  }

  // Tells two kinds of nothing apart: "no body" when no mannequin stands there, "-" when it stands
  // but the layer is empty. The type indexes the layers directly, so it must be one of the ten
  // from Hair to Horse.
  static std::string Layer(const PreviewCharacterUi& preview, EquipmentType type) {
    GameObject* body = preview.characterBody.get();
    const auto* doll = body ? body->GetComponent<CharacterBodySprites>() : nullptr;
    return doll ? Shown(doll->spriteLists[static_cast<std::size_t>(type)].itemList[0].get()) : "no body";
  }

  platform::Engine engine{platform::EngineOptions{"look-windows-preview-test", true, -1}};
  platform::EngineScope scope{engine};
  LookUi ui;
  SheetSource sheets;
  MapManager* map = nullptr;
  ClientManager* session = nullptr;
};

// A shop whose chosen hair lies in skin set 0 beside an eye, with a current roll offering hair 3.
class ShopPreview : public LookWindowsPreview {
 protected:
  // Builds the shop by hand. The view's fields have to be filled before InitializeInternal starts,
  // because the tests later work the shop through these very buttons.
  ShopPreview() {
    GameObject* go = GameObject::Create("CosmeticShopView");
    shop = go->AddComponent<CosmeticShopView>();
    shop->cosmeticPreview = GameObject::Create("Mannequin", go)->AddComponent<PreviewCharacterUi>();
    shop->closePreviewButton = platform::UIBuilder::CreateButton("ClosePreview", go);
    for (auto& toggle : shop->previewVisibilityButtons) toggle = platform::UIBuilder::CreateButton("Toggle", go);
    shop->itemViewGlow = GameObject::Create("Glow", go);
    shop->useButton = platform::UIBuilder::CreateButton("Use", go);
    shop->useButtonText = platform::UIBuilder::CreateText("UseText", go, "");
    shop->sellButton = platform::UIBuilder::CreateButton("Sell", go);
    cell = platform::UIBuilder::CreateRect("Candidate", go)->gameObject().AddComponent<SkinRollResultUI>();
    cell->watchButton = platform::UIBuilder::CreateButton("Watch", &cell->gameObject());
    shop->rollResults.emplace_back(cell);
    shop->StartCoroutine(shop->InitializeInternal(nullptr));
    // The initialisation is a coroutine and needs frames to run. Thirty ticks of 0.02 give it 0.6
    // seconds; the first test asserts that it has finished.
    for (int i = 0; i < 30; ++i) engine.Tick(0.02f);

    hair = Skin("hair", 2, EquipmentType::Hair);
    auto sets = std::make_shared<BM::SkinSetsResponse>();
    // The same `hair` object lies in set 0 and later becomes the chosen skin. The eye beside it is
    // there to show that the preview dresses the rest of the set.
    sets->skinSets = {{hair, Skin("eye", 8, EquipmentType::Eye)}, {}};
    session->skinSetData = sets;
    auto info = std::make_shared<BM::CosmeticSkinRollInfo>();
    // The count 1 and the day 100 have to agree with the last two values of the roll context in
    // ShowRoll, or the candidates would not count as the current roll's.
    info->cosmeticHairRollCount = 1;
    info->serverDay = 100;
    session->cosmeticSkinRollInfo = info;
    ShowRoll();
  }

  // The roll the server would have drawn, as the shop keeps it.
  void ShowRoll() {
    // Puts the shop into the state that follows a roll. The constructor calls it, and tests call
    // it again after a step that has used up the choice or the candidates.
    shop->chosenSkin = hair;
    shop->rollInfoReceived = true;
    shop->candidates = {3};
    // Ties the candidates to what was rolled for: the skin's id, its card 2, its kind, the roll
    // count and the day. The session must still hold the same count and day when a preview is
    // asked for.
    shop->rollContext = {"hair", 2, EquipmentType::Hair, 1, 100};
    // Has to follow the assignment of rollContext, since it stores a copy of it for the one cell.
    shop->cellSnapshots = {shop->rollContext};
    cell->skinItemId = 3;
  }

  CosmeticShopView* shop = nullptr;
  SkinRollResultUI* cell = nullptr;
  EquipmentPtr hair;
};

TEST_F(ShopPreview, ACandidateIsWornWithTheRestOfItsSetAndAKindCanBeHiddenUntilThePreviewCloses) {
  ASSERT_TRUE(shop->isUiInitialized);
  EXPECT_FALSE(shop->closePreviewButton->gameObject().activeSelf());
  // The order of the two icons matters: the first is shown on a toggle whose kind is hidden, the
  // second on one whose kind is visible.
  auto db = std::make_shared<UIResourceDatabase>();
  db->watchIcon = {platform::Sprite::CreateEmpty("hidden", {8, 8}), platform::Sprite::CreateEmpty("shown", {8, 8})};
  UIRes::SetDB(db);

  cell->watchButton->onClick.Invoke();
  ASSERT_TRUE(shop->IsPreviewShown()) << "the card's watch button previews its skin";
  // The reference is to the preview component, which stays while bodies come and go, so it can
  // still be used after the preview is closed and opened again.
  const PreviewCharacterUi& mannequin = *shop->cosmeticPreview;
  EXPECT_EQ(Layer(mannequin, EquipmentType::Hair), "Icons/Items/Hair/Bun#0") << "the candidate, not the chosen hair";
  EXPECT_EQ(Layer(mannequin, EquipmentType::Eye), "Icons/Items/Eye/Round#0") << "the set's other kinds";
  EXPECT_TRUE(shop->closePreviewButton->gameObject().activeSelf());

  shop->previewVisibilityButtons[0]->onClick.Invoke();  // hair
  EXPECT_EQ(Layer(mannequin, EquipmentType::Hair), "-");
  EXPECT_EQ(Layer(mannequin, EquipmentType::Eye), "Icons/Items/Eye/Round#0");
  EXPECT_EQ(shop->previewVisibilityButtons[0]->image()->sprite()->name, "hidden");
  // There are four toggles, so 4 is just past the end and -1 just before the start. Both have to
  // be refused before they are used as an index.
  shop->TogglePreviewSkin(4);
  shop->TogglePreviewSkin(-1);
  EXPECT_EQ(shop->visiblePreviewSkins.size(), 1u) << "a toggle outside the four changes nothing";

  // Closing removes the body and also forgets what was hidden, which the icon on the first toggle
  // shows straight away.
  shop->closePreviewButton->onClick.Invoke();
  EXPECT_FALSE(shop->IsPreviewShown());
  EXPECT_FALSE(mannequin.characterBody);
  EXPECT_EQ(shop->previewVisibilityButtons[0]->image()->sprite()->name, "shown");
  shop->TogglePreviewSkin(0);
  EXPECT_FALSE(shop->IsPreviewShown()) << "a toggle without a preview opens none";
  // Hair is visible again although the toggle was used both before and after closing: the first
  // use was forgotten on closing, the second had no preview to act on.
  shop->ShowSkinPreview(3);
  EXPECT_EQ(Layer(mannequin, EquipmentType::Hair), "Icons/Items/Hair/Bun#0") << "reopened, hair shows again";
  // The database is set through a static function, so it is taken back here and does not outlast
  // the test.
  UIRes::SetDB(nullptr);
}

TEST_F(ShopPreview, OnlyTheCurrentRollsCandidatesOfTheChosenKindArePreviewed) {
  // Each case starts from a state in which a preview would open, breaks one condition and asks for
  // `target`. The first changes nothing and asks for card 2, the chosen hair itself, which is not
  // among the candidates.
  const struct {
    const char* why;
    // The lambdas capture the fixture and run later, inside the loop. The eye case turns card 8
    // into a candidate so that its kind alone is left as the ground for refusing it.
    std::function<void()> change;
    int32_t target;
  } cases[] = {
      {"not a candidate", [] {}, 2},
      {"an exchange is out", [&] { shop->isChangingSkinCosmetic = true; }, 3},
      {"the day turned", [&] { session->cosmeticSkinRollInfo->serverDay = 101; }, 3},
      {"the candidate's card is of another kind", [&] { shop->candidates = {8}; }, 8},
      {"the skin is in no set and not in the bag",
       [&] {
         session->skinSetData->skinSets = {{}, {}};
       },
       3},
      {"no lab in the world", [&] { map->cosmeticLab = nullptr; }, 3},
  };
  // The lab is remembered before any case can clear it, so that restore can put it back.
  GameObject* lab = map->cosmeticLab.get();
  // Undoes whatever any case may have changed, which keeps the cases independent of their order. A
  // new case that touches another field needs that field reset here as well.
  const auto restore = [&] {
    ShowRoll();
    shop->isChangingSkinCosmetic = false;
    session->cosmeticSkinRollInfo->serverDay = 100;
    session->skinSetData->skinSets = {{hair}, {}};
    map->cosmeticLab = lab;
  };
  for (const auto& c : cases) {
    restore();
    c.change();
    shop->ShowSkinPreview(c.target);
    EXPECT_FALSE(shop->IsPreviewShown()) << c.why;
    // A refusal must not leave a body behind, so the body is checked along with the flag.
    EXPECT_FALSE(shop->cosmeticPreview->characterBody) << c.why;
  }
  // Rolling again closes a shown preview.
  restore();
  // With everything restored the same request succeeds, which shows that the refusals above came
  // from the changed conditions and not from the setup.
  shop->ShowSkinPreview(3);
  ASSERT_TRUE(shop->IsPreviewShown());
  shop->ClientRollSkinCosmetic(1, BM::RareType::Common, EquipmentType::Hair, 2, 100);
  EXPECT_FALSE(shop->IsPreviewShown());
}

TEST(CosmeticPreview, TheMannequinWearsTheSetsOtherSkinsInSetOrderThenTheTarget) {
  // The cap is a helmet and no skin, so it is left out. The old hair is dropped because the target
  // replaces its kind, and the target comes last whatever place the hair had: eye, cap, hair, body
  // becomes eye, body, new hair.
  const std::vector<EquipmentPtr> set = {Skin("eye", 8, EquipmentType::Eye), Skin("cap", 70, EquipmentType::Helmet),
                                         Skin("hair", 2, EquipmentType::Hair), Skin("body", 40, EquipmentType::Body)};
  const auto describe = [](const std::vector<VisualPtr>& looks) {
    std::vector<std::pair<EquipmentType, int32_t>> out;
    for (const auto& v : looks) out.emplace_back(v->equipmentType, v->itemId);
    return out;
  };
  using Looks = std::vector<std::pair<EquipmentType, int32_t>>;
  EXPECT_EQ(describe(CosmeticShopView::BuildCosmeticPreview(&set, set[2], 3)),
            (Looks{{EquipmentType::Eye, 8}, {EquipmentType::Body, 40}, {EquipmentType::Hair, 3}}));
  // Without a set the target is worn alone. It still comes out as Hair, and as this test provides
  // no card table, the kind has to be taken from the chosen skin. That is also why a missing
  // chosen skin gives an empty list.
  EXPECT_EQ(describe(CosmeticShopView::BuildCosmeticPreview(nullptr, set[2], 3)), (Looks{{EquipmentType::Hair, 3}}));
  EXPECT_TRUE(CosmeticShopView::BuildCosmeticPreview(&set, nullptr, 3).empty());
  // The set and the caller share this object, so writing the target's card into it would change
  // the real skin. The builder has to put the new card into a look of its own.
  EXPECT_EQ(set[2]->itemId, 2) << "the chosen skin itself is untouched";
}

TEST_F(ShopPreview, TheDetailFollowsTheTapAndAnExchangedSkinGlowsUntilAFailure) {
  // A tap in the inventory offers the skin for use, so the use button shows and the sell button
  // does not; a tap on the skin already placed for exchange turns the two around.
  shop->HandleSkinClick_Inventory(Skin("other", 3, EquipmentType::Hair));
  EXPECT_TRUE(shop->useButton->gameObject().activeSelf());
  EXPECT_FALSE(shop->sellButton->gameObject().activeSelf());
  // Both sides look up the same dialog number, so the test does not depend on the wording.
  EXPECT_EQ(shop->useButtonText->text(), UIManager::GetDialog(CosmeticShopView::kChooseSkinDialog));
  shop->HandleSkinClick_Inventory(Skin("cap", 70, EquipmentType::Helmet));
  EXPECT_EQ(shop->detailItem->id.str(), "other") << "a tap on an item that is no skin shows nothing";
  // Acts on the item in the detail view, which is still "other" because the tap on the cap was
  // ignored.
  shop->HandleEquipSkin();
  ASSERT_TRUE(shop->chosenSkin);
  EXPECT_EQ(shop->chosenSkin->id.str(), "other") << "the use button chooses the shown skin";

  shop->HandleSkinClick_SkinToExchange(shop->chosenSkin);
  EXPECT_FALSE(shop->useButton->gameObject().activeSelf());
  EXPECT_TRUE(shop->sellButton->gameObject().activeSelf());
  shop->HandleUnEquipSkin();
  EXPECT_FALSE(shop->chosenSkin) << "the sell button takes the chosen skin out";

  // Taking the skin out has left the shop without a choice, so the roll is set up again before the
  // exchange.
  ShowRoll();
  // Has the id of the chosen skin but card 3 in place of 2, which is the form an exchanged skin
  // comes back in.
  auto changed = Skin("hair", 3, EquipmentType::Hair);
  shop->OnChangeSkinCosmeticSuccess(changed, BM::SkinCosmeticSource::Equipments, 0);
  EXPECT_TRUE(shop->itemViewGlow->activeSelf());
  EXPECT_FALSE(shop->useButton->gameObject().activeSelf());
  EXPECT_FALSE(shop->sellButton->gameObject().activeSelf());
  // A success uses up the roll: the choice and the candidates are both gone, so another exchange
  // has to begin with a new choice.
  EXPECT_FALSE(shop->chosenSkin);
  EXPECT_TRUE(shop->candidates.empty());
  // The entry in set 0 went from card 2 to card 3. It is the record with the id "hair", so the
  // change has to reach the session's copy and not just the shop.
  EXPECT_EQ(session->skinSetData->skinSets[0][0]->itemId, 3) << "a worn skin of the set is changed there too";
  shop->OnActionCosmeticSkinFailure();
  EXPECT_FALSE(shop->itemViewGlow->activeSelf());
}

// The equipment-set panel's preview body over the session's confirmed sets.
class SetSessionStub : public NullSession {
 public:
  std::vector<std::shared_ptr<BM::EquipmentSetData>> sets;
  // Returns a copy of the vector whose pointers still lead to the same sets, so the panel and the
  // test share the set objects but not the list.
  std::vector<std::shared_ptr<BM::EquipmentSetData>> equipmentSetDatas() const override { return sets; }
};

TEST_F(LookWindowsPreview, AnEquipmentSetsNewMountRespawnsTheBodyAndAHelmetOnlyRedressesIt) {
  SetSessionStub sets;
  sets.sets = {std::make_shared<BM::EquipmentSetData>()};
  // Declared after the stub it points to, so the binding ends before the stub is destroyed.
  platform::ServiceBinding<ISession> binding(&sets);
  auto skinSets = std::make_shared<BM::SkinSetsResponse>();
  // The hair lies in the second skin set and the first is empty, so a mannequin with hair proves
  // that the active index was followed.
  skinSets->activeSkinSetIndex = 1;
  skinSets->skinSets = {{}, {Skin("hair", 2, EquipmentType::Hair)}};
  session->skinSetData = skinSets;

  GameObject* go = GameObject::Create("Sets");
  auto* panel = go->AddComponent<EquipmentSetUI>();
  panel->equipmentSetPreview = GameObject::Create("Preview", go)->AddComponent<PreviewCharacterUi>();
  // The panel is initialised first, then given the sets, and only then switched, since SwitchToSet
  // picks from the data loaded before.
  panel->Init({});
  panel->LoadData(sets.sets, "");
  panel->SwitchToSet(0);
  const PreviewCharacterUi& preview = *panel->equipmentSetPreview;
  ASSERT_TRUE(preview.characterBody);
  EXPECT_EQ(preview.characterBody->name(), "Unit");
  EXPECT_EQ(Layer(preview, EquipmentType::Hair), "Icons/Items/Hair/Curl#0") << "the active skin set is worn";
  // The equipment set is still empty, so the single entry is the hair from the active skin set.
  ASSERT_EQ(panel->currentPreviewEquipments.size(), 1u);

  auto pony = Skin("pony", 4, EquipmentType::Horse);
  panel->SetEquipmentInEquipmentSetDatas(0, pony, true);
  ASSERT_TRUE(preview.characterBody);
  EXPECT_EQ(preview.characterBody->name(), "Pony") << "a new mount is a new body";
  // Taken after the pony's body has been spawned. Comparing the address, not the name, is what
  // shows that the helmet did not cause a respawn.
  const GameObject* body = preview.characterBody.get();
  panel->SetEquipmentInEquipmentSetDatas(0, Skin("cap", 70, EquipmentType::Helmet), true);
  EXPECT_EQ(preview.characterBody.get(), body) << "a helmet keeps the body";
  EXPECT_EQ(Layer(preview, EquipmentType::Helmet), "Icons/Items/Helmet/Cap#0");
  // The hair has now come through both ways of updating: it was put on the new pony body and kept
  // when the helmet was added.
  EXPECT_EQ(Layer(preview, EquipmentType::Hair), "Icons/Items/Hair/Curl#0");

  panel->ClearEquipmentSetPreview();
  EXPECT_FALSE(preview.characterBody);
}

// ---- the equipment-set preview's animations, with a local player who owns the set's items

// The set holds a pony with its idle look and a pup with its idle look, all in the bag of a player
// joined over the loopback transport, so that the panel resolves them like the game does.
class SetPreviewAnimations : public itemstest::ItemsWorld {
 protected:
  static constexpr int32_t kPony = 4, kPonyIdleLook = 41, kPup = 60, kPupIdleLook = 62;

  SetPreviewAnimations() {
    // Assigned in the constructor so that it is ready when Join creates the player. The ids given
    // here are the ones the equipment set refers to later.
    fill = [](GameObject& player) {
      auto* bag = player.GetComponent<CharacterInventory>();
      bag->AddEquipment(itemstest::Item("pony", kPony, EquipmentType::Horse));
      bag->AddEquipment(itemstest::Item("pony-idle", kPonyIdleLook, EquipmentType::SkinIdle));
      bag->AddEquipment(itemstest::Item("pup", kPup, EquipmentType::Pet));
      bag->AddEquipment(itemstest::Item("pup-idle", kPupIdleLook, EquipmentType::SkinIdlePet));
    };
  }
  // The binding was made inside client a, so it is released there too, before the members are
  // destroyed.
  ~SetPreviewAnimations() override {
    world_.a.In([&] { sessionBinding_.reset(); });
  }

  // The client's cards (the UI manager's and the preview's), figures whose animators know the states
  // in play, the lab, the UI manager and the session's confirmed set; then the panel.
  void PreparePanel() {
    // Needs a joined client whose bag has already arrived, because the panel looks up the set's
    // items in that bag.
    world_.a.In([&] {
      BM::DataHolder& data = BM::DataHolder::Instance();
      // Makes an idle look's card, tied through craftOutputIds to the animal it is for: 41 to the
      // pony's card 4, and 62 to the pup's card 60.
      const auto look = [](int32_t id, EquipmentType type, const char* name, int32_t madeFrom) {
        auto card = NamedCard(id, type, name);
        card->craftOutputIds.push_back(madeFrom);
        return card;
      };
      // The holder finds a card by its position, so empty cards are appended until the id is a
      // valid index. Card 4 needs five entries, 0 to 4, and card 41 then extends the list to 42.
      // The real card is copied into its place afterwards.
      for (const auto& card : {NamedCard(kPony, EquipmentType::Horse, "Pony"),
                               look(kPonyIdleLook, EquipmentType::SkinIdle, "Pony Idle_2", kPony),
                               NamedCard(kPup, EquipmentType::Pet, "Pup"),
                               look(kPupIdleLook, EquipmentType::SkinIdlePet, "Pup Wag", kPup)}) {
        while (data.GetDataCount<BM::Card>() <= card->id) data.AddData<BM::Card>();
        *data.GetData<BM::Card>(card->id) = *card;
      }
      auto& pools = platform::ObjectPools::Current();
      // These figures need animator states, which the plain ones from PoolFigures lack. "idle2" is
      // the state that the card named "Pony Idle_2" is expected to play.
      for (const char* name : {"Unit", "Pony"})
        pools.CreatePool(std::string("Mounts/") + name, [name] {
          GameObject* figure = MakeFigure(name);
          auto* animator = figure->GetComponent<platform::Animator>();
          for (const char* state : {"Entry", "idle", "idle2", "run"}) animator->AddState(state, 1);
          return figure;
        });
      // The pet has two animators: one on the object itself for its looks, Default and Wag, and
      // one on the child body for its movement. The checks read them separately.
      pools.CreatePool("Pets/Pup", [] {
        GameObject* pet = GameObject::Create("Pup");
        auto* behavior = pet->AddComponent<PetBehavior>();
        auto* looks = pet->AddComponent<platform::Animator>();
        for (const char* state : {"Entry", "Default", "Wag"}) looks->AddState(state, 1);
        behavior->body = GameObject::Create("PetBody", pet);
        auto* body = behavior->body->AddComponent<platform::Animator>();
        for (const char* state : {"Entry", "idle0", "run"}) body->AddState(state, 1);
        return pet;
      });
      GameObject::Create("Map")->AddComponent<MapManager>()->equipmentSetLab = GameObject::Create("EquipmentSetLab");
      // The caches are refreshed after the cards have been stored, otherwise the UI manager would
      // not know the new ones.
      GameObject::Create("UIManager")->AddComponent<UIManager>()->RefreshDataCaches();

      auto set = std::make_shared<BM::EquipmentSetData>();
      set->id = "set-1";
      // The set names its items by id and type only. The items themselves come from the player's
      // bag, so an id missing there could not be worn in the preview.
      for (const auto& [id, type] :
           {std::pair{"pony", EquipmentType::Horse}, std::pair{"pony-idle", EquipmentType::SkinIdle},
            std::pair{"pup", EquipmentType::Pet}, std::pair{"pup-idle", EquipmentType::SkinIdlePet}}) {
        auto entry = std::make_shared<BM::EquipmentInSet>();
        entry->id = id;
        entry->equipmentType = type;
        set->equipmentInSets.push_back(entry);
      }
      session_.sets = {set};
      sessionBinding_.emplace(&session_);

      GameObject* go = GameObject::Create("Sets");
      panel = go->AddComponent<EquipmentSetUI>();
      panel->equipmentSetPreview = GameObject::Create("Preview", go)->AddComponent<PreviewCharacterUi>();
      // The four buttons are in place before Init, since the test drives the animations by
      // invoking their click events.
      panel->previewSkinHorseIdle = platform::UIBuilder::CreateButton("HorseIdle", go);
      panel->previewSkinHorseRun = platform::UIBuilder::CreateButton("HorseRun", go);
      panel->previewSkinPetIdle = platform::UIBuilder::CreateButton("PetIdle", go);
      panel->previewSkinPetRun = platform::UIBuilder::CreateButton("PetRun", go);
      panel->Init({});
      panel->LoadData(session_.sets, "");
    });
  }

  // The states the mount, the pet's looks and the pet's body play once a frame has applied them;
  // "none" where the preview has no such animator.
  struct PreviewStates {
    std::string mount, petLooks, petBody;
    bool operator==(const PreviewStates&) const = default;
    // Lets a failed comparison print the three states as readable text instead of raw bytes.
    friend std::ostream& operator<<(std::ostream& out, const PreviewStates& s) {
      return out << s.mount << " / " << s.petLooks << " / " << s.petBody;
    }
  };
  PreviewStates Playing() {
    return world_.a.In([&] {
      const auto name = [](platform::Animator* animator) -> std::string {
        if (!animator) return "none";
        // An update of zero seconds lets a requested state take effect without moving the
        // animation on, so the check does not depend on timing.
        animator->Update(0);
        // The animator reports just a hash, so it is compared with the hash of each name the
        // figures were given. "Entry" means that nothing has been played yet, and "other" a state
        // outside this list.
        for (const char* state : {"Entry", "idle", "idle2", "run", "Default", "Wag", "idle0"})
          if (animator->currentStateHash() == platform::Animator::StringToHash(state)) return state;
        return "other";
      };
      const PreviewCharacterUi& preview = *panel->equipmentSetPreview;
      const PetBehavior* pet = preview.Pet();
      // The pet's body is looked up only when there is a pet that has one, so a preview without a
      // pet reports "none" instead of dereferencing null.
      platform::Animator* body = pet && pet->body ? pet->body->GetComponent<platform::Animator>() : nullptr;
      return PreviewStates{name(preview.Animator()),
                           name(pet ? pet->gameObject().GetComponent<platform::Animator>() : nullptr), name(body)};
    });
  }

  SetSessionStub session_;
  // Optional because the binding must be made inside client a, after the engine there is running,
  // and ended there as well. It is declared after `session_`, the object it refers to.
  std::optional<platform::ServiceBinding<ISession>> sessionBinding_;
  EquipmentSetUI* panel = nullptr;
};

TEST_F(SetPreviewAnimations, ShowingASetPlaysTheMountsAndThePetsIdleLooksAndReopeningPlaysThemAgain) {
  Join(false);
  world_.Tick(10);  // the bag's replay
  // Follows the ticks that bring the bag to the client; prepared earlier, the panel would find
  // none of the set's four items.
  PreparePanel();
  world_.a.In([&] { panel->SwitchToSet(0); });
  const PreviewCharacterUi* preview = panel->equipmentSetPreview.get();
  ASSERT_EQ(world_.a.In([&] { return panel->currentPreviewEquipments.size(); }), 4u) << "the set's items are owned";
  ASSERT_TRUE(world_.a.In([&] { return preview->characterBody && preview->Pet(); }));
  EXPECT_EQ(world_.a.In([&] { return preview->characterBody->name(); }), "Pony");
  // The names lead to the states: "Pony Idle_2" plays "idle2" and "Pup Wag" plays "Wag". The pet's
  // body has no look of its own in the set and plays "idle0".
  EXPECT_EQ(Playing(), (PreviewStates{"idle2", "Wag", "idle0"}))
      << "the mount plays its idle look, the pet's looks the pet's idle look and its body the first idle";

  // The set holds idle looks and no run looks, so the run buttons leave the pet's looks in
  // "Default". This also moves all three animators away from their idle states, without which the
  // check after reopening would pass even if nothing was played again.
  world_.a.In([&] {
    panel->previewSkinHorseRun->onClick.Invoke();
    panel->previewSkinPetRun->onClick.Invoke();
  });
  EXPECT_EQ(Playing(), (PreviewStates{"run", "Default", "run"})) << "no run looks: the plain run and the default looks";

  // Opening the tab again (the same set stays shown) fires the two idle buttons.
  world_.a.In([&] { panel->OnLoadDataUI(); });
  EXPECT_EQ(Playing(), (PreviewStates{"idle2", "Wag", "idle0"}));
}

}  // namespace look_windows_preview_test
