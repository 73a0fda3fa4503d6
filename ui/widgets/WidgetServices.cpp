/*
 * Reaches each context's own services through one shared static slot.
 */
#include "ui/widgets/WidgetServices.h"

#include "platform/engine/Engine.h"

WidgetServices& WidgetServices::Current() {
  static const platform::ContextLocal<WidgetServices> slot;
  return slot.Get();
}
