/*
 * Turns finished test runs into text. The local end-to-end side builds a markdown table and
 * returns it as a string without touching the disk. The dashboard side validates a report, derives
 * a directory from the project root and run ID, and writes the same numbers there twice, as JSON
 * and as markdown. Bad input throws before the directory or a file is made. The functions share no
 * state, so calls need no particular order.
 */
#include "tools/e2e/TestRunReports.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/e2e/LocalE2ERunPath.h"
#include "tools/e2e/TestingErrors.h"
#include "tools/e2e/TextChecks.h"

namespace Corvane::Testing {
namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing flushes the buffer, so the check that follows also catches a failed last write, such
  // as a full disk, which a check before the close could miss.
  out.close();
  if (!out) throw std::runtime_error("Cannot write " + path.string());
}

}  // namespace

// ---- local end-to-end report

std::string LocalE2ERunReportRenderer::StatusLabel(LocalE2ECaseStatus status) {
  switch (status) {
    case LocalE2ECaseStatus::Passed: return "PASS";
    case LocalE2ECaseStatus::Failed: return "FAIL";
    // NotRun lands here together with a value outside the enum, so an unknown status can't read as
    // a pass.
    default: return "NOT RUN";
  }
}

std::string LocalE2ERunReportRenderer::Render(std::string_view runId, std::string_view createdUtc,
                                              const std::vector<std::shared_ptr<LocalE2ERunReportCase>>* cases) {
  if (TextChecks::IsBlank(runId)) throw InvalidArgumentError("A local E2E run ID is required.", "runId");
  if (!cases) throw MissingArgumentError("cases");
  std::string out = "# Local E2E report\n\n- Run ID: `" + std::string(runId) + "`\n- Generated (UTC): `" +
                    std::string(createdUtc) + "`\n\n| Case | Result | Evidence |\n| --- | --- | --- |\n";
  // An empty list is accepted and gives a table with its heading rows alone.
  for (const auto& c : *cases) {
    if (!c || TextChecks::IsBlank(c->Name))
      throw InvalidArgumentError("Every local E2E report case requires a name.", "cases");
    // A case without an evidence file shows a dash instead of an empty pair of backquotes; the row
    // keeps its three cells.
    const std::string evidence = TextChecks::IsBlank(c->EvidenceFile) ? "\xE2\x80\x94" : "`" + c->EvidenceFile + "`";
    out += "| " + c->Name + " | " + StatusLabel(c->Status) + " | " + evidence + " |\n";
  }
  out += "\nOnly evidence written by this run is reported. `NOT RUN` is not a passing result.\n";
  return out;
}

// ---- dashboard report

void TestDashboardRunReportWriter::ValidateRunId(std::string_view runId) {
  // The local run id's rule, with the dashboard's own messages.
  try {
    LocalE2ERunPath::ValidateRunId(runId);
  } catch (const InvalidArgumentError& e) {
    // The two kinds of failure are told apart by the start of the message alone. Rewording that
    // message in LocalE2ERunPath without changing this prefix would make a forbidden character
    // come out as the length error below.
    if (std::string_view(e.what()).starts_with("The local E2E run ID may contain"))
      throw InvalidArgumentError("The dashboard run ID may contain only letters, numbers, dash, underscore, and dot.",
                                 "runId");
    throw InvalidArgumentError("A dashboard run ID of at most 96 characters is required.", "runId");
  }
}

void TestDashboardRunReportWriter::Validate(const TestDashboardRunReport* report) {
  // Must come first, as the checks below dereference the report.
  if (!report) throw MissingArgumentError("report");
  ValidateRunId(report->runId);
  if (TextChecks::IsBlank(report->suite) || TextChecks::IsBlank(report->completedUtc) ||
      TextChecks::IsBlank(report->resultState))
    throw InvalidArgumentError("Dashboard report suite, completion time, and result state are required.", "report");
  for (int32_t count :
       {report->scheduled, report->completed, report->passed, report->failed, report->skippedOrInconclusive})
    if (count < 0) throw InvalidArgumentError("Dashboard report counts cannot be negative.", "report");
}

