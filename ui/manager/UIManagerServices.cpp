/*
 * Reaches the services through one static ContextLocal, constructed on the first call.
 */
#include "ui/services/UIManagerServices.h"

#include "platform/engine/Engine.h"

UIManagerServices& UIManagerServices::Current() {
  static const platform::ContextLocal<UIManagerServices> services;
  return services.Get();
}
