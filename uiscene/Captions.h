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

inline constexpr int32_t kCancel = 89;            // Cancel
inline constexpr int32_t kVault = 2100;           // Vault
inline constexpr int32_t kEquipment = 2101;       // Equipment
inline constexpr int32_t kProtectedItems = 2102;  // Protected items
inline constexpr int32_t kMarket = 2103;          // Market
inline constexpr int32_t kBag = 2104;             // Bag

inline constexpr int32_t kFilter = 2105;         // Filter
inline constexpr int32_t kRefresh = 2106;        // Refresh
inline constexpr int32_t kBuy = 2107;            // Buy
inline constexpr int32_t kChangePrice = 2108;    // Change price
inline constexpr int32_t kNoOrders = 2109;       // No orders on this page.
inline constexpr int32_t kPreviousOrder = 2110;  // Previous order
inline constexpr int32_t kNextOrder = 2111;      // Next order
inline constexpr int32_t kClear = 2112;          // Clear
inline constexpr int32_t kApply = 2113;          // Apply

inline constexpr int32_t kShopTitle = 503;  // Shop
inline constexpr int32_t kPackages = 2114;  // Packages
inline constexpr int32_t kQMCoin = 2115;    // QM coins

inline constexpr int32_t kNoPackages = 2116;  // No packages on offer right now.

inline constexpr int32_t kCraft = 2117;  // Craft
inline constexpr int32_t kPutIn = 2118;  // Put in

inline constexpr int32_t kArtifacts = 2118;  // Artifacts
inline constexpr int32_t kSell = 2119;       // Sell
inline constexpr int32_t kExchange = 2120;   // Exchange

inline constexpr int32_t kArtifactHint = 2121;  // Tap an artifact in your bag to sell it.

inline constexpr int32_t kMerge = 2122;  // Merge

}  // namespace caption
