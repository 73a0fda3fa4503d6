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

inline constexpr int32_t kShopTitle = 503;  // Shop
inline constexpr int32_t kPackages = 2114;  // Packages
inline constexpr int32_t kQMCoin = 2115;    // QM coins

inline constexpr int32_t kNoPackages = 2116;  // No packages on offer right now.

inline constexpr int32_t kSettings = 2034;            // Settings
inline constexpr int32_t kDevice = 2035;              // Device
inline constexpr int32_t kGameplay = 2036;            // Gameplay
inline constexpr int32_t kProfile = 2037;             // Profile
inline constexpr int32_t kHudLayout = 2038;           // Screen layout
inline constexpr int32_t kMusic = 2039;               // Music
inline constexpr int32_t kSound = 2040;               // Sound effects
inline constexpr int32_t kJoystick = 2041;            // Joystick
inline constexpr int32_t kFrameRate = 2042;           // Frame rate
inline constexpr int32_t kLanguage = 2043;            // Language
inline constexpr int32_t kHideNames = 2044;           // Hide names
inline constexpr int32_t kIgnoreItemTaps = 2045;      // Ignore taps on items
inline constexpr int32_t kIgnorePlayerTaps = 2046;    // Ignore taps on players
inline constexpr int32_t kIgnoreBuildingTaps = 2047;  // Ignore taps on buildings
inline constexpr int32_t kHideDamage = 2048;          // Hide others' damage
inline constexpr int32_t kDragToSell = 2049;          // Drag items to sell
inline constexpr int32_t kDeleteAccount = 2050;       // Delete account
inline constexpr int32_t kLinkAccount = 2051;         // Link account
inline constexpr int32_t kForgotPin = 2052;           // Forgot PIN
inline constexpr int32_t kIdentity = 2053;            // Identity
inline constexpr int32_t kLink = 2054;                // Link
inline constexpr int32_t kRemove = 2055;              // Remove
inline constexpr int32_t kCurrentPin = 2056;          // Current PIN
inline constexpr int32_t kNewPin = 2057;              // New PIN
inline constexpr int32_t kNewPinAgain = 2058;         // New PIN again
inline constexpr int32_t kPinAgain = 2059;            // PIN again
inline constexpr int32_t kRemovePin = 2060;           // Remove PIN
inline constexpr int32_t kResetPin = 2061;            // Reset PIN
inline constexpr int32_t kNormal = 2062;              // Normal
inline constexpr int32_t kMinimised = 2063;           // Minimised
inline constexpr int32_t kApply = 2064;               // Apply
inline constexpr int32_t kReset = 2065;               // Reset
inline constexpr int32_t kChat = 2066;                // Chat
inline constexpr int32_t kWorld = 2067;               // World
inline constexpr int32_t kClan = 2068;                // Clan
inline constexpr int32_t kNearby = 2069;              // Nearby
inline constexpr int32_t kClanNews = 2070;            // Clan news
inline constexpr int32_t kSaySomething = 2072;        // Say something
inline constexpr int32_t kSend = 2073;                // Send
inline constexpr int32_t kPosition = 2074;            // Position
inline constexpr int32_t kFriends = 2075;             // Friends
inline constexpr int32_t kRequestsReceived = 2076;    // Requests
inline constexpr int32_t kRequestsSent = 2077;        // Sent
inline constexpr int32_t kAccept = 2078;              // Accept
inline constexpr int32_t kDelete = 2079;              // Delete
inline constexpr int32_t kGift = 2080;                // Gift
inline constexpr int32_t kCommunity = 2081;           // Community
inline constexpr int32_t kFanPage = 2082;             // Fan page
inline constexpr int32_t kDiscord = 2083;             // Discord
inline constexpr int32_t kTikTok = 2084;              // TikTok
inline constexpr int32_t kYouTube = 2085;             // YouTube
inline constexpr int32_t kWiki = 2086;                // Wiki
inline constexpr int32_t kRateUs = 2087;              // Rate us
inline constexpr int32_t kOk = 2088;                  // OK
inline constexpr int32_t kJail = 2090;                // Jail

