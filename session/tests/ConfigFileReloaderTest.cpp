// Loading downloaded data files into the static data registry: only the files that arrived, each
// version once, a missing or broken file skipped without stopping the others.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/storage/LocalPrefs.h"
#include "data/download/VersionManifestDownloader.h"
#include "data/records/ServerInfo.h"
#include "data/static/DataHolder.h"
#include "platform/engine/Debug.h"
#include "platform/savefile/SaveCodecJson.h"
#include "platform/testing/DataFolderTest.h"
#include "session/ConfigFileReloader.h"

namespace config_file_reloader_test {

namespace BM = KDR::DataModels::BaseModels;
using D = VersionManifestDownloader;

// Each case drives static state in ConfigFileReloader: names announced through OnFilesDownloaded
// wait in a list, and ReloadDataHolderIfNeeded loads their files and remembers the version applied
// to each. A case therefore writes the file, sets the local version, announces the name and then
// reloads, in that order.
class ConfigFileReloaderTest : public platform::testing::DataFolderTest {
 protected:
  // The waiting list is static and outlives a case, so names left by an earlier case would
  // otherwise be reloaded here.
  ConfigFileReloaderTest() { ConfigFileReloader::ClearPendingDataHolderReinit(); }
  static void Write(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(D::GetLocalDataPath());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a reload can read it.
    std::ofstream(std::filesystem::path(D::GetLocalDataPath()) / (name + ".txt")) << text;
  }
  // Each call saves a new manifest with this one entry, so versions set by earlier calls are not
  // kept. The save has to come before the reload of the manifest.
  static void SetLocalVersion(const std::string& file, int32_t version) {
    auto manifest = std::make_shared<BM::VersionManifest>();
    manifest->SetVersion(file, version);
    LocalPrefs::Save(D::LOCAL_VERSION_MANIFEST_KEY, manifest);
    D::ReloadLocalVersionManifest();
  }
  // An absent table also counts as 0, so this number alone does not tell it from an empty one.
  static std::size_t Servers() {
    auto table = BM::DataHolder::Instance().GetDatas<BM::ServerInfo>();
    return table ? table->size() : 0;
  }
  platform::LogCapture log;
};

TEST_F(ConfigFileReloaderTest, OnlyTheFilesThatArrivedWaitForTheReload) {
  // The failed name carries its extension and the downloaded names do not, yet Card is still left
  // out of the waiting list.
  ConfigFileReloader::OnFilesDownloaded({"ServerInfo", "Card", "Box"}, {"Card.txt"});
  EXPECT_EQ(ConfigFileReloader::downloadedFilesToReload(), (std::vector<std::string>{"ServerInfo", "Box"}));
  EXPECT_TRUE(log.Contains("[LoginView]: Failed to download 1 files: Card.txt"));
  // A later download replaces the waiting list instead of adding to it: Box is gone afterwards.
  ConfigFileReloader::OnFilesDownloaded({"ServerInfo"}, {});
  EXPECT_EQ(ConfigFileReloader::downloadedFilesToReload(), std::vector<std::string>{"ServerInfo"});
}

TEST_F(ConfigFileReloaderTest, ADownloadedFileReplacesItsTableOncePerVersion) {
  Write("ServerInfo", R"([{"ServerId":"a","ServerName":"A"},{"ServerId":"b","ServerName":"B"}])");
  SetLocalVersion("ServerInfo.txt", 3);
  // The repeated name loads once and Missing has no file, so three names give a count of 1.
  ConfigFileReloader::OnFilesDownloaded({"ServerInfo", "ServerInfo", "Missing"}, {});
  EXPECT_EQ(ConfigFileReloader::ReloadDataHolderIfNeeded(), 1u);
  EXPECT_EQ(Servers(), 2u);
  EXPECT_EQ(BM::DataHolder::Instance().GetData<BM::ServerInfo>(1)->ServerId, "b");
  EXPECT_TRUE(log.Contains("[LoginView]: Reloaded ServerInfo from downloaded file"));
  EXPECT_TRUE(log.Contains("[LoginView]: Downloaded file Missing not found at"));
  EXPECT_EQ(ConfigFileReloader::appliedLocalConfigVersion().at("ServerInfo"), 3);

  // The same version again is skipped; a newer one loads.
  Write("ServerInfo", R"([{"ServerId":"c","ServerName":"C"}])");
  // No new download is announced, yet the log names ServerInfo again: a reload leaves the list in
  // place. The table keeps its two rows although the file now holds one.
  EXPECT_EQ(ConfigFileReloader::ReloadDataHolderIfNeeded(), 0u);
  EXPECT_TRUE(log.Contains("[LoginView]: Skip reload ServerInfo (already applied version 3)"));
  EXPECT_EQ(Servers(), 2u);
  SetLocalVersion("ServerInfo.txt", 4);
  EXPECT_EQ(ConfigFileReloader::ReloadDataHolderIfNeeded(), 1u);
  EXPECT_EQ(Servers(), 1u);
}

TEST_F(ConfigFileReloaderTest, ABrokenFileIsLoggedAndTheOthersStillLoad) {
  Write("Card", "{ not json");
  Write("ServerInfo", R"([{"ServerId":"a","ServerName":"A"}])");
  // Card comes first, so its parse failure happens before ServerInfo is reached.
  ConfigFileReloader::OnFilesDownloaded({"Card", "ServerInfo"}, {});
  EXPECT_EQ(ConfigFileReloader::ReloadDataHolderIfNeeded(), 1u);
  EXPECT_TRUE(log.Contains("[LoginView]: Failed to reload Card: "));
  EXPECT_EQ(Servers(), 1u);
  ConfigFileReloader::ClearPendingDataHolderReinit();
  EXPECT_EQ(ConfigFileReloader::ReloadDataHolderIfNeeded(), 0u);
  EXPECT_TRUE(log.Contains("[LoginView]: No downloaded files to reload"));
}

}  // namespace config_file_reloader_test
