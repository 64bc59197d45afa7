#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

#include <memory>

namespace greyfen {

class ActiveTool;
class Book;
class InventorySystemController;
class PlayerAnimation;

/// The player's character in a location.
class Character : public engine::Component {
public:
    engine::Ref<::greyfen::InventorySystemController> InventorySystemController;
    engine::Ref<::greyfen::ActiveTool> ActiveTool;
    engine::Ref<::greyfen::PlayerAnimation> PlayerAnimation;
    /// Inside a campfire's aura.
    bool IsNearCampfire = false;

    /// Seconds between two steps of reading.
    static constexpr float kReadingStep = 3;

    /// Reads the book while the consuming animation lasts: every 3 s the book's experience grows by
    /// expValue / 100 and its durability drops by 1, until none is left.
    void StartReading(std::shared_ptr<Book> book, int expValue);
    bool IsReading() const { return reading; }

    /// Runs a routine that belongs to the character: it ends when the character goes.
    engine::RoutineHandle RunRoutine(engine::Routine routine) { return StartRoutine(std::move(routine)); }

    static void Describe(engine::Schema<Character>& schema);

private:
    engine::Routine Read(std::shared_ptr<Book> book, int expValue);

    bool reading = false;
};

}  // namespace greyfen
