// The one road from game code to the analytics service. The ads and analytics layer installs
// the sender when analytics starts; until then names handed here go nowhere.
#pragma once

#include <functional>
#include <string>

struct AnalyticsBridge {
    using Sender = std::function<void(const std::string& name)>;
    static void SetSender(Sender sender);
    static void LogEvent(const std::string& name);
};
