#pragma once

#include "player/targets/targets_observer.h"

namespace greyfen {

/// The player's interaction target within 2.5 units: where the observer is driven (offline, or the owner's copy)
/// the chosen object is told that it was selected and the one before it that it was deselected. Targetability is
/// not consulted; what offers no interaction now (a living creature's body, a co-op player who needs no treatment)
/// is passed over, so it cannot hide a usable object behind it.
class InteractionObserve final : public TargetsObserver<IInteractable> {
public:
    static void Describe(engine::Schema<InteractionObserve>& schema) {
        schema.Inherit<TargetsObserver<IInteractable>>();
    }

    static constexpr float kRadius = 2.5f;

    float DefaultRadius() const override { return kRadius; }
    void SetDefaultRadius(float) override {}
    std::string Tag() const override { return "Interaction"; }
    bool IsCorrectTarget(IInteractable* comparer) override {
        return comparer != nullptr && comparer->OfferedForInteraction() && !comparer->NotInterractable();
    }
    bool IgnoreNotTargeted() const override { return true; }

protected:
    void OnCreate() override;

private:
    void SelectNew(ITarget* target);
    void DeselectPrevious(ITarget* target);
};

}  // namespace greyfen
