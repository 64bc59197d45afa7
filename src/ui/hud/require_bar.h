#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <cstdint>
#include <utility>

namespace engine {
class Container;
class UiImage;
class UiText;
}  // namespace engine

namespace greyfen {

namespace StatsSystem {
class Requirement;
}
class Character;
class PlayerStats;

/// Which need a bar shows.
enum class RequireType : std::int32_t { Thirst = 0, Hunger = 1, Stamina = 2, Health = 3 };

/// A bar of the HUD: one of the player's needs ("37/100", the fill in the need's colour) or the experience
/// towards the next level.
class RequireBar : public engine::Component {
public:
    static void Describe(engine::Schema<RequireBar>& schema);

    /// The injection point: binds the bar to the stat block. A need bar follows its need for the bar's life,
    /// and draws again whenever it is enabled and on every spawn of the local character (the stats reload the
    /// stored needs then without a change event); the experience bar follows the experience while it is
    /// enabled and redraws whenever it is enabled again. Throws std::out_of_range for a type that is none of
    /// the four needs.
    void SubToRequirement(PlayerStats* playerStats);

    /// The experience a level needs before the next: level x 140 + 10.
    static int ExpNeed(int level) { return level * 140 + 10; }

    bool isExp = false;
    RequireType type = RequireType::Health;
    engine::Ref<engine::UiText> text;
    engine::Ref<engine::UiImage> barFillZone;
    /// The fill keeps the colour authored on its image instead of taking the need's own (the HUD's palette).
    bool keepImageColor = false;

protected:
    void Inject(engine::Container& container) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ChangeVisual(StatsSystem::Requirement& requirement);
    void ChangeExpVisual();
    void OnCharacterSpawned(Character* character);
    void Draw();
    void SubscribeExp();
    void UnsubscribeExp();

    engine::Ref<PlayerStats> stats_;
    engine::Ref<PlayerStats> expSource_;
    StatsSystem::Requirement* requirement_ = nullptr;
    bool bound_ = false;
    bool spawnSubscribed_ = false;
};

}  // namespace greyfen

template <>
struct engine::EnumNames<greyfen::RequireType> {
    static constexpr const char* typeName = "RequireType";
    static constexpr std::pair<greyfen::RequireType, const char*> values[] = {
        {greyfen::RequireType::Thirst, "Thirst"},
        {greyfen::RequireType::Hunger, "Hunger"},
        {greyfen::RequireType::Stamina, "Stamina"},
        {greyfen::RequireType::Health, "Health"},
    };
};
