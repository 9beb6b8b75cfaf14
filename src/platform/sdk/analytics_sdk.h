// Analytics client. Events are bare names: each one is kept in memory in order (the driver
// reads them) and appended as one JSON line to an outbox file that outlives a killed process:
// every line goes out in a single append-mode write as soon as it is logged, and a line cut
// short by a kill mid-write is dropped when the outbox is next opened.
// The dependency check runs on a background thread; its result is handed to the caller from
// Update, on the main thread.
#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine::sdk {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableMissing,
    UnavailableUpdateRequired,
    UnavailableOther,
};

// The status's name as the SDK spells it ("Available", "UnavailableOther", ...).
std::string_view DependencyStatusName(DependencyStatus status);

class AnalyticsSdk {
public:
    static constexpr const char* kOutboxFileName = "analytics_outbox.jsonl";

    // Creates `folder` if missing and opens its outbox for appending. A folder that cannot
    // be used leaves the SDK working in memory; outboxError() says why, and the dependency
    // check then reports the SDK unavailable.
    explicit AnalyticsSdk(const std::filesystem::path& folder);
    ~AnalyticsSdk();
    AnalyticsSdk(const AnalyticsSdk&) = delete;
    AnalyticsSdk& operator=(const AnalyticsSdk&) = delete;

    // Starts the check on a background thread; `done` runs from a later Update. A call while
    // a check is under way waits for the same result.
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done);

    // Collection is on by default; while off, events are kept in memory but not sent.
    void SetCollectionEnabled(bool enabled) { collecting_ = enabled; }

    // False, and nothing is recorded, for an empty name.
    bool LogEvent(std::string_view name);

    void Update(double now);

    const std::vector<std::string>& events() const { return events_; }
    const std::filesystem::path& outboxPath() const { return outboxPath_; }
    const std::string& outboxError() const { return outboxError_; }
    bool collecting() const { return collecting_; }

    // What the next dependency check finds (tests and the driver); Available by default.
    void SetDependencyCheckResult(DependencyStatus status) { checkResult_ = status; }

private:
    void MendTornTail();
    void Append(const std::string& line);

    std::filesystem::path outboxPath_;
    std::string outboxError_;
    int fd_ = -1;
    bool tornTail_ = false;  // a cut line is still at the end of the file
    double now_ = 0.0;
    bool collecting_ = true;
    std::vector<std::string> events_;

    DependencyStatus checkResult_ = DependencyStatus::Available;
    std::vector<std::function<void(DependencyStatus)>> waiting_;
    std::thread checker_;
    double checkStartedAt_ = 0.0;  // the time of the frame the running check began in
    std::mutex checkMutex_;
    std::optional<DependencyStatus> checkDone_;  // guarded by checkMutex_
};

}  // namespace engine::sdk
