#include "player/targets/interaction_observe.h"

namespace greyfen {

void InteractionObserve::OnCreate() {
    OnCurrentTargetChanged.Add(this, &InteractionObserve::SelectNew);
    OnCurrentTargetChanged.Add(this, &InteractionObserve::DeselectPrevious);
}

// The highlight belongs to the player who drives the observer: another player's copy still follows what stands
// near that player, but marks nothing on this client, nor takes a mark off what this player faces.
void InteractionObserve::SelectNew(ITarget* target) {
    if (!EvaluatesHere()) return;
    if (auto* interactable = dynamic_cast<IInteractable*>(target)) interactable->OnSelected();
}

void InteractionObserve::DeselectPrevious(ITarget*) {
    if (!EvaluatesHere()) return;
    if (auto* interactable = dynamic_cast<IInteractable*>(previousTarget.Get())) interactable->OnDeselected();
}

}  // namespace greyfen
