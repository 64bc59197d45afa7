#pragma once

#include "engine/scene/lifecycle.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <vector>

namespace greyfen {

/// Binds nothing; hands the services of its own context (and the contexts around it) to the listed
/// components, in list order, wherever they stand in the hierarchy.
class InjectObjectsInContext : public engine::Installer {
public:
    static void Describe(engine::Schema<InjectObjectsInContext>& schema);

    void InstallBindings(engine::Container& context) override;
    bool OwnContext() const override { return true; }

    std::vector<engine::Ref<engine::Component>> objectsForInject;
};

}  // namespace greyfen