// The clan and event windows'.
inline constexpr int32_t kQuests = 2200;             // Quests
inline constexpr int32_t kRecruitment = 2201;        // Recruit
inline constexpr int32_t kLeaveClan = 2202;          // Leave the clan
inline constexpr int32_t kScore = 2203;              // Score
inline constexpr int32_t kDiamonds = 2204;           // Diamonds
inline constexpr int32_t kNoMembers = 2205;          // No members to show.
inline constexpr int32_t kMyQuests = 2206;           // My quests
inline constexpr int32_t kClanPoints = 2207;         // Clan points
inline constexpr int32_t kMembersQuests = 2208;      // Members' quests
inline constexpr int32_t kNoClanQuests = 2209;       // No clan quests right now.
inline constexpr int32_t kReject = 2211;             // Reject
inline constexpr int32_t kNoJoinRequests = 2212;     // No join requests.
inline constexpr int32_t kJoinRequests = 2213;       // Join requests
inline constexpr int32_t kNotOpenYet = 2215;         // Nothing to show here yet.
inline constexpr int32_t kSave = 2216;               // Save
inline constexpr int32_t kFoundClan = 2217;          // Found a clan
inline constexpr int32_t kSearch = 2218;             // Search
inline constexpr int32_t kApplications = 2219;       // Applications
inline constexpr int32_t kApplyToJoin = 2220;        // Apply
inline constexpr int32_t kCancelApplication = 2221;  // Cancel the application
inline constexpr int32_t kClanName = 2222;           // Clan name
inline constexpr int32_t kChangeLogo = 2224;         // Change the logo
inline constexpr int32_t kFound = 2225;              // Found
inline constexpr int32_t kNoClanFound = 2226;        // No clan found.
inline constexpr int32_t kNoApplications = 2227;     // No applications.
inline constexpr int32_t kPage = 2228;               // Page
inline constexpr int32_t kRecruiting = 2229;         // Recruiting
inline constexpr int32_t kArenas = 2230;             // Arenas
inline constexpr int32_t kMembers = 184;
inline constexpr int32_t kBuildings = 83;
inline constexpr int32_t kShop = 503;
inline constexpr int32_t kWatchMatch = 2231;        // Watch the match
inline constexpr int32_t kEntryCost = 2232;         // Entry cost
inline constexpr int32_t kSeasonItems = 2233;       // The items of the season
inline constexpr int32_t kTurnedInto = 2234;        // What they became
inline constexpr int32_t kShards = 2235;            // Shards
inline constexpr int32_t kJoin = 2236;              // Join
inline constexpr int32_t kLeave = 2237;             // Leave
inline constexpr int32_t kRoyalForceMember = 2238;  // You serve in the Royal Force.
inline constexpr int32_t kAssassinMember = 2239;    // You belong to the Assassins.
inline constexpr int32_t kEventItems = 2240;        // Event items in the bag
inline constexpr int32_t kMergeGold = 2241;         // Merge for gold
inline constexpr int32_t kMergeDiamond = 2242;      // Merge for diamonds
inline constexpr int32_t kMergeCoin = 2243;         // Merge for coins
inline constexpr int32_t kRollFor = 2244;           // Roll for
inline constexpr int32_t kHelp = 2245;              // Help
inline constexpr int32_t kDaily = 2246;             // Daily
inline constexpr int32_t kBattle = 2247;            // Battle
inline constexpr int32_t kAchievements = 2248;      // Achievements

inline constexpr int32_t kCraft = 2117;  // Craft
inline constexpr int32_t kPutIn = 2123;  // Put in

inline constexpr int32_t kArtifacts = 2118;  // Artifacts
inline constexpr int32_t kSell = 2119;       // Sell
inline constexpr int32_t kExchange = 2120;   // Exchange

inline constexpr int32_t kArtifactHint = 2121;  // Tap an artifact in your bag to sell it.

inline constexpr int32_t kMerge = 2122;  // Merge

