#pragma once

#include "engine/scene/event.h"
#include "engine/scene/schema.h"

#include <string>
#include <string_view>

namespace engine {

/// The kinds of ad: a strip that stays on the screen, a full-screen ad between two moments of play, a
/// full-screen ad watched for a reward, and a full-screen ad shown when the app comes back from the background.
enum class AdKind { banner, interstitial, rewarded, appReturn };

template <>
struct EnumNames<AdKind> {
    static constexpr std::pair<AdKind, const char*> values[] = {{AdKind::banner, "banner"},
                                                                {AdKind::interstitial, "interstitial"},
                                                                {AdKind::rewarded, "rewarded"},
                                                                {AdKind::appReturn, "appReturn"}};
};

/// The name of a kind ("rewarded"...).
std::string_view AdKindName(AdKind kind);

/// Where a banner stands on the screen.
enum class BannerPosition { top, bottom, topLeft, topRight, bottomLeft, bottomRight, center };

template <>
struct EnumNames<BannerPosition> {
    static constexpr std::pair<BannerPosition, const char*> values[] = {{BannerPosition::top, "top"},
                                                                        {BannerPosition::bottom, "bottom"},
                                                                        {BannerPosition::topLeft, "topLeft"},
                                                                        {BannerPosition::topRight, "topRight"},
                                                                        {BannerPosition::bottomLeft, "bottomLeft"},
                                                                        {BannerPosition::bottomRight, "bottomRight"},
                                                                        {BannerPosition::center, "center"}};
};

/// A banner's size in density-independent points (a phone's standard strip is 320 x 50).
struct BannerSize {
    int width = 320;
    int height = 50;

    static constexpr BannerSize Standard() { return {320, 50}; }
    static constexpr BannerSize Large() { return {320, 100}; }
    static constexpr BannerSize MediumRectangle() { return {300, 250}; }
    static constexpr BannerSize Leaderboard() { return {728, 90}; }
    bool operator==(const BannerSize&) const = default;
};

/// What a shown ad earned, as the ad network reports it.
struct AdImpression {
    std::string sourceUnitId;  ///< the ad unit that served it
    std::string creativeId;    ///< the creative that was shown
    double revenue = 0;        ///< in US dollars
    std::string adNetwork;
    std::string precision;  ///< how exact the revenue is ("estimated", "exact"...)
};

/// A banner of the screen: made by the ad service, shown and hidden by whoever holds it.
class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool Shown() const = 0;
    virtual void SetPosition(BannerPosition position) = 0;
    virtual BannerPosition Position() const = 0;
    virtual BannerSize Size() const = 0;
};

/// The advertising layer: ads are loaded ahead of time and shown on request, and what becomes of them is
/// told only through the events (a shown ad may still fail, or be closed before its end). Every event
/// carries the kind it is about; a rewarded ad completes only when it was watched to its end, and an ad
/// that is closed raises closed whether or not it completed.
class AdService {
public:
    virtual ~AdService() = default;

    /// The short name of the service, as impression reports give it.
    virtual std::string_view ShortName() const = 0;
    /// Whether an ad of the kind is loaded and would show now.
    virtual bool IsReady(AdKind kind) const = 0;
    /// Shows an ad of a full-screen kind (the banner kind shows the standard banner). An ad that is not ready
    /// shows nothing and raises OnFailedToLoad.
    virtual void Show(AdKind kind) = 0;
    /// The banner view of a size, made hidden on the first ask for that size and kept for the service's life
    /// (so a view once handed out stays valid); views of other sizes are left as they are.
    virtual BannerView& Banner(BannerSize size) = 0;
    /// App-return ads on or off (off at first).
    virtual void SetAppReturnEnabled(bool enabled) = 0;
    virtual bool AppReturnEnabled() const = 0;

    Event<AdKind> OnLoaded;
    Event<AdKind, const std::string&> OnFailedToLoad;  ///< the kind and why
    Event<AdKind> OnCompleted;
    Event<AdKind> OnClosed;
    Event<AdKind, const AdImpression&> OnImpression;
};

}  // namespace engine
