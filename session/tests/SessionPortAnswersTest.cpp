// What the session port answers from the providers it asks (the local player, the clan manager, the
// server table, the settings) and from its own state: the body position in its land, the server's
// kind, the remote configuration's country, the zone flags' loading, the clan record, the slot
// reload, the character record and the players loaded on the client.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "core/storage/LocalPrefs.h"
#include "data/download/RemoteConfig.h"
#include "data/download/RemoteConfigVerifier.h"
#include "data/records/AccountInfo.h"
#include "data/records/CharacterData.h"
#include "data/records/Clan.h"
#include "data/records/ServerInfo.h"
#include "data/static/DataHolder.h"
#include "data/testing/NullClientClanManager.h"
#include "events/ports/ISession.h"
#include "events/testing/NullLocalPlayer.h"
#include "events/testing/NullUIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/savefile/SaveCodecJson.h"
#include "platform/testing/DataFolderTest.h"
#include "session/ClientManager.h"
#include "ui/testing/NullHudWindow.h"

namespace session_port_answers_test {

namespace BM = KDR::DataModels::BaseModels;

// A player object as the session reads it: where its body and land are, its record, its kind and
// clan, and the slot reloads asked of it.
struct Player : NullLocalPlayer {
  // Also names the GameObject made for this player in the fixture's helpers, and the loaded-player
  // lookups are asked by the same name.
  std::string name;
  std::string clan;
  BM::CharacterType kind = BM::CharacterType::Player;
  platform::Vector3 body{};
  // Without a value the player stands in no land, which is a different case from a land centred on
  // (0, 0).
  std::optional<platform::Vector2Int> centre;
  std::shared_ptr<const BM::CharacterData> record;
  // Holds the force flag of each request in call order, so a test can check both how many arrived
  // and what each carried.
  std::vector<bool> slotReloads;
  std::string userName() const override { return name; }
  std::string clanId() const override { return clan; }
  bool isActive() const override { return true; }
  BM::CharacterType characterType() const override { return kind; }
  platform::Vector3 bodyPosition() const override { return body; }
  std::optional<platform::Vector2Int> landCenter() const override { return centre; }
  std::shared_ptr<const BM::CharacterData> characterData() const override { return record; }
  void RequestInventorySlotReload(bool force) override { slotReloads.push_back(force); }
};

// The tests change state through `session`, the concrete manager, and read the answers through
// `port`, the service interface, so they also prove that both reach the same state. Players are
// passed by reference and live on the test's stack; the session does not own them.
class SessionPortTest : public platform::testing::DataFolderTest {
 protected:
  SessionPortTest() {
    // Set before the manager is created, so that whatever runs from its creation onwards already
    // finds the password.
    env().SetVariable("ENCRYPTION_PASSWORD", "session-port-test-password");
    session = platform::GameObject::Create("ClientManager")->AddComponent<ClientManager>();
    // Looked up only after the component is added, because the manager is what answers as ISession
    // here.
    port = platform::Service<ISession>::Get();
  }
  // Hands the session a character object answered by `player`.
  void Adopt(Player& player) {
    // The session receives the scene object and the player interface separately, so a bare
    // component is enough for the object and the test's own struct gives the answers.
    platform::Component* object = platform::GameObject::Create(player.name)->AddComponent<platform::Component>();
    session->SetMyCharacter(*object, player);
  }
  // Adds the player to those loaded on the client without making it the session's own character. A
  // player can go through both helpers, as "ann" does in the last test, and then has two scene
  // objects.
  void Load(Player& player) {
    platform::Component* object = platform::GameObject::Create(player.name)->AddComponent<platform::Component>();
    session->AddLocalPlayerBehavior(*object, player);
  }
  ClientManager* session = nullptr;
  ISession* port = nullptr;
};

// The answer is body minus land centre on x and y, and the zero vector while there is no
// character.
TEST_F(SessionPortTest, TheBodyPositionIsRelativeToTheCentreOfTheLandTheCharacterStandsIn) {
  ASSERT_TRUE(port);
  EXPECT_EQ(port->GetPlayerBodyPosition(), (platform::Vector2{0, 0})) << "no character";
  Player me;
  me.name = "ann";
  Adopt(me);
  struct Case {
    platform::Vector3 body;
    std::optional<platform::Vector2Int> centre;
    platform::Vector2 expected;
  };
  // Body (13, -4) less centre (10, -10) gives (3, 6), and the z of 2 is dropped. A centre of (0,
  // 0) leaves the fraction 13.5 intact, so the result is not rounded to whole cells. With no land
  // the body's own x and y come back unchanged.
  for (const Case& c :
       {Case{{13, -4, 2}, platform::Vector2Int{10, -10}, {3, 6}},
        Case{{13.5f, -4, 0}, platform::Vector2Int{0, 0}, {13.5f, -4}}, Case{{13, -4, 0}, std::nullopt, {13, -4}}}) {
    // The player is changed after it was adopted, so the port has to ask it again on each call; a
    // position remembered at adoption would fail from the first case on.
    me.body = c.body;
    me.centre = c.centre;
    EXPECT_EQ(port->GetPlayerBodyPosition(), c.expected) << c.body.x << "," << c.body.y;
  }
}

// The active region's id is matched against ServerId in the static table, and the row's type then
// decides both answers.
TEST_F(SessionPortTest, TheServerTableNamesTheActiveRegionsServerAsATournamentOrAFinalWarServer) {
  auto& data = BM::DataHolder::Instance();
  for (auto [id, type] : {std::pair{"T1", BM::ServerType::Tournament}, std::pair{"F1", BM::ServerType::FinalWar},
                          std::pair{"N1", BM::ServerType::Normal}}) {
    // The row joins the table before its id and type are set, so the port is asked only after this
    // loop has filled all three.
    auto row = data.AddData<BM::ServerInfo>();
    row->ServerId = id;
    row->serverType = type;
  }
  struct Case {
    const char* region;
    bool tournament, finalWar;
  };
  // A Normal server is neither kind, and "X9", which has no row, answers false to both questions
  // instead of failing.
  for (const Case& c : {Case{"T1", true, false}, Case{"F1", false, true}, Case{"N1", false, false},
                        Case{"X9", false, false}, Case{"", false, false}}) {
    session->activeRegion.RegionId = c.region;
    EXPECT_EQ(port->IsTournamentServerFromConfig(), c.tournament) << c.region;
    EXPECT_EQ(port->IsFinalWarServerFromConfig(), c.finalWar) << c.region;
  }
}

// The returned value is the country code, while the name is left in remoteCountryName as a side
// effect. Each half is looked up by itself: the settings first, then the cached remote
// configuration answer.
TEST_F(SessionPortTest, TheCountryComesFromTheSettingsAndItsMissingHalfFromTheCachedAnswer) {
  EXPECT_EQ(port->LoadRemoteConfigCountryFromCache(), "") << "nothing known";
  LocalPrefs::Save<platform::Str>("Country-Name", platform::Str("  Viet Nam\n"));
  // A name without a code still returns nothing, but the name is already taken over and stripped
  // of its outer spaces and line break. The space inside "Viet Nam" stays.
  EXPECT_EQ(port->LoadRemoteConfigCountryFromCache(), "") << "no code anywhere";
  EXPECT_EQ(session->remoteCountryName, "Viet Nam") << "trimmed";
  // The cached answer holds both halves, with a name that differs on purpose. Only the code is
  // missing from the settings, so "VN" is taken and "Somewhere else" is not.
  auto cached = std::make_shared<KDR::Mmo::DataModels::Response::GetRemoteConfigResponse>();
  cached->countryCode = "VN";
  cached->countryName = "Somewhere else";
  LocalPrefs::Save(RemoteConfigVerifier::LOCAL_REMOTECONFIG_RESPOND_SAVE_KEY, cached);
  EXPECT_EQ(port->LoadRemoteConfigCountryFromCache(), "VN");
  EXPECT_EQ(session->remoteCountryName, "Viet Nam") << "the settings' name stays";
  // The code "VN" was already found by the call before, so this shows that each call reads the
  // settings again. The value is trimmed like the name.
  LocalPrefs::Save<platform::Str>("Country-Code", platform::Str(" TH "));
  EXPECT_EQ(port->LoadRemoteConfigCountryFromCache(), "TH") << "the settings come first";
}

// The remote configuration's country goes to the server once the account's own differs (by case
// alone it is the same), with the session's request token; without a character, a token or both
// halves of the country nothing goes.
TEST_F(SessionPortTest, TheCountryReachesTheServerOnceTheAccountsOwnDiffers) {
  // Writes each request as one "token name code" string, so a single comparison checks all three
  // arguments and the number of sends.
  struct Sender : NullLocalPlayer {
    int32_t token = 0;
    std::vector<std::string> sent;
    int32_t GetApiToken() const override { return token; }
    void RequestUpdateCountry(int32_t apiToken, const std::string& name, const std::string& code) override {
      sent.push_back(std::to_string(apiToken) + " " + name + " " + code);
    }
  } player;
  EXPECT_FALSE(session->TrySyncRemoteConfigCountryToServer()) << "no character";
  platform::Component* body = platform::GameObject::Create("Player")->AddComponent<platform::Component>();
  session->SetMyCharacter(*body, player);
  LocalPrefs::Save<platform::Str>("Country-Name", platform::Str("Thailand"));
  LocalPrefs::Save<platform::Str>("Country-Code", platform::Str("TH"));
  // Both halves of the country are known by now, so the token of 0 is what holds the request back.
  EXPECT_FALSE(session->TrySyncRemoteConfigCountryToServer()) << "no request token yet";
  player.token = 42;
  auto account = std::make_shared<BM::AccountInfo>();
  // Differs from the settings' "Thailand" and "TH" only in case. A comparison that minded case
  // would send here and the expectation below would fail.
  account->countryName = "thailand";
  account->countryCode = "th";
  session->myAccountInfo = account;
  EXPECT_FALSE(session->TrySyncRemoteConfigCountryToServer()) << "the account's own, by case alone";
  // One differing half is enough: the name still matches, yet name and code are both sent.
  account->countryCode = "VN";
  EXPECT_TRUE(session->TrySyncRemoteConfigCountryToServer());
  EXPECT_EQ(player.sent, (std::vector<std::string>{"42 Thailand TH"}));
  // Writing the sent values back into the account is what stops a repeat, since the next call
  // compares against them and finds no difference.
  EXPECT_EQ(account->countryCode.str(), "TH") << "the account holds what went";
  EXPECT_FALSE(session->TrySyncRemoteConfigCountryToServer()) << "sent once";
  // A new account record without the country sends it as the record arrives.
  session->SetMyAccountInfo(std::make_shared<BM::AccountInfo>());
  // The second send comes from SetMyAccountInfo itself; the test does not call the sync again.
  EXPECT_EQ(player.sent.size(), 2u);
}

// A HUD that counts how often it was told to read the zone flags.
class ZoneFlagsHud : public NullUIManager, public NullHudWindow {
 public:
  int reads = 0;
  void LoadSettingIsFirstAnyZone() override { ++reads; }

