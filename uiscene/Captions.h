#pragma once
// The dialogs the windows' fixed captions show (rows 2000 on of the built-in dialog table), by what
// they say in English.
#include <cstdint>

namespace caption {

inline constexpr int32_t kClose = 2000;         // Close
inline constexpr int32_t kMailbox = 2001;       // Mailbox
inline constexpr int32_t kClaimAll = 2002;      // Claim all
inline constexpr int32_t kDeleteAll = 2003;     // Delete all
inline constexpr int32_t kToCentreLand = 2004;  // To the centre land
inline constexpr int32_t kPrevious = 2005;      // Previous
inline constexpr int32_t kNext = 2006;          // Next
inline constexpr int32_t kTravel = 2007;        // Travel

}  // namespace caption
