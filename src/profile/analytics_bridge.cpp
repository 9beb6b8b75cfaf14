/*
 * Keeps the one sender in a function-local static, built on first use, and drops names while it is
 * empty.
 */
#include "profile/analytics_bridge.h"

namespace {
AnalyticsBridge::Sender& CurrentSender() {
    static AnalyticsBridge::Sender sender;
    return sender;
}
}  // namespace

void AnalyticsBridge::SetSender(Sender sender) { CurrentSender() = std::move(sender); }

void AnalyticsBridge::LogEvent(const std::string& name) {
    if (CurrentSender()) CurrentSender()(name);
}
