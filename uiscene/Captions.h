#pragma once
// The dialogs the windows' fixed captions show (rows 2000 on of the built-in dialog table), by what
// they say in English.
#include <cstdint>

namespace caption {

inline constexpr int32_t kClose = 2000;             // Close
inline constexpr int32_t kMailbox = 2001;           // Mailbox
inline constexpr int32_t kClaimAll = 2002;          // Claim all
inline constexpr int32_t kDeleteAll = 2003;         // Delete all
inline constexpr int32_t kToCentreLand = 2004;      // To the centre land
inline constexpr int32_t kPrevious = 2005;          // Previous
inline constexpr int32_t kNext = 2006;              // Next
inline constexpr int32_t kTravel = 2007;            // Travel
inline constexpr int32_t kLock = 2008;              // Lock
inline constexpr int32_t kIngredientBag = 2009;     // Ingredients
inline constexpr int32_t kResize = 2010;            // Resize
inline constexpr int32_t kLogIn = 2011;             // Log in
inline constexpr int32_t kAccount = 2012;           // Account
inline constexpr int32_t kPassword = 2013;          // Password
inline constexpr int32_t kRegister = 2014;          // Register
inline constexpr int32_t kQuickLogin = 2015;        // Quick login
inline constexpr int32_t kForgotPassword = 2016;    // Forgot password?
inline constexpr int32_t kEmail = 2017;             // E-mail
inline constexpr int32_t kSendCode = 2018;          // Send code
inline constexpr int32_t kBack = 2019;              // Back
inline constexpr int32_t kCode = 2020;              // Code
inline constexpr int32_t kNewPassword = 2021;       // New password
inline constexpr int32_t kNewPasswordAgain = 2022;  // New password again
inline constexpr int32_t kSetPassword = 2023;       // Set password
inline constexpr int32_t kShow = 2024;              // Show
inline constexpr int32_t kLeaderboard = 2025;       // Leaderboards
inline constexpr int32_t kGiftCode = 2026;          // Gift code
inline constexpr int32_t kRedeem = 2027;            // Redeem
inline constexpr int32_t kVerificationCode = 2028;  // Verification code
inline constexpr int32_t kConfirm = 2029;           // Confirm
inline constexpr int32_t kWalletPin = 2030;         // Wallet PIN
inline constexpr int32_t kUndeadLand = 2031;        // The undead land
inline constexpr int32_t kWarLand = 2032;           // The war land
inline constexpr int32_t kSurvivalLand = 2033;      // The survival land

// The clan and event windows'.
inline constexpr int32_t kQuests = 2034;             // Quests
inline constexpr int32_t kRecruitment = 2035;        // Recruit
inline constexpr int32_t kLeaveClan = 2036;          // Leave the clan
inline constexpr int32_t kScore = 2037;              // Score
inline constexpr int32_t kDiamonds = 2038;           // Diamonds
inline constexpr int32_t kNoMembers = 2039;          // No members to show.
inline constexpr int32_t kMyQuests = 2040;           // My quests
inline constexpr int32_t kClanPoints = 2041;         // Clan points
inline constexpr int32_t kMembersQuests = 2042;      // Members' quests
inline constexpr int32_t kNoClanQuests = 2043;       // No clan quests right now.
inline constexpr int32_t kAccept = 2044;             // Accept
inline constexpr int32_t kReject = 2045;             // Reject
inline constexpr int32_t kNoJoinRequests = 2046;     // No join requests.
inline constexpr int32_t kJoinRequests = 2047;       // Join requests
inline constexpr int32_t kSettings = 2048;           // Settings
inline constexpr int32_t kNotOpenYet = 2049;         // Nothing to show here yet.
inline constexpr int32_t kSave = 2050;               // Save
inline constexpr int32_t kFoundClan = 2051;          // Found a clan
inline constexpr int32_t kSearch = 2052;             // Search
inline constexpr int32_t kApplications = 2053;       // Applications
inline constexpr int32_t kApply = 2054;              // Apply
inline constexpr int32_t kCancelApplication = 2055;  // Cancel the application
inline constexpr int32_t kClanName = 2056;           // Clan name
inline constexpr int32_t kFilter = 2057;             // Filter
inline constexpr int32_t kChangeLogo = 2058;         // Change the logo
inline constexpr int32_t kFound = 2059;              // Found
inline constexpr int32_t kNoClanFound = 2060;        // No clan found.
inline constexpr int32_t kNoApplications = 2061;     // No applications.
inline constexpr int32_t kPage = 2062;               // Page
inline constexpr int32_t kRecruiting = 2063;         // Recruiting
inline constexpr int32_t kArenas = 2064;             // Arenas
inline constexpr int32_t kMembers = 184;
inline constexpr int32_t kBuildings = 83;
inline constexpr int32_t kShop = 503;
inline constexpr int32_t kWatchMatch = 2065;  // Watch the match
inline constexpr int32_t kEntryCost = 2066;   // Entry cost

}  // namespace caption
