#pragma once

#include "engine/scene/lifecycle.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace greyfen {

class CameraBorder;
class SectorBootstrap;

/// A sector scene's services: its camera border and its start-up.
class SectorInstaller : public engine::Installer {
public:
    static void Describe(engine::Schema<SectorInstaller>& schema);

    void InstallBindings(engine::Container& context) override;

    /// The sector's border; when not authored, the one border of the installer's scene (it stands on an
    /// object of its own, which an authored reference cannot reach).
    engine::Ref<::greyfen::CameraBorder> cameraBorder;
    engine::Ref<::greyfen::SectorBootstrap> sectorBootstrap;
};

}  // namespace greyfen