inline constexpr int32_t kQuestionsAndAnswers = 2300;  // Questions and answers
inline constexpr int32_t kNoQuestions = 2301;          // No questions yet.
inline constexpr int32_t kRewardHistory = 2302;        // Reward history
inline constexpr int32_t kNoRewardsYet = 2303;         // No rewards received yet.

inline constexpr int32_t kTapTheEgg = 2249;      // Tap the egg to hatch it
inline constexpr int32_t kTapEgg = 2250;         // Tap
inline constexpr int32_t kHatchContinue = 2251;  // Continue

inline constexpr int32_t kCosmeticShop = 2252;  // Cosmetic shop
inline constexpr int32_t kSkinPreview = 2253;   // Preview
inline constexpr int32_t kTakeOff = 2254;       // Take off
inline constexpr int32_t kHair = 2255;          // Hair
inline constexpr int32_t kBeard = 2256;         // Beard
inline constexpr int32_t kEyes = 2257;          // Eyes
inline constexpr int32_t kBody = 2258;          // Body

inline constexpr int32_t kCharacter = 2304;          // Character
inline constexpr int32_t kVip = 2305;                // VIP
inline constexpr int32_t kEquipmentSets = 2306;      // Equipment sets
inline constexpr int32_t kChestsOpened = 2307;       // Chests opened
inline constexpr int32_t kPlayersDefeated = 2308;    // Players defeated
inline constexpr int32_t kItemsCrafted = 2309;       // Items crafted
inline constexpr int32_t kArenaBattles = 2310;       // Arena battles
inline constexpr int32_t kClanArenaBattles = 2311;   // Clan arena battles
inline constexpr int32_t kQuestScore = 2312;         // Quest score
inline constexpr int32_t kRole = 2313;               // Role
inline constexpr int32_t kSet1 = 2314;               // Set 1
inline constexpr int32_t kSet2 = 2315;               // Set 2
inline constexpr int32_t kSet3 = 2316;               // Set 3
inline constexpr int32_t kProtection = 2317;         // Protection
inline constexpr int32_t kHorseAttack = 2318;        // Horse attack
inline constexpr int32_t kHorseRun = 2319;           // Horse run
inline constexpr int32_t kHorseIdle = 2320;          // Horse at rest
inline constexpr int32_t kPetRun = 2321;             // Pet run
inline constexpr int32_t kPetIdle = 2322;            // Pet at rest
inline constexpr int32_t kVillageQuests = 2380;      // Village quests
inline constexpr int32_t kCompleteStep = 2381;       // Complete the step
inline constexpr int32_t kCompleteQuest = 2382;      // Complete the quest
inline constexpr int32_t kSkip = 2383;               // Skip
inline constexpr int32_t kAbandon = 2384;            // Abandon
inline constexpr int32_t kGuide = 2385;              // Guide
inline constexpr int32_t kErase = 2386;              // Erase
inline constexpr int32_t kMainQuest = 2387;          // Main
inline constexpr int32_t kLoginGifts = 2388;         // Login gifts
inline constexpr int32_t kAnnouncement = 2389;       // Announcement
inline constexpr int32_t kWriteAnnouncement = 2390;  // Write your announcement
inline constexpr int32_t kBuyAnnouncements = 2391;   // Buy announcements
inline constexpr int32_t kTutorial = 2392;           // Tutorial
inline constexpr int32_t kNews = 2393;               // News
inline constexpr int32_t kNoNews = 2394;             // No news yet.
inline constexpr int32_t kRateUsAsk = 2395;          // Enjoying the game? Tell us with a rating.
inline constexpr int32_t kLater = 2396;              // Later
inline constexpr int32_t kUnlock = 2397;             // Unlock
inline constexpr int32_t kYourAnswer = 2398;         // Your answer
inline constexpr int32_t kReadArticle = 2399;        // Read the article
inline constexpr int32_t kRewards = 2400;            // Rewards
inline constexpr int32_t kChange = 2401;             // Change
inline constexpr int32_t kGo = 2402;                 // Go
inline constexpr int32_t kCatchUp = 2403;            // Catch up
inline constexpr int32_t kNoQuestNow = 2404;         // No quest right now.
inline constexpr int32_t kYourIdentity = 2405;       // Your identity
inline constexpr int32_t kFullName = 2406;           // Full name
inline constexpr int32_t kDayOfBirth = 2407;         // Day of birth
inline constexpr int32_t kMonthOfBirth = 2408;       // Month of birth
inline constexpr int32_t kYearOfBirth = 2409;        // Year of birth
inline constexpr int32_t kPhoneNumber = 2410;        // Phone number
inline constexpr int32_t kIdentityNumber = 2411;     // Identity card number
inline constexpr int32_t kDayOfIssue = 2412;         // Day of issue
inline constexpr int32_t kMonthOfIssue = 2413;       // Month of issue
inline constexpr int32_t kYearOfIssue = 2414;        // Year of issue
inline constexpr int32_t kPlaceOfIssue = 2415;       // Place of issue
inline constexpr int32_t kAddress = 2416;            // Address
inline constexpr int32_t kVerify = 2417;             // Verify
inline constexpr int32_t kQuitGame = 2418;           // Quit the game
inline constexpr int32_t kCommon = 65;               // Common
inline constexpr int32_t kRare = 66;                 // Rare
inline constexpr int32_t kEpic = 67;                 // Epic
inline constexpr int32_t kLegendary = 111;           // Legendary
// The world map.
inline constexpr int32_t kWorldMap = 2480;       // World map
inline constexpr int32_t kPlaces = 2481;         // Places
inline constexpr int32_t kIngredientMap = 2482;  // Ingredient map
inline constexpr int32_t kEventItemMap = 2483;   // Event item map
inline constexpr int32_t kGoThere = 2484;        // Go there
inline constexpr int32_t kZoom = 2485;           // Zoom

