/*
 * Checks which icon, colour, text and material the UI manager picks for items, senders, quests,
 * currencies and reward history rows. A fake resource database and a fake sprite loader answer
 * with sprites named after the request, so comparing names shows which source was asked and with
 * what key. The fixture fills the card, quest and item tables before the boot, and the tests
 * address those rows by their position. One test removes the fake database to reach the shared
 * one, and clears that again at its end.
 */
#include <gtest/gtest.h>

#include <optional>

#include <map>

#include "UIManagerScene.h"
#include "data/records/Card.h"
#include "data/records/Item.h"
#include "data/records/Quest.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "ui/assets/UIRes.h"
#include "ui/assets/UIResourceDatabase.h"
#include "ui/testing/NullAssetManager.h"
#include "ui/testing/NullUIResourceDatabase.h"

namespace ui_manager_icons_test {

using namespace svctest;
using namespace KDR::DataModels::BaseModels;
using platform::SpriteRef;

// Makes a new sprite on each call, so two results for one name are different objects and must be
// compared by name, not by pointer.
SpriteRef Named(const std::string& name) {
  auto s = std::make_shared<platform::Sprite>();
  s->name = name;
  return s;
}

class FakeDb : public NullUIResourceDatabase {
 public:
  // Red, green, blue, alpha. The tests read single channels: green is 1 in the first and last
  // colour and 0 in the two between.
  std::vector<platform::Color> colors{{1, 1, 1, 1}, {0, 0, 1, 1}, {1, 0, 1, 1}, {1, 1, 0, 1}};
  SpriteRef DefaultIcon() const override { return Named("default"); }
  SpriteRef TitleIcon() const override { return Named("title"); }
  SpriteRef SenderSprite(Sender s) const override { return Named("sender " + std::string(KDR::EnumName(s))); }
  SpriteRef BoxSourceSprite(BoxSourceType s) const override { return Named("source " + std::string(KDR::EnumName(s))); }
  SpriteRef CurrencySprite(CurrencyID c) const override { return Named("currency " + std::string(KDR::EnumName(c))); }
  SpriteRef QuestTypeSprite(int32_t t) const override { return Named("questType " + std::to_string(t)); }
  SpriteRef StatSprite(StatType s) const override { return Named("stat " + std::string(KDR::EnumName(s))); }
  // Gives each equipment type its own dialog row, so the number in a text leads back to the type:
  // "d106" comes from 100 + 6.
  int32_t EquipmentTypeDialog(EquipmentType t) const override { return 100 + static_cast<int32_t>(t); }
  const std::vector<platform::Color>& RareColors() const override { return colors; }
};

// Delivers at once the sprites it knows, null for others; `later` names arrive after the call.
class FakeLoader : public NullAssetManager {
 public:
  std::vector<std::string> asked;
  // The later list is searched first, so a name that stands in both lists is delivered late.
  std::vector<std::string> known, later;
  // Deliveries held back until a test runs them by hand.
  std::vector<std::function<void()>> pending;
  void LoadSprite(const std::string& name, std::function<void(SpriteRef)> onLoaded) override {
    asked.push_back(name);
    if (std::find(later.begin(), later.end(), name) != later.end()) {
      // Name and callback are captured by value because the lambda runs after this call has ended
      // and its reference parameters may be gone.
      pending.push_back([name, onLoaded] { onLoaded(Named(name)); });
      return;
    }
    const bool has = std::find(known.begin(), known.end(), name) != known.end();
    // The callback runs before LoadSprite returns, which lets the manager hand the sprite back
    // from the same call.
    onLoaded(has ? Named(name) : nullptr);
  }
  void UnloadUnusedAssets() override {}
};

// Turns a null sprite into "none", so a missing icon can be compared as text without reading
// through a null pointer.
std::string NameOf(const SpriteRef& s) { return s ? s->name : "none"; }

class UIManagerIconsTest : public UIManagerSceneTest {
 protected:
  void SetUp() override {
    UIManagerSceneTest::SetUp();
    // The base SetUp has just created this data holder. Rows are numbered in the order they are
    // added, so moving or inserting a card shifts the ids used throughout the tests.
    auto& data = DataHolder::Instance();
    AddCard(data, "Slime", EquipmentType::Mob);       // 0
    AddCard(data, "Pony", EquipmentType::Horse);      // 1
    AddCard(data, "Sword", EquipmentType::Weapons);   // 2
    AddCard(data, "Relic", EquipmentType::Artifact);  // 3
    data.GetData<Card>(3)->skillType = SkillType::Invisible;
    // The slot is added and then emptied, so the table has five rows with a null in the last. Id 4
    // tests the empty row and id 5 the first id past the end.
    data.AddData<Card>();  // 4: an empty row
    data.GetDatas<Card>()->at(4) = nullptr;
    auto q0 = data.AddData<Quest>();
    q0->questType = QuestType::PlayerStat;
    auto q1 = data.AddData<Quest>();
    q1->questType = QuestType::KillBossNumber;
    auto item = data.AddData<Item>();
    item->languageItem = Texts("Potion");
    // Points to dialog row 42, which gives the text "d42" in the reward history.
    item->dialogInfo = 42;
    // The database and the loader are put in place before the boot, so the manager meets the fakes
    // from its start.
    dbBinding.emplace(&db);
    fakes.Bind<IAssetManager>(&loader);
    ASSERT_TRUE(BootAndClear());
  }
  static platform::List<std::shared_ptr<LanguageItem>> Texts(const std::string& name) {
    auto l = std::make_shared<LanguageItem>();
    l->Name = name;
    return {l};
  }
  void AddCard(DataHolder& data, const std::string& name, EquipmentType type) {
    auto c = data.AddData<Card>();
    c->languageItem = Texts(name);
    c->equipmentType = type;
  }
  FakeDb db;
  FakeLoader loader;
  // Optional so that a test can end the binding early. It is declared after db and so destroyed
  // before it, which means the binding does not outlive the object it points to.
  std::optional<platform::ServiceBinding<IUIResourceDatabase>> dbBinding;
};

TEST_F(UIManagerIconsTest, ItemIcons) {
  // The card's plain name is asked for at Epic, but the legendary horse needs the rarity added to
  // its name: "Pony" becomes "Pony_Legendary".
  loader.known = {"Sword", "Pony_Legendary"};
  EXPECT_EQ(manager->GetItemIcon(-1, RareType::Common), nullptr);
  EXPECT_EQ(NameOf(manager->GetItemIcon(5, RareType::Common)), "default") << "one past the table";
  EXPECT_EQ(NameOf(manager->GetItemIcon(4, RareType::Common)), "default") << "an empty row";
  EXPECT_EQ(NameOf(manager->GetItemIcon(2, RareType::Epic)), "Sword");
  EXPECT_EQ(NameOf(manager->GetItemIcon(1, RareType::Legendary)), "Pony_Legendary");
  EXPECT_EQ(manager->GetItemIcon(0, RareType::Common), nullptr) << "an unknown name";
  // The loader keeps this callback, so the manager returns null at once. Running it afterwards
  // checks that a delivery may arrive when GetItemIcon has long returned.
  loader.later = {"Slime"};
  EXPECT_EQ(manager->GetItemIcon(0, RareType::Common), nullptr) << "a late delivery is not waited for";
  for (auto& p : loader.pending) p();

  platform::LogCapture capture;
  // "Sword" is still a known name, so the default icon here comes from the absent loader and not
  // from a failed lookup.
  fakes.Unbind<IAssetManager>();
  EXPECT_EQ(NameOf(manager->GetItemIcon(2, RareType::Common)), "default");
  EXPECT_TRUE(capture.Contains("[UIManager] AssetManager.instance is null - returning default icon in headless mode"));
}

TEST_F(UIManagerIconsTest, SenderAndQuestIcons) {
  // Boss and mob sources with no sender take the card's name with " Icon" added: card 0 gives
  // "Slime Icon". Id 99 lies past the card table and gives no sprite.
  loader.known = {"Slime Icon"};
  EXPECT_EQ(NameOf(manager->GetSenderIcon(BoxSourceType::None, Sender::Market, 0)), "sender Market");
  EXPECT_EQ(NameOf(manager->GetSenderIcon(BoxSourceType::Captcha, Sender::System, 0)), "sender System");
  EXPECT_EQ(NameOf(manager->GetSenderIcon(BoxSourceType::Boss, Sender::None, 0)), "Slime Icon");
  EXPECT_EQ(NameOf(manager->GetSenderIcon(BoxSourceType::Mob, Sender::None, 99)), "none");
  EXPECT_EQ(NameOf(manager->GetSenderIcon(BoxSourceType::Market, Sender::None, 0)), "source Market");
  // Quest 0 is of type PlayerStat and shows the icon of the given stat. Quest 1 ignores the stat
  // and goes by its type, and id 7 has no row, so the default icon serves.
  EXPECT_EQ(NameOf(manager->GetQuestIcon(0, StatType::Luck)), "stat Luck");
  EXPECT_EQ(NameOf(manager->GetQuestIcon(1, StatType::Luck)), "questType 1");
  EXPECT_EQ(NameOf(manager->GetQuestIcon(7, StatType::Luck)), "default");
}

TEST_F(UIManagerIconsTest, ColoursAndCurrencyTexts) {
  EXPECT_EQ(manager->GetCurrencyDescription(250, HistoryLogActionType::Add), "+250");
  EXPECT_EQ(manager->GetCurrencyDescription(250, HistoryLogActionType::Lost), "-250");
  EXPECT_EQ(manager->GetCurrencyDescription(250, HistoryLogActionType::None), "250");
  const std::pair<CurrencyID, RareType> rarities[] = {{CurrencyID::Diamond, RareType::Rare},
                                                      {CurrencyID::Shard, RareType::Epic},
                                                      {CurrencyID::QMCoin, RareType::Common},
                                                      {CurrencyID::ArenaCoin, RareType::Legendary},
                                                      {CurrencyID::Gold, RareType::Common}};
  for (const auto& [c, r] : rarities) EXPECT_EQ(UIManager::ConvertCurrencyIdToRareTpe(c), r);
  EXPECT_EQ(manager->GetColor(RareType::Epic).g, 0);
  // The overloads differ past the end of the table. The integer one falls back to the last colour,
  // index 3, with red 1 and blue 0; the RareType one returns a colour with alpha 0.
  EXPECT_EQ(manager->GetColor(int32_t{9}).b, 0) << "clamped to the last colour";
  EXPECT_EQ(manager->GetColor(int32_t{9}).r, 1);
  EXPECT_EQ(manager->GetColor(static_cast<RareType>(9)).a, 0) << "no colour past the table";
}

TEST_F(UIManagerIconsTest, RewardHistoryRows) {
  loader.known = {"Sword", "Potion"};
  // Builds one history row with a fixed sender, stat and action. It calls the manager while the
  // case table is being filled, so the loader's known names must be set before that.
  auto row = [&](BoxSourceType source, NotifyType type, int32_t param, bool rare, RareType rareType = RareType::Epic,
                 CurrencyID currency = CurrencyID::Gold) {
    NotifyData d;
    d.Source = source;
    d.Sender = Sender::NPCQuest;
    d.NotifyType = type;
    d.IntParam = param;
    d.RareType = rareType;
    d.CurrencyID = currency;
    d.ActionType = HistoryLogActionType::Add;
    d.NotifyStateType = StatType::Luck;
    return manager->BuildHistoryParam(d, rare);
  };
  // Item 5 has no row, so text and reward stay empty while the source icon is still found. Card 3
  // shows its skill's name, and its reward is "none" because the loader does not know "Relic". A
  // sold item yields a text and an icon with the Market source but neither with source None.
  struct Case {
    RewardHistoryParam p;
    std::string des, sender, reward;
    float alpha, green;
  } cases[] = {
      {row(BoxSourceType::AutomationShop, NotifyType::AddItem, 0, true), "d42", "source AutomationShop", "Potion", 0,
       0},
      {row(BoxSourceType::AutomationShop, NotifyType::AddItem, 5, true), "", "source AutomationShop", "none", 0, 0},
      {row(BoxSourceType::None, NotifyType::QuestCompleted, 1, true), "d317", "sender NPCQuest", "questType 1", 0, 0},
      {row(BoxSourceType::None, NotifyType::AddItem, 2, true), "d106", "sender NPCQuest", "Sword", 1, 0},
      {row(BoxSourceType::None, NotifyType::AddItem, 3, false), "Invisible", "sender NPCQuest", "none", 0, 0},
      {row(BoxSourceType::Market, NotifyType::SoldItem, 2, false), "d106", "source Market", "Sword", 0, 0},
      {row(BoxSourceType::None, NotifyType::SoldItem, 2, true), "", "sender NPCQuest", "none", 0, 0},
      {row(BoxSourceType::None, NotifyType::AddCurrency, 30, false, RareType::Common, CurrencyID::ArenaCoin), "+30",
       "sender NPCQuest", "currency ArenaCoin", 1, 1},
      {row(BoxSourceType::None, NotifyType::AddTitle, 0, false, RareType::Legendary), "d827", "sender NPCQuest",
       "title", 1, 1},
      {row(BoxSourceType::None, NotifyType::Notify, 0, true), "", "sender NPCQuest", "none", 0, 0},
  };
  int i = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(c.p.Des, c.des) << i;
    EXPECT_EQ(NameOf(c.p.Sender), c.sender) << i;
    EXPECT_EQ(NameOf(c.p.Reward), c.reward) << i;
    // Alpha 0 means the row got no colour. The card row with rare set is coloured, while the
    // currency and title rows are coloured even with rare false.
    EXPECT_EQ(c.p.Color.a, c.alpha) << i;
    // Green separates the rarities: 0 for the Epic card, 1 for the Common currency and the
    // Legendary title.
    EXPECT_EQ(c.p.Color.g, c.green) << i;
    ++i;
  }
}

