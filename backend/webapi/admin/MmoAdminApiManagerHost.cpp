/*
 * Feeds deployment settings to the shared admin web API client, forwards port calls to it, and
 * packs icons and a card table into a zip. Awake reads the settings into the component's fields
 * and Start copies those fields into the client, so a field changed between the two still takes
 * effect. The port methods turn plain strings, numbers and vectors into the client's types, wrap
 * the completion callback and pass the error and timeout callbacks on as they are. Packing does
 * not depend on that configuration: it gathers files in one folder, zips the folder, then reads
 * the archive back into memory.
 */
#include "backend/webapi/admin/MmoAdminApiManagerHost.h"

#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "backend/webapi/WebApiHostSettings.h"
#include "backend/webapi/admin/MmoAdminApiManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"

namespace KDR::Mmo::Manager::Admin {

namespace fs = std::filesystem;

namespace {

// A missing source folder counts as empty, which lets the caller list folders that a project may
// not have. The scan does not descend into sub-folders, and the extension match is exact, so
// "a.PNG" is passed over. The target folder must already exist. Names are flattened into it, so a
// later copy replaces an earlier file of the same name.
void CopyPngs(const fs::path& from, const fs::path& to) {
  if (!fs::is_directory(from)) return;
  for (const auto& entry : fs::directory_iterator(from))
    if (entry.is_regular_file() && entry.path().extension() == ".png")
      fs::copy_file(entry.path(), to / entry.path().filename(), fs::copy_options::overwrite_existing);
}

// The folder's files and sub-folders, in sorted order so two packs of one tree are alike.
void ZipFolder(const fs::path& folder, const fs::path& archivePath) {
  int code = 0;
  zip_t* archive = zip_open(archivePath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!archive) throw std::runtime_error("Cannot create " + archivePath.string());
  // Leaves by throwing, so code after a call to it never runs. The message is built before
  // zip_discard because the error text belongs to the archive handle, which the discard frees
  // along with the unsaved entries.
  auto fail = [&](const std::string& what) {
    std::string message = what + ": " + zip_strerror(archive);
    zip_discard(archive);
    throw std::runtime_error(message);
  };
  std::vector<fs::path> entries;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    entries.push_back(fs::relative(entry.path(), folder));
  // Directory iteration order is unspecified, hence the sort. Paths compare part by part, so a
  // folder comes before its contents: "Card.txt", "UIIcon", "UIIcon/a.png".
  std::sort(entries.begin(), entries.end());
  for (const auto& rel : entries) {
    // Zip entry names use forward slashes on every platform, which generic_string gives.
    const std::string name = rel.generic_string();
    const fs::path full = folder / rel;
    if (fs::is_directory(full)) {
      if (zip_dir_add(archive, name.c_str(), ZIP_FL_ENC_UTF_8) < 0) fail("Cannot add " + name);
      continue;
    }
    // Start 0 with length -1 means the whole file. libzip opens the source here but reads the
    // content during zip_close, so the files must stay in place until then.
    zip_source_t* source = zip_source_file(archive, full.c_str(), 0, -1);
    if (!source) fail("Cannot read " + full.string());
    if (zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
      // A successful zip_file_add hands the source to the archive; after a failed one it still
      // belongs to this function and must be freed before throwing.
      zip_source_free(source);
      fail("Cannot add " + name);
    }
  }
  // The archive is written to disk here. On failure libzip keeps the handle open, so fail can
  // still read its error and discard it.
  if (zip_close(archive) != 0) fail("Cannot write " + archivePath.string());
}

}  // namespace

// A timeout that is not a number leaves the field's default of 100 in place.
void MmoAdminApiManagerHost::Awake() {
  LoadWebApiHostSettings({kUrlSetting, kVersionSetting, kSecretKeySetting, kTimeOutSetting}, "MmoAdminApiManagerHost",
                         apiUrl, apiVersion, apiSecretKey, timeOut);
}

void MmoAdminApiManagerHost::Start() {
  MmoAdminApiManager& client = MmoAdminApiManager::Instance();
  client.apiUrl = apiUrl;
  client.apiVersion = apiVersion;
  client.apiSecretKey = apiSecretKey;
  client.timeOut = timeOut;
  client.CompleteInitialization();
  // Without an address the component does not register for the port, though the client has still
  // received its settings. The check on binding_ keeps a repeated call from registering twice, and
  // the binding ends with the component that holds it.
  if (!apiUrl.empty() && !binding_) binding_.emplace(this);
}

// ---- the port

namespace {

// Adapts a callback without arguments to the client's typed answer, which it drops. T appears in
// no parameter, so callers must name the response type. An empty callback is accepted and ignored.
template <class T>
MmoAdminApiManager::Answer<T> Then(IMmoAdminApiManager::Done done) {
  return [done = std::move(done)](std::shared_ptr<T>) {
    if (done) done();
  };
}

}  // namespace

void MmoAdminApiManagerHost::SendZns(const std::string& phoneNumber, const std::string& templateId,
                                     const std::vector<std::pair<std::string, std::string>>& templateData,
                                     Done onComplete, Failed onError, TimedOut onTimeout) {
  platform::List<MmoAdminApiManager::ZnsTemplateData> data;
  for (const auto& [key, value] : templateData) data.push_back(MmoAdminApiManager::ZnsTemplateData(key, value));
  MmoAdminApiManager::Instance().SendZns(phoneNumber, templateId, data,
                                         Then<DataModels::Admin::Response::SendZnsResponse>(std::move(onComplete)),
                                         std::move(onError), std::move(onTimeout));
}

void MmoAdminApiManagerHost::SendOtp(const std::string& otp, const std::string& email, const std::string& username,
                                     Done onComplete, Failed onError, TimedOut onTimeout) {
  MmoAdminApiManager::Instance().SendOtp(otp, email, username,
                                         Then<DataModels::Admin::Response::SendOtpResponse>(std::move(onComplete)),
                                         std::move(onError), std::move(onTimeout));
}

void MmoAdminApiManagerHost::SendPushNotification(const std::vector<std::string>& receiverTokens,
                                                  const std::string& title, const std::string& message, Done onComplete,
                                                  Failed onError, TimedOut onTimeout) {
  platform::List<platform::Str> tokens;
  for (const std::string& token : receiverTokens) tokens.push_back(platform::Str(token));
  MmoAdminApiManager::Instance().SendPushNotification(
      MmoAdminApiManager::PushNotificationRequest(std::move(tokens), title, message),
      Then<DataModels::Admin::Response::PushNotificationResponse>(std::move(onComplete)), std::move(onError),
      std::move(onTimeout));
}

void MmoAdminApiManagerHost::GetAdminTasks(const std::string& requester, TasksReceived onComplete, Failed onError,
                                           TimedOut onTimeout) {
  // Copies the answer into the port's plain records, so callers need none of the client's data
  // types. A null response gives an empty list and null entries are skipped; onComplete still runs
  // in both cases.
  auto received = [onComplete = std::move(onComplete)](
                      std::shared_ptr<DataModels::Admin::Response::GetAdminTasksResponse> response) {
    std::vector<AdminTask> tasks;
    if (response)
      for (const auto& task : response->tasks)
        if (task)
          tasks.push_back({task->id, task->username.str(), task->taskName.str(), task->taskDetail.str(),
                           static_cast<int32_t>(task->status)});
    if (onComplete) onComplete(std::move(tasks));
  };
  // The final false turns response logging off for this call.
  MmoAdminApiManager::Instance().GetAdminTasks(requester, std::move(received), std::move(onError), std::move(onTimeout),
                                               false);
}

void MmoAdminApiManagerHost::CompleteAdminTask(const std::string& requester, int32_t taskId, int32_t status,
                                               Done onComplete, Failed onError, TimedOut onTimeout) {
  // The port carries the status as a plain number, the reverse of the cast in GetAdminTasks; 1
  // stands for Completed.
  MmoAdminApiManager::Instance().CompleteAdminTask(
      requester, taskId, static_cast<DataModels::Common::AdminTaskStatusType>(status),
      Then<DataModels::Admin::Response::CompleteAdminTaskResponse>(std::move(onComplete)), std::move(onError),
      std::move(onTimeout));
}

void MmoAdminApiManagerHost::CreateAdminTask(const std::string& username, const std::string& taskName,
                                             const std::string& receiver, const std::string& requester, Done onComplete,
                                             Failed onError, TimedOut onTimeout) {
  DataModels::Common::Tasks::BaseTask task(username, taskName);
  // A new BaseTask is addressed to "Admin", so the receiver has to be set after construction.
  task.receiver = receiver;
  MmoAdminApiManager::Instance().CreateAdminTask(
      task, requester, Then<DataModels::Admin::Response::CreateAdminTaskResponse>(std::move(onComplete)),
      std::move(onError), std::move(onTimeout));
}

void MmoAdminApiManagerHost::CreateTransferTask(const std::string& userName, const std::string& sourceServerId,
                                                const std::string& targetServerId, Done onComplete, Failed onError,
                                                TimedOut onTimeout) {
  DataModels::Common::Tasks::TransferAccountTask task(
      userName, DataModels::Common::AdminTaskTypeName(DataModels::Common::AdminTaskType::REQUEST_TRANSFER_SERVER),
      sourceServerId, targetServerId);
  // For a move from "7" to "9" the task is received by "9" and requested by "7", the second
  // argument below.
  task.receiver = targetServerId;
  MmoAdminApiManager::Instance().CreateAdminTask(
      task, sourceServerId, Then<DataModels::Admin::Response::CreateAdminTaskResponse>(std::move(onComplete)),
      std::move(onError), std::move(onTimeout));
}

std::optional<std::string> MmoAdminApiManagerHost::CreateGameData() {
  fs::path resources = fs::absolute(platform::Application::resourcesPath()).lexically_normal();
  // A trailing separator leaves an empty last part: "/proj/Resources/" becomes "/proj/Resources"
  // here, and its parent is then "/proj". Without this step the parent would be the resources
  // folder itself.
  if (resources.filename().empty()) resources = resources.parent_path();
  fs::path project = resources.parent_path();
  platform::Debug::Log("Project path: " + project.string());
  fs::path base = project / "Assets" / "Game";
  platform::Debug::Log("Base path: " + base.string());
  return CreateGameData(base.string());
}

std::optional<std::string> MmoAdminApiManagerHost::CreateGameData(const std::string& basePath) {
  const fs::path base = basePath;
  const fs::path output = base / "game_data";
  const fs::path zipFile = base / "game_data.zip";
  // Clears the previous run's output first, so icons since removed from the project do not linger
  // in the new archive.
  if (fs::exists(output)) fs::remove_all(output);
  if (fs::exists(zipFile)) fs::remove(zipFile);
  const fs::path icons = output / "UIIcon";
  // Creates the output folder as well, and must come before the copies. It also gives the archive
  // at least the "UIIcon" entry, even when no icon is found.
  fs::create_directories(icons);

  // Order matters when names clash: an icon in "Skin" replaces one of the same name from
  // "UIIcons", and event icons, copied afterwards, replace both.
  const fs::path sources[] = {base / "GameAssets" / "UIIcons", base / "GameAssets" / "Artifact",
                              base / "GameAssets" / "Skin", base / "GameAssets" / "AvatarFrame",
                              base / "Archive" / "IconStats"};
  for (const auto& source : sources) CopyPngs(source, icons);
  if (fs::is_directory(base / "Event")) {
    for (const auto& entry : fs::directory_iterator(base / "Event"))
      if (entry.is_directory()) CopyPngs(entry.path() / "UIIcon", icons);
  }
  const fs::path cards = base / "Resources" / "Data" / "Card.txt";
  // The card table is optional; without it the archive holds just the icons.
  if (fs::is_regular_file(cards)) fs::copy_file(cards, output / "Card.txt", fs::copy_options::overwrite_existing);

  if (!fs::is_directory(output)) {
    platform::Debug::LogError("game_data folder not found!");
    return std::nullopt;
  }
  if (fs::exists(zipFile)) fs::remove(zipFile);
  // The archive lies beside the output folder, not inside it, so it cannot pack itself.
  ZipFolder(output, zipFile);
  // Opened after ZipFolder has closed the archive, and in binary mode so that no byte is
  // translated.
  std::ifstream in(zipFile, std::ios::binary);
  if (!in) throw std::runtime_error("Cannot read " + zipFile.string());
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  platform::Debug::Log("ZIP file created successfully!");
  platform::Debug::Log("ZIP file byte stream size: " + std::to_string(bytes.size()));
  return bytes;
}

}  // namespace KDR::Mmo::Manager::Admin
