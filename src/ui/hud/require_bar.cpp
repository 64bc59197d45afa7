#include "ui/hud/require_bar.h"

#include "core/helpers/rounding.h"
#include "engine/services/injection.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "model/stats/formula_stat.h"
#include "model/stats/requirement.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"

#include <stdexcept>
#include <string>

namespace greyfen {

void RequireBar::Describe(engine::Schema<RequireBar>& schema) {
    schema.Optional("isExp", &RequireBar::isExp);
    schema.Optional("requireType", &RequireBar::type);  // "type" names the component itself
    schema.Optional("text", &RequireBar::text);
    schema.Optional("barFillZone", &RequireBar::barFillZone);
    schema.Optional("keepImageColor", &RequireBar::keepImageColor);
}

void RequireBar::Inject(engine::Container& container) {
    if (auto* stats = container.TryResolve<PlayerStats>()) SubToRequirement(stats);
}

void RequireBar::SubToRequirement(PlayerStats* playerStats) {
    if (bound_ || !playerStats) return;
    stats_ = playerStats;
    if (!isExp && !spawnSubscribed_) {
        // The stat block may be built after the bar: the next spawn binds it then.
        PlayerFactory::OnCharacterSpawned.Add(this, &RequireBar::OnCharacterSpawned);
        spawnSubscribed_ = true;
    }
    if (isExp) {
        bound_ = true;
        SubscribeExp();
        Draw();
        return;
    }
    switch (type) {
        case RequireType::Thirst:
            requirement_ = playerStats->thirst.get();
            break;
        case RequireType::Hunger:
            requirement_ = playerStats->hunger.get();
            break;
        case RequireType::Stamina:
            requirement_ = playerStats->stamina.get();
            break;
        case RequireType::Health:
            requirement_ = playerStats->Health();
            break;
        default:
            throw std::out_of_range("a need bar of an unknown kind: " + std::to_string(static_cast<int>(type)));
    }
    if (!requirement_) return;  // the stat block is not built yet: the bar binds when it is next enabled
    bound_ = true;
    requirement_->OnCurrentValueChanged.Add(this, &RequireBar::ChangeVisual);
    requirement_->OnMaxValueChanged.Add(this, &RequireBar::ChangeVisual);
    playerStats->OnCurrentValuesLoaded.Add(this, &RequireBar::Draw);
    Draw();
}

void RequireBar::OnEnable() {
    // The experience bar is hidden with the HUD while a window is open; it catches up whenever it is shown.
    if (!bound_ && stats_) SubToRequirement(stats_.Get());
    if (!bound_) return;
    if (isExp) SubscribeExp();
    Draw();  // a need may have been set meanwhile without its change event
}

void RequireBar::OnDisable() { UnsubscribeExp(); }

void RequireBar::OnDestroy() {
    UnsubscribeExp();
    if (spawnSubscribed_) PlayerFactory::OnCharacterSpawned.Remove(this, &RequireBar::OnCharacterSpawned);
    if (requirement_ && stats_) {
        requirement_->OnCurrentValueChanged.Remove(this, &RequireBar::ChangeVisual);
        requirement_->OnMaxValueChanged.Remove(this, &RequireBar::ChangeVisual);
        stats_->OnCurrentValuesLoaded.Remove(this, &RequireBar::Draw);
    }
    requirement_ = nullptr;
}

void RequireBar::SubscribeExp() {
    UnsubscribeExp();
    PlayerStats* source = PlayerStats::Instance();
    if (!source) source = stats_.Get();
    if (!source) return;
    source->OnExpChanged.Add(this, &RequireBar::ChangeExpVisual);
    expSource_ = source;
}

void RequireBar::UnsubscribeExp() {
    if (PlayerStats* source = expSource_.Get()) source->OnExpChanged.Remove(this, &RequireBar::ChangeExpVisual);
    expSource_ = nullptr;
}

void RequireBar::ChangeVisual(StatsSystem::Requirement&) { Draw(); }

void RequireBar::ChangeExpVisual() { Draw(); }

// The stats load the new character's stored needs before the spawn is announced, and without a change event.
void RequireBar::OnCharacterSpawned(Character*) {
    if (!bound_ && stats_) SubToRequirement(stats_.Get());
    Draw();
}

void RequireBar::Draw() {
    if (isExp) {
        PlayerStats* source = expSource_ ? expSource_.Get() : stats_.Get();
        if (!source) return;
        const int level = TruncateToInt(source->Level()->Value());
        const int need = ExpNeed(level);
        const int exp = source->Exp();
        if (text) text->SetText(std::to_string(exp) + "/" + std::to_string(need));
        if (barFillZone) barFillZone->SetFillAmount(need > 0 ? static_cast<float>(exp) / static_cast<float>(need) : 0);
        return;
    }
    if (!requirement_ || !stats_) return;
    const float current = requirement_->CurrentValue();
    const float maximum = requirement_->maxValue().Value();
    if (text) text->SetText(std::to_string(TruncateToInt(current)) + "/" + std::to_string(TruncateToInt(maximum)));
    if (barFillZone) {
        // Radiation can take the maximum to 0 or below: the bar is then empty rather than a division by it.
        barFillZone->SetFillAmount(maximum > 0 ? current / maximum : 0);
        if (!keepImageColor) barFillZone->SetColor(requirement_->Color);
    }
}

}  // namespace greyfen
