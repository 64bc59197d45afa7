/*
 * Binds a sector's camera border and start-up object in the container it is given, looking the
 * border up in the scene when the reference is empty.
 */
#include "app/installers/sector_installer.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "world/camera/camera_border.h"
#include "world/locations/sector_bootstrap.h"

namespace greyfen {

void SectorInstaller::Describe(engine::Schema<SectorInstaller>& schema) {
    schema.Optional("cameraBorder", &SectorInstaller::cameraBorder);
    schema.Optional("sectorBootstrap", &SectorInstaller::sectorBootstrap);
}

void SectorInstaller::InstallBindings(engine::Container& context) {
    CameraBorder* border = cameraBorder.Get();
    // An authored border wins, as the search runs only without one; the search may find nothing
    // too, and then no border is bound.
    if (!border) border = Owner().GetScene().FindComponent<CameraBorder>(true);
    if (border) context.Bind(*border);
    if (sectorBootstrap) context.Bind(*sectorBootstrap);
}

}  // namespace greyfen
