#include "tools/e2e/BatchClientScene.h"

#include "platform/engine/GameObject.h"
#include "tools/e2e/BatchAutomationProbe.h"
#include "tools/e2e/BatchChatProbe.h"
#include "tools/e2e/BatchSessionJourney.h"
#include "tools/e2e/HeadlessE2EClientBootstrap.h"
#include "uiscene/ClientUIScene.h"

namespace Corvane::Testing {

void AddBatchProbes(ClientUIScene& scene, BatchClientParts& parts, bool gameWindows) {
  // With the game windows the session talks through the scene's own chat window. Without them
  // the chat lines arrive at the probe, the first chat window of the scene, and the session still
  // asks for the automation settings as the window does.
  if (gameWindows) return;
  parts.chat = scene.Add<BatchChatProbe>("ChatProbe");
  scene.Add<BatchAutomationProbe>("AutomationProbe");
}

void AddBatchSession(BatchClientParts& parts, const BatchClientOptions& options) {
  parts.bootstrap = HeadlessE2EClientBootstrap::Install();
  if (!parts.bootstrap) return;
  parts.journey = parts.bootstrap->gameObject().AddComponent<BatchSessionJourney>();
  parts.journey->bootstrap = platform::Ref<HeadlessE2EClientBootstrap>(parts.bootstrap);
  parts.journey->timeLimit = options.timeLimit;
  parts.journey->partner = options.partner;
  parts.journey->meetAt = options.meetAt;
  parts.journey->transfer = options.transfer;
  parts.journey->walkOnly = options.walkOnly;
}

}  // namespace Corvane::Testing
