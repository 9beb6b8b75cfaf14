// The SDKs' outgoing queue. Every notification is posted here with the time it is due and is
// run only from Deliver, which the SDK calls from its Update: so a notification never fires
// inside the call that caused it, and always on the main thread between frames.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine::sdk {

class Mailbox {
public:
    void Post(double due, std::function<void()> action);

    // Runs, in order of due time then posting order, what is due by `now` and was posted
    // before this call. What the actions post waits for the next Deliver, so a handler that
    // asks again cannot spin the frame forever.
    void Deliver(double now);

    bool empty() const { return entries_.empty(); }

private:
    struct Entry {
        double due;
        uint64_t seq;
        std::function<void()> action;
    };
    std::vector<Entry> entries_;
    uint64_t nextSeq_ = 0;
};

}  // namespace engine::sdk
