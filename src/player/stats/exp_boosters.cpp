#include "player/stats/exp_boosters.h"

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
    if (instance && instance.Get() != this) {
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
