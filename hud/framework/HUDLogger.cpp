/*
 * Formats HUD messages with a common prefix and passes them to the engine console. Both Log
 * overloads check the switch first and build no text when it is off, while the LogError overloads
 * bypass it.
 */
#include "hud/framework/HUDLogger.h"

#include <string>

#include "core/scene/SceneUtilsText.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/Debug.h"

namespace {

struct LoggerSwitch {
  bool enabled = true;
};

LoggerSwitch& Switch() {
  // The slot is shared by all callers, but the switch it returns belongs to the current context,
  // so turning logging off in one leaves the others unchanged.
  static const platform::ContextLocal<LoggerSwitch> slot;
  return slot.Get();
}

std::string Line(std::string_view category, std::string_view message) {
  std::string text;
  // The extra 3 covers the two brackets and the space, so the appends fit the reserved size.
  text.reserve(HUDLogger::PREFIX.size() + category.size() + message.size() + 3);
  text += HUDLogger::PREFIX;
  text += '[';
  text += category;
  text += "] ";
  text += message;
  return text;
}

std::string Line(std::string_view message) {
  std::string text(HUDLogger::PREFIX);
  text += ' ';
  text += message;
  return text;
}

}  // namespace

bool HUDLogger::Enabled() { return Switch().enabled; }
void HUDLogger::SetEnabled(bool enabled) { Switch().enabled = enabled; }

void HUDLogger::Log(std::string_view category, std::string_view message) {
  if (!Enabled()) return;
  platform::Debug::Log(KDR::Scene::SceneUtils::AddColorFormat(Line(category, message), "yellow"));
}

void HUDLogger::Log(std::string_view message) {
  if (!Enabled()) return;
  platform::Debug::Log(KDR::Scene::SceneUtils::AddColorFormat(Line(message), "yellow"));
}

void HUDLogger::LogError(std::string_view category, std::string_view message) {
  platform::Debug::LogError(Line(category, message));
}

void HUDLogger::LogError(std::string_view message) { platform::Debug::LogError(Line(message)); }