std::string TestDashboardRunReportWriter::BuildRunDirectory(std::string_view projectRoot, std::string_view runId) {
  if (TextChecks::IsBlank(projectRoot)) throw InvalidArgumentError("A Vesper project root is required.", "projectRoot");
  ValidateRunId(runId);
  const fs::path root =
      fs::absolute(fs::path(std::string(projectRoot)) / "TestResults" / "Dashboard").lexically_normal();
  // With root /work/app and run ID run-1 this gives /work/app/TestResults/Dashboard/run-1.
  // Normalising resolves dot segments in the text without looking at the disk, so the directory
  // need not exist yet.
  const std::string candidate = fs::absolute(root / std::string(runId)).lexically_normal().string();
  std::string prefix = root.string();
  while (!prefix.empty() && (prefix.back() == '/' || prefix.back() == '\\')) prefix.pop_back();
  // The separator ends the prefix at a whole directory name; without it a sibling such as
  // Dashboard-old would also pass as lying inside Dashboard.
  prefix += fs::path::preferred_separator;
  if (!candidate.starts_with(prefix))
    throw InvalidArgumentError("The dashboard run directory must remain inside TestResults/Dashboard.", "runId");
  return candidate;
}

std::string TestDashboardRunReportWriter::EscapeJson(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (char ch : value) {
    // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass the test for
    // control characters below; as unsigned they are copied unchanged.
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          out += escaped;
        } else {
          out += ch;
        }
    }
  }
  return out;
}

std::string TestDashboardRunReportWriter::SerializeJson(const TestDashboardRunReport& r) {
  // Ends in a comma unconditionally, so a text member can't be the last one; the object is closed
  // by the count that passes last as true. Keys are not escaped and must be plain literals.
  auto text = [](const char* key, const std::string& value) {
    return std::string("  \"") + key + "\": \"" + EscapeJson(value) + "\",\n";
  };
  auto count = [](const char* key, int32_t value, bool last) {
    return std::string("  \"") + key + "\": " + std::to_string(value) + (last ? "\n" : ",\n");
  };
  return "{\n" + text("runId", r.runId) + text("suite", r.suite) + text("completedUtc", r.completedUtc) +
         text("resultState", r.resultState) + count("scheduled", r.scheduled, false) +
         count("completed", r.completed, false) + count("passed", r.passed, false) + count("failed", r.failed, false) +
         count("skippedOrInconclusive", r.skippedOrInconclusive, true) + "}\n";
}

std::string TestDashboardRunReportWriter::RenderMarkdown(const TestDashboardRunReport& r) {
  // Repeated here because this method can be called without Write.
  Validate(&r);
  return "# Vesper Test Dashboard report\n\n- Run ID: `" + r.runId + "`\n- Suite: `" + r.suite +
         "`\n- Completed (UTC): `" + r.completedUtc + "`\n- Result: `" + r.resultState +
         "`\n\n| Scheduled | Completed | Passed | Failed | Skipped / inconclusive |\n| ---: | ---: | ---: | ---: | ---: "
         "|\n| " +
         std::to_string(r.scheduled) + " | " + std::to_string(r.completed) + " | " + std::to_string(r.passed) + " | " +
         std::to_string(r.failed) + " | " + std::to_string(r.skippedOrInconclusive) +
         " |\n\nThis report records only the Vesper Test Framework result for this Editor run. It is not Local E2E, "
         "persistence, connected, or Development deployment evidence.\n";
}

std::string TestDashboardRunReportWriter::Write(std::string_view projectRoot, const TestDashboardRunReport* report) {
  if (TextChecks::IsBlank(projectRoot)) throw InvalidArgumentError("A Vesper project root is required.", "projectRoot");
  Validate(report);
  // Runs after validation but before anything is created, so a refused report leaves no directory
  // behind.
  const std::string directory = BuildRunDirectory(projectRoot, report->runId);
  // An existing directory is no error: a second write with the same run ID replaces both files. If
  // the second file fails, the first stays.
  fs::create_directories(directory);
  WriteFile(fs::path(directory) / SummaryFileName, SerializeJson(*report));
  WriteFile(fs::path(directory) / ReportFileName, RenderMarkdown(*report));
  return directory;
}

}  // namespace Corvane::Testing
