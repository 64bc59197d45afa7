/*
 * Plays the part of an ad network with timers and templates. Each full-screen kind has a load that
 * Animate finishes once its time has come; Show spends a finished load on a card, and Animate then
 * runs that card until it is closed or its time is up, which starts the next load. One card at a
 * time is up, whatever its kind. Banners stand apart from the loads and timers and answer directly
 * to Show and Hide. State is always settled before an event is raised, so that listeners may call
 * back into the service.
 */
#include "engine/ads/local_ads.h"

#include "engine/ads/ad_card.h"
#include "engine/assets/instantiate.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace engine {

std::string_view AdKindName(AdKind kind) {
    for (const auto& [entry, name] : EnumNames<AdKind>::values)
        if (entry == kind) return name;
    return "unknown";
}

namespace {

// The kinds that use a load timer; a kind missing here would never become ready.
constexpr AdKind kFullScreenKinds[] = {AdKind::interstitial, AdKind::rewarded, AdKind::appReturn};

bool IsFullScreen(AdKind kind) { return kind != AdKind::banner; }

}  // namespace

/// The one banner: a record of its size, place and showing, and the strip drawn while it is shown (when the
/// settings ask for one).
class LocalAds::LocalBanner final : public BannerView {
public:
    LocalBanner(LocalAds& ads, BannerSize size) : ads_(ads), size_(size) {}
    ~LocalBanner() override { Remove(); }

    // A call while shown does nothing, so one showing gives one impression. Hiding and showing
    // again gives another impression, but loaded is raised only the first time.
    void Show() override {
        if (shown_) return;
        if (ads_.settings_.state == LocalAdState::failing) {
            ads_.OnFailedToLoad.Raise(AdKind::banner, "no banner to show");
            return;
        }
        if (ads_.settings_.state == LocalAdState::notReady) return;  // its load never ends
        // Set before the events, so that a listener asking Shown() gets true.
        shown_ = true;
        if (ads_.settings_.drawBanner) Draw();
        if (!loaded_) {
            loaded_ = true;
            ads_.OnLoaded.Raise(AdKind::banner);
        }
        ads_.OnImpression.Raise(AdKind::banner, {.sourceUnitId = "local.banner",
                                                 .creativeId = ads_.settings_.bannerTemplate,
                                                 .adNetwork = std::string(kShortName),
                                                 .precision = "exact"});
    }
    void Hide() override {
        shown_ = false;
        Remove();
    }
    bool Shown() const override { return shown_; }
    // The position is kept even with no strip drawn; the next Draw uses it.
    void SetPosition(BannerPosition position) override {
        position_ = position;
        if (auto* strip = strip_.Get()) strip->Place(position_, size_);
    }
    BannerPosition Position() const override { return position_; }
    BannerSize Size() const override { return size_; }

private:
    // On failure this only logs and leaves strip_ empty; the banner still counts as shown.
    void Draw() {
        try {
            SceneObject& object = Instantiate(ads_.settings_.bannerTemplate, ads_.engine_.Scenes().LastingScene());
            auto* banner = object.GetComponentInChildren<AdBanner>(true);
            if (!banner) {
                object.Destroy();
                Log::Error("[LocalAds] {} holds no AdBanner", ads_.settings_.bannerTemplate);
                return;
            }
            strip_ = banner;
            banner->Place(position_, size_);
        } catch (const std::exception& error) {
            Log::Error("[LocalAds] the banner cannot be drawn: {}", error.what());
        }
    }
    void Remove() {
        if (auto* strip = strip_.Get()) strip->Owner().Destroy();
        strip_ = {};
    }

    LocalAds& ads_;
    BannerSize size_;
    BannerPosition position_ = BannerPosition::top;
    bool shown_ = false;
    bool loaded_ = false;
    Ref<AdBanner> strip_;
};

// Nothing finishes here, even with a load time of 0: loads end in Animate, so listeners added
// after construction still hear of them.
LocalAds::LocalAds(Engine& engine, LocalAdSettings settings) : engine_(engine), settings_(std::move(settings)) {
    for (AdKind kind : kFullScreenKinds) StartLoad(kind);
    engine_.OnResume.Add(this, &LocalAds::Resumed);
}

// The engine must not keep a callback into a destroyed service.
LocalAds::~LocalAds() { engine_.OnResume.Remove(this, &LocalAds::Resumed); }

// For the banner kind this tells whether a banner is shown now. A full-screen kind is not ready
// while any card is up, even if its own load has finished.
bool LocalAds::IsReady(AdKind kind) const {
    if (!IsFullScreen(kind))
        return std::any_of(banners_.begin(), banners_.end(), [](const auto& banner) { return banner->Shown(); });
    return LoadOf(kind).ready && !showing_;
}

