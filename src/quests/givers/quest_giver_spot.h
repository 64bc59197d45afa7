#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"

#include <string>

namespace greyfen {

/// Where a quest giver stands: it makes him from his template when it comes alive, with the chance of the
/// scene's dressing, as the camps' people are made, so that placing him does not change a seeded run's fights.
class QuestGiverSpot final : public engine::Component {
public:
    static void Describe(engine::Schema<QuestGiverSpot>& schema) { schema.Required("giver", &QuestGiverSpot::giver); }

    /// The template of the quest giver.
    std::string giver;

protected:
    void Start() override;
};

}  // namespace greyfen
