// The season calendar's cells and list, the event leaderboard tab, the arena registration panel and
// the mob guide page: which icon and picture an event gets (and that names from data stay inside
// the sprite registry), the day, colour, bars and glow of a season cell, the rows of the list, the
// grey icon and highlight of a leaderboard tab, and the register buttons' toggling.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/time/DataUtilsTime.h"
#include "data/model/BaseItem.h"
#include "data/records/Card.h"
#include "data/records/Dialog.h"
#include "data/records/GameDataConfig.h"
#include "data/records/LeaderboardConfig.h"
#include "data/records/ServerConfig.h"
#include "data/rules/CharacterHub.h"
#include "data/testing/InMemoryDataHub.h"
#include "net/ports/IEventManager.h"
#include "net/testing/NullEventManager.h"
#include "platform/engine/GameObject.h"
#include "quests/events/LeaderboardTab.h"
#include "quests/events/RegisteredSprite.h"
#include "quests/events/SeasonUI.h"
#include "quests/events/TabSeasonEvent.h"
#include "quests/tests/QuestTestSupport.h"
#include "quests/ui/MobBossGuideView.h"
#include "ui/UIManager.h"
#include "ui/assets/AssetManager.h"
#include "ui/assets/UIRes.h"
#include "ui/widgets/RegisterPanel.h"

namespace season_event_cell_test {

using namespace quest_test;
using BM::GameEventId;

// Puts both the current time and the server time on one settable field, so a test moves the clock
// by assigning it and the two can never disagree.
struct ClockHub : BM::InMemoryDataHub {
  platform::DateTime at = KDR::DataModel::Utils::DataUtils::StringToTime("2030-01-10T12:00:00.000Z");
  std::shared_ptr<BM::ServerConfig> GetServerConfig() const override { return serverConfig; }
  platform::DateTime CurrentTime() const override { return at; }
  platform::DateTime ServerNow() const override { return at; }
};

// Only Halloween has a boss name; other season types get an empty one. The boss icon and picture
// are looked up from this name, as in "Nightmare Warden" followed by " Icon" or " Screenshot".
class Events : public NullEventManager {
 public:
  std::string SeasonBossName(BM::SeasonEventType type) const override {
    return type == BM::SeasonEventType::Halloween ? "Nightmare Warden" : "";
  }
};

// Republishes two base members with using-declarations, so the guide test can run the caching and
// loading steps directly and in its own order.
struct OpenableGuide : MobBossGuideView {
  using MobBossGuideView::CachingUIElementType;
  using MobBossGuideView::OnLoadDataUI;
};

class SeasonCells : public QuestRulesTest {
 protected:
  SeasonCells() {
    // The numbered texts read back as "d" and their number, which is where expectations such as
    // "d1102 5" and "d1324" come from. The count has to stay above the highest number checked.
    AddNumberedDialogs(registry, 1600);
    // Day numbers are counted from this date with the first day as 1, so an event starting on 5
    // January is day 5.
    clock->serverConfig->startSeasonDate = "2030-01-01T00:00:00.000Z";
    // The hub shares this object with the fixture, so a test that changes the season type through
    // config changes what the code under test reads.
    clock->gameDataConfig = config;
    auto db = std::make_shared<UIResourceDatabase>();
    db->defaultIcon = Sprite("default");
    // Five different colours, so the colour a cell receives shows which entry was picked.
    db->rarityColors = {platform::Color(1, 0, 0, 1), platform::Color(0, 1, 0, 1), platform::Color(0, 0, 1, 1),
                        platform::Color(1, 1, 0, 1), platform::Color(0, 1, 1, 1)};
    // Only these ids have an icon of their own. Hunting is left out on purpose of the cases below:
    // its lookup has to end at the default icon.
    for (int32_t id : {0, 2, 21, 100})
      db->eventIcons.Icons.push_back({"", static_cast<UIManagerKinds::GameEventIdIcon>(id), Icon(id)});
    db->currencyIcons.Icons.push_back({"", BM::CurrencyID::Gold, Sprite("Gold")});
    UIRes::SetDB(db);
    assets = platform::GameObject::Create("AssetManager")->AddComponent<AssetManager>();
    for (const char* name : {"Nightmare Warden Icon", "Nightmare Warden Screenshot", "Clan Raid Screenshot",
                             "Season Reward Screenshot", "Goblin Icon"})
      assets->sprites[name] = Sprite(name);
    ui = platform::GameObject::Create("UIManager")->AddComponent<UIManager>();
    ui->RefreshDataCaches();
  }
  // The resource database is set globally, so it is taken back here; otherwise the next test would
  // start with this fixture's sprites and colours.
  ~SeasonCells() override { UIRes::SetDB(nullptr); }

