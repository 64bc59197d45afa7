#pragma once

#include <memory>
#include <string>
#include <utility>

namespace testing_support {

/// An item template made in code: its id is its name, and it is finished as a loaded file would be.
template <class T>
std::shared_ptr<T> MadeItem(std::string id) {
    auto item = std::make_shared<T>();
    item->SetID(std::move(id));
    item->itemName = item->ID();
    item->OnLoaded();
    return item;
}

}  // namespace testing_support