 protected:
  // The result travels as void*, so it must point at the IHudWindow part of this object. The class
  // has two bases, and the static_cast moves the pointer to the right one; returning plain `this`
  // could hand the caller the wrong address.
  void* FindViewAs(std::type_index type, Cast, std::string_view) override {
    return type == typeid(IHudWindow) ? static_cast<IHudWindow*>(this) : nullptr;
  }

 private:
  // Being a member, the binding is made and destroyed together with the HUD, so a test controls it
  // by the HUD's scope.
  platform::ServiceBinding<IUIManager> binding_{this};
};

TEST_F(SessionPortTest, TheZoneFlagsAreLoadingUntilTheCharacterArrivesAndTheHudThenReadsThem) {
  // Created before the character is adopted, because the HUD has to be in place when the arrival
  // tells it to read the flags. The count of 1 also rules out a second notification.
  ZoneFlagsHud hud;
  EXPECT_TRUE(port->isLoadingIsFirstOnAnyZone());
  Player me;
  me.name = "ann";
  Adopt(me);
  EXPECT_FALSE(port->isLoadingIsFirstOnAnyZone());
  EXPECT_EQ(hud.reads, 1);
}

// A clan manager whose record the test can set at will. It starts null, which gives the case of a
// manager that exists but has no clan record.
class HeldClan : public NullClientClanManager {
 public:
  std::shared_ptr<const BM::ClanData> clan;
  std::shared_ptr<const BM::ClanData> clanData() const override { return clan; }

