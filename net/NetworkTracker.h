#pragma once
// Traffic totals per message type, per command, per call, per object state and per named sample,
// written to the console as a one-line summary or a detailed report, on request or every few
// minutes. The totals grow for the life of the component; the message tables are fed from the
// replication layer's per-message diagnostics of its engine context while `tracking` is on.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/replication/NetworkDiagnostics.h"

class NetworkTracker : public platform::Component {
 public:
  struct CountAndBytes {
    uint32_t count = 0;
    uint64_t bytes = 0;
    bool operator==(const CountAndBytes&) const = default;
  };
  struct MessageRecord {
    std::string message;
    int channel = 0;
    std::size_t bytes = 0;
    int count = 1;
  };

  // The last tracker that woke in this engine context (null once it is destroyed).
  static NetworkTracker* Instance();

  // Report period in minutes of frames (3600 frames a minute); below 1, no periodic report.
  int32_t logIntervalInMinutes = -1;
  bool tracking = true;
  // Keep a record of every message as well.
  bool trackingRaw = false;

  std::map<std::string, uint64_t> _in, _out;
  std::map<std::string, CountAndBytes> _inRPC, _outRPC;
  std::map<std::string, CountAndBytes> _inCmd, _outCmd;
  std::map<std::string, uint64_t> _inEntityStateTotal, _outEntityStateTotal;
  std::map<std::string, std::vector<MessageRecord>> _inRaw, _outRaw;
  std::map<uint32_t, std::string> _objectNameLookup;
  std::map<std::string, CountAndBytes> _inSample, _outSample;

  bool Tracking() const { return tracking; }
  void SetTracking(bool on) { tracking = on; }

  // One message of `messageSize` bytes under `messageName` (a negative size adds no bytes).
  void AddOutSampleMessage(std::string_view messageName, int32_t messageSize);
  void AddInSampleMessage(std::string_view messageName, int32_t messageSize);

  void OnInMessage(const platform::NetworkMessageInfo& message);
  void OnOutMessage(const platform::NetworkMessageInfo& message);

  std::string GetSimpleLog() const;
  std::string GetDetailedLog() const;
  // The report of Instance() as an information line; the error "NetworkTracker.Instance is null."
  // without one.
  static void LogSimpleTracking();
  static void LogDetailedTracking();
  void TestSimple() { LogSimpleTracking(); }
  void TestDetail() { LogDetailedTracking(); }

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  static void LogReport(std::string (NetworkTracker::*report)() const);
  void Count(const platform::NetworkMessageInfo& message, bool incoming);
  const std::string& ObjectName(uint32_t netId);
  int inListener_ = 0;
  int outListener_ = 0;
};
