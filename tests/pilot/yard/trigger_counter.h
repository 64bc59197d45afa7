#pragma once

#include "engine/physics/contact_listeners.h"
#include "engine/scene/component.h"
#include "engine/scene/schema.h"

#include <string>

namespace yard {

/// Counts the times that something of a tag came into its zone, and went out of it.
class YardTriggerCounter final : public engine::Component, public engine::TriggerListener {
public:
    static void Describe(engine::Schema<YardTriggerCounter>& schema) {
        schema.Optional("tag", &YardTriggerCounter::tag_);
    }

    int Entries() const { return entries_; }
    int Exits() const { return exits_; }
    bool Occupied() const { return entries_ > exits_; }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    bool Counts(const engine::Collider& other) const;

    std::string tag_ = "Player";
    int entries_ = 0;
    int exits_ = 0;
};

}  // namespace yard