 private:
  platform::ServiceBinding<IClientClanManager> binding_{this};
};

TEST_F(SessionPortTest, TheClanRecordIsTheClanManagersAndTheSlotReloadTheCharacters) {
  EXPECT_FALSE(port->HasMyClanData()) << "no clan manager";
  {
    // The inner scope limits the manager to these checks; the slot reload part below runs after it
    // is destroyed.
    HeldClan clans;
    EXPECT_FALSE(port->HasMyClanData()) << "a manager holding no record";
    clans.clan = std::make_shared<BM::ClanData>();
    EXPECT_TRUE(port->HasMyClanData());
  }
  port->RequestInventorySlotReload(true);  // no character: nothing to ask
  Player me;
  me.name = "ann";
  Adopt(me);
  port->RequestInventorySlotReload(true);
  port->RequestInventorySlotReload(false);
  // Both flags arrive unchanged and in order. The request made before the character existed is not
  // kept and delivered later, or there would be three entries.
  EXPECT_EQ(me.slotReloads, (std::vector<bool>{true, false}));
}

TEST_F(SessionPortTest, TheRecordIsTheCharactersAndTheLoadedPlayersAnswerTheirClanAndKind) {
  EXPECT_EQ(port->myCharacterData(), nullptr) << "no character";
  Player me, bob, hall;
  me.name = "ann";
  auto record = std::make_shared<BM::CharacterData>();
  record->id = "ann";
  me.record = record;
  Adopt(me);
  // Compares shared pointers, so the port must hand out the very record the character holds and
  // not an equal copy.
  EXPECT_EQ(port->myCharacterData(), record);
  bob.name = "bob";
  bob.clan = "Wolves";
  // The name contains a clan's name while the clan id stays unset, so the lookup must report no
  // clan for it and not derive one from the name.
  hall.name = "Wolves_hall";
  hall.kind = BM::CharacterType::Building;
  for (Player* p : {&me, &bob, &hall}) Load(*p);
  struct Case {
    const char* name;
    std::optional<std::string> clan;
    std::optional<BM::CharacterType> kind;
  };
  // A loaded player without a clan gives nullopt for the clan but still has a kind. "cid" was not
  // loaded, so both answers are nullopt.
  for (const Case& c :
       {Case{"bob", "Wolves", BM::CharacterType::Player}, Case{"ann", std::nullopt, BM::CharacterType::Player},
        Case{"Wolves_hall", std::nullopt, BM::CharacterType::Building}, Case{"cid", std::nullopt, std::nullopt}}) {
    EXPECT_EQ(port->GetPlayerClanId(c.name), c.clan) << c.name;
    EXPECT_EQ(port->GetCharacterType(c.name), c.kind) << c.name;
  }
  // The reload drops the own character and the loaded players alike, although the Player structs
  // themselves still exist in the test.
  session->OnReload();
  EXPECT_EQ(port->myCharacterData(), nullptr) << "back at the login";
  EXPECT_EQ(port->GetCharacterType("bob"), std::nullopt);
}

}  // namespace session_port_answers_test
