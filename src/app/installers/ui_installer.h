#pragma once

#include "engine/scene/lifecycle.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace greyfen {

class StashUI;
class UIGlobalController;

/// The game scene's interface services: the container window and the switchboard.
class UIInstaller : public engine::Installer {
public:
    static void Describe(engine::Schema<UIInstaller>& schema);

    void InstallBindings(engine::Container& context) override;

    engine::Ref<::greyfen::StashUI> stashUI;
    engine::Ref<UIGlobalController> uIGlobalController;
};

}  // namespace greyfen
