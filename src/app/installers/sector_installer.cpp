#include "app/installers/sector_installer.h"

#include "engine/services/injection.h"
#include "world/locations/sector_bootstrap.h"

namespace greyfen {

void SectorInstaller::Describe(engine::Schema<SectorInstaller>& schema) {
    schema.Optional("sectorBootstrap", &SectorInstaller::sectorBootstrap);
}

void SectorInstaller::InstallBindings(engine::Container& context) {
    if (sectorBootstrap) context.Bind(*sectorBootstrap);
}

}  // namespace greyfen