void LocalAds::StartLoad(AdKind kind) {
    Load& load = LoadOf(kind);
    load.ready = false;
    load.pending = true;
    // Unscaled time keeps loads going while the game is paused: started at 10 s with a load time
    // of 1 s, this one ends at 11 s.
    load.at = engine_.GetTime().unscaledTime + settings_.loadSeconds;
}

void LocalAds::Show(AdKind kind) {
    if (!IsFullScreen(kind)) {
        Banner(BannerSize::Standard()).Show();
        return;
    }
    if (showing_) {
        OnFailedToLoad.Raise(kind, "another ad is on the screen");
        return;
    }
    Load& load = LoadOf(kind);
    if (!load.ready) {
        OnFailedToLoad.Raise(kind, settings_.state == LocalAdState::failing ? "no ad to show" : "no ad is loaded yet");
        return;
    }
    AdCard* card = nullptr;
    try {
        SceneObject& object = Instantiate(settings_.cardTemplate, engine_.Scenes().LastingScene());
        card = object.GetComponentInChildren<AdCard>(true);
        if (!card) {
            object.Destroy();
            Log::Error("[LocalAds] {} holds no AdCard", settings_.cardTemplate);
        }
    } catch (const std::exception& error) {
        Log::Error("[LocalAds] the ad card cannot be shown: {}", error.what());
    }
    if (!card) {
        OnFailedToLoad.Raise(kind, "the ad cannot be shown");
        return;
    }
    // The load is spent only once a card exists, so a template that fails to open leaves the ad
    // ready for another try.
    load.ready = false;
    showing_ = true;
    shownKind_ = kind;
    card_ = card;
    cardEnd_ = engine_.GetTime().unscaledTime + settings_.cardSeconds;
    card->SetKind(kind);
    card->SetSecondsLeft(static_cast<int>(std::ceil(settings_.cardSeconds)));
    // Raised last, when Card() and ShownKind() already describe this ad.
    OnImpression.Raise(kind, {.sourceUnitId = "local." + std::string(AdKindName(kind)),
                              .creativeId = settings_.cardTemplate,
                              .adNetwork = std::string(kShortName),
                              .precision = "exact"});
}

BannerView& LocalAds::Banner(BannerSize size) {
    for (const auto& banner : banners_)
        if (banner->Size() == size) return *banner;
    // Each banner is held by pointer, so references handed out earlier stay valid when the vector
    // grows.
    return *banners_.emplace_back(std::make_unique<LocalBanner>(*this, size));
}

AdCard* LocalAds::Card() const { return showing_ ? card_.Get() : nullptr; }

// Loads go first, so a load started by a card ending in this call finishes in a later call at the
// earliest, even with a load time of 0.
void LocalAds::Animate() {
    FinishLoads();
    RunCard();
}

void LocalAds::FinishLoads() {
    const double now = engine_.GetTime().unscaledTime;
    for (AdKind kind : kFullScreenKinds) {
        Load& load = LoadOf(kind);
        if (!load.pending || now < load.at) continue;
        switch (settings_.state) {
            case LocalAdState::ready:
                load.pending = false;
                // Set before the event, so that a listener may show the ad at once.
                load.ready = true;
                OnLoaded.Raise(kind);
                break;
            case LocalAdState::failing:
                // Clearing pending makes the failure heard once instead of on every call; no new
                // load follows.
                load.pending = false;
                OnFailedToLoad.Raise(kind, "no ad to show");
                break;
            case LocalAdState::notReady:
                break;  // it never ends
        }
    }
}

void LocalAds::RunCard() {
    if (!showing_) return;
    AdCard* card = card_.Get();
    // Checked before the time, so a close asked for by the last moment still counts as early and
    // earns no completion.
    if (!card || card->CloseAsked()) {  // closed early, or taken away
        EndCard(false);
        return;
    }
    const double left = cardEnd_ - engine_.GetTime().unscaledTime;
    if (left <= 0) {
        EndCard(true);
        return;
    }
    // Rounded up: 4.2 s left shows 5 and 0.3 s shows 1, so a running card never shows 0.
    card->SetSecondsLeft(static_cast<int>(std::ceil(left)));
}

void LocalAds::EndCard(bool watched) {
    // Copied because a listener of the events below may show another ad, which overwrites
    // shownKind_.
    const AdKind kind = shownKind_;
    showing_ = false;
    if (auto* card = card_.Get()) card->Owner().Destroy();
    card_ = {};
    // The card is gone and the next load has begun before any listener runs, so a listener may
    // show an ad of another kind that is ready.
    StartLoad(kind);
    if (watched && kind == AdKind::rewarded) OnCompleted.Raise(kind);
    OnClosed.Raise(kind);
}

void LocalAds::Resumed() {
    // Asking IsReady first keeps a return without a usable ad silent, where Show alone would raise
    // a failure.
    if (appReturn_ && IsReady(AdKind::appReturn)) Show(AdKind::appReturn);
}

}  // namespace engine
