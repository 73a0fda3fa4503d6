/*
 * Exercises AssetManager's lookups from a short name through its address maps to the store, and
 * the binding that puts a leased sprite on an Image. Each test gets its own engine, store and
 * manager from the fixture, and reads the store's load, release and live counters to see whether
 * handles balance. Two kinds of hold are told apart: a lease, which ends with its image or on
 * Dispose, and a pin, which lasts as long as the manager. Store and manager are reached through
 * static accessors, so the fixture installs the store before it creates the manager and clears it
 * again at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/media/ResourcesAddressableStore.h"
#include "platform/widgets/Image.h"
#include "ui/assets/AddressableImageBinding.h"
#include "ui/assets/AssetManager.h"
#include "ui/assets/UIRes.h"
#include "ui/manager/UIAssetAdapters.h"
#include "ui/ports/IAssetManager.h"

namespace asset_manager_test {

using namespace platform;

// A pooled effect's lifetime component, carried by a template.
class LifeTime : public Component {};

// A fresh engine context over the repository's resources, an in-memory addressable store whose
// counters the tests read, and an asset manager with a few authored names.
class AssetManagerTest : public ::testing::Test {
 protected:
  AssetManagerTest() : engine_(EngineOptions{"assets", true, -1}), scope_(engine_) {
    // The variable replaces the default resource path, so the sheet-backed addresses can be found
    // when the tests run from another directory.
    if (const char* dir = std::getenv("GAME_RESOURCES_DIR")) engine_.environment().SetResourcesPath(dir);
    store_ = std::make_shared<ResourcesAddressableStore>();
    AddressableStore::SetCurrent(store_);
    defaultIcon_ = Sprite::CreateEmpty("Default", {8, 8});
    auto db = std::make_shared<UIResourceDatabase>();
    db->defaultIcon = defaultIcon_;
    UIRes::SetDB(db);
    manager_ = GameObject::Create("AssetManager")->AddComponent<AssetManager>();
    manager_->spriteAddresses["Gold"] = "Sprites/UI/Currency[Gold]";
    manager_->spriteAddresses["Diamond"] = "Sprites/UI/Currency[Diamond]";
    manager_->spriteAddresses["Broken"] = "Sprites/UI/Missing[Gold]";
    manager_->spriteAddresses["Raises"] = "mem/raises";
    // Shadowed is entered in both maps, with an address that yields nothing and a direct sprite
    // that exists, so a lookup shows which map decides.
    manager_->spriteAddresses["Shadowed"] = "Sprites/UI/Missing[Shadowed]";
    // A loader that throws takes a different path from one that merely finds nothing, and
    // LookupsThatFindNothing compares the two.
    store_->Register(AssetKind::Sprite, "mem/raises", []() -> AssetResult { throw std::runtime_error("disk gone"); });
    direct_ = Sprite::CreateEmpty("Direct", {4, 4});
    manager_->sprites["Direct"] = direct_;
    manager_->sprites["Shadowed"] = direct_;
  }
  // The current store is cleared before the engine shuts down. The store object itself is still
  // alive here, because store_ is destroyed only after this body has run.
  ~AssetManagerTest() override {
    AddressableStore::SetCurrent(nullptr);
    engine_.Shutdown();
  }

  Image* NewImage(const std::string& name) { return GameObject::Create(name)->AddComponent<Image>(); }
  // Counts the sprite handles still open at an address; 0 means that every load there has been
  // matched by a release.
  int Live(const std::string& address) const { return store_->LiveCount(AssetKind::Sprite, address); }

  // Declared before scope_, so the engine exists when the scope is built from it and is destroyed
  // after it.
  Engine engine_;
  EngineScope scope_;
  std::shared_ptr<ResourcesAddressableStore> store_;
  SpriteRef defaultIcon_, direct_;
  AssetManager* manager_ = nullptr;
};

// LoadedEntry is keyed by this full address, while the binding and AcquireSprite take the short
// name "Gold".
constexpr const char* kGold = "Sprites/UI/Currency[Gold]";

// Leases goes 2, 1, 0 while the store sees a single load and, at the very end, a single release.
TEST_F(AssetManagerTest, LeasesOfTwoImagesShareOneEntryAndTheLastOneReleasesIt) {
  Image* a = NewImage("a");
  Image* b = NewImage("b");
  EXPECT_TRUE(AddressableImageBinding::Set(a, "Gold", false));
  EXPECT_TRUE(AddressableImageBinding::Set(b, "Gold", false));
  ASSERT_TRUE(a->sprite());
  EXPECT_EQ(a->sprite(), b->sprite());
  EXPECT_EQ(a->sprite()->name, "Gold");
  ASSERT_TRUE(manager_->LoadedEntry(kGold));
  EXPECT_EQ(manager_->LoadedEntry(kGold)->Leases, 2);
  EXPECT_EQ(store_->loadCount(), 1);

  // DestroyImmediate ends the image at once, so its lease is already back when the next lines read
  // the count.
  DestroyImmediate(&a->gameObject());
  ASSERT_TRUE(manager_->LoadedEntry(kGold));
  EXPECT_EQ(manager_->LoadedEntry(kGold)->Leases, 1);
  EXPECT_EQ(Live(kGold), 1);

  DestroyImmediate(&b->gameObject());
  EXPECT_FALSE(manager_->LoadedEntry(kGold));
  EXPECT_EQ(manager_->LoadedAddressCount(), 0);
  EXPECT_EQ(Live(kGold), 0);
  EXPECT_EQ(store_->releaseCount(), 1);
}

TEST_F(AssetManagerTest, RebindingKeepsOrMovesTheLease) {
  Image* image = NewImage("icon");
  ASSERT_TRUE(AddressableImageBinding::Set(image, "Gold", false));
  ASSERT_TRUE(AddressableImageBinding::Set(image, "Gold", false));  // same key: never drops to zero
  EXPECT_EQ(store_->loadCount(), 1);
  EXPECT_EQ(store_->releaseCount(), 0);
  EXPECT_EQ(manager_->LoadedEntry(kGold)->Leases, 1);

  // A new key moves the lease: Gold loses its only one and its entry goes, which leaves Diamond as
  // the single loaded address.
  ASSERT_TRUE(AddressableImageBinding::Set(image, "Diamond", false));
  EXPECT_EQ(image->sprite()->name, "Diamond");
  EXPECT_FALSE(manager_->LoadedEntry(kGold));
  EXPECT_EQ(Live(kGold), 0);
  EXPECT_EQ(manager_->LoadedAddressCount(), 1);
}

TEST_F(AssetManagerTest, MissesLeaveTheImageOrShowTheDefaultIcon) {
  Image* image = NewImage("icon");
  ASSERT_TRUE(AddressableImageBinding::Set(image, "Gold", false));
  SpriteRef gold = image->sprite();

  // The last argument chooses what a miss does to the image: false keeps what it shows, true puts
  // the default icon there and gives up the old lease. The result is false either way.
  EXPECT_FALSE(AddressableImageBinding::Set(image, "Nowhere", false));
  EXPECT_EQ(image->sprite(), gold);  // image and lease unchanged
  EXPECT_EQ(manager_->LoadedEntry(kGold)->Leases, 1);

  EXPECT_FALSE(AddressableImageBinding::Set(image, "Nowhere", true));
  EXPECT_EQ(image->sprite(), defaultIcon_);
  EXPECT_FALSE(manager_->LoadedEntry(kGold));  // the previous lease went back
  EXPECT_EQ(store_->liveCount(), 0);

  // A direct sprite is leased without a release; no asset manager: nothing at all.
  EXPECT_TRUE(AddressableImageBinding::Set(image, "Direct", false));
  EXPECT_EQ(image->sprite(), direct_);
  EXPECT_FALSE(AddressableImageBinding::Set(nullptr, "Gold", true));
  DestroyImmediate(&manager_->gameObject());
  EXPECT_FALSE(AddressableImageBinding::Set(image, "Gold", true));
  EXPECT_EQ(image->sprite(), direct_);
}

// LoadSprite hands out a bare sprite with no lease that could be given back, so the entry is
// pinned instead: leases may fall to 0 and the sprite stays loaded.
TEST_F(AssetManagerTest, APlainLookupPinsTheSpriteForTheManagersLife) {
  int calls = 0;
  SpriteRef seen;
  manager_->LoadSprite("Gold", [&](const SpriteRef& s) {
    ++calls;
    seen = s;
  });
  EXPECT_EQ(calls, 1);
  ASSERT_TRUE(seen);
  ASSERT_TRUE(manager_->LoadedEntry(kGold));
  EXPECT_TRUE(manager_->LoadedEntry(kGold)->Pinned);

  Image* image = NewImage("icon");
  ASSERT_TRUE(AddressableImageBinding::Set(image, "Gold", false));
  EXPECT_EQ(image->sprite(), seen);  // the same loaded asset
  DestroyImmediate(&image->gameObject());
  ASSERT_TRUE(manager_->LoadedEntry(kGold));  // pinned: the last lease does not release it
  EXPECT_EQ(manager_->LoadedEntry(kGold)->Leases, 0);
  EXPECT_EQ(Live(kGold), 1);

  // The manager's end releases everything it still holds.
  DestroyImmediate(&manager_->gameObject());
  EXPECT_EQ(store_->liveCount(), 0);
}

TEST_F(AssetManagerTest, LookupsThatFindNothing) {
  LogCapture log;
  int calls = 0;
  // Counts calls whatever the argument, so a total of 0 proves that a miss does not run the
  // callback at all, not even with a null sprite or the default icon.
  auto count = [&](const SpriteRef&) { ++calls; };
  manager_->LoadSprite("Nowhere", count);
  manager_->LoadSpriteWithOutDefault("Broken", count);  // in the address map, the load finds nothing
  manager_->LoadSprite("Shadowed", count);              // a failed address never falls back to the direct map
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(manager_->AcquireSprite("Broken"), nullptr);
  EXPECT_EQ(manager_->LoadedAddressCount(), 0);
  EXPECT_EQ(store_->liveCount(), 0);             // failed loads hand their handles back
  EXPECT_FALSE(log.Contains("[AssetManager]"));  // only a load that raises is logged

  // The loader's exception stops inside the manager: the caller gets a null lease, and the address
  // and message go to the log.
  EXPECT_EQ(manager_->AcquireSprite("Raises"), nullptr);
  EXPECT_TRUE(log.Contains("[AssetManager] Failed to load mem/raises: disk gone"));
  EXPECT_EQ(store_->liveCount(), 0);

  // The same callback does run for a name in the direct map, so the 0 above comes from the misses.
  manager_->LoadSprite("Direct", count);
  EXPECT_EQ(calls, 1);
}

TEST_F(AssetManagerTest, AnEntryWhoseHandleWasReleasedElsewhereIsDroppedAtTheNextLookup) {
  auto lease = manager_->AcquireSprite("Gold");
  ASSERT_TRUE(lease);
  // Releasing straight at the store leaves the manager with an entry whose handle is dead, which
  // it notices only when the name is looked up again.
  store_->Release(manager_->LoadedEntry(kGold)->Handle);
  EXPECT_EQ(manager_->AcquireSprite("Gold"), nullptr);  // dropped, no reload in the same call
  EXPECT_FALSE(manager_->LoadedEntry(kGold));
  lease->Dispose();  // the entry it belonged to is gone: nothing is released twice
  lease->Dispose();
  // The one release counted is the direct call on the store; neither the dropped entry nor the two
  // Dispose calls add another.
  EXPECT_EQ(store_->releaseCount(), 1);
  // The next lookup loads afresh, and the new entry starts at one lease, untouched by the old
  // lease object.
  auto again = manager_->AcquireSprite("Gold");
  ASSERT_TRUE(again);
  EXPECT_EQ(manager_->LoadedEntry(kGold)->Leases, 1);
}

TEST_F(AssetManagerTest, AfterShutdownOnlyDirectAssetsAreFound) {
  auto lease = manager_->AcquireSprite("Gold");
  // A null callback is accepted and the sprite is still loaded and kept, so two handles are live:
  // Gold by lease, Diamond by pin.
  manager_->LoadSprite("Diamond", nullptr);
  EXPECT_EQ(store_->liveCount(), 2);
  // Destroying the manager releases both handles whatever the lease count, which is why dropping
  // the lease afterwards must leave the release count at 2.
  DestroyImmediate(&manager_->gameObject());
  EXPECT_EQ(store_->liveCount(), 0);
  EXPECT_EQ(AssetManager::instance(), nullptr);
  lease.reset();  // outlives its manager harmlessly
  EXPECT_EQ(store_->releaseCount(), 2);
}

TEST_F(AssetManagerTest, ASecondManagerRemovesItself) {
  // A Ref turns false once its object is destroyed, which a raw pointer could not show.
  Ref<GameObject> second(GameObject::Create("Second"));
  second->AddComponent<AssetManager>();
  // One frame runs before the check, so that a removal put off to the frame is carried out too.
  engine_.Tick(0.016f);
  EXPECT_FALSE(second);  // its whole scene object went
  EXPECT_EQ(AssetManager::instance(), manager_);
}

TEST_F(AssetManagerTest, LoadRunsOneStepAtOnceForEveryKind) {
  store_->RegisterTemplate("mem/effect", [] {
    GameObject* go = GameObject::Create("Effect");
    go->AddComponent<LifeTime>();
    return go;
  });
  store_->Register(AssetKind::AudioClip, "mem/click", [] {
    AssetResult r;
    r.audioClip = AudioClip::Create("click", 0.5f, 44100, 1);
    return r;
  });
  manager_->templateAddresses["Effect"] = "mem/effect";
  manager_->lifetimeAddresses["EffectLife"] = "mem/effect";
  manager_->audioAddresses["Click"] = "mem/click";

  GameObject* templ = nullptr;
  LifeTime* life = nullptr;
  AudioClipRef clip;
  SpriteRef sprite;
  // The type argument picks the address map: templateAddresses for GameObject, lifetimeAddresses
  // for LifeTime, audioAddresses for AudioClip and spriteAddresses for Sprite. The callbacks have
  // run by the time Load returns, so the results can be checked without a tick.
  manager_->Load<GameObject>("Effect", [&](GameObject* go) { templ = go; });
  manager_->Load<LifeTime>("EffectLife", [&](LifeTime* l) { life = l; });
  manager_->Load<AudioClip>("Click", [&](AudioClipRef c) { clip = std::move(c); });
  manager_->Load<Sprite>("Gold", [&](SpriteRef s) { sprite = std::move(s); });
  ASSERT_TRUE(templ);
  // The component belongs to the very template returned above, not to a second copy of it.
  EXPECT_EQ(life, templ->GetComponent<LifeTime>());
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name, "click");
  EXPECT_TRUE(sprite);
  for (const char* address : {"mem/effect", "mem/click", kGold}) {
    SCOPED_TRACE(address);
    ASSERT_TRUE(manager_->LoadedEntry(address));
    EXPECT_TRUE(manager_->LoadedEntry(address)->Pinned);
  }
  // Four names lead to three addresses, because Effect and EffectLife share mem/effect.
  EXPECT_EQ(store_->loadCount(), 3);  // the template's address is loaded once for both names
}

TEST_F(AssetManagerTest, CharacterSheetsAreCachedPerPath) {
  EXPECT_EQ(manager_->GetCharacterSprites(""), nullptr);
  EXPECT_EQ(manager_->GetCharacterSprites("Sprites/Nowhere"), nullptr);
  auto first = manager_->GetCharacterSprites("Sprites/UI/Currency");
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->empty());
  // Compares the sheet pointer itself, so an equal but newly built sheet would fail here.
  EXPECT_EQ(manager_->GetCharacterSprites("Sprites/UI/Currency"), first);
}

TEST_F(AssetManagerTest, TheLoaderPortOfTheRunningManagerGivesItsCharacterSheets) {
  IAssetManager* port = UIAssetAdapters::Sprites();
  ASSERT_TRUE(port) << "no loader is bound: the running manager answers";
  const auto sheet = port->GetCharacterSprites("Sprites/UI/Currency");
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet, manager_->GetCharacterSprites("Sprites/UI/Currency")) << "the manager's own cached sheet";
  EXPECT_EQ(port->GetCharacterSprites("Sprites/Nowhere"), nullptr);
}

TEST_F(AssetManagerTest, BuiltInAddressTablesPointAtBuiltInSprites) {
  ASSERT_TRUE(manager_->LoadAddressTablesFromResources());
  // A top-level array and an unfinished object are both refused with false.
  EXPECT_FALSE(manager_->LoadAddressTables("[1]"));
  EXPECT_FALSE(manager_->LoadAddressTables("{"));
  for (const auto& [name, address] : manager_->spriteAddresses) {
    // These fixture names are made to fail and are left out; Gold and Diamond stay in the check
    // with the built-in names.
    if (name == "Broken" || name == "Raises" || name == "Shadowed") continue;
    SCOPED_TRACE(name);
    EXPECT_TRUE(manager_->AcquireSprite(name));
  }
}

}  // namespace asset_manager_test
