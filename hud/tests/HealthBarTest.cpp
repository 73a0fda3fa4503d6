// The health bar over a character: its ratio, the redraw threshold, the colours by whose character it
// is, its texts, and its row of effect icons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HUDTestSupport.h"
#include "characters/CharacterPorts.h"
#include "characters/PlayerBehavior.h"
#include "core/ports/ICharacterHealth.h"
#include "core/testing/NullCharacterHealth.h"
#include "core/time/DataUtilsTime.h"
#include "hud/widgets/EffectStatusUI.h"
#include "hud/widgets/HealthBar.h"
#include "net/ports/ICharacterBehavior.h"
#include "net/testing/NullCharacterBehavior.h"
#include "platform/engine/ObjectPool.h"
#include "ui/assets/UIRes.h"
#include "ui/ports/IFinalWarManager.h"
#include "ui/ports/IMarkerCharacter.h"
#include "ui/testing/NullFinalWarManager.h"
#include "ui/testing/NullMarkerCharacter.h"

namespace health_bar_test {

namespace BM = KDR::DataModels::BaseModels;
using BM::CharacterType;
using platform::Color;

// Health values are plain fields, so a test can change them between frames without any event; the
// bar has to notice by reading them again.
class Health : public platform::Component, public NullCharacterHealth {
 public:
  int32_t current = 0, maximum = 100;
  int32_t GetValue() const override { return current; }
  int32_t GetMaxValue() const override { return maximum; }
};

// One component answers both the marker and the behaviour port. Everything but type, team and clan
// is fixed, so a difference in colour between two of these comes from those three fields or from
// the final war.
class Character : public platform::Component, public NullMarkerCharacter, public NullCharacterBehavior {
 public:
  CharacterType type = CharacterType::Player;
  std::string team, clan;
  std::string clanId() const override { return clan; }
  std::string GetTeamId() const override { return team; }
  bool IsStandingOnFreeForAll() const override { return false; }
  bool IsInUndeadLand() const override { return false; }
  CharacterType characterType() const override { return type; }
  int32_t mobId() const override { return 0; }
  std::string landId() const override { return {}; }
  bool isActive() const override { return true; }
};

// The local player as a scene object, so a bar can tell its own character.
class LocalPlayer : public platform::Component, public hudtest::FakePlayer {
 public:
  std::string team, clan;
  std::string GetTeamId() const override { return team; }
  std::string clanId() const override { return clan; }
};

// Eliminated is decided by address, not by name or team. With out left null nobody is eliminated,
// as the address of a reference is not null.
class FinalWar : public NullFinalWarManager {
 public:
  const IMarkerCharacter* out = nullptr;
  bool IsEliminated(const IMarkerCharacter& character) const override { return &character == out; }
};

// The fixture gives the picker kSame and kEnemy, while kMine and kOther are not set on the bar
// anywhere, so tests expecting them rely on the widgets' own default colours. The effect icons
// reuse kMine for buffs and kOther for debuffs.
constexpr Color kMine{0, 1, 0, 1}, kOther{1, 0, 0, 1}, kSame{0, 0, 1, 1}, kEnemy{1, 1, 0, 1};

// A real character of the game (a mob's component, else a player's) with its team and clan.
CharacterBehavior* MakeRealCharacter(CharacterType type, const char* team, const char* clan = "") {
  platform::GameObject* go = platform::GameObject::Create("Character");
  // Buildings take the player's component as well; the characterType written below is what sets
  // them apart.
  CharacterBehavior* c =
      type == CharacterType::Mob ? go->AddComponent<CharacterBehavior>() : go->AddComponent<PlayerBehavior>();
  c->characterType = type;
  c->teamId = platform::Str(team);
  c->clanId = platform::Str(clan);
  return c;
}

// Builds one complete bar with its sprite, texts, colour picker and icon pools, and a local player
// with empty team and clan. Tests then link a health and a character to it and read the result
// from the sprite and the texts.
class HealthBarTest : public hudtest::HUDTest {
 protected:
  HealthBarTest() {
    local = platform::GameObject::Create("Me")->AddComponent<LocalPlayer>();
    session.player = local;
    platform::GameObject* go = platform::GameObject::Create("HealthBar");
    go->SetActive(false);  // configured before its first frame, as a template is
    barSprite = platform::GameObject::Create("Bar", go)->AddComponent<platform::SpriteRenderer>();
    // The x scale of 2 stands for a full bar. It differs from 1 so that a bar which wrote the bare
    // ratio as its scale would fail the tests.
    barSprite->transform().SetLocalScale({2, 1, 1});
    percent = platform::GameObject::Create("Percent", go)->AddComponent<platform::Text>();
    levelText = platform::GameObject::Create("Level", go)->AddComponent<platform::Text>();
    picker = go->AddComponent<GetColorByClanId>();
    picker->sameClanColor = kSame;
    picker->otherClanColor = kEnemy;
    holder = platform::GameObject::Create("Effects", go);
    bar = go->AddComponent<HealthBar>();
    bar->bar = barSprite;
    bar->healthPercent = percent;
    bar->level = levelText;
    bar->GetColorByClanId = picker;
    bar->effectStatusHolder = holder;
    bar->offsetX = -0.8f;
    bar->offsetY = 0.3f;
    bar->effectStatusTemplate = holder;  // any object: the pools make the icons
    bar->blessingEffectStatusTemplate = holder;
    // Switched on after all the fields are set, so whatever the bar reads when it starts, such as
    // the sprite's scale, is already there.
    go->SetActive(true);
    // Pools are registered under the names the bar itself uses. The factory gives each icon a
    // background and a picture renderer, because the tests read the colour from one and the sprite
    // from the other.
    for (const char* pool : {HealthBar::kEffectPool, HealthBar::kBlessingEffectPool})
      platform::ObjectPools::Current().CreatePool(pool, [this, name = std::string(pool)] {
        auto* icon = platform::GameObject::Create(name)->AddComponent<EffectStatusUI>();
        icon->background = icon->gameObject().AddComponent<platform::SpriteRenderer>();
        icon->effectIcon =
            platform::GameObject::Create("Icon", &icon->gameObject())->AddComponent<platform::SpriteRenderer>();
        icon->buffColor = kMine;
        icon->debuffColor = kOther;
        return &icon->gameObject();
      });
    auto db = std::make_shared<UIResourceDatabase>();
    defaultIcon = platform::Sprite::CreateEmpty("default", {1, 1});
    statFive = platform::Sprite::CreateEmpty("stat5", {1, 1});
    db->defaultIcon = defaultIcon;
    // IconLookByEffect expects this sprite for effect 223305, and the default icon for an effect
    // without a card.
    db->statIcons.Icons.push_back({"", static_cast<BM::StatType>(5), statFive});
    UIRes::SetDB(db);
  }

