#include "crafting/toolset/toolset_panel.h"

#include "engine/scene/scene_object.h"

namespace greyfen {
namespace {

ToolsetPanel*& Current() {
    static ToolsetPanel* current = nullptr;
    return current;
}

}  // namespace

// The panel is found while it is hidden too: the toolset opens it.
ToolsetPanel::ToolsetPanel() : toolSlot(std::make_unique<BaseItemSlot>()) {
    toolSlot->ItemSlotType = ItemSlotType::detailSlot;
    Current() = this;
}

ToolsetPanel::~ToolsetPanel() {
    if (Current() == this) Current() = nullptr;
}

ToolsetPanel* ToolsetPanel::Singleton() { return Current(); }

void ToolsetPanel::OnCreate() { Current() = this; }

void ToolsetPanel::OnDestroy() {
    if (Current() == this) Current() = nullptr;
}

void ToolsetPanel::Open() { Owner().SetActive(true); }

void ToolsetPanel::Describe(engine::Schema<ToolsetPanel>& schema) { (void)schema; }

}  // namespace greyfen
