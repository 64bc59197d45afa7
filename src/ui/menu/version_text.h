#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"
#include "ui/menu/build_info.h"

#include <memory>
#include <string>
#include <string_view>

namespace greyfen {

/// Writes "v. VERSION (BUILD DATE)" into the text of its object when it starts.
class VersionText final : public engine::Component {
public:
    static void Describe(engine::Schema<VersionText>& schema) { schema.Optional("buildInfo", &VersionText::buildInfo); }

    /// The build's record, whose date is shown in brackets; nothing when there is none.
    std::shared_ptr<const BuildInfo> buildInfo;

    /// "v. " + version + " (" + buildDate + ")".
    static std::string Compose(std::string_view version, std::string_view buildDate);

protected:
    void Start() override;
};

}  // namespace greyfen
