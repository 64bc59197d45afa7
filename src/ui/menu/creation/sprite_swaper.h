#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <memory>
#include <vector>

namespace engine {
class SpriteRenderer;
struct Sprite;
}  // namespace engine

namespace greyfen {

/// The body parts that the creation panel lets the player choose.
enum class CategoryEnum { Head = 0, Body = 1, Hands = 2, Legs = 3 };

/// Moves a chosen index by a step, wrapping round a list of that size: at or past the end is 0, below 0 is
/// the last.
int WrapCounter(int counter, int step, int size);

/// A chooser of the creation panel over one list of the default skin sprites (head, body or hands); it shows
/// its choice on the creation doll.
class SpriteSwaper final : public engine::Component {
public:
    static void Describe(engine::Schema<SpriteSwaper>& schema);

    CategoryEnum category = CategoryEnum::Head;
    std::vector<std::shared_ptr<const engine::Sprite>> spriteList;
    int counter = 0;
    engine::Ref<engine::SpriteRenderer> pairedImage;
    engine::Ref<engine::SpriteRenderer> pairedImage2;

    /// The chosen index into the default skin list.
    int SkinId() const { return counter; }
    /// Moves the choice by a step (+1 next, -1 previous) with wrap-around and shows it.
    void Counter(int step);

protected:
    void Start() override;

private:
    void Show();
};

/// The chooser of the legs: one pair of sprites (thigh, shin) a choice, shown on both legs of the doll.
class LegSwaper final : public engine::Component {
public:
    static void Describe(engine::Schema<LegSwaper>& schema);

    std::vector<std::vector<std::shared_ptr<const engine::Sprite>>> spriteList;
    int counter = 0;
    std::vector<engine::Ref<engine::SpriteRenderer>> upLegs;    ///< two
    std::vector<engine::Ref<engine::SpriteRenderer>> downLegs;  ///< two

    int SkinId() const { return counter; }
    void Counter(int step);

protected:
    void Start() override;

private:
    void Show();
};

}  // namespace greyfen

namespace engine {
template <>
struct EnumNames<greyfen::CategoryEnum> {
    static constexpr std::pair<greyfen::CategoryEnum, const char*> values[] = {{greyfen::CategoryEnum::Head, "Head"},
                                                                               {greyfen::CategoryEnum::Body, "Body"},
                                                                               {greyfen::CategoryEnum::Hands, "Hands"},
                                                                               {greyfen::CategoryEnum::Legs, "Legs"}};
};
}  // namespace engine
