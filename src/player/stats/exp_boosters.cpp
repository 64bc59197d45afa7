#include "player/stats/exp_boosters.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace greyfen {
namespace {

engine::Ref<ExpBoosters> instance;

}  // namespace

ExpBoosters* ExpBoosters::Instance() { return instance.Get(); }

void ExpBoosters::ResetInstance() { instance.Reset(); }

float ExpBoosters::CalculateTotalBooster() const {
    float total = 0;
    total += ExpBooster;
    total += SubscriptionBooster;
    total += SquadBooster;
    total += VigourBooster;
    return total;
}

void ExpBoosters::OnCreate() {
    // The boosters of a scene that is being unloaded (the game scene loaded anew) give way to the new ones;
    // removing the new object would take everything that shares it with them.
    if (instance && instance.Get() != this && !instance->Owner().GetScene().Unloading()) {
        Owner().Destroy();
        return;
    }
    instance = this;
    if (!Owner().Parent()) Owner().KeepAcrossLoads();
}

void ExpBoosters::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

}  // namespace greyfen
