/*
 * Turns events, ad revenue, failures and activations into JSON lines appended to one file. Two
 * services share an owner that holds the file, the clock and the write error handling. Each entry
 * point drops its data while collection is off, otherwise builds a JSON body and hands it to Line,
 * which adds time and service and passes the text to the owner's Write.
 */
#include "engine/analytics/analytics.h"

#include "engine/services/failures.h"
#include "engine/services/log.h"
#include "engine/storage/data_folder.h"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <exception>

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

std::string UtcNow() {
    const auto now = std::chrono::system_clock::now();
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    // Floored to whole seconds so that %S prints no fraction of its own; the milliseconds follow,
    // padded to three digits, so 7 ms reads .007Z.
    return fmt::format("{:%Y-%m-%dT%H:%M:%S}.{:03}Z", std::chrono::floor<std::chrono::seconds>(now), milliseconds);
}

/// Compact JSON; text that is not valid UTF-8 is written with replacement characters rather than refused.
std::string Dump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

// The JSON type follows the type held: the integer 5 is written 5, the double 5 as 5.0, and a
// double that is not finite as null.
Json ValueOf(const AnalyticsParameter& parameter) {
    return std::visit([](const auto& value) { return Json(value); }, parameter.value);
}

}  // namespace

Analytics::Analytics(DataFolder& folder, std::string file, std::function<std::string()> now)
    : folder_(folder), file_(std::move(file)), now_(now ? std::move(now) : std::function<std::string()>(UtcNow)) {
    // The services keep a reference to this object and, being declared after the folder, file and
    // clock, are destroyed before them.
    events_ = std::make_unique<AnalyticsService>(*this, "events");
    revenue_ = std::make_unique<AnalyticsService>(*this, "revenue");
}

Analytics::~Analytics() = default;

void Analytics::Write(std::string_view line) {
    try {
        folder_.AppendText(file_, line);
    } catch (const std::exception& error) {
        // Only the first failure is logged, but every later line is still tried, so writing
        // resumes if the file becomes writable.
        if (warned_) return;
        warned_ = true;
        Log::Warning("[Analytics] the analytics file cannot be written, its lines are dropped: {}", error.what());
    }
}

AnalyticsService::AnalyticsService(Analytics& owner, std::string name) : owner_(owner), name_(std::move(name)) {}

// The failure listener captures this object, so it must be removed before the object goes.
AnalyticsService::~AnalyticsService() { SetCrashReporting(false); }

void AnalyticsService::Line(std::string_view kind, std::string body) {
    // The body is already JSON; the line is put together around it so that its keys keep their order.
    Json head;
    head["time"] = owner_.now_();
    head["service"] = name_;
    std::string line = Dump(head);
    line.pop_back();  // the closing brace
    // The head {"time":"T","service":"events"} loses its brace and becomes
    // {"time":"T","service":"events","event":{...}}. The kind is inserted without escaping, so it
    // must be a plain word, and the body must be one complete JSON value.
    line += fmt::format(",\"{}\":{}}}\n", kind, body);
    owner_.Write(line);
}

void AnalyticsService::LogEvent(std::string_view event, const std::vector<AnalyticsParameter>& parameters) {
    if (!collecting_) return;
    Json body;
    body["name"] = std::string(event);
    // An explicit object, so that an event without parameters writes {} and not null.
    Json values = Json::object();
    // A repeated name keeps its first place but takes the last value.
    for (const auto& parameter : parameters) values[parameter.name] = ValueOf(parameter);
    body["parameters"] = std::move(values);
    Line("event", Dump(body));
}

void AnalyticsService::LogAdRevenue(const AdRevenue& revenue) {
    if (!collecting_) return;
    Json body;
    body["revenue"] = revenue.revenue;
    body["currency"] = revenue.currency;
    body["adNetwork"] = revenue.adNetwork;
    body["placementId"] = revenue.placementId;
    body["placementName"] = revenue.placementName;
    body["adType"] = revenue.adType;
    body["adUnitId"] = revenue.adUnitId;
    body["adUnitName"] = revenue.adUnitName;
    body["precision"] = revenue.precision;
    Json payload = Json::object();
    for (const auto& [key, value] : revenue.payload) payload[key] = value;
    body["payload"] = std::move(payload);
    Line("adRevenue", Dump(body));
}

void AnalyticsService::SetCrashReporting(bool enabled) {
    // Stops a second enable from adding another listener and losing the first one's id; an id of 0
    // means none.
    if (enabled == CrashReporting()) return;
    if (!enabled) {
        Failures::RemoveListener(crashListener_);
        crashListener_ = 0;
        return;
    }
    crashListener_ =
        Failures::AddListener([this](std::string_view where, std::string_view message) { Crash(where, message); });
}

void AnalyticsService::Crash(std::string_view where, std::string_view message) {
    // The listener stays registered while collection is off, so reports resume when it is turned
    // on again.
    if (!collecting_) return;
    Json body;
    body["where"] = std::string(where);
    body["message"] = std::string(message);
    body["fatal"] = true;
    Line("crash", Dump(body));
}

bool AnalyticsService::Activate(const RevenueActivation& activation) {
    if (activated_) return false;
    activated_ = true;
    // Set before anything is written: with dataSending off, neither the activation nor the start
    // event reaches the file, yet the call still answers true.
    collecting_ = activation.dataSending;
    SetCrashReporting(activation.crashReporting);
    Json body;
    body["crashReporting"] = activation.crashReporting;
    body["locationTracking"] = activation.locationTracking;
    body["logs"] = activation.logs;
    body["firstActivationAsUpdate"] = activation.firstActivationAsUpdate;
    body["dataSending"] = activation.dataSending;
    if (collecting_) Line("activation", Dump(body));
    if (!activation.startEvent.empty()) LogEvent(activation.startEvent);
    return true;
}

}  // namespace engine
