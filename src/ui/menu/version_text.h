#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"

#include <string>

namespace greyfen {

/// Writes "v. VERSION (BUILD DATE)" into the text of its object when it starts.
class VersionText final : public engine::Component {
public:
    static void Describe(engine::Schema<VersionText>& schema) { schema.Optional("buildDate", &VersionText::buildDate); }

    std::string buildDate;  ///< shown in brackets; nothing when empty

    /// "v. " + version + " (" + buildDate + ")".
    static std::string Compose(std::string_view version, std::string_view buildDate);

protected:
    void Start() override;
};

}  // namespace greyfen
