#pragma once

#include "model/items/usable_item.h"

namespace greyfen {

/// A book, read over time for experience of one kind; its durability counts the reading that is left.
class Book : public UsableItem {
public:
    Book() = default;
    Book(const Book& other) = default;

    BookBuff buff = BookBuff::Experience;
    /// The book's whole experience.
    int ExpValue = 1500;
    int duration = 0;

    std::shared_ptr<Item> GetCopy() const override { return CopyOf(*this); }
    void ComposeDescription(BaseItemSlot& itemSlot) override;
    void ComposeDescription() override;

    /// Starts reading; a book with no reading left shows why instead.
    void Use(InventorySystemController& character) override;
    /// Grants the whole book at once.
    void AddExp();
    /// Grants experience of the book's kind to the local player's stats.
    void GrantExperience(int amount) const;

    static void Describe(engine::RecordSchema<Book>& schema);
};

}  // namespace greyfen
