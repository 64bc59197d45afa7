#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class DataFolder;

/// One parameter of an analytics event: a name and a text, whole number, floating-point number or flag.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, std::int64_t, double, bool> value;
};

/// The revenue of one shown ad.
struct AdRevenue {
    double revenue = 0;
    std::string currency;
    std::string adNetwork;
    std::string placementId;
    std::string placementName;
    std::string adType;  ///< "rewarded", "interstitial"...
    std::string adUnitId;
    std::string adUnitName;
    std::string precision;
    std::vector<std::pair<std::string, std::string>> payload;
};

/// How the revenue service is set up before its activation.
struct RevenueActivation {
    std::string apiKey;  ///< never written anywhere
    bool crashReporting = true;
    bool locationTracking = false;
    bool logs = true;
    bool firstActivationAsUpdate = false;
    bool dataSending = true;
    std::string startEvent;  ///< sent once activated; empty: none
};

class AnalyticsService;

/// The game's two analytics services: the event service (named events, ad impressions, crash reports) and
/// the revenue service (activated once with its key; ad revenue and a few events of its own). Both write
/// into one file of the data folder, a JSON object a line with the time, the service and what it received;
/// nothing leaves the machine. A line that cannot be written is logged once as a warning and dropped: the
/// game never stops for its analytics.
class Analytics {
public:
    static constexpr std::string_view kDefaultFile = "analytics.jsonl";

    /// `now` gives the wall-clock time as text for each line (tests set it); empty: UTC now in ISO 8601.
    Analytics(DataFolder& folder, std::string file = std::string(kDefaultFile), std::function<std::string()> now = {});
    ~Analytics();
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    AnalyticsService& Events() { return *events_; }
    AnalyticsService& Revenue() { return *revenue_; }
    const std::string& File() const { return file_; }

private:
    friend class AnalyticsService;
    void Write(std::string_view line);

    DataFolder& folder_;
    std::string file_;
    std::function<std::string()> now_;
    std::unique_ptr<AnalyticsService> events_;
    std::unique_ptr<AnalyticsService> revenue_;
    bool warned_ = false;
};

/// One of the two services. Collection is on from the start; an event sent while it is off is dropped.
class AnalyticsService {
public:
    AnalyticsService(Analytics& owner, std::string name);
    ~AnalyticsService();
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;

    const std::string& Name() const { return name_; }

    /// A named event with its parameters, in their order.
    void LogEvent(std::string_view event, const std::vector<AnalyticsParameter>& parameters = {});
    void LogAdRevenue(const AdRevenue& revenue);
    void SetCollectionEnabled(bool enabled) { collecting_ = enabled; }
    bool CollectionEnabled() const { return collecting_; }
    /// Turns the reporting of failures on or off: while on, every callback, listener or routine that the
    /// engine ended for an exception is written as a crash report (fatal, as an unhandled exception).
    void SetCrashReporting(bool enabled);
    bool CrashReporting() const { return crashListener_ != 0; }
    /// Activates the service (once; a second call does nothing and answers false). Writes the activation
    /// with its options, but not the key, then the start event when one is named.
    bool Activate(const RevenueActivation& activation);
    bool Activated() const { return activated_; }

private:
    void Line(std::string_view kind, std::string body);
    void Crash(std::string_view where, std::string_view message);

    Analytics& owner_;
    std::string name_;
    bool collecting_ = true;
    bool activated_ = false;
    int crashListener_ = 0;
};

}  // namespace engine
