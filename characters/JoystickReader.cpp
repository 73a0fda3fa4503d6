/*
 * Reads both stick axes from the UI manager in one call.
 */
#include "characters/JoystickReader.h"

#include "ui/UIManager.h"

platform::Vector2 JoystickReader::Read() {
  const UIManager* ui = UIManager::instance();
  if (!ui) return {};
  return {ui->GetJoysticHorizontal(), ui->GetJoysticVertical()};
}
