#pragma once

#include "engine/ads/ad_service.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AdBanner;
class AdCard;
class SceneObject;

/// What the local ad service's loads do: finish, never finish, or fail.
enum class LocalAdState { ready, notReady, failing };

template <>
struct EnumNames<LocalAdState> {
    static constexpr std::pair<LocalAdState, const char*> values[] = {
        {LocalAdState::ready, "ready"}, {LocalAdState::notReady, "notReady"}, {LocalAdState::failing, "failing"}};
};

struct LocalAdSettings {
    LocalAdState state = LocalAdState::ready;
    float cardSeconds = 5;  ///< how long a card runs, in real seconds
    float loadSeconds = 1;  ///< how long a load takes
    bool drawBanner = false;
    std::string cardTemplate = "templates/ads/ad_card.json";
    std::string bannerTemplate = "templates/ads/ad_banner.json";
};

/// The ad service without an ad network: each full-screen ad is a card of the game's own, drawn over
/// everything for a few seconds with a countdown and a close button, and the banner is a strip of its own.
/// Every kind loads when the service starts and again after each showing.
///
/// A shown ad raises impression, then, run to its end, completed (rewarded ads only) and closed; closed early,
/// only closed. Loads raise loaded, or failed to load in the failing state, and never end in the not-ready
/// state. Asking to show an ad that is not loaded, or while a card is up, raises failed to load.
class LocalAds final : public System, public AdService {
public:
    static constexpr std::string_view kShortName = "local";

    LocalAds(Engine& engine, LocalAdSettings settings);
    ~LocalAds() override;

    std::string_view ShortName() const override { return kShortName; }
    bool IsReady(AdKind kind) const override;
    void Show(AdKind kind) override;
    BannerView& Banner(BannerSize size) override;
    void SetAppReturnEnabled(bool enabled) override { appReturn_ = enabled; }
    bool AppReturnEnabled() const override { return appReturn_; }

    /// Timers run in real time, whatever the game's time scale.
    void Animate() override;

    const LocalAdSettings& Settings() const { return settings_; }
    /// The card on the screen, or nullptr.
    AdCard* Card() const;
    /// The kind of the card on the screen (meaningless without one).
    AdKind ShownKind() const { return shownKind_; }

private:
    class LocalBanner;
    struct Load {
        bool ready = false;
        bool pending = false;
        double at = 0;  ///< when the pending load ends, in real seconds
    };

    Load& LoadOf(AdKind kind) { return loads_[static_cast<std::size_t>(kind)]; }
    const Load& LoadOf(AdKind kind) const { return loads_[static_cast<std::size_t>(kind)]; }
    void StartLoad(AdKind kind);
    void FinishLoads();
    void RunCard();
    void EndCard(bool watched);
    void Resumed();

    Engine& engine_;
    LocalAdSettings settings_;
    std::array<Load, 4> loads_;
    Ref<AdCard> card_;
    bool showing_ = false;
    AdKind shownKind_ = AdKind::rewarded;
    double cardEnd_ = 0;
    bool appReturn_ = false;
    std::vector<std::unique_ptr<LocalBanner>> banners_;  ///< one a size, kept for the service's life
};

}  // namespace engine
