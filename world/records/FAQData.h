#pragma once
// The state of one row of a help list: whether it is open, the page it shows and its open height.
#include <cstdint>

struct FAQData {
  bool isExpanded = false;
  int32_t dialogId = -1;
  float expandedCellSize = -1;  // -1: not measured yet
};
