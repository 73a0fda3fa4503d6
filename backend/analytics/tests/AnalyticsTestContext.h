/*
 * Supplies the surroundings an analytics test needs: a current engine context, a set of recording
 * SDK fakes, and small helpers that turn a manager's providers into comparable names. Tests create
 * the context first and the fakes after it.
 */
#pragma once
// One client engine context on a manual clock, with recording fakes of the four analytics SDKs, the
// SDK family's dependency check, the consent SDK and the session.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "backend/analytics/AnalyticsManager.h"
#include "backend/testing/WebApiTestServer.h"
#include "core/utils/TypeName.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/services/testing/RecordingAppAnalyticsSdk.h"
#include "platform/services/testing/RecordingAttributionSdk.h"
#include "platform/services/testing/RecordingConsentSdk.h"
#include "platform/services/testing/RecordingGameMetricsSdk.h"
#include "platform/services/testing/RecordingPlatformDependencies.h"
#include "platform/services/testing/RecordingSocialSdk.h"

namespace analytics_test {

// The engine is declared before the scope that refers to it, so it is built first and destroyed
// last. Swapping the two members would break that.
struct EngineContext {
  EngineContext() : scope(engine) {}
  platform::Engine engine{platform::EngineOptions{"analytics-test", true, -1}};
  platform::EngineScope scope;
};

// Every SDK present, none started.
struct Sdks {
  platform::testing::RecordingGameMetricsSdk gameMetrics;
  platform::testing::RecordingAppAnalyticsSdk appAnalytics;
  platform::testing::RecordingPlatformDependencies dependencies;
  platform::testing::RecordingAttributionSdk attribution;
  platform::testing::RecordingSocialSdk social;
  platform::testing::RecordingConsentSdk consent;
};

// Uses the object's runtime type and keeps what follows the last "::", so
// KDR::Manager::AttributionProvider gives "AttributionProvider". The type must be inside a
// namespace.
inline std::string ShortTypeName(const KDR::Manager::IAnalyticsProvider& p) {
  std::string full = KDR::Demangle(typeid(p).name());
  return full.substr(full.rfind("::") + 2);
}

inline std::vector<std::string> ProviderNames(const KDR::Manager::AnalyticsManager& m) {
  std::vector<std::string> out;
  for (const auto& p : m.providers()) out.push_back(ShortTypeName(*p));
  return out;
}

inline ServerRegion Region(const char* id) {
  ServerRegion r;
  r.RegionId = id;
  return r;
}

}  // namespace analytics_test
