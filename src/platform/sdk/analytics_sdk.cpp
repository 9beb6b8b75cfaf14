#include "platform/sdk/analytics_sdk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/core/threads.h"

namespace engine::sdk {
namespace {

DependencyStatus RunCheck(DependencyStatus configured, bool outboxUsable) {
    // Without its outbox the client has nowhere to put events: that is a missing dependency.
    if (configured == DependencyStatus::Available && !outboxUsable) {
        return DependencyStatus::UnavailableMissing;
    }
    return configured;
}

// Past this, an unterminated tail is not one of our lines.
constexpr off_t kLongestTail = 1 << 20;

// The offset just past the last newline before `size`, or 0 when there is none.
off_t LastLineEnd(int fd, off_t size) {
    char chunk[4096];
    off_t end = size;
    while (end > 0) {
        const off_t begin = end > off_t{sizeof chunk} ? end - off_t{sizeof chunk} : 0;
        const ssize_t n = ::pread(fd, chunk, static_cast<size_t>(end - begin), begin);
        if (n <= 0) return 0;
        for (ssize_t i = n; i > 0; --i) {
            if (chunk[i - 1] == '\n') return begin + i;
        }
        end = begin;
    }
    return 0;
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

AnalyticsSdk::AnalyticsSdk(const std::filesystem::path& folder) : outboxPath_(folder / kOutboxFileName) {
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
    MendTornTail();
}

// A single write(2) is not all-or-nothing under SIGKILL: the kernel checks for a fatal
// signal between the pages it copies, so a line that crosses a 4 KiB boundary of the file can
// be cut in two. Such a line belongs to a frame that never finished; an earlier run (or a
// full disk, or a power cut) may have left one at the end. Drop a tail that is not a whole
// record; a whole record that only lacks its newline gets one.
void AnalyticsSdk::MendTornTail() {
    struct stat st {};
    char last = '\n';
    if (::fstat(fd_, &st) != 0 || st.st_size == 0) return;
    if (::pread(fd_, &last, 1, st.st_size - 1) != 1 || last == '\n') return;
    const off_t start = LastLineEnd(fd_, st.st_size);
    const off_t length = st.st_size - start;
    bool whole = false;
    if (length <= kLongestTail) {
        std::string tail(static_cast<size_t>(length), '\0');
        whole = ::pread(fd_, tail.data(), tail.size(), start) == length && nlohmann::json::accept(tail);
    }
    if (whole) {
        Append("\n");
    } else if (::ftruncate(fd_, start) != 0) {
        tornTail_ = true;  // could not cut it off: at least start our lines on a fresh one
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
    checkStartedAt_ = now_;
    auto work = [this, configured, outboxUsable] {
        const DependencyStatus status = RunCheck(configured, outboxUsable);
        std::lock_guard lock(checkMutex_);
        checkDone_ = status;
    };
    if constexpr (!engine::kHasThreads) {
        work();  // a build without threads: the answer still waits for Update
        return;
    }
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
    // A torn line we could not take back: close it off in the same write.
    const std::string text = tornTail_ ? "\n" + line : line;
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd_, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            outboxError_ = "cannot write " + outboxPath_.string() + ": " + std::strerror(errno);
            // Take back the part that did go out, so the file keeps whole lines only.
            const auto written = static_cast<off_t>(text.size() - left);
            struct stat st {};
            if (written > 0 && !(::fstat(fd_, &st) == 0 && ::ftruncate(fd_, st.st_size - written) == 0)) {
                tornTail_ = true;
            }
            return;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    tornTail_ = false;
}

void AnalyticsSdk::Update(double now) {
    if (std::isfinite(now) && now > now_) now_ = now;
    // The answer comes on the first frame after the check began, however fast the thread
    // was: a run with a fixed frame time then sees it on the same frame every time.
    if (checker_.joinable() && now_ > checkStartedAt_) checker_.join();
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