TEST_F(UIManagerIconsTest, WithoutAnInstalledDatabaseTheSharedOneServes) {
  // Ends the fake database's binding; while it stands, the fake answers instead of the shared
  // database.
  dbBinding.reset();
  auto shared = std::make_shared<UIResourceDatabase>();
  shared->defaultIcon = Named("shared default");
  shared->rarityColors = {{0, 1, 0, 1}};
  UIRes::SetDB(shared);
  EXPECT_EQ(NameOf(manager->GetItemIcon(5, RareType::Common)), "shared default");
  // The shared table has one colour, so index 3 is clamped down to index 0, which is green.
  EXPECT_EQ(manager->GetColor(int32_t{3}).g, 1);
  // The shared database is static state and would stay in place for later tests. The EXPECT checks
  // above do not end the test when they fail, so this line still runs.
  UIRes::SetDB(nullptr);
}

TEST_F(UIManagerIconsTest, MaterialsSkipTexts) {
  auto grey = std::make_shared<platform::Material>();
  manager->greyMaterial = grey;
  auto* image = platform::GameObject::Create("image")->AddComponent<platform::Image>();
  auto* text = platform::GameObject::Create("text")->AddComponent<platform::Text>();
  // The null entry checks that the list calls step over an empty reference.
  std::vector<platform::Ref<platform::Graphic>> graphics{image, text, nullptr};
  // In a list, images take the material and texts keep theirs; the max stat call below, given a
  // text directly, does set it.
  manager->SetMaterialGrey(graphics);
  EXPECT_EQ(image->material(), grey);
  EXPECT_EQ(text->material(), nullptr);
  manager->SetMaterialDefault(graphics);
  EXPECT_EQ(image->material(), nullptr);
  auto max = std::make_shared<platform::Material>();
  manager->materialUIMaxStat = max;
  manager->SetMaterialMaxStat(text);
  EXPECT_EQ(text->material(), max);
}

}  // namespace ui_manager_icons_test
