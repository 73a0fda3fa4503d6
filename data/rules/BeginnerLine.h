#pragma once
// When the beginner line lets its character leave the beginner land. Its last step is reached by
// arriving in the centre land, so a line that stands at that step lets the character go; arriving
// then counts the step (the server's teleport does that).
#include "data/records/QuestData.h"

namespace KDR::DataModels::BaseModels {

// The line is paid out, or its record is the line's last quest, still in progress.
bool BeginnerLineLetsLeave(const QuestData* record);
// The record is the line's last quest, in progress and not yet counted as reached.
bool BeginnerLineAwaitsArrival(const QuestData* record);

}  // namespace KDR::DataModels::BaseModels
