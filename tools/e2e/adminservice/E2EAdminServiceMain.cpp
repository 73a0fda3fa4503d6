// e2e-admin-service: the loopback stand-in of the admin web service for end-to-end runs
// (E2EAdminService.h). `--help` lists the flags; the shared secret comes from ADMIN_API_SECRET_KEY.
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "tools/e2e/adminservice/E2EAdminService.h"
#include "tools/e2e/adminservice/LoopbackHttpServer.h"

namespace {

// Shared by the signal handler, which sets it, and the loop in Serve, which polls it; it is not
// cleared again, so one signal is enough to end the run.
std::atomic<bool> stopRequested{false};

void OnStopSignal(int) { stopRequested.store(true); }

// getenv returns null for an unset name, and building a std::string from null is undefined, so
// unset becomes empty text. Parse therefore cannot tell an unset variable from an empty one.
std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace e2e_admin;
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  std::optional<ServiceOptions> options = ServiceOptions::Parse(args, &Variable, error);
  if (!options) {
    std::cerr << "e2e-admin-service: " << error << std::endl;
    // Exit codes tell a calling script what failed: 2 for flags or settings, 1 for a port that
    // could not be opened, 0 for help or a normal stop.
    return 2;
  }
  if (options->help) {
    std::cout << ServiceOptions::HelpText();
    return 0;
  }
  std::signal(SIGTERM, OnStopSignal);
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGPIPE, SIG_IGN);
  LoopbackHttpServer server;
  if (!server.Listen(options->port, error)) {
    std::cerr << "e2e-admin-service: " << error << std::endl;
    return 1;
  }
  // The options are moved out here, so the port has to be read from them before this line.
  AdminService service(std::move(*options));
  for (const auto& task : service.Tasks())
    std::cout << "e2e-admin-service: task " << task.id << " " << task.taskName << " for " << task.username << " queued"
              << std::endl;
  std::cout << "e2e-admin-service: listening on 127.0.0.1:" << server.Port() << std::endl;
  // Serve blocks on this thread, so draining the log and the final counts below need no lock.
  server.Serve(service, stopRequested, [&service] {
    for (const std::string& line : service.TakeLog()) std::cout << "e2e-admin-service: " << line << std::endl;
  });
  int completed = 0;
  for (const auto& task : service.Tasks()) completed += task.status == 1 ? 1 : 0;
  std::cout << "e2e-admin-service: stopped; " << service.SentCodes().size() << " one-time code(s) mailed, " << completed
            << " of " << service.Tasks().size() << " task(s) completed" << std::endl;
  return 0;
}