// The ship land's port and the ways back from the lands.
inline constexpr int32_t kShipPort = 2486;         // From this port ... another server ...
inline constexpr int32_t kChooseServer = 2487;     // Choose a server
inline constexpr int32_t kLoading = 2488;          // Loading...
inline constexpr int32_t kTicketDiscount = 2489;   // Ticket discount
inline constexpr int32_t kWhatMovesAlong = 2490;   // What moves with you
inline constexpr int32_t kBackToCentreLand = 990;  // Back to the centre land

// The maze's captcha.
inline constexpr int32_t kEscapeTheMaze = 2491;  // Escape the maze!
inline constexpr int32_t kTimeLeft = 2492;       // Time left
inline constexpr int32_t kMazeGuide = 2493;      // Walk to the maze's exit before the time runs out.

// The wait of a move to another server.
inline constexpr int32_t kMovingServer = 2494;  // Moving to another server...
inline constexpr int32_t kPleaseWait = 2495;    // Please wait.

// The HUD's buttons and its menu's entries (short enough for a HUD button in each language).
inline constexpr int32_t kHudMenu = 2688;         // Menu
inline constexpr int32_t kHudMinimise = 2689;     // Minimise
inline constexpr int32_t kHudAnnounce = 2690;     // Announce
inline constexpr int32_t kHudAutoPlay = 2691;     // Auto-play
inline constexpr int32_t kHudWideView = 2692;     // Wide view
inline constexpr int32_t kHudBuild = 2693;        // Build
inline constexpr int32_t kHudWatch = 2694;        // Watch
inline constexpr int32_t kHudNoBodies = 2695;     // No bodies
inline constexpr int32_t kHudNoNames = 2696;      // No names
inline constexpr int32_t kHudTalk = 2697;         // Talk
inline constexpr int32_t kHudBuilding = 2698;     // Building
inline constexpr int32_t kHudRepair = 2699;       // Repair
inline constexpr int32_t kHudRespawn = 2700;      // Respawn
inline constexpr int32_t kHudQmRevive = 2701;     // QM revive
inline constexpr int32_t kHudUnprotect = 2702;    // Unprotect
inline constexpr int32_t kHudMe = 2703;           // Me
inline constexpr int32_t kHudStop = 2704;         // Stop
inline constexpr int32_t kHudDailyQuests = 2705;  // Daily quests
inline constexpr int32_t kHudCollection = 2706;   // Collection
inline constexpr int32_t kHudQuit = 2707;         // Quit
inline constexpr int32_t kHudRewards = 2708;      // Rewards
inline constexpr int32_t kHudSet1 = 2709;         // Set 1
inline constexpr int32_t kHudSet2 = 2710;         // Set 2
inline constexpr int32_t kHudSet3 = 2711;         // Set 3
inline constexpr int32_t kHudRevive = 2712;       // Revive
inline constexpr int32_t kHudMail = 2713;         // Mail
inline constexpr int32_t kHudEvents = 1118;       // Events
inline constexpr int32_t kHudSeason = 100;        // Season

