/*
 * Shows the slow-motion button on use while the developer switch is on; using it again does not
 * hide the button.
 */
#include "ui/developer/slow_mo_activator.h"

#include "ui/developer/developer_mode.h"

namespace greyfen {

void SlowMoActivator::Describe(engine::Schema<SlowMoActivator>& schema) {
    DescribeShared(schema);
    schema.Optional("slowMoBtn", &SlowMoActivator::slowMoBtn);
}

void SlowMoActivator::Use(Character*) {
    if (DeveloperMode::IsOn() && slowMoBtn) slowMoBtn->SetActive(true);
}

}  // namespace greyfen
