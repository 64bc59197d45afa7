#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"

namespace greyfen {

/// Shows the options of the dropdown on its object as localised creature names: the options are authored
/// as creature keys.
class DropDownLocalization final : public engine::Component {
public:
    static void Describe(engine::Schema<DropDownLocalization>&) {}

protected:
    void OnCreate() override;
};

}  // namespace greyfen
