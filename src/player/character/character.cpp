#include "player/character/character.h"

#include "inventory/inventory_system_controller.h"
#include "model/items/book.h"
#include "player/animation/player_animation.h"
#include "player/combat/active_tool.h"

namespace greyfen {

void Character::StartReading(std::shared_ptr<Book> book, int expValue) {
    if (!book) return;
    RunRoutine(Read(std::move(book), expValue));
}

engine::Routine Character::Read(std::shared_ptr<Book> book, int expValue) {
    reading = true;
    while (book->Durability > 0) {
        co_await engine::Seconds(kReadingStep);
        const auto* animation = PlayerAnimation.Get();
        if (!animation || !animation->IsConsuming) break;
        book->GrantExperience(expValue / 100);
        book->Durability = book->Durability > 1 ? book->Durability - 1 : 0;
    }
    reading = false;
}

void Character::Describe(engine::Schema<Character>& schema) {
    schema.Optional("InventorySystemController", &Character::InventorySystemController);
    schema.Optional("ActiveTool", &Character::ActiveTool);
    schema.Optional("PlayerAnimation", &Character::PlayerAnimation);
}

}  // namespace greyfen
