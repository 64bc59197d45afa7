#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "engine/ui/ui_text.h"

#include <string>

namespace greyfen {

/// Shows the location's name when a sector scene starts: 2 s after the start it fades in over 1 s, stays
/// 1 s and fades out over 1 s.
class SectorBootstrap final : public engine::Component {
public:
    static void Describe(engine::Schema<SectorBootstrap>& schema) {
        schema.Optional("locationNamekey", &SectorBootstrap::locationNamekey);
        schema.Optional("locationNameText", &SectorBootstrap::locationNameText);
    }

    std::string locationNamekey;  ///< the location's name key; empty: the active scene's name
    engine::Ref<engine::UiText> locationNameText;

    /// locationNamekey when set, else the name of the active scene.
    std::string LocationName() const;
    /// The shown text: the localisation of "Location." and LocationName.
    std::string LocationText() const;

protected:
    void Start() override;
};

}  // namespace greyfen
