#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

namespace engine {
class UiImage;
class UiText;
}  // namespace engine

namespace greyfen {

class StatBuffItemEffect;

/// The countdown icon of a timed buff: the buff's icon as a fill that empties, and the seconds left.
class EffectVisual : public engine::Component {
public:
    static void Describe(engine::Schema<EffectVisual>& schema);

    engine::Ref<engine::UiImage> CD;
    engine::Ref<engine::UiText> text;

    /// The countdown of a buff, to be run by the caller: once a second the seconds left go down by one and the
    /// fill follows; at 0 the buff's OnEffectEnded is raised and the text emptied. What it needs of the buff
    /// is taken when it starts, so the buff may go before the end.
    engine::Routine StartCD(const StatBuffItemEffect& buff);
};

}  // namespace greyfen
