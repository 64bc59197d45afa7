#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"

#include <functional>
#include <map>
#include <string>

namespace greyfen {

/// A link of the menu to a web page. A link whose address is empty hides its object when it starts, so that no
/// button leads nowhere.
class LinkHandler : public engine::Component {
public:
    static void Describe(engine::Schema<LinkHandler>& schema);

    /// The addresses of the game's settings by the name of their page ("community"); the game fills them in.
    static inline std::map<std::string, std::string, std::less<>> Pages;

    /// The page that Open leads to; empty: none.
    std::string address;
    /// Names a page of Pages whose address is taken in place of `address` when the link starts.
    std::string page;

    /// Opens the web page s; an empty address or one that is not a web address opens nothing.
    void OpenUrl(const std::string& s);
    /// Opens address.
    void Open();

protected:
    void Start() override;
};

}  // namespace greyfen