  // Adds one more Health on each call and leaves earlier ones on the object. Tests therefore pass
  // the returned pointer to Link instead of searching the object for a health.
  Health* MakeHealth(platform::GameObject* on, int32_t current, int32_t maximum) {
    auto* h = on->AddComponent<Health>();
    h->current = current;
    h->maximum = maximum;
    return h;
  }
  Character* MakeCharacter(CharacterType type, std::string team, std::string clan = {}) {
    auto* c = platform::GameObject::Create("Character")->AddComponent<Character>();
    c->type = type;
    c->team = std::move(team);
    c->clan = std::move(clan);
    return c;
  }
  // The end time is stored as text and counted from the test clock, not the machine's. Negative
  // seconds make an effect that is already over.
  std::shared_ptr<BM::Effect> EffectEnding(int32_t id, double seconds) {
    auto effect = std::make_shared<BM::Effect>();
    effect->effectId = id;
    effect->endTime = KDR::DataModel::Utils::DataUtils::TimeToString(hub.now.AddSeconds(seconds));
    return effect;
  }
  // Copies the positions in row order, so a row taken before an icon leaves can be held against
  // the row after it.
  std::vector<float> IconXs() const {
    std::vector<float> xs;
    for (const auto& icon : bar->effectStatusUIList) xs.push_back(icon->transform().localPosition().x);
    return xs;
  }

