/*
 * Exercises the way from a file or a registered loader to a usable asset: sheet text parsed into
 * sprites, Resources finding and keeping files, and the store handing out counted handles; a last
 * case drives an animator's states. The ResourcesTest cases write their own files into a scratch
 * folder and load them back by relative path. A store load starts out pending, so the cases wait
 * for completion before they read its status or result. The current engine context decides which
 * resources folder and which store the static calls reach.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Environment.h"
#include "platform/engine/GameObject.h"
#include "platform/media/AddressableStore.h"
#include "platform/media/Animator.h"
#include "platform/media/Resources.h"
#include "platform/media/ResourcesAddressableStore.h"
#include "platform/media/SpriteSheet.h"
#include "platform/testing/ScratchFolder.h"

namespace asset_store_test {

using namespace platform;

namespace fs = std::filesystem;

// "Outside" starts at x 60 and is 16 wide, so it would end at 76 on a texture 64 wide. It sits
// between two good entries to show that a bad one does not shift those after it.
constexpr const char* kSheet = R"({"texture": {"name": "Currency", "width": 64, "height": 16},
  "sprites": [{"name": "Gold", "rect": [0, 0, 16, 16]},
              {"name": "Outside", "rect": [60, 0, 16, 16]},
              {"name": "Diamond", "rect": [16, 0, 16, 16], "pivot": [0, 1], "border": [1, 2, 3, 4]}]})";

// A fresh engine context whose resources folder is an empty temporary folder.
class ResourcesTest : public ::testing::Test {
 protected:
  // The scope makes this engine the current one, which the static Resources and AddressableStore
  // calls of the cases work on.
  ResourcesTest() : engine_(EngineOptions{"media", true, -1}), scope_(engine_) {
    engine_.environment().SetResourcesPath(root_.string());
  }
  // The body runs before any member is destroyed, so the engine shuts down with its scope still in
  // place and its resources folder still on disk.
  ~ResourcesTest() override { engine_.Shutdown(); }
  void Write(const std::string& relative, const std::string& text) {
    platform::testing::WriteFileBytes(root_ / relative, text);
  }

  // The order of these members matters: root_ reads folder_ and scope_ takes engine_, so each is
  // declared after what it needs. Destruction runs backwards, so the folder outlives the engine.
  platform::testing::ScratchFolder folder_{"media"};
  fs::path root_ = folder_.path();
  Engine engine_;
  EngineScope scope_;
};

TEST(SpriteSheetTest, SpritesOfASheetAndEntriesThatDoNotFit) {
  LogCapture log;
  auto sprites = SpriteSheet::Parse(kSheet, "Currency");
  // The entry that does not fit still takes its place as a null, so callers that index the list
  // have to check for null.
  ASSERT_EQ(sprites.size(), 3u);
  ASSERT_TRUE(sprites[0]);
  EXPECT_EQ(sprites[0]->name, "Gold");
  // No pivot is given for "Gold", which puts it at the centre: half of 16 on each axis, in pixels.
  EXPECT_EQ(sprites[0]->pivot(), (Vector2{8, 8}));
  EXPECT_EQ(sprites[1], nullptr);  // reaches past the texture
  EXPECT_TRUE(log.Contains("lies outside the texture"));
  ASSERT_TRUE(sprites[2]);
  // The sheet gives the pivot as a fraction of the rectangle: (0, 1) of 16 by 16 becomes (0, 16)
  // pixels.
  EXPECT_EQ(sprites[2]->pivot(), (Vector2{0, 16}));
  EXPECT_EQ(sprites[2]->border(), (SpriteBorder{1, 2, 3, 4}));
  EXPECT_EQ(sprites[0]->texture(), sprites[2]->texture());
  // Picking goes by name, an empty name takes the first entry, and the name of an entry left null
  // finds nothing.
  EXPECT_EQ(SpriteSheet::Pick(sprites, "Diamond"), sprites[2]);
  EXPECT_EQ(SpriteSheet::Pick(sprites, ""), sprites[0]);
  EXPECT_EQ(SpriteSheet::Pick(sprites, "Outside"), nullptr);
}

// Faults in the sheet's structure throw and yield no sprites at all, unlike a rectangle outside
// the texture, which costs one entry. The texts lack an object, a texture, a usable width, a
// sprite list, or four numbers in a rectangle.
TEST(SpriteSheetTest, TextThatIsNoSheetIsRefused) {
  for (const char* bad :
       {"", "[]", "{\"sprites\": []}", R"({"texture": {"width": 0, "height": 4}, "sprites": []})",
        R"({"texture": {"width": 99999, "height": 4}, "sprites": []})", R"({"texture": {"width": 4, "height": 4}})",
        R"({"texture": {"width": 4, "height": 4}, "sprites": [{"rect": [0, 0, 1]}]})",
        R"({"texture": {"width": 4, "height": 4}, "sprites": [{"rect": [0, 0, "a", 1]}]})"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(SpriteSheet::Parse(bad, "bad"), std::runtime_error);
  }
}

TEST(SpriteSheetTest, References) {
  EXPECT_EQ(SpriteSheet::SplitReference("Icons/Currency[Gold]"),
            (std::pair<std::string, std::string>{"Icons/Currency", "Gold"}));
  EXPECT_EQ(SpriteSheet::SplitReference("Icons/Currency"), (std::pair<std::string, std::string>{"Icons/Currency", ""}));
  // Without a closing bracket the text is no reference to a sprite, so it stays whole as the path,
  // bracket included.
  EXPECT_EQ(SpriteSheet::SplitReference("Odd[Name"), (std::pair<std::string, std::string>{"Odd[Name", ""}));
}

TEST_F(ResourcesTest, PathsStayInsideTheResourcesFolder) {
  Write("Data/Table.txt", "rows");
  Write("Sheet.json", kSheet);
  // Paths are given without an extension: this one finds a .txt file and the next a .json file.
  EXPECT_EQ(Resources::LoadText("Data/Table"), std::optional<std::string>("rows"));
  EXPECT_TRUE(Resources::LoadText("Sheet"));
  // An empty path, an absolute one, one that climbs out directly, one that goes down one folder
  // and up two, and one with a backslash are each refused.
  for (const char* bad : {"", "/etc/passwd", "../outside", "Data/../../outside", "Data\\Table"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(Resources::FindFile(bad));
  }
  EXPECT_FALSE(Resources::LoadText("Missing"));
}

TEST_F(ResourcesTest, SheetsAreKeptUntilUnloaded) {
  Write("UI/Currency.json", kSheet);
  Write("UI/Broken.json", "{");
  LogCapture log;
  auto first = Resources::LoadAllSprites("UI/Currency");
  ASSERT_TRUE(first);
  // The same sprite object comes back, not an equal one: the sheet is parsed once and then kept.
  EXPECT_EQ(Resources::LoadSprite("UI/Currency[Diamond]"), (*first)[2]);
  EXPECT_EQ(Resources::LoadSprite("UI/Currency"), (*first)[0]);
  EXPECT_EQ(Resources::LoadSprite("UI/Currency[None]"), nullptr);
  EXPECT_FALSE(Resources::LoadAllSprites("UI/Missing"));
  EXPECT_FALSE(Resources::LoadAllSprites("UI/Broken"));
  // A sheet that exists but does not parse is reported in the log, and the caller gets an empty
  // result instead of an exception.
  EXPECT_TRUE(log.Contains("'UI/Broken' does not read"));
  Resources::UnloadUnusedAssets();
  // `first` still refers to the old sprites, but the store of sheets has let go of them, so this
  // load reads the file again and makes new objects.
  EXPECT_NE(Resources::LoadSprite("UI/Currency[Diamond]"), (*first)[2]);
}

TEST_F(ResourcesTest, StoreLoadsBuiltInSpritesAndAudioAndCountsHandles) {
  Write("UI/Currency.json", kSheet);
  Write("Audio/Click.json", R"({"length": 0.25, "channels": 2})");
  ResourcesAddressableStore store;
  AssetHandle gold = store.LoadAssetAsync(AssetKind::Sprite, "UI/Currency[Gold]");
  EXPECT_TRUE(gold.IsValid());
  // Even a file that is at hand does not finish inside the load call; the handle is valid but
  // pending until it is waited for.
  EXPECT_FALSE(gold.IsDone());
  store.WaitForCompletion(gold);
  ASSERT_EQ(gold.Status(), AsyncOperationStatus::Succeeded);
  EXPECT_EQ(gold.Result().sprite->name, "Gold");
  AssetHandle click = store.LoadAssetAsync(AssetKind::AudioClip, "Audio/Click");
  store.WaitForCompletion(click);
  ASSERT_TRUE(click.Result().audioClip);
  EXPECT_FLOAT_EQ(click.Result().audioClip->length, 0.25f);
  EXPECT_EQ(click.Result().audioClip->channels, 2);
  // The sheet exists but has no such sprite. That ends as a failed handle with an empty result,
  // and waiting for it does not throw.
  AssetHandle none = store.LoadAssetAsync(AssetKind::Sprite, "UI/Currency[Ruby]");
  store.WaitForCompletion(none);
  EXPECT_EQ(none.Status(), AsyncOperationStatus::Failed);
  EXPECT_FALSE(none.Result().sprite);
  // A failed load counts as live until it is released: gold, click and none make 3, of which gold
  // and click succeeded.
  EXPECT_EQ(store.liveCount(), 3);
  EXPECT_EQ(store.succeededCount(), 2);

  // Copies of a handle share one operation, so releasing through either makes both invalid and
  // empties their result.
  AssetHandle copy = gold;
  store.Release(gold);
  EXPECT_FALSE(copy.IsValid());
  EXPECT_FALSE(copy.Result().sprite);
  store.Release(copy);  // already released: nothing
  store.Release(none);
  // Gold and none were released; the second release of gold through its copy is not counted. Of
  // three live handles one is left, the sound.
  EXPECT_EQ(store.releaseCount(), 2);
  EXPECT_EQ(store.liveCount(), 1);
  EXPECT_EQ(store.LiveCount(AssetKind::AudioClip, "Audio/Click"), 1);
  EXPECT_EQ(store.LiveCount(AssetKind::Sprite, "UI/Currency[Gold]"), 0);
}

// A PCM WAV file of `frames` silent frames.
std::string Wav(int channels, int rate, int bits, int frames) {
  // Writes a number lowest byte first, as RIFF files store it: 22050 is 0x5622, so four bytes come
  // out as 22 56 00 00.
  auto le = [](uint32_t v, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
  };
  // Bytes of sound: 11025 frames of one 16-bit channel take 11025 * 1 * 16 / 8 = 22050.
  const uint32_t data = static_cast<uint32_t>(frames * channels * bits / 8);
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
  // for the data chunk's header make 36, plus the data. The whole header is 44 bytes. In the
  // format chunk, 16 is its size and 1 means PCM.
  return "RIFF" + le(36 + data, 4) + "WAVE" + "fmt " + le(16, 4) + le(1, 2) + le(channels, 2) + le(rate, 4) +
         le(rate * channels * bits / 8, 4) + le(channels * bits / 8, 2) + le(bits, 2) + "data" + le(data, 4) +
         std::string(data, '\0');
}

TEST_F(ResourcesTest, WavSoundsLoadAsClipsOfTheirLengthAndOthersAreRefused) {
  // The length is frames over rate: 11025 / 22050 is half a second, and 88200 / 44100 below is
  // two, whatever the channel count.
  Write("Sounds/Click.wav", Wav(1, 22050, 16, 11025));
  Write("Musics/Meadow.wav", Wav(2, 44100, 16, 88200));
  // Forty bytes end right after the word "data", before the four bytes that give its size.
  Write("Sounds/Short.wav", Wav(1, 22050, 16, 100).substr(0, 40));  // its data chunk cut off
  Write("Sounds/Text.wav", "not a sound at all");
  ResourcesAddressableStore store;
  // A load may be refused by an exception or by a failed status; both come out as null here, so
  // the cases below need not tell them apart.
  auto load = [&](const char* address) {
    AssetHandle h = store.LoadAssetAsync(AssetKind::AudioClip, address);
    try {
      store.WaitForCompletion(h);
    } catch (const std::exception&) {}
    return h.Status() == AsyncOperationStatus::Succeeded ? h.Result().audioClip : nullptr;
  };
  const AudioClipRef click = load("Sounds/Click.wav");
  ASSERT_TRUE(click);
  // The clip is named after its file, without folder or extension.
  EXPECT_EQ(click->name, "Click");
  EXPECT_FLOAT_EQ(click->length, 0.5f);
  EXPECT_EQ(click->frequency, 22050);
  const AudioClipRef music = load("Musics/Meadow.wav");
  ASSERT_TRUE(music);
  EXPECT_EQ(music->name, "Meadow");
  EXPECT_FLOAT_EQ(music->length, 2.0f);
  EXPECT_EQ(music->channels, 2);
  EXPECT_FALSE(load("Sounds/Short.wav"));
  EXPECT_FALSE(load("Sounds/Text.wav"));
  EXPECT_FALSE(load("Sounds/Missing.wav"));
}

TEST_F(ResourcesTest, StoreRaisesTheErrorsOfALoadAndKeepsTheHandle) {
  Write("UI/Broken.json", R"({"texture": {"width": 4, "height": 4}})");
  ResourcesAddressableStore store;
  AssetHandle broken = store.LoadAssetAsync(AssetKind::Sprite, "UI/Broken");
  // Waiting is where an error raised during the load reaches the caller. This sheet has a texture
  // but no sprite list, so parsing throws. The handle stays valid afterwards and still has to be
  // released like any other.
  EXPECT_THROW(store.WaitForCompletion(broken), std::runtime_error);
  EXPECT_TRUE(broken.IsValid());
  EXPECT_EQ(broken.Status(), AsyncOperationStatus::Failed);
  // A registered loader runs in place of a file lookup, and the message of what it throws is kept
  // on the operation.
  store.Register(AssetKind::AudioClip, "Boom", []() -> AssetResult { throw std::runtime_error("disk on fire"); });
  AssetHandle boom = store.LoadAssetAsync(AssetKind::AudioClip, "Boom");
  EXPECT_THROW(store.WaitForCompletion(boom), std::runtime_error);
  EXPECT_EQ(boom.operation()->error, "disk on fire");
}

TEST_F(ResourcesTest, TemplatesAreInactiveUntilReleasedAndThenDestroyed) {
  ResourcesAddressableStore store;
  int built = 0;
  // The factory does not turn its object off, yet the handle's template is inactive; it counts its
  // calls to show that one load builds one object.
  store.RegisterTemplate("Effects/Hit", [&] {
    ++built;
    return GameObject::Create("Hit");
  });
  AssetHandle a = store.LoadAssetAsync(AssetKind::Template, "Effects/Hit");
  store.WaitForCompletion(a);
  Ref<GameObject> hit = a.Result().templateObject;
  ASSERT_TRUE(hit);
  EXPECT_FALSE(hit->activeSelf());
  EXPECT_EQ(built, 1);
  store.Release(a);
  // The object is looked at after a tick, which gives a deferred destruction its frame to happen;
  // the Ref then reads as null instead of dangling.
  engine_.Tick(0.016f);
  EXPECT_FALSE(hit);
  AssetHandle sprite = store.LoadAssetAsync(AssetKind::Sprite, "Effects/Hit");  // another kind: not registered
  store.WaitForCompletion(sprite);
  EXPECT_EQ(sprite.Status(), AsyncOperationStatus::Failed);
}

TEST_F(ResourcesTest, EachContextHasItsOwnStore) {
  IAddressableStore& mine = AddressableStore::Instance();
  // With nothing set, a context makes do with a store over its resources folder.
  EXPECT_NE(dynamic_cast<ResourcesAddressableStore*>(&mine), nullptr);
  {
    Engine other(EngineOptions{"other", true, -1});
    EngineScope scope(other);
    // The inner scope makes the other engine current until the block ends, and Instance follows
    // it.
    EXPECT_NE(&AddressableStore::Instance(), &mine);
  }
  auto custom = std::make_shared<ResourcesAddressableStore>();
  AddressableStore::SetCurrent(custom);
  EXPECT_EQ(&AddressableStore::Instance(), custom.get());
  AddressableStore::SetCurrent(nullptr);
  // Setting null drops the custom store and a default one takes over. The local pointer keeps the
  // custom store alive, so its address cannot have been reused.
  EXPECT_NE(&AddressableStore::Instance(), custom.get());
}

TEST_F(ResourcesTest, AnimatorPlaysRebindsAndAdvances) {
  auto* animator = GameObject::Create("Tap")->AddComponent<Animator>();
  animator->AddState("Idle", 1.0f);
  animator->AddState("Pulse", 0.5f, false);
  animator->SetBool("shown", true);
  // Starts halfway through the state; the time is a fraction of its length, not seconds.
  animator->Play("Pulse", 0, 0.5f);
  animator->Update(0);
  EXPECT_EQ(animator->currentStateHash(), Animator::StringToHash("Pulse"));
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.5f);
  // One second is two lengths of "Pulse", which would lead to 2.5 passes; without looping it is
  // held at 1.
  animator->Update(1.0f);  // not looping: stays at its end
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 1.0f);
  LogCapture log;
  animator->Play("Missing");
  animator->Play("Idle", 1);
  // An unknown state and a layer that does not exist each log one line.
  EXPECT_EQ(log.Lines().size(), 2u);
  // Rebinding returns to the first state added and forgets the parameters.
  animator->Rebind();
  EXPECT_EQ(animator->currentStateHash(), Animator::StringToHash("Idle"));
  EXPECT_FALSE(animator->GetBool("shown"));
  // "Idle" lasts one second, so 1.25 seconds is one full pass and a quarter, and the whole pass is
  // dropped.
  animator->Update(1.25f);  // looping
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.25f);
}

}  // namespace asset_store_test