  // Creates a sprite on first request and returns the same one afterwards, so a name stands for
  // one sprite throughout a test.
  platform::SpriteRef Sprite(const std::string& name) {
    auto& s = sprites[name];
    if (!s) s = platform::Sprite::CreateEmpty(name, {1, 1});
    return s;
  }
  platform::SpriteRef Icon(int32_t id) { return Sprite("icon " + std::to_string(id)); }
  static platform::DateTime At(const char* text) { return KDR::DataModel::Utils::DataUtils::StringToTime(text); }
  // A null sprite becomes a readable word, so a failed lookup shows up as a plain mismatch instead
  // of a null access.
  static std::string NameOf(const platform::SpriteRef& s) { return s ? s->name : "(none)"; }

  // A game event configuration at that position with that language-0 name.
  void EventConfig(int32_t position, const std::string& name, std::vector<int32_t> boxIds = {}) {
    while (registry.GetDataCount<BM::GameEvent>() <= position) registry.AddData<BM::GameEvent>();
    // The loop above leaves more rows than position, so this row exists: position 3 in an empty
    // registry first adds four rows. Events refer to a row by its position written as text, for
    // example id "3". The local config hides the fixture's member of the same name.
    auto config = registry.GetData<BM::GameEvent>(position);
    config->SetName(0, name);
    config->boxIds = platform::List<int32_t>(std::move(boxIds));
  }
  static std::shared_ptr<GameEventData> Event(const char* id, GameEventId eventId, const char* start, const char* end) {
    auto e = std::make_shared<GameEventData>();
    e->id = id;
    e->eventId = eventId;
    e->startDay = start;
    e->endDay = end;
    return e;
  }
  // Builds a complete season cell by hand. The host must hold its elements and be assigned to the
  // cell before Prepare is called, and the tests call Load only on a prepared cell.
  SeasonUI* Cell() {
    auto* go = platform::GameObject::Create("SeasonUI");
    auto* host = go->AddComponent<UIElementHost>();
    const auto child = [&](const char* name) { return platform::GameObject::Create(name, go); };
    for (UIElementType t : {UIElementType::Day, UIElementType::Name, UIElementType::Description})
      host->AddText(child("Text")->AddComponent<platform::Text>(), t);
    // The progress text and the countdown sit on the same game object, the same arrangement the
    // countdown component's own tests use.
    auto* progress = child("Progress");
    host->AddText(progress->AddComponent<platform::Text>(), UIElementType::Progress);
    progress->AddComponent<SeasonEventCountdown>();
    for (UIElementType t :
         {UIElementType::Background, UIElementType::Icon, UIElementType::Panel, UIElementType::Progress})
      host->AddImage(child("Image")->AddComponent<platform::Image>(), t);
    host->AddSlider(child("Bar")->AddComponent<platform::Slider>(), UIElementType::Progress);
    host->AddSceneObject(child("Glow"), UIElementType::VFX);
    auto* cell = go->AddComponent<SeasonUI>();
    cell->uiElementHost = host;
    cell->Prepare();
    return cell;
  }

