/*
 * Lets driver commands steer and inspect the ad services, the analytics record and the reported
 * network state. RegisterAdsDriverCommands hands the handlers to the driver through a callback,
 * each under its command words, and a handler receives only the words after those. Bad arguments
 * are answered with an error before anything is changed, so a refused command leaves the settings
 * as they were. No state is kept here: settings go to the services of the current run or to the
 * engine's reachability setting, and answers are JSON objects with "ok", plus "error" on failure.
 */
#include "ads/ads_driver_commands.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "ads/ads_services.h"
#include "platform/core/float_chars.h"
#include "platform/device/reachability.h"

namespace ads_driver {
namespace {

using engine::sdk::AdEnding;
using engine::sdk::AdKind;
using engine::sdk::AppOpenTier;

Json Ok() { return Json{{"ok", true}}; }

Json Error(const std::string& what) { return Json{{"ok", false}, {"error", what}}; }

Json WrongCount(const char* usage) { return Error(std::string("usage: ") + usage); }

// Accepts a word only if all of it is one finite number: "1.5" gives 1.5, while "1.5s" is refused
// because parsing stops before the end.
std::optional<double> Seconds(const std::string& word) {
    double value = 0.0;
    // A leading plus is stepped over, as from_chars-style parsing does not take one. A lone "+" is
    // kept and then fails to parse.
    const char* begin = word.data() + (word.size() > 1 && word[0] == '+' ? 1 : 0);
    const char* end = word.data() + word.size();
    auto [p, ec] = engine::FloatFromChars(begin, end, value);
    if (word.empty() || ec != std::errc() || p != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// No ad gives JSON null, so the "showing" key is present in the answer either way.
Json ShownJson(const std::optional<engine::sdk::ShownAd>& shown) {
    if (!shown) return nullptr;
    return Json{{"kind", std::string(engine::sdk::AdKindName(shown->kind))}, {"placement", shown->placement}};
}

}  // namespace

// The first three kinds belong to mediation, the appopen ones to a separate service with a fill
// setting for each tier. One call changes one setting and leaves the others alone.
Json AdsFill(const Args& args) {
    if (args.size() != 2) return WrongCount("ads fill KIND 0|1");
    const std::string& kind = args[0];
    if (args[1] != "0" && args[1] != "1") return Error("fill must be 0 or 1, not '" + args[1] + "'");
    const bool fills = args[1] == "1";
    auto* services = AdsServices::Current();
    if (!services) return Error("this run has no ad services");
    if (kind == "banner") {
        services->mediation().SetFill(AdKind::Banner, fills);
    } else if (kind == "interstitial") {
        services->mediation().SetFill(AdKind::Interstitial, fills);
    } else if (kind == "rewarded") {
        services->mediation().SetFill(AdKind::Rewarded, fills);
    } else if (kind == "appopen_high") {
        services->appOpen().SetFill(AppOpenTier::High, fills);
    } else if (kind == "appopen_medium") {
        services->appOpen().SetFill(AppOpenTier::Medium, fills);
    } else if (kind == "appopen_low") {
        services->appOpen().SetFill(AppOpenTier::Low, fills);
    } else {
        return Error("unknown ad kind '" + kind +
                     "' (banner, interstitial, rewarded, appopen_high, appopen_medium, appopen_low)");
    }
    return Ok();
}

Json AdsWatch(const Args& args) {
    if (args.size() != 1) return WrongCount("ads watch complete|skip|fail");
    // Left unset on purpose: each accepted word assigns it, and an unknown word returns before it
    // is read.
    AdEnding ending;
    if (args[0] == "complete") {
        ending = AdEnding::WatchedToEnd;
    } else if (args[0] == "skip") {
        ending = AdEnding::ClosedEarly;
    } else if (args[0] == "fail") {
        ending = AdEnding::DisplayFailure;
    } else {
        return Error("unknown ending '" + args[0] + "' (complete, skip, fail)");
    }
    auto* services = AdsServices::Current();
    if (!services) return Error("this run has no ad services");
    // The command does not say which ad comes next, so both services get the ending.
    services->mediation().SetNextEnding(ending);
    services->appOpen().SetNextEnding(ending);
    return Ok();
}

Json AdsLatency(const Args& args) {
    if (args.size() != 1) return WrongCount("ads latency SECONDS");
    const std::optional<double> seconds = Seconds(args[0]);
    // The empty case is tested first, so the value is read only when there is one.
    if (!seconds || *seconds < 0.0)
        return Error("latency must be a number of seconds, 0 or more, not '" + args[0] + "'");
    auto* services = AdsServices::Current();
    if (!services) return Error("this run has no ad services");
    services->mediation().SetLoadLatency(*seconds);
    services->appOpen().SetLoadLatency(*seconds);
    return Ok();
}

Json AdsState(const Args& args) {
    if (!args.empty()) return WrongCount("ads state");
    auto* services = AdsServices::Current();
    if (!services) return Error("this run has no ad services");
    auto& mediation = services->mediation();
    auto& appOpen = services->appOpen();
    Json answer = Ok();
    answer["initialized"] = mediation.initialized();
    answer["bannerLoaded"] = mediation.banner().loaded;
    answer["interstitialReady"] = mediation.IsInterstitialReady();
    answer["rewardedReady"] = mediation.IsRewardedVideoAvailable();
    answer["appOpenLoaded"] = appOpen.HasLoadedAd();
    auto shown = mediation.showing();
    // Mediation's ad comes first; the app-open ad is reported only when mediation shows none.
    answer["showing"] = ShownJson(shown ? shown : appOpen.showing());
    return answer;
}

Json Analytics(const Args& args) {
    if (!args.empty()) return WrongCount("analytics");
    auto* services = AdsServices::Current();
    if (!services) return Error("this run has no ad services");
    Json answer = Ok();
    // Reading does not clear the record here, so repeating the command lists earlier events again.
    answer["events"] = services->analytics().events();
    return answer;
}

// Needs no AdsServices, so unlike the ads commands it also works in a run without them.
Json DeviceNetwork(const Args& args) {
    if (args.size() != 1) return WrongCount("device network none|carrier|lan");
    if (args[0] == "none") {
        engine::Reachability::Set(engine::NetworkReachability::NotReachable);
    } else if (args[0] == "carrier") {
        engine::Reachability::Set(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    } else if (args[0] == "lan") {
        engine::Reachability::Set(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    } else {
        return Error("unknown network '" + args[0] + "' (none, carrier, lan)");
    }
    return Ok();
}

namespace {

// "ads" followed by none of its words.
Json UnknownAdsCommand(const Args& args) {
    if (args.empty()) return WrongCount("ads fill|watch|latency|state ...");
    return Error("unknown command 'ads " + args[0] + "'; there are: ads fill, ads watch, ads latency, ads state");
}

}  // namespace

void RegisterAdsDriverCommands(const AddCommand& add) {
    // Relies on the driver preferring the longer names below. "ads foo" matches none of them and
    // arrives here with "foo" as its first argument.
    add("ads", UnknownAdsCommand);
    add("ads fill", AdsFill);
    add("ads watch", AdsWatch);
    add("ads latency", AdsLatency);
    add("ads state", AdsState);
    add("analytics", Analytics);
    add("device network", DeviceNetwork);
}

}  // namespace ads_driver
