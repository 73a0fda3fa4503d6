/*
 * Walks the container's children, finds the background of each by name, and switches it on with a
 * colour picked by row index.
 */
#include "ui/widgets/AutoFillBackgroundColor.h"

#include "platform/engine/Debug.h"
#include "platform/widgets/Image.h"

void AutoFillBackgroundColor::AutoFill() {
  if (!parent) return;
  platform::Transform& rows = parent->transform();
  for (int i = 0; i < rows.childCount(); ++i) {
    platform::Transform* row = rows.GetChild(i);
    platform::Transform* bg = row ? row->Find(childName) : nullptr;
    if (!bg) {
      platform::Debug::Log("Child not found " + childName);
      continue;
    }
    if (auto* image = bg->gameObject().GetComponent<platform::Image>()) {
      image->SetEnabled(true);
      // The index counts rows without a background too, so if row 1 has none, rows 0 and 2 both
      // get color1.
      image->SetColor(i % 2 == 0 ? color1 : color2);
    }
    bg->gameObject().SetActive(true);
  }
}