  // The bindings below keep raw pointers, so clock and events are each declared before their
  // binding and outlive it on destruction.
  std::shared_ptr<ClockHub> clock = std::make_shared<ClockHub>();
  std::shared_ptr<BM::GameDataConfig> config = std::make_shared<BM::GameDataConfig>();
  platform::ServiceBinding<BM::IDataHub> clockBinding{clock.get()};
  Events events;
  platform::ServiceBinding<IEventManager> eventsBinding{&events};
  std::map<std::string, platform::SpriteRef> sprites;
  AssetManager* assets = nullptr;
  UIManager* ui = nullptr;
};

TEST_F(SeasonCells, EventIconsAndPicturesFollowTheEventArenaAndSeason) {
  struct Case {
    GameEventId id;
    int32_t arena;
    const char* icon;
  };
  // For a new arena the icon depends on the arena number: 5 gives icon 21, 6 gives icon 100 and 7
  // gives icon 0. The other events pass -1 and go by their own id, with the default icon when none
  // is registered.
  const Case cases[] = {
      {GameEventId::NewArena, 5, "icon 21"}, {GameEventId::NewArena, 6, "icon 100"},
      {GameEventId::NewArena, 7, "icon 0"},  {GameEventId::TRex, -1, "icon 2"},
      {GameEventId::Hunting, -1, "default"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NameOf(SeasonUI::GetEventImage(c.id, c.arena)), c.icon) << KDR::EnumName(c.id) << " " << c.arena;
  }
  EXPECT_EQ(NameOf(SeasonUI::GetEventImage(GameEventId::SeasonEventBoss, -1)), "default") << "no festival season";
  config->seasonEventType = BM::SeasonEventType::Halloween;
  EXPECT_EQ(NameOf(SeasonUI::GetEventImage(GameEventId::SeasonEventBoss, -1)), "Nightmare Warden Icon");
  // The boss picture comes from the boss's name, before any event configuration has been named by
  // this test.
  EXPECT_EQ(NameOf(SeasonUI::GetEventPanel(*Event("0", GameEventId::SeasonEventBoss, "", ""))),
            "Nightmare Warden Screenshot");

  // Pictures by the configuration's name before " - ", else the season reward picture.
  EventConfig(3, "Clan Raid - Week 2");
  // The next three names must not reach a sprite: one is blank, one holds a path and one a line
  // break. Together with an id that is no number and one beyond the rows, they all end at the
  // season reward picture.
  EventConfig(4, "   ");
  EventConfig(5, "../Clan Raid");
  EventConfig(6, "Clan\nRaid");
  EXPECT_EQ(NameOf(SeasonUI::GetEventPanel(*Event("3", GameEventId::ClanRaid, "", ""))), "Clan Raid Screenshot");
  for (const char* id : {"4", "5", "6", "x", "99"})
    EXPECT_EQ(NameOf(SeasonUI::GetEventPanel(*Event(id, GameEventId::ClanRaid, "", ""))), "Season Reward Screenshot")
        << "configuration " << id;

  // Two dots are refused even inside a word, and control characters are refused as well as
  // slashes. The last entry passes its length of 5 explicitly, since a plain literal would stop at
  // the zero character and become the ordinary name "nul".
  const std::vector<std::string> refused = {"a/b", "a\\b", "..", "a..b", "", "tab\there", std::string("nul\0x", 5)};
  for (const std::string& bad : refused) EXPECT_FALSE(RegisteredSprite::IsAllowedName(bad)) << bad;
  EXPECT_TRUE(RegisteredSprite::IsAllowedName("Nightmare Warden Icon"));
}

TEST_F(SeasonCells, ASeasonCellShowsItsDayColourBarsAndGlowOnTheServerClock) {
  SeasonUI* cell = Cell();
  auto event = Event("3", GameEventId::TRex, "2030-01-05T00:00:00.000Z", "2030-01-15T00:00:00.000Z");
  auto next = Event("4", GameEventId::Hunting, "2030-01-25T00:00:00.000Z", "2030-01-30T00:00:00.000Z");
  EventConfig(3, "Rex Hunt");
  struct Case {
    platform::DateTime now;
    bool glow;
    float across;
  };
  // The glow includes both the start and the end instant and is off one second outside them. The
  // bar is elapsed time over the event's length, five of ten days being 0.5, and is held between 0
  // and 1 outside the event.
  const Case cases[] = {
      {At("2030-01-04T23:59:59.000Z"), false, 0.0f}, {At("2030-01-05T00:00:00.000Z"), true, 0.0f},
      {At("2030-01-10T00:00:00.000Z"), true, 0.5f},  {At("2030-01-15T00:00:00.000Z"), true, 1.0f},
      {At("2030-01-15T00:00:01.000Z"), false, 1.0f},
  };
  for (const Case& c : cases) {
    // The clock is moved before Load, which works out glow and bar from it. The same cell is
    // reloaded for each case, so the glow must also be switched off again.
    clock->at = c.now;
    cell->Load(event, next, nullptr);
    EXPECT_EQ(cell->vfxGO->activeSelf(), c.glow) << KDR::DataModel::Utils::DataUtils::TimeToString(c.now);
    EXPECT_NEAR(cell->eventProgressLeft->value(), c.across, 1e-4)
        << KDR::DataModel::Utils::DataUtils::TimeToString(c.now);
  }
  EXPECT_EQ(cell->eventDay->text(), "d1102 5");
  EXPECT_EQ(cell->eventName->text(), "Rex Hunt");
  // The clock still stands at the last case, ten days and one second after the start. That is a
  // hair above one half of the twenty days between the two starts, well within the tolerance.
  EXPECT_NEAR(cell->progressVertical->fillAmount(), 0.5f, 1e-4) << "ten of twenty days to the next event";
  cell->Load(event, nullptr, nullptr);
  EXPECT_EQ(cell->progressVertical->fillAmount(), 0.0f) << "the last event has no next one";

  // Colours by event id - 1, the fourth for every later event; None gets the default colour.
  EXPECT_EQ(SeasonUI::BackgroundColorOf(GameEventId::None), platform::Color::white());
  EXPECT_EQ(SeasonUI::BackgroundColorOf(GameEventId::SeasonStart), platform::Color(1, 0, 0, 1));
  EXPECT_EQ(SeasonUI::BackgroundColorOf(GameEventId::ClanAndOrcVillage), platform::Color(0, 0, 1, 1));
  EXPECT_EQ(SeasonUI::BackgroundColorOf(GameEventId::FinalWar), platform::Color(1, 1, 0, 1));
  // A negative id must be caught before the subtraction is used as an index: -3 would otherwise
  // ask for entry -4.
  EXPECT_EQ(SeasonUI::BackgroundColorOf(static_cast<GameEventId>(-3)), platform::Color::white());
  cell->Load(Event("0", GameEventId::None, "2030-01-05T00:00:00.000Z", ""), nullptr, nullptr);
  EXPECT_EQ(cell->backgroundColor->color(), platform::Color::white());
}

TEST_F(SeasonCells, TheListHasASpacerRowAndKeepsEachCellOnce) {
  auto* tab = platform::GameObject::Create("Tab")->AddComponent<TabSeasonEvent>();
  tab->Init(clock->at);
  // With no events the list still has its spacer. Events follow it, so event i is shown in row i +
  // 1 and two events make three rows.
  EXPECT_EQ(tab->GetNumberOfCells(), 1u);
  EXPECT_EQ(tab->GetCellViewSize(0), 125.0f);
  tab->gameEventDatas = {Event("1", GameEventId::TRex, "2030-01-05T00:00:00.000Z", ""),
                         Event("2", GameEventId::Hunting, "2030-01-09T00:00:00.000Z", "")};
  EXPECT_EQ(tab->GetNumberOfCells(), 3u);
  EXPECT_EQ(tab->GetCellViewSize(1), 540.0f);
  SeasonUI* cell = Cell();
  // Hands the same cell to two rows in turn, as a scrolling list does when it reuses cells. Adding
  // it to the active cells without a check would list it twice.
  tab->SetCellView(*cell, 2);
  tab->SetCellView(*cell, 1);
  EXPECT_EQ(tab->activeCells.size(), 1u) << "a recycled cell is listed once";
  SeasonUI* spacer = Cell();
  tab->SetCellView(*spacer, 0);
  EXPECT_FALSE(spacer->enabled()) << "the spacer never updates";
  EXPECT_EQ(tab->activeCells.size(), 1u);
  tab->tabType = TabSeasonEventType::Daily;
  // The two season events do not count on the daily tab, which has none of its own here, so only
  // the spacer remains. Event rows are also lower there, 440 against 540.
  EXPECT_EQ(tab->GetNumberOfCells(), 1u);
  EXPECT_EQ(tab->GetCellViewSize(1), 440.0f);

  EventConfig(7, "Boxes", {11, 12});
  EventTimeData daily(nullptr);
  // The id leads to the configuration at position 7, whose box ids are the reward. An id that is
  // not a number yields an empty list.
  daily.eventData = Event("7", GameEventId::Hunting, "", "");
  EXPECT_EQ(TabSeasonEvent::GetEventReward(daily), (std::vector<int32_t>{11, 12}));
  daily.eventData = Event("seven", GameEventId::Hunting, "", "");
  EXPECT_TRUE(TabSeasonEvent::GetEventReward(daily).empty());
}

TEST_F(SeasonCells, ALeaderboardTabGreysItsIconUntilTheEventRunsAndHighlightsOnlyWhenSelected) {
  auto* go = platform::GameObject::Create("Tab");
  auto* tab = go->AddComponent<LeaderboardTab>();
  tab->icon = platform::GameObject::Create("Icon", go)->AddComponent<platform::Image>();
  tab->activeGO = platform::GameObject::Create("Highlight", go);
  tab->leaderboardTime = platform::GameObject::Create("Time", go)->AddComponent<platform::Text>();
  tab->leaderboardTime->gameObject().AddComponent<SeasonEventCountdown>();
  auto board = registry.AddData<BM::LeaderboardConfig>();
  board->currencyType = BM::CurrencyID::Gold;
  auto event = Event("1", GameEventId::TRex, "2030-01-20T00:00:00.000Z", "2030-01-25T00:00:00.000Z");
  // Ties the event to the leaderboard row; the row's currency decides the tab's icon, and its id
  // is what ChangeState compares with later.
  event->leaderboardConfig = board->id;
  tab->Init(event);
  // The clock starts on 10 January and the event on the 20th, so the icon is drawn at half
  // opacity.
  EXPECT_EQ(tab->icon->color(), platform::Color(1, 1, 1, 0.5f)) << "not started yet";
  EXPECT_EQ(NameOf(tab->icon->sprite()), "Gold");
  EXPECT_EQ(tab->leaderboardTime->text(), "d1324") << "the not-started text";
  clock->at = At("2030-01-21T00:00:00.000Z");
  tab->SetIconColor(event.get());
  EXPECT_EQ(tab->icon->color(), platform::Color::white());
  // A completed event is greyed although the clock is still between its start and end: the state
  // outweighs the dates.
  event->state = BM::GameEventState::Completed;
  tab->SetIconColor(event.get());
  EXPECT_EQ(tab->icon->color(), platform::Color(1, 1, 1, 0.5f));

  // The first argument is the selected board, the second whether the tabs are active at all. The
  // highlight needs both to fit, while the time text follows only the second, so passing false
  // hides it even for the matching board.
  tab->ChangeState(board->id, true);
  EXPECT_TRUE(tab->activeGO->activeSelf());
  EXPECT_TRUE(tab->leaderboardTime->gameObject().activeSelf());
  tab->ChangeState(board->id + 1, true);
  EXPECT_FALSE(tab->activeGO->activeSelf()) << "another tab was selected";
  EXPECT_TRUE(tab->leaderboardTime->gameObject().activeSelf()) << "its time text stays";
  tab->ChangeState(board->id, false);
  EXPECT_FALSE(tab->leaderboardTime->gameObject().activeSelf());
  EXPECT_EQ(tab->stateLeaderboardTab, StateLeaderboardTab::InActive);
}

TEST_F(SeasonCells, TheRegisterPanelTogglesItsButtonsByTheRegistrationList) {
  auto* go = platform::GameObject::Create("RegisterPanel");
  auto* panel = go->AddComponent<RegisterPanel>();
  const auto button = [&](const char* name) {
    auto* b = platform::GameObject::Create(name, go)->AddComponent<TabButtonUI>();
    b->uiButton = b->gameObject().AddComponent<platform::Button>();
    return b;
  };
  panel->buttonRegister = button("Register");
  panel->buttonCancel = button("Cancel");
  panel->cost = platform::GameObject::Create("Cost", go)->AddComponent<platform::Text>();
  int registers = 0, cancels = 0;
  panel->Init([&] { ++registers; }, [&] { ++cancels; });
  // Until a registration list has been handed over, neither button can be used.
  EXPECT_FALSE(panel->CanRegister());
  EXPECT_FALSE(panel->CanCancel());
  struct Case {
    std::vector<std::string> players;
    bool known;
    bool canRegister, canCancel;
  };
  // The player stands in the middle of the first list, so the search has to go past the first
  // entry. An unknown list, passed as null, is treated like one without the player: registering is
  // possible, cancelling is not.
  const Case cases[] = {
      {{"ann", "me", "bob"}, true, false, true},
      {{"ann"}, true, true, false},
      {{}, false, true, false},
  };
  for (const Case& c : cases) {
    panel->UpdateRegister(c.known ? &c.players : nullptr, "me");
    EXPECT_EQ(panel->CanRegister(), c.canRegister) << c.players.size();
    EXPECT_EQ(panel->CanCancel(), c.canCancel) << c.players.size();
  }
  // The last case left registering possible. Counting both callbacks shows that the button runs
  // its own and not the other one.
  panel->buttonRegister->uiButton->onClick.Invoke();
  EXPECT_EQ(registers, 1);
  EXPECT_EQ(cancels, 0);
  // A negative price means unknown and is shown as question marks, while 0 is a real price and is
  // written as a number.
  for (const auto& [price, shown] : std::vector<std::pair<int32_t, const char*>>{{-1, "??"}, {0, "0"}, {45, "45"}}) {
    panel->OnLoad(price);
    EXPECT_EQ(panel->cost->text(), shown);
  }
}

TEST_F(SeasonCells, TheMobGuideFillsOnlyForAKnownCard) {
  auto* go = platform::GameObject::Create("MobBossGuideView");
  auto* host = go->AddComponent<UIElementHost>();
  host->AddText(platform::GameObject::Create("Name", go)->AddComponent<platform::Text>(), UIElementType::Name);
  host->AddText(platform::GameObject::Create("Des", go)->AddComponent<platform::Text>(), UIElementType::Description);
  host->AddImage(platform::GameObject::Create("Icon", go)->AddComponent<platform::Image>(), UIElementType::Icon);
  auto* view = go->AddComponent<OpenableGuide>();
  view->uiElementHost = host;
  view->CachingUIElementType();
  auto card = registry.AddData<BM::Card>();
  card->SetName(0, "Goblin");
  card->SetDescription(0, "Green and quick.");
  // The fixture refreshed the caches before this card existed, so they are refreshed again for the
  // view to find it.
  ui->RefreshDataCaches();
  MobInfo missing;
  // No card has this id, so loading must leave the name empty instead of failing.
  missing.mobID = card->id + 5;
  view->SetView(missing, false);
  view->OnLoadDataUI(nullptr);
  EXPECT_EQ(view->mobName->text(), "");
  MobInfo goblin;
  goblin.mobID = card->id;
  view->SetView(goblin, true);
  view->OnLoadDataUI(nullptr);
  EXPECT_EQ(view->mobName->text(), "Goblin");
  EXPECT_EQ(view->mobDes->text(), "Green and quick.");
  // The picture is found by the card's name followed by " Icon", one of the names the fixture
  // registered.
  EXPECT_EQ(NameOf(view->mobIcon->sprite()), "Goblin Icon");
  EXPECT_TRUE(view->isNavigation);
}

}  // namespace season_event_cell_test
