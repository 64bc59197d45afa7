#include "app/installers/inject_objects_in_context.h"

#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"

namespace greyfen {

void InjectObjectsInContext::Describe(engine::Schema<InjectObjectsInContext>& schema) {
    schema.Optional("objectsForInject", &InjectObjectsInContext::objectsForInject);
}

void InjectObjectsInContext::InstallBindings(engine::Container& context) {
    // Each listed component resolves its services through this context from now on; the engine injects it
    // with the rest of its batch, after every installer has bound.
    for (const auto& listed : objectsForInject) {
        if (!listed) continue;
        engine::Container& own = listed->Owner().OwnContext();
        if (&own != &context) own.SetParent(&context);
    }
}

}  // namespace greyfen
