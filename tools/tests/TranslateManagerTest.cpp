/*
 * Checks how game texts are turned into translation jobs, sent in batches to an HTTP service,
 * verified and stored. One fixture builds an engine, a data registry and the tool in a scratch
 * folder; its tests call the selection, job and repair functions directly. A second fixture adds a
 * local server that records each request and answers with a predictable translation, so whole runs
 * can be driven to their end. The server's handler and the test share the recorded requests, which
 * a mutex guards. Results are judged by stored texts, request counts and log lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "data/records/Card.h"
#include "data/records/Dialog.h"
#include "data/records/Item.h"
#include "data/records/Quest.h"
#include "data/static/DataHolder.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/records/Json.h"
#include "platform/testing/LocalHttpServer.h"
#include "platform/testing/ScratchFolder.h"
#include "tools/translation/TranslateManager.h"

namespace translate_manager_test {

namespace BM = KDR::DataModels::BaseModels;
using platform::testing::ReadFileBytes;
using platform::testing::ScratchFolder;
using platform::testing::TickUntil;
using platform::testing::WriteFileBytes;
using TM = TranslateManager;

// Written to the key file, expected in the Authorization header, and searched for in the log,
// where it must not appear.
constexpr const char* kKey = "sk-test-secret-value";

// The position in the list is the language slot: the first pair is the English source, the third
// the French text. Each pair becomes a separate LanguageItem.
platform::List<std::shared_ptr<BM::LanguageItem>> Texts(std::vector<std::pair<std::string, std::string>> slots) {
  platform::List<std::shared_ptr<BM::LanguageItem>> out;
  for (auto& [name, description] : slots) {
    auto item = std::make_shared<BM::LanguageItem>();
    item->Name = name;
    item->Description = description;
    out.push_back(item);
  }
  return out;
}

// A registry with English, Vietnamese, French and German slots, and a tool whose data folder lies
// in a scratch folder (the key file beside it, in the project root).
class TranslateManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Debug::SetConsoleOutput(false);
    engine.environment().SetVariable("GAME_DATA_EDIT_DIR", (root.path() / "DataEdit").string());
    // Saved tables are the built-in files a reload reads.
    engine.environment().SetResourcesPath((root.path() / "DataEdit" / "Content" / "Resources").string());
    BM::DataHolder& data = BM::DataHolder::CreateInstance();
    // Slots are positions in this list, not the IDs themselves: French has ID 17 but slot 2, and
    // German has ID 18 but slot 3. CanTranslateLanguage takes the ID, while GetLanguageCode and
    // IsLanguageSelected take the slot.
    data.languageIDs = {12, 45, 17, 18};
    tool = platform::GameObject::Create("Translate")->AddComponent<TranslateManager>();
  }

  // Dialogs get their IDs in the order they are added, starting at 0, and the expected job keys
  // rely on that. The two flags decide whether the name and the description may be translated.
  std::shared_ptr<BM::Dialog> AddDialog(std::vector<std::pair<std::string, std::string>> slots, bool name = true,
                                        bool description = true) {
    auto d = BM::DataHolder::Instance().AddData<BM::Dialog>();
    d->languageItem = Texts(std::move(slots));
    d->isTranslateName = name;
    d->isTranslateDescription = description;
    return d;
  }

  // Keeps the order of the jobs, so comparing the result also checks their sequence.
  std::vector<std::string> Keys(const std::vector<TranslationJob>& jobs) {
    std::vector<std::string> keys;
    for (const auto& j : jobs) keys.push_back(j.request.key);
    return keys;
  }

  // Members are destroyed in reverse order, so the scope goes first, then the engine, and the
  // folder they work in goes last.
  ScratchFolder root{"translate"};
  platform::Engine engine{platform::EngineOptions{"translate", true, -1}};
  platform::EngineScope scope{engine};
  // Set in SetUp; the fixture never deletes it.
  TranslateManager* tool = nullptr;
};

TEST_F(TranslateManagerTest, LanguageSelection) {
  EXPECT_EQ(tool->GetLanguageCode(0), "en");
  EXPECT_EQ(tool->GetLanguageCode(2), "fr");
  EXPECT_EQ(tool->GetLanguageCode(9), "") << "outside the slots";
  // English is the source and Vietnamese is never a target, so both are refused although they are
  // registered. An unlisted ID and a negative one are refused too.
  EXPECT_FALSE(TM::CanTranslateLanguage(12)) << "en";
  EXPECT_FALSE(TM::CanTranslateLanguage(45)) << "vi";
  EXPECT_FALSE(TM::CanTranslateLanguage(46));
  EXPECT_FALSE(TM::CanTranslateLanguage(-1));
  EXPECT_TRUE(TM::CanTranslateLanguage(17));

  struct Case {
    std::string codes;
    bool all;
    std::vector<bool> selected;  // slots 0..4
  };
  // Codes may be split by commas or semicolons, with any case, surrounding white space and empty
  // parts: " FR ;\tde\n" selects slots 2 and 3. Naming en or vi has no effect. With the all flag
  // and no codes, only the translatable slots 2 and 3 are chosen. Slot 4 lies beyond the four
  // registered languages and stays unselected throughout.
  const Case cases[] = {
      {"", false, {false, false, false, false, false}},          {"fr", false, {false, false, true, false, false}},
      {" FR ;\tde\n", false, {false, false, true, true, false}}, {"en,vi", false, {false, false, false, false, false}},
      {"fr,,de", false, {false, false, true, true, false}},      {"", true, {false, false, true, true, false}},
  };
  for (const Case& c : cases) {
    // Both settings are written in each pass, because the same tool serves all the cases.
    tool->translationLanguageCodes = c.codes;
    tool->translateAllLanguages = c.all;
    for (int slot = 0; slot < 5; ++slot)
      EXPECT_EQ(tool->IsLanguageSelected(slot), c.selected[slot]) << "codes '" << c.codes << "' slot " << slot;
  }

  // One negative bound lifts the whole limit: 7 is accepted for -1 to 3 although it is above 3.
  // Bounds given the wrong way round are swapped, and both ends are included, so 10 to 5 accepts 5
  // and 10 but not 11.
  EXPECT_TRUE(TM::IsInRange(7, -1, 3));
  EXPECT_TRUE(TM::IsInRange(7, 3, -1));
  EXPECT_TRUE(TM::IsInRange(5, 10, 5));
  EXPECT_TRUE(TM::IsInRange(10, 10, 5));
  EXPECT_FALSE(TM::IsInRange(11, 10, 5));
  EXPECT_FALSE(TM::IsInRange(4, 5, 10));
}

TEST_F(TranslateManagerTest, JobsFollowTheTablesTheFlagsAndTheExistingTranslations) {
  tool->translationLanguageCodes = "fr";
  AddDialog({{"Hello", "A door"}, {"", ""}, {"", ""}});                 // 0: both
  AddDialog({{"--", "Kept"}, {"", ""}, {"", ""}});                      // 1: placeholder name
  AddDialog({{"   ", "Blank name"}, {"", ""}, {"", ""}});               // 2: blank name
  AddDialog({{"Off", "Name flag off"}, {"", ""}, {"", ""}}, false);     // 3
  AddDialog({{"Done", "Done too"}, {"", ""}, {"Fait", "Fait aussi"}});  // 4: translated
  auto card = BM::DataHolder::Instance().AddData<BM::Card>();
  // The name flag is on and the name has text, yet only the description is expected below: card
  // names give no job.
  card->languageItem = Texts({{"Sword name", "Sharp"}});
  card->isTranslateName = card->isTranslateDescription = true;
  auto quest = BM::DataHolder::Instance().AddData<BM::Quest>();
  quest->languageItem = Texts({{"First steps", ""}});
  quest->isTranslateName = true;
  // Levels yield jobs only under this category, as the switch to DailyQuest further down shows.
  quest->questCategory = BM::QuestCategory::Tutorial;
  for (const char* name : {"Walk", "Talk"}) {
    auto level = std::make_shared<BM::QuestLevelData>();
    level->languageItem = Texts({{name, ""}});
    quest->levels.push_back(level);
  }

  // A key is the record type, its ID and the field; a quest level adds its position within the
  // quest. Dialog 1 loses its placeholder name, dialog 2 its blank name and dialog 3 its
  // switched-off name, while their descriptions remain. Dialog 4 gives nothing because its French
  // slot is filled.
  const std::vector<std::string> expected = {"Dialog:0:Name",        "Dialog:0:Description", "Dialog:1:Description",
                                             "Dialog:2:Description", "Dialog:3:Description", "Card:0:Description",
                                             "Quest:0:Name",         "QuestLevel:0:0:Name",  "QuestLevel:0:1:Name"};
  EXPECT_EQ(Keys(tool->BuildTranslationJobs()), expected);

  const auto jobs = tool->BuildTranslationJobs();
  EXPECT_EQ(jobs[0].request.dataType, "Dialog");
  EXPECT_EQ(jobs[0].request.sourceText, "Hello");
  // The hash covers the source text alone, so an answer can be matched to the text it was made
  // for.
  EXPECT_EQ(jobs[0].request.sourceHash, TM::ComputeSourceHash("Hello"));
  EXPECT_EQ(jobs[0].languageIndex, 2);

  // Existing translations come back with the wider scope, a reset, or the forced slot only.
  for (auto setup :
       std::vector<std::function<void()>>{[&] { tool->retranslateSelectedScope = true; },
                                          [&] { tool->isResetItem = true; }, [&] { tool->forceLanguageIndex = 2; }}) {
    // All three switches are reset before each setup, so a pass proves that the one just set is
    // enough by itself.
    tool->retranslateSelectedScope = tool->isResetItem = false;
    tool->forceLanguageIndex = -1;
    setup();
    const auto keys = Keys(tool->BuildTranslationJobs());
    EXPECT_NE(std::find(keys.begin(), keys.end(), "Dialog:4:Name"), keys.end());
  }
  tool->isResetItem = false;
  // Dialog 4 has no German text, so a German job for it would carry this same key. Its absence
  // shows that forcing a slot doesn't select a language left out of the codes.
  tool->forceLanguageIndex = 3;  // another slot: French translations stay
  {
    const auto keys = Keys(tool->BuildTranslationJobs());
    EXPECT_EQ(std::find(keys.begin(), keys.end(), "Dialog:4:Name"), keys.end());
  }

  // Levels belong to tutorial quests only; ranges select by id and by level position.
  tool->forceLanguageIndex = -1;
  quest->questCategory = BM::QuestCategory::DailyQuest;
  EXPECT_EQ(Keys(tool->BuildTranslationJobs()).back(), "Quest:0:Name");
  quest->questCategory = BM::QuestCategory::Tutorial;
  // Position 1 keeps only the second level, "Talk". The dialog range 3 to 2 is reversed and still
  // covers dialogs 2 and 3; cards and the quest name are untouched by either range.
  tool->questLevelFrom = 1;
  tool->questLevelTo = 1;
  tool->dialogIdFrom = 3;
  tool->dialogIdTo = 2;
  EXPECT_EQ(Keys(tool->BuildTranslationJobs()),
            (std::vector<std::string>{"Dialog:2:Description", "Dialog:3:Description", "Card:0:Description",
                                      "Quest:0:Name", "QuestLevel:0:1:Name"}));

  // The setters write into the record's own slot, making the entries it lacks.
  const auto again = tool->BuildTranslationJobs();
  // The last job is the French name of the level "Talk", which so far has only slot 0. Writing
  // slot 2 must therefore create the slots up to it and leave the source as it was.
  again.back().setTranslatedText("Parler");
  EXPECT_EQ(TM::GetStoredName(*quest->levels[1], 2), "Parler");
  EXPECT_EQ(TM::GetStoredName(*quest->levels[1], 0), "Talk");

  BM::DataHolder::Instance().languageIDs = {12};
  EXPECT_TRUE(tool->BuildTranslationJobs().empty()) << "one slot: nothing to translate into";
}

TEST_F(TranslateManagerTest, AnswerChecksAndRepairs) {
  // Two known SHA-256 digests in lower-case hex, one for empty input, which is hashed like any
  // other text.
  EXPECT_EQ(TM::ComputeSourceHash(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(TM::ComputeSourceHash("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");

  // Tags, filled braces and a percent sign followed by a name are protected. The name may hold
  // dots, dashes and underscores. A lone percent sign, empty angle brackets and empty braces are
  // ordinary text.
  EXPECT_EQ(TM::ExtractProtectedTokens("Hit <color=red>{0}</color> for %dmg_1.5-x % <> {} {a}"),
            (std::vector<std::string>{"<color=red>", "{0}", "</color>", "%dmg_1.5-x", "{a}"}));
  EXPECT_TRUE(TM::ExtractProtectedTokens("").empty());
  // A token runs from an opening angle bracket to the next closing one, so a plain "less than"
  // sign swallows the text up to the end of the following tag.
  EXPECT_EQ(TM::ExtractProtectedTokens("a < b and <b>"), (std::vector<std::string>{"< b and <b>"}));

  struct Same {
    std::string source, translated;
    bool same;
  };
  // Order is free but the count of each token matters: "{1} et {0}" matches its source, while
  // swapping one of two {0} for {1} does not. Texts without tokens match whatever their words are.
  const Same same[] = {
      {"{0} and {1}", "{1} et {0}", true},
      {"{0} and {0}", "{0} et {1}", false},  // one of two identical placeholders lost
      {"<b>x</b>", "<b>x", false},
      {"plain", "simple", true},
  };
  for (const Same& s : same)
    EXPECT_EQ(TM::HasSameProtectedTokens(s.source, s.translated), s.same) << s.source << " / " << s.translated;

  struct Fix {
    std::string in, out;
  };
  // White space inside a closing tag is removed and missing closing tags are appended at the end.
  // Tags are counted without regard to case, so <B> is closed by </b>. The added tags don't follow
  // nesting: <b> then <i> gets </b></i>. Surplus closing tags are left alone.
  const Fix fixes[] = {
      {"", ""},
      {"<color=red>x</ color>", "<color=red>x</color>"},
      {"<COLOR=#fff>x", "<COLOR=#fff>x</color>"},
      {"<b>bold <i>it", "<b>bold <i>it</b></i>"},
      {"x</b></b>", "x</b></b>"},
      {"<B>a</b>", "<B>a</b>"},
      {"</\t\ncolor>", "</color>"},
  };
  for (const Fix& f : fixes) EXPECT_EQ(TM::FixColorTag(f.in), f.out) << f.in;

  // Outer white space is trimmed in any case. A fence is removed only when a line break ends its
  // first line; the one-line form comes back unchanged.
  EXPECT_EQ(TM::RemoveMarkdownCodeFence("  {\"a\":1} "), "{\"a\":1}");
  EXPECT_EQ(TM::RemoveMarkdownCodeFence("```json\n{\"a\":1}\n```"), "{\"a\":1}");
  EXPECT_EQ(TM::RemoveMarkdownCodeFence("```{\"a\":1}```"), "```{\"a\":1}```");

  // Only parts of type output_text count, joined in order: "a", an empty text and "b" give "ab".
  // The reasoning part is skipped, and the output item without content adds nothing.
  OpenAIResponse response;
  platform::JsonRead(platform::ParseJson(R"({"output":[{"content":[{"type":"output_text","text":"a"},
      {"type":"reasoning","text":"no"},{"type":"output_text","text":""}]},{},{"content":[{"type":"output_text",
      "text":"b"}]}]})"),
                     response);
  EXPECT_EQ(TM::ExtractOpenAIOutputText(response), "ab");

  EXPECT_FLOAT_EQ(TM::RetryDelaySeconds(0), 0.5f);
  EXPECT_FLOAT_EQ(TM::RetryDelaySeconds(1), 1.0f);
  // The wait stops growing: a high attempt number gives five seconds, not an ever longer pause.
  EXPECT_FLOAT_EQ(TM::RetryDelaySeconds(20), 5.0f);
}

// ---- runs against a local service

// Answers each request with the translation of every entry ("fr:" + source), or what a test asks.
class TranslateRunTest : public TranslateManagerTest {
 protected:
  void SetUp() override {
    // The base set-up must run first, since it creates the tool and the registry that these tests
    // use.
    TranslateManagerTest::SetUp();
    // The spaces and the line break around the key are deliberate: the header check expects them
    // trimmed.
    WriteFileBytes(root.path() / "key" / "openAIkey.txt", std::string("  ") + kKey + "\n");
    host.server().Post("/v1/responses", [this](const httplib::Request& req, httplib::Response& res) {
      // The handler runs on a server thread while the test reads the same lists.
      std::lock_guard lock(mutex);
      requests.push_back(req.body);
      authorizations.push_back(req.get_header_value("Authorization"));
      // The current request is already counted, so with failFirst at 2 the first and second get
      // status 500 and the third is answered. Clearing the list restarts the count.
      const int n = static_cast<int>(requests.size());
      if (n <= failFirst) {
        res.status = 500;
        res.set_content("busy", "text/plain");
        return;
      }
      res.set_content(answer ? answer(req.body) : Answer(req.body, {}), "application/json");
    });
    // One request per connection: stopping the server then waits for no idle connection.
    host.server().set_keep_alive_max_count(1);
    // The handler and the connection limit are in place before the server starts; its address is
    // read afterwards and handed to the tool through the environment.
    host.Start();
    engine.environment().SetVariable("TRANSLATION_API_URL", host.BaseUrl());
  }

  // The batch inside a service request body.
  static platform::Json Batch(const std::string& body) {
    const platform::Json request = platform::ParseJson(body);
    const std::string input = request["input"];
    // The input is a line of text followed by the batch as JSON, so parsing starts after the first
    // line break. Without one, find returns npos, adding 1 wraps to 0, and the whole input is
    // parsed.
    return platform::ParseJson(input.substr(input.find('\n') + 1));
  }

  // A service answer translating every entry; `edit` may change a result by key.
  static std::string Answer(const std::string& body,
                            const std::function<void(const std::string&, platform::Json&)>& edit, bool fence = false) {
    platform::Json translations = platform::Json::array();
    const platform::Json batch = Batch(body);
    for (const auto& e : batch["entries"]) {
      // Key and hash are echoed from the request, because the tool uses them to match each result
      // to its job.
      platform::Json r = {{"key", e["key"]},
                          {"sourceHash", e["sourceHash"]},
                          {"polishedSourceText", ""},
                          {"translatedText", "fr:" + e["sourceText"].get<std::string>()}};
      // The edit comes after the result is complete, so it can spoil any field, the key included.
      if (edit) edit(e["key"], r);
      translations.push_back(r);
    }
    // The translations are first written as a JSON string, which then becomes the text of one
    // output part. The tool must therefore parse twice: the response, then the text inside it.
    std::string text = platform::Json{{"translations", translations}}.dump();
    if (fence) text = "```json\n" + text + "\n```";
    return platform::Json{{"output", {{{"content", {{{"type", "output_text"}, {"text", text}}}}}}}}.dump();
  }

  bool Run() {
    bool done = false;
    // The lambda captures nothing and takes its data as parameters. Parameters live in the
    // coroutine's frame, whereas captures would belong to a temporary closure that is gone before
    // the first resume.
    tool->StartCoroutine([](bool& d, TranslateManager* t) -> platform::Routine {
      co_yield t->TranslateWithOpenAI();
      d = true;
    }(done, tool));
    // The engine has to be ticked for the coroutine to advance. Callers wrap the result in
    // ASSERT_TRUE, so a run that never finishes stops the test.
    return TickUntil(
        engine, [&] { return done; }, 30);
  }

  std::size_t RequestCount() {
    std::lock_guard lock(mutex);
    return requests.size();
  }
  // Gives the number of entries in each request in order of arrival, which shows how the jobs were
  // batched.
  std::vector<std::size_t> EntryCounts() {
    std::lock_guard lock(mutex);
    std::vector<std::size_t> counts;
    for (const auto& r : requests) counts.push_back(Batch(r)["entries"].size());
    return counts;
  }

  platform::testing::LocalHttpServer host;
  std::mutex mutex;
  std::vector<std::string> requests;
  std::vector<std::string> authorizations;
  int failFirst = 0;
  std::function<std::string(const std::string&)> answer;
  platform::LogCapture log;
};

TEST_F(TranslateRunTest, BatchesByLanguageAndSize) {
  tool->translationLanguageCodes = "fr,de";
  // Only names are translated, so 25 dialogs in two languages make 50 jobs.
  for (int i = 0; i < 25; ++i) AddDialog({{"Line " + std::to_string(i), ""}}, true, false);
  ASSERT_TRUE(Run());
  // 50 jobs: French 0-24 and German 25-49; slices of 24 cut where the language changes.
  EXPECT_EQ(EntryCounts(), (std::vector<std::size_t>{24, 1, 23, 2}));
  EXPECT_EQ(tool->appliedTranslationCount, 50);
  EXPECT_EQ(TM::GetStoredName(*BM::DataHolder::Instance().GetData<BM::Dialog>(3), 2), "fr:Line 3")
      << "the reload read the saved file back";
  // The count after the second request: 24 plus 1 jobs.
  EXPECT_TRUE(log.Contains("[TranslateManager] OpenAI translation progress: 25/50"));
  EXPECT_TRUE(
      log.Contains("[TranslateManager] OpenAI translation completed: 50 jobs, applied: 50. Saved Dialog data "
                   "to " +
                   tool->GetDialogDataPath() + "."));
  EXPECT_TRUE(log.Contains("[TranslateManager] DataHolder reloaded from saved files."));
  EXPECT_NE(ReadFileBytes(tool->GetDialogDataPath()).find("fr:Line 24"), std::string::npos);

  // Held to the end of the test because the lists are read directly. RequestCount and EntryCounts
  // take the same non-recursive mutex, so calling them from here on would deadlock.
  std::lock_guard lock(mutex);
  const platform::Json first = platform::ParseJson(requests[0]);
  EXPECT_EQ(first["model"], "gpt-5.4-mini");
  EXPECT_EQ(first["store"], false);
  EXPECT_EQ(first["reasoning"]["effort"], "none");
  EXPECT_EQ(first["max_output_tokens"], 4096);
  EXPECT_EQ(Batch(requests[0])["targetLanguage"], "fr");
  EXPECT_EQ(Batch(requests[1])["targetLanguage"], "fr") << "job 24 is the last French one";
  EXPECT_EQ(Batch(requests[2])["targetLanguage"], "de");
  EXPECT_EQ(Batch(requests[0])["sourceLanguage"], "en");
  EXPECT_EQ(authorizations[0], std::string("Bearer ") + kKey) << "the key file's content, trimmed";
  // Goes through each captured line, since the key must not leak into any message.
  for (const auto& line : log.Texts()) EXPECT_EQ(line.find(kKey), std::string::npos) << line;
}

TEST_F(TranslateRunTest, EachEntryIsCheckedAgainstItsSource) {
  tool->translationLanguageCodes = "fr";
  AddDialog({{"Hello {0}", ""}}, true, false);    // 0: placeholder dropped
  AddDialog({{"Gold", ""}}, true, false);         // 1: hash mismatch
  AddDialog({{"<b>Bold</b>", ""}}, true, false);  // 2: fine
  AddDialog({{"Missing", ""}}, true, false);      // 3: no result
  AddDialog({{"<b>Open</b>", ""}}, true, false);  // 4: the lost close is added
  AddDialog({{"Kept", ""}}, true, false);         // 5: blank translation
  // Spoils five of the six results, each in its own way. The final argument also wraps the answer
  // in a code fence, so the run passes only if the fence is removed before parsing.
  answer = [](const std::string& body) {
    return Answer(
        body,
        [](const std::string& key, platform::Json& r) {
          if (key == "Dialog:0:Name") r["translatedText"] = "Bonjour";
          if (key == "Dialog:1:Name") r["sourceHash"] = "0";
          // Renaming the key leaves entry 3 without a result, while the unknown key "Other" is not
          // applied.
          if (key == "Dialog:3:Name") r["key"] = "Other";
          if (key == "Dialog:4:Name") r["translatedText"] = "<b>Ouvert";
          if (key == "Dialog:5:Name") r["translatedText"] = "  ";
        },
        true);
  };
  // With saving per batch off, the accepted texts must still be there after the run.
  tool->saveAfterEachBatch = false;
  ASSERT_TRUE(Run());
  // Dialogs 2 and 4. One bad entry is logged and skipped without discarding the rest of its batch.
  EXPECT_EQ(tool->appliedTranslationCount, 2);
  EXPECT_TRUE(log.Contains("[TranslateManager] Invalid translated content: Dialog:0:Name"));
  EXPECT_TRUE(log.Contains("[TranslateManager] Source hash mismatch: Dialog:1:Name"));
  EXPECT_TRUE(log.Contains("[TranslateManager] Missing translation result: Dialog:3:Name"));
  EXPECT_TRUE(log.Contains("[TranslateManager] Invalid translated content: Dialog:5:Name"));
  auto& data = BM::DataHolder::Instance();
  EXPECT_EQ(TM::GetStoredName(*data.GetData<BM::Dialog>(2), 2), "fr:<b>Bold</b>");
  // The answer lacked </b>, which the source has. The repair must come before the token
  // comparison, or this text would be rejected like dialog 0.
  EXPECT_EQ(TM::GetStoredName(*data.GetData<BM::Dialog>(4), 2), "<b>Ouvert</b>");
  // A rejected translation leaves the slot blank, so the entry is still open for a later run.
  EXPECT_EQ(TM::GetStoredName(*data.GetData<BM::Dialog>(0), 2), "");
  EXPECT_TRUE(
      log.Contains("[TranslateManager] Translation result\nLanguage: fr\nKey: Dialog:2:Name\nField: "
                   "Name\nOld source: <b>Bold</b>\nPolished source: none\nNew translation: fr:<b>Bold</b>"));
}

TEST_F(TranslateRunTest, FailedRequestsAreRetriedThenLogged) {
  tool->translationLanguageCodes = "fr";
  AddDialog({{"Hello", ""}}, true, false);
  struct Case {
    int retries, failFirst;
    std::size_t requests;
    int applied;
  };
  // Retries come on top of the first attempt: 2 retries allow 3 requests. Two failures then still
  // end in success, while three use up all the attempts and nothing is applied. A retry count of
  // -1 acts like 0, so one request is still sent.
  const Case cases[] = {{2, 2, 3, 1}, {2, 3, 3, 0}, {0, 1, 1, 0}, {-1, 1, 1, 0}};
  for (const Case& c : cases) {
    {
      // The lock has its own block so that it is released before Run; otherwise the handler would
      // wait for it and the run could not finish.
      std::lock_guard lock(mutex);
      requests.clear();
      failFirst = c.failFirst;
    }
    log.Clear();
    tool->translationMaxRetries = c.retries;
    // The first case stores a French text. Without this switch the later cases would find no job
    // and send no request.
    tool->retranslateSelectedScope = true;
    ASSERT_TRUE(Run());
    EXPECT_EQ(RequestCount(), c.requests) << "retries " << c.retries << " failing " << c.failFirst;
    // The count belongs to the latest run: the second case expects 0 right after a run that
    // applied 1.
    EXPECT_EQ(tool->appliedTranslationCount, c.applied);
    if (c.applied == 0) {
      EXPECT_TRUE(log.Contains("[TranslateManager] Translation batch failed (fr): HTTP 500: "));
    }
  }
}

TEST_F(TranslateRunTest, AnswersWithoutTranslationsAndMissingKeys) {
  tool->translationLanguageCodes = "fr";
  // One attempt per case is enough here, and it avoids the waits between retries.
  tool->translationMaxRetries = 0;
  AddDialog({{"Hello", ""}}, true, false);
  // Four stages can fail: no output text, text that is JSON but has no translations, text that
  // isn't JSON, and a response body that isn't JSON. The last two share a message prefix.
  const std::pair<std::string, std::string> cases[] = {
      {R"({"output":[]})", "OpenAI response has no output text."},
      {R"({"output":[{"content":[{"type":"output_text","text":"{\"other\":1}"}]}]})", "Response has no translations."},
      {R"({"output":[{"content":[{"type":"output_text","text":"not json"}]}]})", "Invalid JSON response: "},
      {"[broken", "Invalid JSON response: "},
  };
  for (const auto& [body, error] : cases) {
    log.Clear();
    // The lambda keeps its own copy of the body, since the answer member stays set after the loop
    // and its local array are gone.
    answer = [b = body](const std::string&) { return b; };
    ASSERT_TRUE(Run());
    EXPECT_TRUE(log.Contains("[TranslateManager] Translation batch failed (fr): " + error)) << body;
  }

  std::filesystem::remove(root.path() / "key" / "openAIkey.txt");
  log.Clear();
  // Earlier requests are still recorded, so the check compares with this count instead of zero.
  // Without a key the run must end normally and contact no one.
  const std::size_t before = RequestCount();
  ASSERT_TRUE(Run());
  EXPECT_TRUE(
      log.Contains("[TranslateManager] OpenAI key not found. Expected file: " + tool->GetOpenAIKeyAbsolutePath()));
  EXPECT_EQ(RequestCount(), before);

  // The key is back, so the empty language list is now the reason that there is nothing to do. The
  // failed runs above stored no translation.
  WriteFileBytes(root.path() / "key" / "openAIkey.txt", kKey);
  tool->translationLanguageCodes = "";
  log.Clear();
  ASSERT_TRUE(Run());
  EXPECT_TRUE(log.Contains("[TranslateManager] No OpenAI translation jobs required."));
}

TEST_F(TranslateRunTest, LimitsAndThePlainAddressRule) {
  // A limit of 100 is raised to 256; the default of 4096 goes out unchanged in the batching test.
  tool->translationMaxOutputTokens = 100;
  const std::string body = tool->BuildRequestBody("en", "fr", {});
  EXPECT_EQ(platform::ParseJson(body)["max_output_tokens"], 256);
  tool->includeGameContext = false;
  // With game context off the field is still present but empty.
  EXPECT_EQ(Batch(tool->BuildRequestBody("en", "fr", {}))["gameContext"], "");

  // The key never travels over plain http to another host.
  tool->translationLanguageCodes = "fr";
  AddDialog({{"Hello", ""}}, true, false);
  // Replaces the local address given in SetUp; the tool picks up the change although it already
  // exists. The run must end with a logged batch failure, and the local server must see no
  // request.
  engine.environment().SetVariable("TRANSLATION_API_URL", "http://example.com");
  ASSERT_TRUE(Run());
  EXPECT_EQ(RequestCount(), 0u);
  EXPECT_TRUE(log.Contains("[TranslateManager] Translation batch failed (fr)"));
}

TEST_F(TranslateManagerTest, FixAllExistingColorTagsLeavesTheSourceSlot) {
  // The slots are English, Vietnamese and French, each with an unclosed tag, so an untouched slot
  // shows that it was skipped and not that it was already correct.
  auto d = AddDialog({{"<b>en", "<i>en"}, {"<b>vi", ""}, {"<b>fr", "<color=red>fr"}});
  // This fixture has no capture of its own, so one is opened before the call whose message is
  // checked.
  platform::LogCapture log;
  tool->FixAllExistingColorTags();
  EXPECT_EQ(TM::GetStoredName(*d, 0), "<b>en");
  EXPECT_EQ(TM::GetStoredName(*d, 1), "<b>vi") << "Vietnamese is never written";
  // Names and descriptions are both repaired, each from its own tags.
  EXPECT_EQ(TM::GetStoredName(*d, 2), "<b>fr</b>");
  EXPECT_EQ(TM::GetStoredDescription(*d, 2), "<color=red>fr</color>");
  EXPECT_TRUE(log.Contains("[TranslateManager] Fix existing color tags completed"));
}

}  // namespace translate_manager_test
