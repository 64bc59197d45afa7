#pragma once

#include <memory>

namespace greyfen {

class Item;
class SparePart;

/// The spare-part templates of a window that dismantles, one for each kind of dismantled item.
struct SparePartTemplates {
    const std::shared_ptr<const SparePart>& automatic;
    const std::shared_ptr<const SparePart>& pistol;
    const std::shared_ptr<const SparePart>& shotgun;
    const std::shared_ptr<const SparePart>& body;
    const std::shared_ptr<const SparePart>& helmet;
    const std::shared_ptr<const SparePart>& legs;
    const std::shared_ptr<const SparePart>& gadget;
};

/// The template that dismantling the item yields: a weapon's by its kind (a detector's is the gadget's), any
/// other item's by what it is worn as; the automatic's for everything else.
std::shared_ptr<const SparePart> ChooseSparePart(const Item& item, const SparePartTemplates& templates);

}  // namespace greyfen
