/*
 * Looks the manager up on each call and keeps no state itself.
 */
#include "ui/widgets/SetLastTimeClick.h"

#include "ui/UIManager.h"

void SetLastTimeClick::Record() {
  if (UIManager* manager = UIManager::instance()) manager->SetLastTimeClick();
}
