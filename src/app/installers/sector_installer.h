#pragma once

#include "engine/scene/lifecycle.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace greyfen {

class SectorBootstrap;

/// A sector scene's services: its start-up (the camera's border joins it with the camera).
class SectorInstaller : public engine::Installer {
public:
    static void Describe(engine::Schema<SectorInstaller>& schema);

    void InstallBindings(engine::Container& context) override;

    engine::Ref<::greyfen::SectorBootstrap> sectorBootstrap;
};

}  // namespace greyfen
