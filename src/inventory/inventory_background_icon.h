#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace engine {
class UiImage;
}

namespace greyfen {

class BaseItemSlot;
class ItemSlot;

/// The faint picture behind an empty cell (a helmet's outline in the helmet cell), gone while it holds an item.
class InventoryBackgroundIcon final : public engine::Component {
public:
    engine::Ref<ItemSlot> connectedSlot;
    engine::Ref<engine::UiImage> icon;

    /// Shows the picture when the connected cell is empty, hides it otherwise; the colour is kept.
    void SetIcon(BaseItemSlot* slot);

    static void Describe(engine::Schema<InventoryBackgroundIcon>& schema);

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    engine::Ref<ItemSlot> listenedTo_;
};

}  // namespace greyfen
