#include "crafting/workbench/workbench.h"

#include "crafting/shelter/construct_object_data_container.h"
#include "crafting/shelter/shelter_section.h"
#include "crafting/workbench/workbench_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "model/items/toolset.h"
#include "player/stats/player_stats.h"

#include <cstddef>

namespace greyfen {
namespace {

Workbench*& Current() {
    static Workbench* current = nullptr;
    return current;
}

void CopyCell(const ItemSlot* from, ItemSlot* to) {
    if (!to) return;
    to->SetItem(from ? from->GetItem() : nullptr);
    to->SetAmount(from && from->HasItem() ? from->Amount() : 0);
}

}  // namespace

// The window is found while it is hidden too: a workbench opens it.
Workbench::Workbench() { Current() = this; }

Workbench::~Workbench() {
    if (Current() == this) Current() = nullptr;
}

Workbench* Workbench::Singleton() { return Current(); }

void Workbench::OnCreate() {
    Current() = this;
    shelterSections.clear();
    for (ShelterSection* section : Owner().GetScene().FindComponents<ShelterSection>(true))
        shelterSections.emplace_back(section);
}

void Workbench::OnDestroy() {
    if (Current() == this) Current() = nullptr;
}

void Workbench::SetCurrentWorkbench(WorkbenchObject* workbench) { currentWorkbench = workbench; }

void Workbench::LoadCurrentWorkbench(WorkbenchObject* workbench) {
    if (!workbench) return;
    CopyCell(workbench->mainItemSlot.Get(), itemSlot.Get());
    CopyCell(workbench->toolSlot.Get(), toolSlot.Get());
    for (std::size_t i = 0; i < slots.size(); ++i)
        CopyCell(i < workbench->Slots.size() ? workbench->Slots[i].Get() : nullptr, slots[i].Get());
}

void Workbench::WorkbenchCoefficient(BaseItemSlot* toolCell) {
    WorkbenchObject* workbench = currentWorkbench.Get();
    if (!workbench) return;
    const auto* toolset = toolCell ? dynamic_cast<const Toolset*>(toolCell->GetItem().get()) : nullptr;
    coefTools = toolset ? toolset->Efficiency * 0.004F : 0.0F;
    const ConstructObjectDataContainer* built = workbench->constructObjectData.Get();
    const int quality = built ? static_cast<int>(built->quality) : 0;
    const PlayerStats* stats = PlayerStats::Instance();
    const float craft = stats && stats->craft ? stats->craft->Value() : 0.0F;
    coefWorkbench = coefTools + (static_cast<float>(quality) * 0.5F + 0.9F + craft / 100.0F);
}

void Workbench::Describe(engine::Schema<Workbench>& schema) {
    schema.Inherit<ItemContainer>();
    schema.Optional("itemSlot", &Workbench::itemSlot);
    schema.Optional("toolSlot", &Workbench::toolSlot);
    schema.Optional("slots", &Workbench::slots);
}

}  // namespace greyfen
