#pragma once
// Human-readable records of test runs: a local end-to-end run's cases with the evidence file of
// each, and an editor test run's dashboard summary (a JSON file and a markdown page in a directory
// of their own). Neither shows a case that did not run as passed.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Testing {

enum class LocalE2ECaseStatus : int32_t { NotRun = 0, Passed = 1, Failed = 2 };

struct LocalE2ERunReportCase {
  std::string Name;
  std::string EvidenceFile;  // relative to the run directory; may be empty
  LocalE2ECaseStatus Status = LocalE2ECaseStatus::NotRun;
};

class LocalE2ERunReportRenderer {
 public:
  // `cases` null: a missing argument; an absent case (null) or one without a name: an invalid one.
  static std::string Render(std::string_view runId, std::string_view createdUtc,
                            const std::vector<std::shared_ptr<LocalE2ERunReportCase>>* cases);
  static std::string StatusLabel(LocalE2ECaseStatus status);
};

struct TestDashboardRunReport {
  std::string runId, suite, completedUtc, resultState;
  int32_t scheduled = 0, completed = 0, passed = 0, failed = 0, skippedOrInconclusive = 0;
};

class TestDashboardRunReportWriter {
 public:
  static constexpr std::string_view RelativeRoot = "TestResults/Dashboard";
  static constexpr std::string_view SummaryFileName = "dashboard-test-summary.json";
  static constexpr std::string_view ReportFileName = "dashboard-test-report.md";

  // Writes both files into the run's directory (made when missing) and answers its full path.
  static std::string Write(std::string_view projectRoot, const TestDashboardRunReport* report);
  static void Validate(const TestDashboardRunReport* report);
  static void ValidateRunId(std::string_view runId);
  static std::string BuildRunDirectory(std::string_view projectRoot, std::string_view runId);
  static std::string SerializeJson(const TestDashboardRunReport& report);
  static std::string RenderMarkdown(const TestDashboardRunReport& report);
  // Backslash, double quote and every control character escaped, so the text stays one JSON string.
  static std::string EscapeJson(std::string_view value);
};

}  // namespace Corvane::Testing
