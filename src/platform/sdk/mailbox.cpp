#include "platform/sdk/mailbox.h"

#include <algorithm>

namespace engine::sdk {

void Mailbox::Post(double due, std::function<void()> action) {
    entries_.push_back({due, nextSeq_++, std::move(action)});
}

void Mailbox::Deliver(double now) {
    // Take what is due out first: whatever the actions post lands in entries_ afterwards and
    // so waits for the next call.
    std::vector<Entry> due;
    auto keep = std::stable_partition(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.due > now; });
    due.assign(std::make_move_iterator(keep), std::make_move_iterator(entries_.end()));
    entries_.erase(keep, entries_.end());
    std::sort(due.begin(), due.end(),
              [](const Entry& a, const Entry& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
    for (auto& e : due) e.action();
}

}  // namespace engine::sdk
