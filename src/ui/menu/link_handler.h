#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"

#include <string>

namespace greyfen {

/// A link of the menu to a web page. A link whose address is left empty hides its object when it starts, so
/// that no button leads nowhere.
class LinkHandler : public engine::Component {
public:
    static void Describe(engine::Schema<LinkHandler>& schema);

    /// The page that Open leads to; empty: none.
    std::string address;

    /// Opens the web page s; an empty address or one that is not a web address opens nothing.
    void OpenUrl(const std::string& s);
    /// Opens address.
    void Open();

protected:
    void Start() override;
};

}  // namespace greyfen
