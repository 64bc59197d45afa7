#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"
#include "ui/menu/build_info.h"

#include <memory>
#include <string>

namespace greyfen {

/// Writes "v. VERSION (BUILD DATE)" into the text of its object when it starts.
class VersionText final : public engine::Component {
public:
    static void Describe(engine::Schema<VersionText>& schema) {
        schema.Optional("buildInfo", &VersionText::buildInfo);
        schema.Optional("buildDate", &VersionText::buildDate);
    }

    /// The build's record; its date is shown when it is set.
    std::shared_ptr<const BuildInfo> buildInfo;
    std::string buildDate;  ///< shown in brackets without a build record; nothing when empty

    /// "v. " + version + " (" + buildDate + ")".
    static std::string Compose(std::string_view version, std::string_view buildDate);

protected:
    void Start() override;
};

}  // namespace greyfen
