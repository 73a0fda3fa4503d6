/*
 * Names each fuzz target in one static table, so callers can find and run them alike, and turns a
 * broken rule into a stderr line and an abort.
 */
#include "fuzz/FuzzTargets.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz {

std::span<const Target> Targets() {
  // Static because the returned span only points at this array.
  static const Target targets[] = {
      {"server_inbound", &ServerInbound},     {"record_json", &RecordJson},     {"settings_file", &SettingsFile},
      {"version_manifest", &VersionManifest}, {"market_filter", &MarketFilter}, {"news_picture", &NewsPicture},
  };
  return targets;
}

void Require(bool holds, std::string_view what) {
  if (holds) return;
  // A string_view need not end in a null, so its size bounds the print.
  std::fprintf(stderr, "fuzz: broken: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

}  // namespace fuzz
