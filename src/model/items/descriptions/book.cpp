/*
 * Writes a book's label and value texts for both the slot tooltip and the card. Both go through
 * one Compose and differ only in the word beside the percentage.
 */
#include "model/items/book.h"

#include "core/text/localize.h"
#include "model/items/descriptions/description_rows.h"

namespace greyfen {
namespace {

/// The tooltip calls the reading left the book's progress; the card calls it durability.
void Compose(Book& book, std::string_view progressKey) {
    book.itemDescription =
        L::Localize("DescWords." + EnumName(book.buff)) + " " + L::Localize("DescWords.ReadingExp") + ": \n";
    // This is the whole book's experience, however much reading is left.
    book.itemDescriptionValues = "<color=green>+" + description_rows::Whole(book.ExpValue) + "</color>\n";
    const auto block = description_rows::Durability(progressKey, book.Durability, book.MaxDurability);
    book.itemDescription += block.label;
    book.itemDescriptionValues += block.value;
    // The same test by which Book::Use refuses to start, so text and behaviour agree.
    if (book.Durability == 0)
        book.itemDescriptionValues += "<color=red>" + L::Localize("DescWords.BookAlreadyUsed") + "</color> \n";
}

}  // namespace

void Book::ComposeDescription(BaseItemSlot& itemSlot) {
    (void)itemSlot;
    Compose(*this, "DescWords.BookProgress");
}

void Book::ComposeDescription() { Compose(*this, "DescWords.Durability"); }

}  // namespace greyfen