// The collection book.
inline constexpr int32_t kCollection = 2496;   // Collection
inline constexpr int32_t kPets = 2497;         // Pets
inline constexpr int32_t kEmotes = 2498;       // Emotes
inline constexpr int32_t kAttack = 2499;       // Attack
inline constexpr int32_t kRun = 2500;          // Run
inline constexpr int32_t kAtRest = 2501;       // At rest
inline constexpr int32_t kTitles = 2502;       // Titles
inline constexpr int32_t kClanIcons = 2503;    // Clan icons
inline constexpr int32_t kFrames = 2504;       // Frames
inline constexpr int32_t kHorses = 2505;       // Horses
inline constexpr int32_t kBuyABox = 2506;      // Buy a box
inline constexpr int32_t kPetShop = 2507;      // Pet shop
inline constexpr int32_t kWornTitle = 2508;    // Worn title
inline constexpr int32_t kNoTitlesYet = 2509;  // No titles yet.
// The VIP levels' rows.
inline constexpr int32_t kOneTimeReward = 2510;  // One-time reward
inline constexpr int32_t kDailyReward = 2511;    // Daily reward
inline constexpr int32_t kClaim = 2512;          // Claim
inline constexpr int32_t kTaken = 2513;          // Taken
inline constexpr int32_t kBonusesBefore = 2514;  // Every bonus of the level before
// Another player's profile.
inline constexpr int32_t kPlayer = 2539;        // Player
inline constexpr int32_t kSkins = 2540;         // Skins
inline constexpr int32_t kInviteToClan = 2541;  // Invite to the clan
inline constexpr int32_t kAddFriend = 2542;     // Add as a friend
// The automation window.
inline constexpr int32_t kAutomation = 2624;          // Automation
inline constexpr int32_t kBuild = 2625;               // Build
inline constexpr int32_t kUpgrade = 2626;             // Upgrade
inline constexpr int32_t kAutoPlay = 2627;            // Auto-play
inline constexpr int32_t kAutoMerge = 2628;           // Auto-merge
inline constexpr int32_t kEnableAll = 2629;           // Enable all
inline constexpr int32_t kDisableAll = 2630;          // Disable all
inline constexpr int32_t kDiscard = 2631;             // Discard
inline constexpr int32_t kPotions = 2632;             // Potions
inline constexpr int32_t kEventEquipment = 2633;      // Event gear
inline constexpr int32_t kAttackMonsters = 2635;      // Attack monsters
inline constexpr int32_t kWatchAds = 2636;            // Watch ads
inline constexpr int32_t kShield = 2637;              // Shield
inline constexpr int32_t kUsePotions = 2638;          // Use potions
inline constexpr int32_t kBackToVillage = 2639;       // Back to the village
inline constexpr int32_t kMixIngredients = 2640;      // Mix ingredients
inline constexpr int32_t kMixRarities = 2641;         // Mix rarities
inline constexpr int32_t kBuyAutomationTiles = 2642;  // Buy automation tiles
inline constexpr int32_t kAutoSellPackage = 2643;     // Auto-sell package active
inline constexpr int32_t kFarmDistance = 2644;        // Farm distance
inline constexpr int32_t kIngredient = 2645;          // Ingredient
inline constexpr int32_t kAutoFarm = 1356;            // Auto-farm
inline constexpr int32_t kPet = 125;                  // Pet
inline constexpr int32_t kEventItem = 435;            // Event item

