/*
 * Turns a book into experience for the local player, either through reading or all at once. Use
 * hands the book and its ExpValue to the local character, while AddExp spends the book on the
 * spot. GrantExperience sends an amount to the stat that buff selects and leaves Durability alone,
 * so spending the book is up to its caller.
 */
#include "model/items/book.h"

#include "core/popups/messenger.h"
#include "core/popups/new_level_message.h"
#include "core/sound/sound_manager.h"
#include "core/text/localize.h"
#include "inventory/character_inventory.h"
#include "inventory/inventory_system_controller.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"
#include "ui/switchboard/ui_global_controller.h"

namespace greyfen {
namespace {

/// The info popup of the serving messenger, when there is one.
void ShowInfo(const std::string& title, const std::string& text) {
    if (Messenger* messenger = Messenger::Instance()) messenger->ShowInfoMessage(title, text);
}

}  // namespace

void Book::Use(InventorySystemController& character) {
    (void)character;
    // Exactly 0 means spent, the value AddExp leaves behind.
    if (Durability == 0) {
        ShowInfo(L::Localize("DescWords.Attention"), L::Localize("DescWords.BookAlreadyUsed"));
        return;
    }
    // The reader is the local character, whichever controller was passed in.
    Character* local = PlayerFactory::LocalCharacter();
    // lock() gives null when no shared_ptr owns this book. Checking that and the character before
    // the interface changes keeps a failed start from hiding the controls.
    const auto self = std::static_pointer_cast<Book>(weak_from_this().lock());
    if (!local || !self) return;
    // The reader sees only the stop-reading button: the inventory closes and the controls hide.
    if (UIGlobalController* switchboard = UIGlobalController::Instance()) {
        switchboard->ToggleStartReadingButton(true);
        switchboard->TriggerCloseInventoryButton();
        switchboard->DeactivateControlCanvas();
    }
    local->StartReading(self, ExpValue);
}

void Book::GrantExperience(int amount) const {
    PlayerStats* stats = PlayerStats::Instance();
    if (!stats) return;
    switch (buff) {
        case BookBuff::Experience:
            stats->AddExp(amount);
            break;
        case BookBuff::Craft:
            stats->AddCraftExp(amount);
            break;
        case BookBuff::Medicine:
            stats->AddMedicineExp(amount);
            break;
        case BookBuff::Trade:
            stats->AddTradeExp(amount);
            break;
        // All weapon kinds share one call; buff goes along to tell them apart.
        case BookBuff::Shotgun:
        case BookBuff::Sniper:
        case BookBuff::Pistol:
        case BookBuff::Automatic:
        case BookBuff::Explosive:
        case BookBuff::Melee:
            stats->AddWeaponExp(amount, buff);
            break;
    }
}

void Book::AddExp() {
    SoundManager::PlaySoundNotSync("Message");
    // Marks the book spent, so one that stays in the inventory cannot be read again through Use.
    Durability = 0;
    GrantExperience(ExpValue);
    // Only a consumable book is removed, and only if the local character, its controller and its
    // inventory can all be reached.
    if (IsConsumable)
        if (Character* local = PlayerFactory::LocalCharacter())
            if (auto* controller = local->InventorySystemController.Get())
                if (auto* inventory = controller->characterInventory.Get()) inventory->RemoveItem(*this);
    ShowInfo(L::Localize("DescWords.Attention"), L::Localize("DescWords.Received") + " " +
                                                     L::Localize("DescWords." + EnumName(buff)) + ": " +
                                                     std::to_string(ExpValue) + "exp");
}

void Book::Describe(engine::RecordSchema<Book>& schema) {
    schema.Inherit<UsableItem>();
    schema.Optional("buff", &Book::buff);
    schema.Optional("ExpValue", &Book::ExpValue);
    schema.Optional("duration", &Book::duration);
}

}  // namespace greyfen
