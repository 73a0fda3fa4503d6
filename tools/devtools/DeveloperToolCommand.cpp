/*
 * Picks one of four tool modes from the engine's command line, runs it and turns the outcome into
 * an exit code. Each mode builds a temporary scene, copies its options onto the components there,
 * lets them do the work and prints what they hold afterwards. The translation mode also keeps the
 * engine ticking until its coroutine ends, while the quest listing ticks single frames so that its
 * components start before they are clicked or read. Option values are checked before the work they
 * steer, so a bad one returns kBadOptions with no request sent and no result printed.
 */
#include "tools/devtools/DeveloperToolCommand.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <thread>

#include "core/utils/EnumNames.h"
#include "data/model/BaseItem.h"
#include "data/model/ItemPack.h"
#include "data/records/Quest.h"
#include "data/static/DataHolder.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Environment.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Text.h"
#include "tools/design/DailyQuestDesignController.h"
#include "tools/design/RadiusRender.h"
#include "tools/translation/TranslateManager.h"
#include "ui/UIElementHost.h"
#include "ui/ports/IRewardPopUpWindow.h"

namespace BM = KDR::DataModels::BaseModels;

namespace {

// A name that ends in '=' carries its value in the same argument, and the modes below look options
// up by exactly these spellings. An entry renamed here has to be renamed in the mode that reads it
// too, since this table only feeds the help.
constexpr DeveloperToolCommand::Option kOptions[] = {
    {"-translate", "translate the game's texts through the text service (TRANSLATION_API_URL, key file)"},
    {"-languages=", "the language codes to translate, separated by commas (vi and en are never written)"},
    {"-allLanguages", "translate every language slot after English"},
    {"-tables=", "the tables that take part: dialog,card,item,quest,questlevel (default: all)"},
    {"-dialogIds=", "the dialog ids, A-B (default: all); -cardIds=, -itemIds=, -questIds= alike"},
    {"-cardIds=", "the card ids, A-B"},
    {"-itemIds=", "the item ids, A-B"},
    {"-questIds=", "the quest ids, A-B"},
    {"-questLevels=", "the quest-level positions, A-B"},
    {"-retranslate", "also redo entries that already have a translation"},
    {"-model=", "the model the text service is asked for"},
    {"-batchSize=", "texts per request (at least 1)"},
    {"-fixColorTags", "close the colour and style tags of every stored translation"},
    {"-dailyQuests", "list the daily quests: id, name, hardness, day"},
    {"-sort=", "with -dailyQuests: id, name, hardness or day"},
    {"-hardness=", "with -dailyQuests: only the quests of that hardness"},
    {"-day=", "with -dailyQuests: only the quests available on that day"},
    {"-statistics", "with -dailyQuests: the number of quests per hardness"},
    {"-reward=", "with -dailyQuests: the reward box of the quest of that id"},
    {"-towerReach=", "the reach of towers x,y,radius separated by ';', as meshes"},
    {"-segments=", "with -towerReach: the segments of a circle (default 100)"},
};

constexpr std::string_view kUsage =
    "Usage: game-tools -translate | -fixColorTags | -dailyQuests | -towerReach=<x,y,r;...> [options]\n"
    "The data folders are GAME_DATA_EDIT_DIR (where translated tables are written, default <data>/DataEdit) and\n"
    "GAME_DATA_DIR; the translation key is the file key/openAIkey.txt beside the edit folder.";

// Empty when the option was not given, which the callers keep apart from an option given with an
// empty value. The text belongs to the returned optional, so a view into it lasts only as long as
// that object.
std::optional<std::string> Arg(platform::Engine& engine, std::string_view name) {
  return engine.environment().ArgValue(std::string(name));
}

// Accepts the text only if the number takes up all of it: "12" gives 12, while "12x", "", "+5" and
// " 5" are refused, as is a number too large for int. On "12x" the value has already been set to
// 12 when false comes back, so callers must not use it after a failure.
bool ReadInt(std::string_view text, int& value) {
  const char* end = text.data() + text.size();
  auto [at, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && at == end;
}

// Each frame of the engine until `done` says so; the web requests' answers come in between.
void TickUntil(platform::Engine& engine, const std::function<bool()>& done) {
  // The condition is tested before the first frame, so work that is already finished costs no
  // tick. There is no time limit here: the wait ends only through `done`. The pause keeps the loop
  // from taking a whole processor core while an answer is on its way.
  while (!done()) {
    engine.Tick(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// A mode's scene objects, gone when the mode ends (so a later mode in the same context makes its own
// single instances).
class ModeScene {
 public:
  // The tools of a mode are added to this root or to children of it, so destroying the root takes
  // them all along. As that happens in the destructor, the early returns for bad options clean up
  // as well.
  explicit ModeScene(const char* name) : root_(platform::GameObject::Create(name)) {}
  ~ModeScene() { platform::DestroyImmediate(root_); }
  ModeScene(const ModeScene&) = delete;
  ModeScene& operator=(const ModeScene&) = delete;
  platform::GameObject* root() const { return root_; }

 private:
  platform::GameObject* root_;
};

// The reward pop-up of the design scene as text: the box's packs, one a line.
class RewardBoxListing : public IRewardPopUp {
 public:
  // Keeps a reference to the stream, which therefore has to outlive the listing.
  explicit RewardBoxListing(std::ostream& out) : out_(out) {}
  // Empty slots of the box are passed over. Each remaining pack becomes one indented line with its
  // class, item id, rarity, the lowest and highest number it gives, and its chance.
  void ShowBoxPacks(const BM::Box& box) override {
    for (const auto& pack : box.randomPacks)
      if (pack)
        out_ << "  " << KDR::EnumName(pack->itemClass) << " " << pack->itemId << " (" << KDR::EnumName(pack->rareType)
             << ") x" << pack->minNumber << "-" << pack->maxNumber << ", chance " << pack->chance << "\n";
  }
  // The rest of the interface draws or queues things that have no text form here, so these
  // overrides do nothing, and those that return a view return null.
  void AppendEquipment(std::shared_ptr<BM::Equipment>) override {}
  BaseView* Process() override { return nullptr; }
  void AppendCurrency(std::shared_ptr<BM::CurrencyData>) override {}
  void Run(BaseView*) override {}
  void Init() override {}
  void Clear() override {}
  void ClosePopUp() override {}
  void DisplayCheckboxReward(const std::vector<int32_t>&, const EquipmentList*, const CurrencyList*) override {}
  void DisplayBoxReward(const std::vector<int32_t>&, bool, bool) override {}
  void ShowRandomIngredient(bool, BM::RareType, int32_t) override {}
  void AppendBox(int32_t) override {}
  void DisplayReward(const EquipmentList*, const CurrencyList*) override {}
  BaseView* DisplayRandomPack(const std::vector<std::shared_ptr<BM::RandomPack>>&, bool) override { return nullptr; }

 private:
  std::ostream& out_;
};

}  // namespace

std::span<const DeveloperToolCommand::Option> DeveloperToolCommand::Options() { return kOptions; }
std::string_view DeveloperToolCommand::Usage() { return kUsage; }

// The search for the dash starts at the second character, so a leading minus stays part of the
// number: "-5" is read as one value and refused for being negative. "3-7" gives 3 and 7, "4" gives
// 4 and 4, and "7-3" is accepted with the bounds left in that order, not swapped. "3-" fails on
// its empty second half. After a false result the bounds may already be partly written.
bool DeveloperToolCommand::ReadRange(std::string_view text, int& from, int& to) {
  const std::size_t dash = text.find('-', 1);
  if (dash == std::string_view::npos) {
    if (!ReadInt(text, from)) return false;
    to = from;
    return from >= 0;
  }
  return ReadInt(text.substr(0, dash), from) && ReadInt(text.substr(dash + 1), to) && from >= 0 && to >= 0;
}

int DeveloperToolCommand::Run(platform::Engine& engine, std::ostream& out) {
  const platform::Environment& env = engine.environment();
  // The order of this array is the order of the dispatch below. The tower mode has no separate
  // switch: giving its value option, even with an empty value, selects it.
  const bool modes[] = {env.HasArg("-translate"), env.HasArg("-fixColorTags"), env.HasArg("-dailyQuests"),
                        Arg(engine, "-towerReach=").has_value()};
  // Both no mode and two modes at once are refused, so the dispatch never has to rank one mode
  // over another.
  if (std::count(std::begin(modes), std::end(modes), true) != 1) {
    platform::Debug::LogError(
        "[GameTools] Give one of -translate, -fixColorTags, -dailyQuests, -towerReach= "
        "(--help lists the options)");
    return kBadOptions;
  }
  if (modes[0]) return Translate(engine, out);
  if (modes[1]) return FixColorTags(engine, out);
  if (modes[2]) return DailyQuests(engine, out);
  return TowerReach(engine, out);
}

// ---- the translation

int DeveloperToolCommand::Translate(platform::Engine& engine, std::ostream& out) {
  BM::DataHolder::Instance().Init(true);
  const ModeScene scene("TranslateManager");
  auto* tool = scene.root()->AddComponent<TranslateManager>();
  const platform::Environment& env = engine.environment();
  // Without the option the list is empty, and the choice of languages then rests on the switch for
  // all languages, which is passed on as it is.
  tool->translationLanguageCodes = Arg(engine, "-languages=").value_or("");
  tool->translateAllLanguages = env.HasArg("-allLanguages");
  tool->retranslateSelectedScope = env.HasArg("-retranslate");
  // An option given without a name after the '=' leaves the tool's own default model in place.
  if (auto model = Arg(engine, "-model="); model && !model->empty()) tool->translationModel = *model;
  if (auto size = Arg(engine, "-batchSize=")) {
    int value = 0;
    if (!ReadInt(*size, value) || value < 1) {
      platform::Debug::LogError("[GameTools] -batchSize= takes a whole number of 1 or more");
      return kBadOptions;
    }
    tool->translationBatchSize = value;
  }
  // Without this option the tool's own table switches stand. With it the meaning turns around: all
  // five are switched off first and only the named ones come back on.
  if (auto tables = Arg(engine, "-tables=")) {
    // Pairs each word of the option with a pointer to the switch it controls, so a further table
    // needs one more entry here and no new branch.
    const std::pair<std::string_view, bool TranslateManager::*> names[] = {
        {"dialog", &TranslateManager::translateDialogs},
        {"card", &TranslateManager::translateCards},
        {"item", &TranslateManager::translateItems},
        {"quest", &TranslateManager::translateQuests},
        {"questlevel", &TranslateManager::translateQuestLevels}};
    for (const auto& [name, field] : names) tool->*field = false;
    std::string_view rest = *tables;
    // Takes one name per pass. "dialog,quest" yields "dialog", then "quest", whose missing comma
    // empties the rest and ends the loop. A comma at the end is harmless, but "dialog,,quest"
    // stops at the empty name, because it matches no table.
    while (!rest.empty()) {
      const std::size_t comma = rest.find(',');
      const std::string_view table = rest.substr(0, comma);
      rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
      const auto* found =
          std::find_if(std::begin(names), std::end(names), [&](const auto& n) { return n.first == table; });
      if (found == std::end(names)) {
        platform::Debug::LogError("[GameTools] -tables= names dialog, card, item, quest and questlevel, not '" +
                                  std::string(table) + "'");
        return kBadOptions;
      }
      tool->*(found->second) = true;
    }
  }
  const std::pair<std::string_view, std::pair<int32_t TranslateManager::*, int32_t TranslateManager::*>> ranges[] = {
      {"-dialogIds=", {&TranslateManager::dialogIdFrom, &TranslateManager::dialogIdTo}},
      {"-cardIds=", {&TranslateManager::cardIdFrom, &TranslateManager::cardIdTo}},
      {"-itemIds=", {&TranslateManager::itemIdFrom, &TranslateManager::itemIdTo}},
      {"-questIds=", {&TranslateManager::questIdFrom, &TranslateManager::questIdTo}},
      {"-questLevels=", {&TranslateManager::questLevelFrom, &TranslateManager::questLevelTo}}};
  // Only the ranges that were given are written, so the others keep the tool's defaults. The
  // numbers go through locals first, which keeps a half-read range out of the tool.
  for (const auto& [flag, bounds] : ranges)
    if (auto text = Arg(engine, flag)) {
      int from = 0, to = 0;
      if (!ReadRange(*text, from, to)) {
        platform::Debug::LogError("[GameTools] " + std::string(flag) + " takes A-B or A (whole numbers of 0 or more)");
        return kBadOptions;
      }
      tool->*(bounds.first) = from;
      tool->*(bounds.second) = to;
    }
  // Without the key nothing is asked of the service and nothing is written.
  if (tool->LoadOpenAIKey().empty()) {
    platform::Debug::LogError("[GameTools] No translation key: put it in " + tool->GetOpenAIKeyAbsolutePath());
    return kFailed;
  }
  // This list is built only to be counted, as the translation call below is handed no jobs.
  // Finding nothing to translate counts as success and ends before any request is made.
  const std::size_t jobs = tool->BuildTranslationJobs().size();
  out << "Texts to translate: " << jobs << "\n";
  if (jobs == 0) return kDone;
  bool finished = false;
  // The lambda captures nothing and takes what it needs as parameters, because parameters are kept
  // in the coroutine's frame, while captures would vanish with the temporary lambda at the end of
  // this statement. The reference to `finished` stays valid since this function does not go on
  // until the flag is set.
  tool->StartCoroutine([](bool& done, TranslateManager* t) -> platform::Routine {
    co_yield t->TranslateWithOpenAI();
    done = true;
  }(finished, tool));
  TickUntil(engine, [&] { return finished; });
  out << "Translations applied: " << tool->appliedTranslationCount << "\n";
  // There were texts to translate at this point, so a count of zero means failure. A run in which
  // only some of them were applied still ends as done, with the count printed above.
  if (tool->appliedTranslationCount == 0) {
    platform::Debug::LogError(
        "[GameTools] The text service applied nothing (is TRANSLATION_API_URL reachable?): "
        "no table was written");
    return kFailed;
  }
  out << "Written to " << tool->GetDialogDataPath() << " and its neighbours\n";
  return kDone;
}

// Takes no options of its own and has no failure result: the repair runs over the stored
// translations in one call, without ticking the engine.
int DeveloperToolCommand::FixColorTags(platform::Engine&, std::ostream& out) {
  BM::DataHolder::Instance().Init(true);
  const ModeScene scene("TranslateManager");
  auto* tool = scene.root()->AddComponent<TranslateManager>();
  tool->FixAllExistingColorTags();
  out << "Written to " << tool->GetDialogDataPath() << " and its neighbours\n";
  return kDone;
}

// ---- the daily-quest design listing

int DeveloperToolCommand::DailyQuests(platform::Engine& engine, std::ostream& out) {
  const platform::Environment& env = engine.environment();
  // Optional rather than a special number, so that 0 remains a usable hardness, day or quest id
  // and "not given" can be told apart from it.
  std::optional<int> sort, hardness, day, reward;
  if (auto by = Arg(engine, "-sort=")) {
    const std::pair<std::string_view, int> keys[] = {{"id", DailyQuestDesignFilter::SortID},
                                                     {"name", DailyQuestDesignFilter::SortName},
                                                     {"hardness", DailyQuestDesignFilter::SortHardness},
                                                     {"day", DailyQuestDesignFilter::SortDayAvailable}};
    for (const auto& [key, id] : keys)
      if (*by == key) sort = id;
    if (!sort) {
      platform::Debug::LogError("[GameTools] -sort= takes id, name, hardness or day");
      return kBadOptions;
    }
  }
  const std::pair<std::string_view, std::optional<int>*> numbers[] = {
      {"-hardness=", &hardness}, {"-day=", &day}, {"-reward=", &reward}};
  for (const auto& [flag, value] : numbers)
    if (auto text = Arg(engine, flag)) {
      // Read into a local first: the optional stays unset unless the whole text was a number.
      int read = 0;
      if (!ReadInt(*text, read)) {
        platform::Debug::LogError("[GameTools] " + std::string(flag) + " takes a whole number");
        return kBadOptions;
      }
      *value = read;
    }
  if (hardness && day) {
    platform::Debug::LogError("[GameTools] The design tool's filters never combine: give -hardness= or -day=");
    return kBadOptions;
  }

  // The design scene: its list, its count, its filter and statistics panels.
  const ModeScene scene("DailyQuestDesign");
  platform::GameObject* root = scene.root();
  auto* list = platform::GameObject::Create("List", root)->AddComponent<DesignListView>();
  auto* count = platform::GameObject::Create("Count", root)->AddComponent<platform::Text>();
  platform::GameObject* holder = platform::GameObject::Create("Controller", root);
  // The holder stays inactive while the controller's list, count text, UI host and pop-up are
  // filled in, so the start-up that comes with activation finds them set. Activating it earlier
  // would start the controller with null references.
  holder->SetActive(false);
  auto* controller = holder->AddComponent<DailyQuestDesignController>();
  controller->scroller = list;
  controller->txtDisplayedQuest = count;
  controller->uiComponent = holder->AddComponent<UIElementHost>();
  RewardBoxListing popUp(out);
  controller->rewardPopUpUI = &popUp;
  holder->SetActive(true);
  auto* filter = platform::GameObject::Create("Filter", root)->AddComponent<DailyQuestDesignFilter>();
  // One frame lets the new components start before the filter is used. The clicks below then go
  // through the same handlers as in the design scene, and the cells are read only after them.
  engine.Tick(1.0f / 60.0f);
  if (hardness) filter->OnClickFilterHardness(*hardness);
  if (day) filter->OnClickFilterDayAvailable(*day);
  if (sort) filter->OnClickSort(*sort);
  for (const auto& cell : list->cells)
    if (DailyQuestDesignCellView* c = cell.get())
      out << c->txtId->text() << " | " << c->txtName->text() << " | " << c->txtHardness->text() << " | "
          << c->txtDayAvailable->text() << "\n";
  out << count->text() << "\n";

  if (env.HasArg("-statistics")) {
    // Counts the quests per hardness only to learn how many text lines the panel needs: hardnesses
    // 1, 1 and 3 make two groups, hence two lines. The numbers that get printed are the panel's
    // own.
    std::map<int32_t, int> groups;
    for (const auto& q : controller->GetAllQuest())
      if (q) ++groups[q->hardness];
    platform::GameObject* panel = platform::GameObject::Create("Statistic", root);
    // Held inactive for the same reason as the controller: the total and all the hardness lines
    // must exist before the panel starts and fills them in during the next tick.
    panel->SetActive(false);
    auto* statistic = panel->AddComponent<DailyQuestDesignStatistic>();
    statistic->txtTotalQuest = platform::GameObject::Create("Total", panel)->AddComponent<platform::Text>();
    for (std::size_t i = 0; i < groups.size(); ++i)
      statistic->txtHardnessQuests.emplace_back(
          platform::GameObject::Create("Hardness" + std::to_string(i), panel)->AddComponent<platform::Text>());
    panel->SetActive(true);
    engine.Tick(1.0f / 60.0f);
    out << statistic->txtTotalQuest->text() << "\n";
    for (const auto& line : statistic->txtHardnessQuests) out << line->text() << "\n";
  }
  if (reward) {
    const auto& all = controller->GetAllQuest();
    const auto it = std::find_if(all.begin(), all.end(), [&](const DesignQuest& q) { return q && q->id == *reward; });
    if (it == all.end()) {
      platform::Debug::LogError("[GameTools] No daily quest has the id " + std::to_string(*reward));
      return kFailed;
    }
    // Clears the title so that it can serve as the result of the next call, which returns nothing
    // that is used here. Text found in it afterwards was put there by that call, and an empty
    // title is taken as a box that was not found.
    controller->uiComponent->SetTextUI(UIElementType::Claim, "");
    // Packs shown during this call are written by the pop-up straight away, so they stand above
    // the title in the output.
    controller->DetailReward(*it);
    const std::string title = controller->uiComponent->values[UIElementType::Claim];
    if (title.empty()) {
      platform::Debug::LogError("[GameTools] The quest's reward box " + std::to_string((*it)->boxId) +
                                " is not in the box table");
      return kFailed;
    }
    out << title << "\n";
  }
  return kDone;
}

// ---- the tower reach

int DeveloperToolCommand::TowerReach(platform::Engine& engine, std::ostream& out) {
  const ModeScene scene("RadiusRender");
  auto* render = scene.root()->AddComponent<RadiusRender>();
  if (auto text = Arg(engine, "-segments=")) {
    int segments = 0;
    // Three is the fewest segments that enclose an area. The upper bound limits the size of the
    // meshes and of the printout, which has a line for every vertex.
    if (!ReadInt(*text, segments) || segments < 3 || segments > 100000) {
      platform::Debug::LogError("[GameTools] -segments= takes a whole number from 3 to 100000");
      return kBadOptions;
    }
    render->segments = segments;
  }
  // The view reads a string held here: the option's value is handed back by value.
  const std::string towers = Arg(engine, "-towerReach=").value_or(std::string());
  std::string_view rest = towers;
  // One tower per pass: "0,0,5;3,4,2" gives two. A ';' at the end adds nothing, but an empty piece
  // between two of them is refused like any other malformed tower.
  while (!rest.empty()) {
    const std::size_t end = rest.find(';');
    std::string tower(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    float x = 0, y = 0, r = 0;
    char tail = 0;
    // The extra %c catches leftovers: "1,2,3" converts three fields and passes, "1,2,3x" converts
    // four and is refused. Writing the radius test as !(r > 0) also turns away NaN, for which
    // every comparison is false, and the finite checks turn away infinities.
    if (std::sscanf(tower.c_str(), "%f,%f,%f%c", &x, &y, &r, &tail) != 3 || !(r > 0) || !std::isfinite(x) ||
        !std::isfinite(y) || !std::isfinite(r)) {
      platform::Debug::LogError("[GameTools] A tower is x,y,radius with a radius above 0, not '" + tower + "'");
      return kBadOptions;
    }
    platform::GameObject* go =
        platform::GameObject::Create("Tower" + std::to_string(render->towers.size()), scene.root());
    go->transform().SetPosition({x, y, 0});
    // `towers` and `radii` run in parallel, the radius at an index belonging to the tower at that
    // index, so both must grow together. The size before this push is what numbers the object's
    // name.
    render->towers.emplace_back(go);
    render->radii.push_back(r);
  }
  if (render->towers.empty()) {
    platform::Debug::LogError("[GameTools] -towerReach= names at least one tower");
    return kBadOptions;
  }
  render->Test();
  for (std::size_t i = 0; i < render->meshes.size(); ++i) {
    const RadiusMesh& mesh = *render->meshes[i];
    // Three indices make one triangle, so 300 entries are reported as 100 triangles.
    out << "Mesh_" << i << ": " << mesh.vertices.size() << " vertices, " << mesh.triangles.size() / 3 << " triangles\n";
    for (const platform::Vector3& v : mesh.vertices) out << "  " << v.x << " " << v.y << "\n";
  }
  return kDone;
}
