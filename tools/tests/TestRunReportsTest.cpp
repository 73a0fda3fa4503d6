/*
 * Pins the exact output, error messages and file handling of two report writers, and the parsing
 * rules of a source reader. The first two groups render from small hand-built records and compare
 * whole strings, so a changed space or line break fails them. Failure cases go through one helper
 * that turns an argument error into a pair of message and argument name. The file tests work in a
 * scratch folder and read the results back from disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/records/Json.h"
#include "platform/testing/ScratchFolder.h"
#include "tools/e2e/SourceContractReader.h"
#include "tools/e2e/TestRunReports.h"
#include "tools/e2e/TestingErrors.h"

namespace test_run_reports_test {

using namespace Corvane::Testing;
namespace fs = std::filesystem;
using platform::testing::ReadFileBytes;
using platform::testing::ScratchFolder;
using platform::testing::WriteFileBytes;

// The argument error of `call`: its message and the argument it names.
template <class F>
std::pair<std::string, std::string> ArgumentError(F&& call) {
  // Only InvalidArgumentError is caught, so an exception of another type escapes and fails the
  // calling test.
  try {
    call();
  } catch (const InvalidArgumentError& e) {
    return {e.what(), e.ParamName()};
  }
  // Success has a value too, so a test can assert acceptance by comparing the first half with "no
  // error".
  return {"no error", ""};
}

TEST(LocalE2ERunReport, RendersEveryCaseAndNeverCallsNotRunAPass) {
  // The second and third cases hold evidence of two spaces and of nothing; both must render as a
  // dash. The third status is cast from 9 and must come out as NOT RUN, so an unexpected value
  // can't be mistaken for a pass.
  std::vector<std::shared_ptr<LocalE2ERunReportCase>> cases = {
      std::make_shared<LocalE2ERunReportCase>(LocalE2ERunReportCase{"Login", "login.json", LocalE2ECaseStatus::Passed}),
      std::make_shared<LocalE2ERunReportCase>(LocalE2ERunReportCase{"Walk", "  ", LocalE2ECaseStatus::Failed}),
      std::make_shared<LocalE2ERunReportCase>(LocalE2ERunReportCase{"Logout", "", static_cast<LocalE2ECaseStatus>(9)})};
  EXPECT_EQ(LocalE2ERunReportRenderer::Render("run-1", "2026-12-27T08:00:00Z", &cases),
            "# Local E2E report\n\n- Run ID: `run-1`\n- Generated (UTC): `2026-12-27T08:00:00Z`\n\n"
            "| Case | Result | Evidence |\n| --- | --- | --- |\n"
            "| Login | PASS | `login.json` |\n"
            "| Walk | FAIL | \xE2\x80\x94 |\n"
            "| Logout | NOT RUN | \xE2\x80\x94 |\n"
            "\nOnly evidence written by this run is reported. `NOT RUN` is not a passing result.\n");

  // An empty list is valid and leaves the table with its header only. The empty timestamp is
  // accepted as well and gives an empty pair of backticks.
  const std::vector<std::shared_ptr<LocalE2ERunReportCase>> none;
  EXPECT_EQ(LocalE2ERunReportRenderer::Render("r", "", &none),
            "# Local E2E report\n\n- Run ID: `r`\n- Generated (UTC): ``\n\n| Case | Result | Evidence |\n| --- | --- | "
            "--- |\n\nOnly evidence written by this run is reported. `NOT RUN` is not a passing result.\n");

  EXPECT_EQ(ArgumentError([&] { LocalE2ERunReportRenderer::Render(" ", "", &none); }),
            (std::pair<std::string, std::string>{"A local E2E run ID is required.", "runId"}));
  // A null list is refused, unlike the empty list above.
  EXPECT_EQ(ArgumentError([&] { LocalE2ERunReportRenderer::Render("r", "", nullptr); }).second, "cases");
  // The null entry comes after three valid ones, so the check has to reach the end of the list. It
  // shares the message for a case without a name.
  cases.push_back(nullptr);
  EXPECT_EQ(ArgumentError([&] { LocalE2ERunReportRenderer::Render("r", "", &cases); }),
            (std::pair<std::string, std::string>{"Every local E2E report case requires a name.", "cases"}));
}

// The counts read scheduled 3, completed 3, passed 2, failed 1, skipped or inconclusive 0. Each
// call returns a fresh value, so a test can spoil one field and then start again from a valid
// report.
TestDashboardRunReport Report() { return {"run_7.a", "EditMode", "2026-12-27T08:00:00Z", "Passed", 3, 3, 2, 1, 0}; }

TEST(TestDashboardReport, TheSummaryIsExactJsonWhateverTheTextsHold) {
  TestDashboardRunReport r = Report();
  EXPECT_EQ(
      TestDashboardRunReportWriter::SerializeJson(r),
      "{\n  \"runId\": \"run_7.a\",\n  \"suite\": \"EditMode\",\n  \"completedUtc\": \"2026-12-27T08:00:00Z\",\n"
      "  \"resultState\": \"Passed\",\n  \"scheduled\": 3,\n  \"completed\": 3,\n  \"passed\": 2,\n  \"failed\": 1,\n"
      "  \"skippedOrInconclusive\": 0\n}\n");
  // A line break or a tab stays inside its JSON string.
  r.suite = "Edit \"Mode\" \\ one\ntwo\tthree\x01";
  // The text is parsed back instead of compared, so the check holds for whichever valid JSON
  // escape is used for the control character.
  const platform::Json read = platform::ParseJson(TestDashboardRunReportWriter::SerializeJson(r));
  EXPECT_EQ(read["suite"], r.suite);
  // EscapeJson returns the escaped content without surrounding quotes.
  EXPECT_EQ(TestDashboardRunReportWriter::EscapeJson("a\"b\\c\nd"), "a\\\"b\\\\c\\nd");
}

TEST(TestDashboardReport, ChecksAndMarkdown) {
  TestDashboardRunReport r = Report();
  EXPECT_EQ(TestDashboardRunReportWriter::RenderMarkdown(r),
            "# Vesper Test Dashboard report\n\n- Run ID: `run_7.a`\n- Suite: `EditMode`\n- Completed (UTC): "
            "`2026-12-27T08:00:00Z`\n- Result: `Passed`\n\n| Scheduled | Completed | Passed | Failed | Skipped / "
            "inconclusive |\n| ---: | ---: | ---: | ---: | ---: |\n| 3 | 3 | 2 | 1 | 0 |\n\nThis report records only "
            "the Vesper Test Framework result for this Editor run. It is not Local E2E, persistence, connected, or "
            "Development deployment evidence.\n");

  using Error = std::pair<std::string, std::string>;
  // One character over the limit of 96; the ID of exactly 96 further down must pass.
  const std::string tooLongId(97, 'a');
  const Error tooLong{"A dashboard run ID of at most 96 characters is required.", "runId"};
  EXPECT_EQ(ArgumentError([&] { TestDashboardRunReportWriter::ValidateRunId(tooLongId); }), tooLong);
  // An empty ID gets the same message as one that is too long.
  EXPECT_EQ(ArgumentError([&] { TestDashboardRunReportWriter::ValidateRunId(""); }), tooLong);
  EXPECT_EQ(ArgumentError([&] { TestDashboardRunReportWriter::ValidateRunId("a/b"); }),
            (Error{"The dashboard run ID may contain only letters, numbers, dash, underscore, and dot.", "runId"}));
  EXPECT_EQ(ArgumentError([&] { TestDashboardRunReportWriter::ValidateRunId(std::string(96, 'a')); }).first,
            "no error");
  EXPECT_EQ(ArgumentError([&] { TestDashboardRunReportWriter::Validate(nullptr); }).second, "report");
  // A suite of one space counts as missing.
  r.suite = " ";
  EXPECT_EQ(ArgumentError([&] { TestDashboardRunReportWriter::Validate(&r); }),
            (Error{"Dashboard report suite, completion time, and result state are required.", "report"}));
  r = Report();
  r.failed = -1;
  EXPECT_EQ(ArgumentError([&] { TestDashboardRunReportWriter::Validate(&r); }),
            (Error{"Dashboard report counts cannot be negative.", "report"}));
  r = Report();
  // Zero counts are valid, even all together; only negative ones are refused.
  r.scheduled = r.completed = r.passed = r.failed = 0;
  EXPECT_EQ(ArgumentError([&] { TestDashboardRunReportWriter::Validate(&r); }).first, "no error");
  EXPECT_EQ(ArgumentError([&] { TestDashboardRunReportWriter::BuildRunDirectory("", "x"); }),
            (Error{"A Vesper project root is required.", "projectRoot"}));
  // Two dots satisfy the character rule, so the name check alone would let them through. The
  // directory check catches them, because the path would resolve to the parent of Dashboard.
  EXPECT_EQ(ArgumentError([&] { TestDashboardRunReportWriter::BuildRunDirectory("/tmp/p", ".."); }),
            (Error{"The dashboard run directory must remain inside TestResults/Dashboard.", "runId"}));
}

TEST(TestDashboardReport, WriteReplacesItsFilesAndKeepsOthers) {
  ScratchFolder root("dashboard");
  TestDashboardRunReport r = Report();
  // Validation has to come before any folder is created: the throw must leave no TestResults
  // behind.
  r.failed = -1;
  EXPECT_THROW(TestDashboardRunReportWriter::Write(root.str(), &r), InvalidArgumentError);
  EXPECT_FALSE(fs::exists(root.path() / "TestResults")) << "nothing written";

  r = Report();
  const std::string directory = TestDashboardRunReportWriter::Write(root.str(), &r);
  EXPECT_EQ(fs::path(directory), (root.path() / "TestResults" / "Dashboard" / "run_7.a").lexically_normal());
  // A file the writer doesn't own, placed between two writes of the same run ID.
  WriteFileBytes(fs::path(directory) / "notes.txt", "kept");
  // The second report differs from the first, so finding "passed" 3 proves that the old files were
  // replaced.
  r.passed = 3;
  r.failed = 0;
  TestDashboardRunReportWriter::Write(root.str(), &r);
  EXPECT_NE(ReadFileBytes(fs::path(directory) / "dashboard-test-summary.json").find("\"passed\": 3"),
            std::string::npos);
  EXPECT_NE(ReadFileBytes(fs::path(directory) / "dashboard-test-report.md").find("| 3 | 3 | 3 | 0 | 0 |"),
            std::string::npos);
  EXPECT_EQ(ReadFileBytes(fs::path(directory) / "notes.txt"), "kept");
}

TEST(SourceContractReader, CommentsAndMethods) {
  // A line break inside a block comment survives, which keeps later lines in place. In the
  // strings, an escaped quote doesn't end the literal, so its slashes stay; an escaped backslash
  // does let the next quote end it, so the final //z is removed.
  EXPECT_EQ(SourceContractReader::StripComments("a // note\r\nb /* x\r\ny */ c \"// kept\" \"q\\\"//\" \"\\\\\"//z"),
            "a \nb \n c \"// kept\" \"q\\\"//\" \"\\\\\"");

  ScratchFolder folder("contract");
  const fs::path file = folder.path() / "Player.cs";
  WriteFileBytes(file,
                 "// void Guard() { old }\n"
                 "void Guard() { if (x) { return; } }\n"
                 "void Guard() { Log(\"{\"); } }\n"
                 "void Open() {\n");
  // Occurrence 0 is the second line of the file, because the commented Guard isn't counted. The
  // inner braces of the if must balance before the body ends.
  EXPECT_EQ(SourceContractReader::ReadMethod(file.string(), "void Guard()", 0), "void Guard() { if (x) { return; } }");
  // The brace in the string raises the depth to two, so both closing braces are needed to end the
  // body.
  EXPECT_EQ(SourceContractReader::ReadMethod(file.string(), "void Guard()", 1), "void Guard() { Log(\"{\"); } }")
      << "a brace in a string counts too";
  // Reads the file anew on each call, which lets the last check swap its content.
  auto failure = [&](std::string_view token, int occurrence) {
    try {
      SourceContractReader::ReadMethod(file.string(), token, occurrence);
    } catch (const InvalidOperationError& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  EXPECT_EQ(failure("old", 0), "Missing method token: old") << "only in a comment";
  // The file has occurrences 0 and 1 only; asking for one more reports the token as missing.
  EXPECT_EQ(failure("void Guard()", 2), "Missing method token: void Guard()");
  // An opened body that reaches the end of the file has its own message, distinct from a token
  // with no brace after it, checked last.
  EXPECT_EQ(failure("void Open()", 0), "Unterminated method body: void Open()");
  WriteFileBytes(file, "int x;");
  EXPECT_EQ(failure("int x", 0), "Missing method body: int x");
}

}  // namespace test_run_reports_test
