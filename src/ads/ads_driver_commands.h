// The automation driver's commands for the sandbox ad networks, analytics and the device's
// network:
//     ads fill KIND 0|1          KIND: banner interstitial rewarded appopen_high appopen_medium appopen_low
//     ads watch complete|skip|fail
//     ads latency SECONDS
//     ads state
//     analytics
//     device network none|carrier|lan
// Each handler gets the words after its command's own words and returns the whole answer,
// "ok" included; bad words get {"ok":false,"error":...} and change nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ads_driver {

using Json = nlohmann::ordered_json;
using Args = std::vector<std::string>;
using Handler = std::function<Json(const Args& args)>;
// Adds one command to the driver's table; `words` are its leading words ("ads fill").
using AddCommand = std::function<void(const std::string& words, Handler handler)>;

void RegisterAdsDriverCommands(const AddCommand& add);

// The same on the driver itself, for its list of extensions:
//     options.extensions.push_back([](driver::Driver& d) { ads_driver::AddAdsCommands(d); });
template <class Driver>
void AddAdsCommands(Driver& driver) {
    RegisterAdsDriverCommands([&driver](const std::string& words, Handler handler) {
        driver.AddCommand(words, [handler](Driver&, const Args& args) { return handler(args); });
    });
}

Json AdsFill(const Args& args);
Json AdsWatch(const Args& args);
Json AdsLatency(const Args& args);
Json AdsState(const Args& args);
Json Analytics(const Args& args);
Json DeviceNetwork(const Args& args);

}  // namespace ads_driver
