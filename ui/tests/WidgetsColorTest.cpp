/*
 * Checks how marker colours are chosen from clan, team, battle state and elimination, and how two
 * helpers animate a colour and stripe a list. Small fakes stand in for the session, the local
 * player and the final war manager, and are bound as services for the length of a test. A test
 * changes the plain fields of `local`, `hasLocal` or another FakeCharacter, and the colour
 * components read them back through those services.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/ports/ISession.h"
#include "events/testing/NullLocalPlayer.h"
#include "events/testing/NullSession.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Service.h"
#include "platform/widgets/UIBuilder.h"
#include "platform/widgets/tests/UITestSupport.h"
#include "ui/ports/IFinalWarManager.h"
#include "ui/testing/NullFinalWarManager.h"
#include "ui/testing/NullMarkerCharacter.h"
#include "ui/widgets/AutoFillBackgroundColor.h"
#include "ui/widgets/GetColorByClanId.h"
#include "ui/widgets/GetColorByTeamId.h"
#include "ui/widgets/LoopColor.h"

namespace widgets_color_test {

using namespace platform;

// Plain fields behind the character interface, so that a case sets only what it needs.
// `eliminated` overrides nothing here; FinalWar reads it directly.
struct FakeCharacter : NullMarkerCharacter {
  std::string clan, team;
  bool freeForAll = false, undead = false, eliminated = false;
  std::string clanId() const override { return clan; }
  std::string GetTeamId() const override { return team; }
  bool IsStandingOnFreeForAll() const override { return freeForAll; }
  bool IsInUndeadLand() const override { return undead; }
};

const Color kSame{0, 1, 0, 1}, kOther{1, 0, 0, 1}, kGrey{0.5f, 0.5f, 0.5f, 1};

// The session's character, as the marker colours read it from `local`.
struct LocalPlayer : NullLocalPlayer {
  // Keeps a reference and not a copy, so later changes to the fixture's `local` show through the
  // session at once. The character must outlive this object.
  explicit LocalPlayer(const FakeCharacter& c) : local(c) {}
  std::string clanId() const override { return local.clan; }
  std::string GetTeamId() const override { return local.team; }
  bool IsStandingOnFreeForAll() const override { return local.freeForAll; }
  bool IsInUndeadLand() const override { return local.undead; }
  const FakeCharacter& local;
};

struct Session : NullSession {
  // `has` is bound by reference too: switching the fixture's `hasLocal` off makes myCharacter()
  // return null from the next call on.
  Session(LocalPlayer& p, const bool& has) : player(p), hasLocal(has) {}
  ILocalPlayer* myCharacter() override { return hasLocal ? &player : nullptr; }
  LocalPlayer& player;
  const bool& hasLocal;
};

struct FinalWar : NullFinalWarManager {
  bool IsEliminated(const IMarkerCharacter& c) const override {
    // The downcast holds only while each character passed in these tests is a FakeCharacter; any
    // other IMarkerCharacter would be undefined behaviour here.
    return static_cast<const FakeCharacter&>(c).eliminated;
  }
};

class WidgetsColorTest : public uitest::UITest {
 protected:
  // Declaration order matters. Each member refers to ones above it, and since members are
  // destroyed in reverse, the bindings go before the session and manager they point to.
  FakeCharacter local;
  bool hasLocal = true;
  LocalPlayer localPlayer{local};
  Session session{localPlayer, hasLocal};
  FinalWar finalWar;
  ServiceBinding<ISession> sessionBinding{&session};
  ServiceBinding<IFinalWarManager> finalWarBinding{&finalWar};
};

TEST_F(WidgetsColorTest, AMarkerTakesTheClanColourOnlyAmongClanMatesOutsideFreeFights) {
  auto* byClan = root->AddComponent<GetColorByClanId>();
  byClan->sameClanColor = kSame;
  byClan->otherClanColor = kOther;
  struct Case {
    const char* what;
    std::string localClan, clan;
    bool localFfa, otherFfa, localUndead, eliminated, hasLocal;
    Color expected;
  };
  // Elimination beats a clan match and gives grey. Otherwise the clan colour needs a local
  // character, equal and non-empty clan ids, a local player outside the undead land, and not both
  // sides in a free-for-all.
  const std::vector<Case> cases = {
      {"clan mate", "c1", "c1", false, false, false, false, true, kSame},
      {"other clan", "c1", "c2", false, false, false, false, true, kOther},
      {"no clan on either side", "", "", false, false, false, false, true, kOther},
      {"no local character", "c1", "c1", false, false, false, false, false, kOther},
      {"mates both in a free-for-all", "c1", "c1", true, true, false, false, true, kOther},
      {"only one in a free-for-all", "c1", "c1", true, false, false, false, true, kSame},
      {"local in the undead land", "c1", "c1", false, false, true, false, true, kOther},
      {"out of the final war", "c1", "c1", false, false, false, true, true, kGrey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Assigned in place to clear the previous case's flags; `localPlayer` refers to this very
    // object, so it must not be replaced by a new variable.
    local = FakeCharacter{};
    local.clan = c.localClan;
    local.freeForAll = c.localFfa;
    local.undead = c.localUndead;
    hasLocal = c.hasLocal;
    FakeCharacter other;
    other.clan = c.clan;
    other.freeForAll = c.otherFfa;
    other.eliminated = c.eliminated;
    EXPECT_EQ(byClan->Color(other), c.expected);
  }
}

TEST_F(WidgetsColorTest, TheDefaultClanColoursAreTheRawNumbers) {
  GetColorByClanId byClan;
  // The defaults are kept as 0 to 255 style numbers and are not divided down to the 0 to 1 range
  // the other tests use, so a change that normalises them fails here.
  EXPECT_EQ(byClan.sameClanColor, (Color{116, 255, 90, 90}));
  EXPECT_EQ(byClan.otherClanColor, (Color{255, 45, 0, 140}));
}

TEST_F(WidgetsColorTest, ATeamIdPicksItsColourAndStrayIdsFallBack) {
  auto* byTeam = root->AddComponent<GetColorByTeamId>();
  const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
  byTeam->teamColors = {red, blue};
  // A mapped name or a whole number picks an index into the two colours: "1" and " 1 " give blue.
  // An index out of range such as "7" or "-1", trailing text as in "1x", a number too large for an
  // int and a name in the wrong case all give the first colour.
  const std::vector<std::pair<std::string, Color>> cases = {
      {"Red", red},
      {"Blue", blue},
      {"1", blue},
      {"0", red},
      {"7", red},
      {"-1", red},
      {"red", red},
      {"", red},
      {"1x", red},
      {" 1 ", blue},
      {"99999999999999", red},
  };
  for (const auto& [team, expected] : cases) {
    SCOPED_TRACE(team);
    FakeCharacter c;
    c.team = team;
    EXPECT_EQ(byTeam->Color(c), expected);
  }
  FakeCharacter out;
  out.team = "Blue";
  out.eliminated = true;
  EXPECT_EQ(byTeam->Color(out), kGrey);

  // A mapping past the colours and an empty list give a colour, not a fault.
  byTeam->teamIdMapping["Green"] = 5;
  EXPECT_EQ(byTeam->ColorOfTeam("Green"), blue);
  byTeam->teamIdMapping["Grey"] = -2;
  EXPECT_EQ(byTeam->ColorOfTeam("Grey"), red);
  byTeam->teamColors.clear();
  EXPECT_EQ(byTeam->ColorOfTeam("Red"), Color::white());
}

TEST_F(WidgetsColorTest, LoopColorStartsAtTheEndColourAndPingPongs) {
  Image* image = UIBuilder::CreateImage("glow", root);
  auto* loop = image->gameObject().AddComponent<LoopColor>();
  loop->startColor = Color{0, 0, 0, 1};
  loop->endColor = Color{1, 1, 1, 1};
  loop->timePerLoop = 2;
  loop->loopColorTarget = image;
  // The first frame already puts the image at the end colour and turns the loop round, so the way
  // back is counted from here.
  Frame(0.1f);
  EXPECT_TRUE(loop->isReversing);
  EXPECT_NEAR(image->color().r, 1, 1e-4f);
  // With a loop time of 2, a 0.1 second frame moves the colour by 0.05. Nine frames give 1 - 0.45
  // = 0.55, and the tolerance of 0.06 allows for one frame either way.
  for (int i = 0; i < 9; ++i) Frame(0.1f);  // one second in: half way back
  EXPECT_NEAR(image->color().r, 0.55f, 0.06f);
  for (int i = 0; i < 10; ++i) Frame(0.1f);  // about two seconds: at the start colour
  EXPECT_NEAR(image->color().r, 0.05f, 0.06f);
  for (int i = 0; i < 2; ++i) Frame(0.1f);  // and turning back
  EXPECT_FALSE(loop->isReversing);
  EXPECT_LT(image->color().r, 0.2f);
  for (int i = 0; i < 10; ++i) Frame(0.1f);
  EXPECT_GT(image->color().r, 0.4f);

  loop->timePerLoop = 0;  // a zero loop time flips every frame and gives no NaN colour
  // A frame of zero length with a zero loop time is the 0 / 0 case, which would give NaN if the
  // division were made unguarded.
  Frame(0);
  Frame(0.1f);
  EXPECT_FALSE(std::isnan(image->color().r));
}

TEST_F(WidgetsColorTest, RowsGetAlternatingBackgrounds) {
  GameObject* list = &UIBuilder::CreateRect("list", root)->gameObject();
  std::vector<Image*> backgrounds;
  for (int i = 0; i < 3; ++i) {
    GameObject* row = &UIBuilder::CreateRect("row", list)->gameObject();
    Image* bg = UIBuilder::CreateImage("BG", row);
    // Both the image and its object start switched off, so the checks below show that AutoFill
    // turns each of them on as well as colouring it.
    bg->SetEnabled(false);
    bg->gameObject().SetActive(false);
    backgrounds.push_back(bg);
  }
  // A child without a "BG" is logged and passed over. It is the only such child, hence the single
  // message expected at the end.
  UIBuilder::CreateRect("spacer", list);
  auto* fill = list->AddComponent<AutoFillBackgroundColor>();
  fill->parent = list;
  fill->color1 = Color{1, 0, 0, 1};
  fill->color2 = Color{0, 0, 1, 1};
  LogCapture log;
  fill->AutoFill();
  const Color expected[] = {fill->color1, fill->color2, fill->color1};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(backgrounds[i]->color(), expected[i]);
    EXPECT_TRUE(backgrounds[i]->enabled());
    EXPECT_TRUE(backgrounds[i]->gameObject().activeSelf());
  }
  EXPECT_EQ(log.Count("Child not found BG"), 1u);
}

}  // namespace widgets_color_test
