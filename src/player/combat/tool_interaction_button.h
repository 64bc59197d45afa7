#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <memory>
#include <string>

namespace engine {
class Sprite;
class UiImage;
class UiText;
}  // namespace engine

namespace greyfen {

class ActiveTool;
class Character;

/// The HUD's tool button: the ammunition of the tool in hand, its icon and count, and which of the tool and
/// fire buttons show for it.
class ToolInteractionButton : public engine::Component {
public:
    engine::Ref<engine::UiImage> image;
    engine::Ref<engine::UiText> text;

    /// The tool's ammunition (a detector's battery) as icon and count; nothing for empty hands or melee.
    void UpdateTotalAmmoText(const ActiveTool* activeTool);
    /// Listener of the local character's tool changes.
    void ChangeActiveTool();

    static void Describe(engine::Schema<ToolInteractionButton>& schema);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnCharacterCreated(Character* character);
    void Follow(ActiveTool* tool);
    void SetText(const std::string& value);
    void SetIcon(std::shared_ptr<const engine::Sprite> icon);

    engine::Ref<ActiveTool> followed;
};

}  // namespace greyfen
