#include "player/targets/interaction_observe.h"

namespace greyfen {

void InteractionObserve::OnCreate() {
    OnCurrentTargetChanged.Add(this, &InteractionObserve::SelectNew);
    OnCurrentTargetChanged.Add(this, &InteractionObserve::DeselectPrevious);
}

void InteractionObserve::SelectNew(ITarget* target) {
    if (auto* interactable = dynamic_cast<IInteractable*>(target)) interactable->OnSelected();
}

void InteractionObserve::DeselectPrevious(ITarget*) {
    if (auto* interactable = dynamic_cast<IInteractable*>(previousTarget.Get())) interactable->OnDeselected();
}

}  // namespace greyfen
