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

/// Takes a body's helmet from its drawing once the helmet item has been looted out of it, on every client.
class NPCMissedPart final : public engine::Component {
public:
    static void Describe(engine::Schema<NPCMissedPart>& schema);

    engine::Ref<::greyfen::NPCEquipment> NPCEquipment;
    /// The item name of the helmet.
    std::string head;
    engine::Ref<engine::SpriteRenderer> helmet;
    engine::Ref<engine::NetworkView> networkView;

    /// Whether the body still holds an item of that name.
    bool CheckMissingPartByName(const std::string& name) const;
    /// Without the helmet item the helmet goes from the drawing (online through "RemoveHeadRpc").
    void ChangeSkin();
    void RemoveHeadRpc();
    /// After a creature body's write-back: ChangeSkin of the body's NPCMissedPart, when it has one.
    static void ChangeSkinOf(engine::SceneObject& body);

protected:
    void Start() override;
};

}  // namespace greyfen
