#include "platform/sdk/analytics_sdk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <system_error>

namespace engine::sdk {
namespace {

DependencyStatus RunCheck(DependencyStatus configured, bool outboxUsable) {
    // Without its outbox the client has nowhere to put events: that is a missing dependency.
    if (configured == DependencyStatus::Available && !outboxUsable) {
        return DependencyStatus::UnavailableMissing;
    }
    return configured;
}

}  // namespace

std::string_view DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

AnalyticsSdk::AnalyticsSdk(const std::filesystem::path& folder)
    : outboxPath_(folder / kOutboxFileName) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        outboxError_ = "cannot create " + folder.string() + ": " + ec.message();
        return;
    }
    fd_ = ::open(outboxPath_.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        outboxError_ = "cannot open " + outboxPath_.string() + ": " + std::strerror(errno);
        return;
    }
    // An earlier run that died mid-write (a power cut, a full disk) may have left a torn last
    // line; start on a fresh one so our own lines stay whole.
    struct stat st {};
    char last = '\n';
    if (::fstat(fd_, &st) == 0 && st.st_size > 0 && ::pread(fd_, &last, 1, st.st_size - 1) == 1 &&
        last != '\n') {
        Append("\n");
    }
}

AnalyticsSdk::~AnalyticsSdk() {
    if (checker_.joinable()) checker_.join();
    if (fd_ >= 0) ::close(fd_);
}

void AnalyticsSdk::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    waiting_.push_back(std::move(done));
    if (checker_.joinable()) return;  // one check at a time; Update joins it
    {
        std::lock_guard lock(checkMutex_);
        if (checkDone_) return;  // finished, not yet handed over
    }
    const DependencyStatus configured = checkResult_;
    const bool outboxUsable = fd_ >= 0;
    auto work = [this, configured, outboxUsable] {
        const DependencyStatus status = RunCheck(configured, outboxUsable);
        std::lock_guard lock(checkMutex_);
        checkDone_ = status;
    };
    try {
        checker_ = std::thread(work);
    } catch (const std::system_error&) {
        work();  // no thread to be had: the answer still waits for Update
    }
}

bool AnalyticsSdk::LogEvent(std::string_view name) {
    if (name.empty()) return false;
    events_.emplace_back(name);
    if (!collecting_ || fd_ < 0) return true;
    nlohmann::ordered_json line;
    line["t"] = now_;
    line["event"] = std::string(name);
    Append(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n");
    return true;
}

void AnalyticsSdk::Append(const std::string& line) {
    // A failed write earlier may have left part of a line; close it off in the same write.
    const std::string text = tornTail_ ? "\n" + line : line;
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd_, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            outboxError_ = "cannot write " + outboxPath_.string() + ": " + std::strerror(errno);
            tornTail_ = left != text.size();
            return;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    tornTail_ = false;
}

void AnalyticsSdk::Update(double now) {
    if (std::isfinite(now) && now > now_) now_ = now;
    std::optional<DependencyStatus> status;
    {
        std::lock_guard lock(checkMutex_);
        status.swap(checkDone_);
    }
    if (!status) return;
    if (checker_.joinable()) checker_.join();
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& done : waiting) {
        if (done) done(*status);
    }
}

}  // namespace engine::sdk