// The clan building windows.
inline constexpr int32_t kGeneral = 2646;        // General
inline constexpr int32_t kStorage = 2647;        // Storage
inline constexpr int32_t kPetStable = 2648;      // Pet stable
inline constexpr int32_t kForge = 2649;          // Forge
inline constexpr int32_t kRepair = 2650;         // Repair
inline constexpr int32_t kProtect = 2651;        // Protect
inline constexpr int32_t kEndProtection = 2652;  // End protection
inline constexpr int32_t kPutEggIn = 2653;       // Put an egg in
inline constexpr int32_t kCare = 2654;           // Care
inline constexpr int32_t kAddIngredient = 2655;  // Add an ingredient
inline constexpr int32_t kFeed = 2656;           // Feed
inline constexpr int32_t kSpeedUp = 2657;        // Speed up
inline constexpr int32_t kTakePet = 2658;        // Take the pet
inline constexpr int32_t kItems = 2659;          // Items
inline constexpr int32_t kTake = 2660;           // Take
inline constexpr int32_t kEmpty = 2661;          // Empty
inline constexpr int32_t kEgg = 2662;            // Egg
inline constexpr int32_t kEggReady = 2663;       // Egg (ready)
inline constexpr int32_t kLocked = 2664;         // Locked
inline constexpr int32_t kPlaced = 2665;         // Placed
inline constexpr int32_t kLevel = 112;           // Level
inline constexpr int32_t kHealth = 2666;         // Health
inline constexpr int32_t kSpecialOffer = 2726;   // Special offer

// The survival battle's overlay.
inline constexpr int32_t kKills = 2760;  // Kills

// The HUD's event widgets, each under its event's name.
inline constexpr int32_t kColosseum = 333;                // Colosseum
inline constexpr int32_t kClanWarArena = 426;             // Clan War Arena
inline constexpr int32_t kFactionWar = 1006;              // Faction War
inline constexpr int32_t kSurvival = 1048;                // Survival
inline constexpr int32_t kRedTyrant = 2800;               // Red Tyrant
inline constexpr int32_t kUndeadTyrant = 2801;            // Undead Tyrant
inline constexpr int32_t kOrcRevenge = 2802;              // Orc revenge
inline constexpr int32_t kPoisonSlimeKing = 2803;         // Poison Slime King
inline constexpr int32_t kGoldTwice = 2804;               // Gold x2
inline constexpr int32_t kDiamondsThrice = 2805;          // Diamonds x3
inline constexpr int32_t kShardsTwice = 2806;             // Shards x2
inline constexpr int32_t kIngredientsTwice = 2807;        // Ingredients x2
inline constexpr int32_t kBearHunt = 2808;                // Bear hunt
inline constexpr int32_t kClanMerchandise = 2809;         // Clan merchandise
inline constexpr int32_t kSeasonBoss = 2810;              // Season boss
inline constexpr int32_t kLawlessIsland = 2811;           // Lawless island
inline constexpr int32_t kWerewolf = 2812;                // Werewolf
inline constexpr int32_t kMerchantBear = 2813;            // Merchant bear
inline constexpr int32_t kVillageProtectionEvent = 2814;  // Village protection
inline constexpr int32_t kAreaClash = 2815;               // Area clash
inline constexpr int32_t kClanRaid = 2816;                // Clan raid
inline constexpr int32_t kGoldenKey = 2817;               // Golden key
inline constexpr int32_t kGoldenChest = 2818;             // Golden chest
inline constexpr int32_t kLinkNotice = 2900;              // A message from the game team

// The clan manager's search tab, told apart from the search button in it.
inline constexpr int32_t kFindClan = 2941;  // Find a clan

// The hint in the rename field, so that its empty field says what it asks for.
inline constexpr int32_t kCharacterName = 2965;  // Character name

}  // namespace caption