  LocalPlayer* local = nullptr;
  HealthBar* bar = nullptr;
  platform::SpriteRenderer* barSprite = nullptr;
  platform::Text* percent = nullptr;
  platform::Text* levelText = nullptr;
  GetColorByClanId* picker = nullptr;
  platform::GameObject* holder = nullptr;
  platform::SpriteRef defaultIcon, statFive;
};

TEST_F(HealthBarTest, RatioScalesTheBarAndWritesOneDecimal) {
  EXPECT_FLOAT_EQ(bar->maxScale, 2);  // taken from the bar sprite
  struct Case {
    int32_t current, maximum;
    float scale;
    const char* text;
  };
  // With a full scale of 2, 375 of 1000 gives 0.375 and so 0.75. A maximum of 0 counts as empty
  // instead of being divided by, 150 of 100 is held at full, and -5 is held at zero.
  const Case cases[] = {{375, 1000, 0.75f, "37.5%"}, {0, 0, 0, "0.0%"}, {150, 100, 2, "100.0%"}, {-5, 100, 0, "0.0%"}};
  Character* mob = MakeCharacter(CharacterType::Mob, "");
  for (const Case& c : cases) {
    // No frame runs between Link and the checks, so Link itself has to draw.
    bar->Link(MakeHealth(&mob->gameObject(), c.current, c.maximum), mob);
    EXPECT_FLOAT_EQ(barSprite->transform().localScale().x, c.scale) << c.text;
    EXPECT_EQ(percent->text(), c.text);
  }
}

TEST_F(HealthBarTest, SmallRatioChangesRedrawNothing) {
  Character* mob = MakeCharacter(CharacterType::Mob, "");
  Health* health = MakeHealth(&mob->gameObject(), 50000, 100000);
  bar->Link(health, mob);
  ASSERT_EQ(percent->text(), "50.0%");
  // A marker the bar would never write: if it is still there after a frame, the text was not
  // rewritten.
  percent->SetText("untouched");
  health->current = 50005;  // 0.00005 more
  Frame();
  EXPECT_EQ(percent->text(), "untouched");
  EXPECT_FLOAT_EQ(barSprite->transform().localScale().x, 1.0f);
  health->current = 50020;  // 0.0002 more than the last drawn ratio: rescaled, the same text not rewritten
  Frame();
  EXPECT_FLOAT_EQ(barSprite->transform().localScale().x, 2 * 0.5002f);
  EXPECT_EQ(percent->text(), "untouched");
  // The ratio is now 0.5006, which rounds to "50.1%" and differs from the "50.0%" last written.
  // The step before, 0.5002, still rounded to "50.0%", which is why the marker survived it.
  health->current = 50060;
  Frame();
  EXPECT_EQ(percent->text(), "50.1%");
  // A reused bar draws in full again.
  percent->SetText("stale");
  bar->ResetDisplayCache();
  // The health is still 50060, so the text returns although the ratio has not moved; a bar taken
  // from a pool for another character depends on this.
  bar->RefreshDisplayNow();
  EXPECT_EQ(percent->text(), "50.1%");
}

TEST_F(HealthBarTest, ColourSaysWhoseCharacterItIs) {
  local->team = "red";
  local->clan = "C1";
  struct Case {
    const char* name;
    CharacterType type;
    const char* team;
    const char* clan;
    Color expected;
  };
  // The team is compared first, and the clan counts when the player has no team: the blue player
  // shares clan C1 with the local player and is still an enemy, while the teamless one in C1 is a
  // mate. A teamless mob is an enemy as long as the local player has a team.
  const Case cases[] = {
      {"mob of my team", CharacterType::Mob, "red", "", kSame},
      {"mob without team", CharacterType::Mob, "", "", kEnemy},
      {"building of another team", CharacterType::Building, "blue", "", kEnemy},
      {"player of my team", CharacterType::Player, "red", "", kSame},
      {"player of another team", CharacterType::Player, "blue", "C1", kEnemy},
      {"teamless clan mate", CharacterType::Player, "", "C1", kSame},
      {"teamless stranger", CharacterType::Npc, "", "C2", kEnemy},
  };
  for (const Case& c : cases) {
    Character* other = MakeCharacter(c.type, c.team, c.clan);
    bar->Link(MakeHealth(&other->gameObject(), 10, 10), other);
    EXPECT_EQ(barSprite->color, c.expected) << c.name;
  }
  // Two teamless buildings count as one side.
  local->team.clear();
  // Both teams are now empty and so equal. The local clan is still C1 and the building has none,
  // so the matching colour comes from the teams and not from the clans.
  Character* building = MakeCharacter(CharacterType::Building, "");
  bar->Link(MakeHealth(&building->gameObject(), 10, 10), building);
  EXPECT_EQ(barSprite->color, kSame);

  // The local player's own bar, and any bar while the local character is unknown.
  bar->Link(MakeHealth(&local->gameObject(), 10, 10), MakeCharacter(CharacterType::Player, "red"));
  // The health sits on the local player's object while the character passed along is a different
  // one, so the own colour cannot come from the character argument.
  EXPECT_EQ(barSprite->color, kMine);
  session.player = nullptr;
  Character* stranger = MakeCharacter(CharacterType::Player, "blue");
  bar->Link(MakeHealth(&stranger->gameObject(), 10, 10), stranger);
  // With no local character there is no side to compare, so the colour is kOther and not the
  // picker's kEnemy.
  EXPECT_EQ(barSprite->color, kOther);
}

TEST_F(HealthBarTest, CharacterOutOfTheFinalWarIsGrey) {
  FinalWar finalWar;
  platform::ServiceBinding<IFinalWarManager> binding{&finalWar};
  local->team = "red";
  Character* mate = MakeCharacter(CharacterType::Player, "red");
  // The mate shares the red team and would otherwise be drawn in kSame, so this also shows that
  // elimination outranks the team colour.
  finalWar.out = mate;
  bar->Link(MakeHealth(&mate->gameObject(), 10, 10), mate);
  EXPECT_EQ(barSprite->color, (Color{0.5f, 0.5f, 0.5f, 1}));
}

// The game's own characters: the bar reads their replicated team and clan through their ports.
TEST_F(HealthBarTest, ARealCharactersBarTakesTheClanColoursAndTheFinalWarGrey) {
  local->team = "red";
  local->clan = "C1";
  struct Case {
    const char* name;
    CharacterType type;
    const char* team;
    const char* clan;
    Color expected;
  };
  const Case cases[] = {
      {"player of my team", CharacterType::Player, "red", "", kSame},
      {"player of another team", CharacterType::Player, "blue", "C1", kEnemy},
      {"teamless clan mate", CharacterType::Player, "", "C1", kSame},
      {"teamless stranger", CharacterType::Player, "", "C2", kEnemy},
      {"building of my team", CharacterType::Building, "red", "", kSame},
      {"building of another team", CharacterType::Building, "blue", "C1", kEnemy},
      {"mob of my team", CharacterType::Mob, "red", "", kSame},
      {"mob of another team", CharacterType::Mob, "blue", "C1", kEnemy},
  };
  // The same rules as for the stub characters, but team and clan now come from the fields of the
  // game's own components, so a break in their ports shows here and not in the stub test.
  for (const Case& c : cases) {
    CharacterBehavior* other = MakeRealCharacter(c.type, c.team, c.clan);
    bar->Link(MakeHealth(&other->gameObject(), 10, 10), other);
    EXPECT_EQ(barSprite->color, c.expected) << c.name;
  }

  // The bar follows the character: a stranger who joins my clan turns into a mate.
  CharacterBehavior* stranger = MakeRealCharacter(CharacterType::Player, "", "C2");
  bar->Link(MakeHealth(&stranger->gameObject(), 10, 10), stranger);
  ASSERT_EQ(barSprite->color, kEnemy);
  stranger->Ports().UpdateClanId("C1");
  // There is no new Link and the health stays at 10 of 10, so the colour has to be refreshed on a
  // frame even when the ratio gives no reason to redraw.
  Frame();
  EXPECT_EQ(barSprite->color, kSame);

  // Out of the final war, the character's own marker is named and its bar is grey.
  FinalWar finalWar;
  platform::ServiceBinding<IFinalWarManager> binding{&finalWar};
  // FinalWar compares addresses, so it must be given the very marker the character exposes; a
  // different object with the same team and clan would not match.
  finalWar.out = CharacterPorts::MarkerOf(stranger);
  Frame();
  EXPECT_EQ(barSprite->color, (Color{0.5f, 0.5f, 0.5f, 1}));
}

// The session's own character as the game makes it: the bars compare the team it really has.
TEST_F(HealthBarTest, ARealLocalPlayersTeamColoursTheBars) {
  platform::GameObject* me = platform::GameObject::Create("RealMe");
  PlayerBehavior* own = me->AddComponent<PlayerBehavior>();
  own->characterType = CharacterType::Player;
  own->teamId = platform::Str("red");
  // The session is given the port object of the component, not the component itself. That is why
  // the own-bar check further down cannot go by the game object.
  session.player = &own->LocalPlayer();
  struct Case {
    const char* name;
    CharacterType type;
    const char* team;
    Color expected;
  };
  const Case cases[] = {
      {"mob of my team", CharacterType::Mob, "red", kSame},
      {"mob of another team", CharacterType::Mob, "blue", kEnemy},
      {"building of my team", CharacterType::Building, "red", kSame},
      {"player of my team", CharacterType::Player, "red", kSame},
      {"player of another team", CharacterType::Player, "blue", kEnemy},
  };
  for (const Case& c : cases) {
    CharacterBehavior* other = MakeRealCharacter(c.type, c.team);
    bar->Link(MakeHealth(&other->gameObject(), 10, 10), other);
    EXPECT_EQ(barSprite->color, c.expected) << c.name;
  }
  // A change of the player's team shows on the next link.
  own->teamId = platform::Str("blue");
  // Blue was the enemy in the loop above and is now the player's own team, so a bar that kept the
  // old team would paint this mob kEnemy.
  CharacterBehavior* blueMob = MakeRealCharacter(CharacterType::Mob, "blue");
  bar->Link(MakeHealth(&blueMob->gameObject(), 10, 10), blueMob);
  EXPECT_EQ(barSprite->color, kSame);
  // The player's own bar is told by its account, as the port is no component of its object; another
  // player of the same team is not mistaken for it.
  own->userName = platform::Str("me");
  session.player = &own->LocalPlayer();
  bar->Link(MakeHealth(me, 10, 10), own);
  EXPECT_EQ(barSprite->color, kMine);
  CharacterBehavior* mate = MakeRealCharacter(CharacterType::Player, "blue");
  // The name has to differ from "me": with the same team on both sides, the account is what
  // separates the mate's bar from the player's own.
  mate->userName = platform::Str("mate");
  bar->Link(MakeHealth(&mate->gameObject(), 10, 10), mate);
  EXPECT_EQ(barSprite->color, kSame);
}

// Stored levels count from 0 and shown ones from 1, so 0 reads "1" and 41 reads "42".
TEST_F(HealthBarTest, LevelShowsOneMoreThanStored) {
  bar->SetUpLevel(0);
  EXPECT_EQ(levelText->text(), "1");
  bar->SetUpLevel(41);
  EXPECT_EQ(levelText->text(), "42");
}

TEST_F(HealthBarTest, AtMostFiveIconsAndTheRowClosesUpByTheSameRule) {
  Character* mob = MakeCharacter(CharacterType::Mob, "");
  bar->Link(MakeHealth(&mob->gameObject(), 10, 10), mob);
  platform::List<std::shared_ptr<BM::Effect>> effects;
  const double ends[] = {100, 0.5, 100, 100, 100, 100, 100};  // the second ends first
  // Seven effects go in for five places, and the one at index 1 runs out after half a second while
  // the rest last 100.
  for (int i = 0; i < 7; ++i) effects.push_back(EffectEnding(100 + i, ends[i]));
  bar->OnAddEffect(effects);
  ASSERT_EQ(bar->effectStatusUIList.size(), 5u);
  const std::vector<float> first = IconXs();
  // Icons start at the bar's offsetX and stand 0.4 apart, giving -0.8, -0.4, 0, 0.4 and 0.8.
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(first[i], -0.8f + 0.4f * static_cast<float>(i), 1e-5f);
  EXPECT_FLOAT_EQ(bar->effectStatusUIList[0]->transform().localPosition().y, 0.3f);

  // Taken as a plain pointer before the icon leaves the list. It stays usable afterwards because
  // an ended icon goes back to its pool instead of being destroyed.
  EffectStatusUI* second = bar->effectStatusUIList[1].get();
  Run(0.6f);
  // Four remain, not five: the two effects that found no place at first do not move up into the
  // gap.
  ASSERT_EQ(bar->effectStatusUIList.size(), 4u);
  EXPECT_FALSE(second->isSetUp);
  EXPECT_TRUE(platform::ObjectPools::Current().Find(HealthBar::kEffectPool)->IsFree(&second->gameObject()));
  const std::vector<float> after = IconXs();
  // The row closes up to -0.8, -0.4, 0 and 0.4, so the icon that stood at 0 is now at -0.4.
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(after[i], -0.8f + 0.4f * static_cast<float>(i), 1e-5f);
  for (const auto& icon : bar->effectStatusUIList) EXPECT_FLOAT_EQ(icon->transform().localPosition().y, 0.3f);

  // A new list replaces the row; an empty one clears it.
  bar->OnAddEffect({EffectEnding(1, 50)});
  EXPECT_EQ(bar->effectStatusUIList.size(), 1u);
  bar->OnAddEffect({});
  EXPECT_TRUE(bar->effectStatusUIList.empty());
}

TEST_F(HealthBarTest, IconLookByEffect) {
  // One effect for each look: a blessing, a fixed debuff and one without a card. Icons keep the
  // order of the list, so the indexes below follow it.
  bar->OnAddEffect({EffectEnding(223305, 10), EffectEnding(814, 10), EffectEnding(4242, 10)});
  ASSERT_EQ(bar->effectStatusUIList.size(), 3u);
  EffectStatusUI* blessing = bar->effectStatusUIList[0].get();
  EXPECT_EQ(blessing->poolName, HealthBar::kBlessingEffectPool);
  EXPECT_NE(blessing->poolName, "RectBlessingEffectStatusUi");  // the HUD's pool, another kind of icon
  EXPECT_EQ(blessing->effectIcon->sprite, statFive);
  EXPECT_EQ(bar->effectStatusUIList[1]->background->color, kOther);  // fixed debuff id
  EXPECT_EQ(bar->effectStatusUIList[2]->background->color, kMine);   // no card: buff look
  EXPECT_EQ(bar->effectStatusUIList[2]->effectIcon->sprite, defaultIcon);
  EXPECT_EQ(bar->effectStatusUIList[2]->poolName, HealthBar::kEffectPool);

  // Without a blessing template the plain icon and pool serve.
  bar->blessingEffectStatusTemplate = nullptr;
  bar->OnAddEffect({EffectEnding(223305, 10)});
  EXPECT_EQ(bar->effectStatusUIList[0]->poolName, HealthBar::kEffectPool);
  // Clearing hands every icon back to the pool it came from.
  bar->ClearEffect();
  // The single blessing icon was freed when the list above replaced the row, and the last icon
  // came from the plain pool. An icon handed back to the wrong pool would make this count 2.
  EXPECT_EQ(platform::ObjectPools::Current().Find(HealthBar::kBlessingEffectPool)->FreeCount(), 1u);
}

TEST_F(HealthBarTest, EndedEffectRemovesItselfOnItsFirstFrame) {
  // An effect that ended three seconds ago still gets an icon, as adding does not filter by time.
  // The icon's own update takes it off the row, so removal must cope with happening while the
  // bar's list is in use.
  bar->OnAddEffect({EffectEnding(7, -3)});
  ASSERT_EQ(bar->effectStatusUIList.size(), 1u);
  EXPECT_LT(bar->effectStatusUIList[0]->endTime, 0);
  Frame();
  EXPECT_TRUE(bar->effectStatusUIList.empty());
}

}  // namespace health_bar_test
