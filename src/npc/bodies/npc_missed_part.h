#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"

#include <string>

namespace engine {
class NetworkView;
class SceneObject;
class SpriteRenderer;
struct CallInfo;
}  // namespace engine

namespace greyfen {

class NPCEquipment;

/// Takes a part of a body from its drawing (a helmet, a hound's tail) once that part's item has been looted out of
/// it, on every client.
class NPCMissedPart final : public engine::Component {
public:
    static void Describe(engine::Schema<NPCMissedPart>& schema);

    engine::Ref<::greyfen::NPCEquipment> NPCEquipment;
    /// The item name of the part.
    std::string head;
    /// The drawing of the part.
    engine::Ref<engine::SpriteRenderer> helmet;
    engine::Ref<engine::NetworkView> networkView;

    /// Whether the body still holds an item of that name.
    bool CheckMissingPartByName(const std::string& name) const;
    /// Without the part's item the part goes from the drawing (online through "RemoveHeadRpc").
    void ChangeSkin();
    void RemoveHeadRpc();
    /// After a creature body's write-back: ChangeSkin of the body's NPCMissedPart, when it has one.
    static void ChangeSkinOf(engine::SceneObject& body);

protected:
    void Start() override;
};

}  // namespace greyfen
