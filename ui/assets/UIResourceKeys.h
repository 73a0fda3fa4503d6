#pragma once
// Kinds that key the UI's shared look-up tables and belong with the UI manager's own kinds (the
// icon and panel picture of a game event, the mob kinds). The mail sender kind lives with the
// notice records (data/records/NoticeRecords.h).
#include <cstdint>

namespace UIManagerKinds {

// Game event ids (GameEventId numbers) as keys of the event icon and panel tables.
enum class GameEventIdIcon : int32_t {};
enum class GameEventIdPanel : int32_t {};
enum class MobType : int32_t {};

}  // namespace UIManagerKinds
