/*
 * Removes a built shelter object, or tells why it cannot be upgraded. SetCurrentWorkbench picks
 * the object and its section; DeleteConstuctObject asks, and the answer goes through
 * DeleteConfirmed to DeleteCurentObjectConfirmed. That one empties the workbench file first, swaps
 * the object for a free spot in the section's list, stores the list, and destroys the old object
 * only when all this has worked; on a failure it puts the earlier steps back. Hiding the panel
 * runs OnDisable, which also closes a pending question.
 */
#include "crafting/shelter/construct_object_adjustment_panel.h"

#include "core/popups/message.h"
#include "core/popups/messenger.h"
#include "core/saves/save_load.h"
#include "core/text/localize.h"
#include "crafting/shelter/shelter_section.h"
#include "crafting/workbench/workbench_object.h"
#include "engine/assets/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "ui/switchboard/ui_global_controller.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace greyfen {

using TypeEnum = ConstructObjectDataContainer::TypeEnum;
using QualityEnum = ConstructObjectDataContainer::QualityEnum;

void ConstructObjectAdjustmentPanel::SetCurrentWorkbench(ConstructObjectDataContainer* constructObject) {
    // A null object is allowed and clears the section and parent with it, which leaves the upgrade
    // button disabled.
    CurrentConstructObject = constructObject;
    currentSection = constructObject ? constructObject->Owner().GetComponentInParent<ShelterSection>() : nullptr;
    parent = currentSection ? &currentSection->Owner() : nullptr;
    const bool upgradable =
        constructObject && constructObject->type != TypeEnum::Bed && constructObject->quality != QualityEnum::Mythical;
    if (engine::Button* upgrade = upgradeButton.Get()) upgrade->SetInteractable(upgradable);
    if (engine::UiText* text = UpgradeDesc.Get())
        text->SetText(upgradable ? std::to_string(constructObject->upgradeCost)
                                 : L::Localize("DescWords.WarningUpgradeMaxDesc"));
}

void ConstructObjectAdjustmentPanel::UpgradeConstructObject() {
    if (Messenger* messenger = Messenger::Instance())
        messenger->ShowInfoMessage(L::Localize("DescWords.Attention"), L::Localize("DescWords.BlueprintRequired"));
}

void ConstructObjectAdjustmentPanel::DeleteConstuctObject() {
    // The answer deletes the object that the question was about: the panel may have moved on to another
    // object by then, and one gone meanwhile is deleted no more.
    // Only a shown panel answers: one hidden meanwhile (closed, or by a death) has closed its question too.
    const engine::Ref<ConstructObjectDataContainer> asked = CurrentConstructObject;
    if (!asked) return;
    // Closing the earlier question first keeps an old one from being answered after a new one is
    // asked.
    if (question_) question_->Close();
    if (Messenger* messenger = Messenger::Instance())
        question_ = messenger->ShowConfirmationAllMessage(
            [self = engine::Ref<ConstructObjectAdjustmentPanel>(this), asked] {
                if (self && asked && self->Owner().ActiveInHierarchy()) self->DeleteConfirmed(*asked);
            },
            L::Localize("DescWords.Attention"), L::Localize("DescWords.AreYouSureDelete"));
}

void ConstructObjectAdjustmentPanel::DeleteConfirmed(ConstructObjectDataContainer& object) {
    // An object already on its way out is not deleted again, for instance on a second answer.
    if (object.Owner().Destroying()) return;
    // Points the panel back at the object from the question, because the next call works on
    // CurrentConstructObject and currentSection.
    SetCurrentWorkbench(&object);
    DeleteCurentObjectConfirmed();
}

void ConstructObjectAdjustmentPanel::DeleteCurentObjectConfirmed() {
    ConstructObjectDataContainer* current = CurrentConstructObject.Get();
    ShelterSection* section = currentSection.Get();
    if (!current || !section) {
        Close();
        return;
    }
    // A deletion happens whole or not at all: the object, its section's stored list and a workbench's entry of
    // the workbench file change together, or all stay as they were and a popup says so.
    auto* workbench = current->Owner().GetComponent<WorkbenchObject>();
    if (workbench) {
        // The items are discarded, in the workbench file too: a bench built later on this spot starts empty.
        try {
            // First of the steps that can fail: nothing else has changed yet, so a SaveError needs
            // no undoing.
            workbench->StoreEmptied();
        } catch (const SaveError& error) {
            engine::Log::Error("[Shelter] the workbench file was not written, nothing is deleted: {}", error.what());
            NotDeleted();
            return;
        }
    }
    auto& objects = section->constructObjects;
    const auto at = std::find_if(
        objects.begin(), objects.end(),
        [current](const engine::Ref<ConstructObjectDataContainer>& object) { return object.Get() == current; });
    // Remembers the place for a rollback. With five objects and index 2, the list shrinks to four,
    // gains the spot at its end, loses it again, and gets the object back at 2.
    const std::ptrdiff_t index = at - objects.begin();
    if (at != objects.end()) objects.erase(at);
    ConstructObjectDataContainer* spot = CreateEmptyObject(*current);
    if (!spot || !section->SaveConstructObjects()) {
        std::erase_if(objects,
                      [spot](const engine::Ref<ConstructObjectDataContainer>& object) { return object.Get() == spot; });
        if (spot) spot->Owner().Destroy();
        // The min keeps the place inside the list, which may be shorter than before: when spot is
        // null, the erase above removes entries that point to nothing.
        objects.insert(objects.begin() + std::min<std::ptrdiff_t>(index, std::ssize(objects)),
                       engine::Ref<ConstructObjectDataContainer>(current));
        // The settings in memory go back to the list as it stands again; the bench's items back into its entry.
        section->SaveConstructObjects();
        if (workbench) {
            try {
                // The bench's slots have not been cleared at this point, which is why its items
                // can still be written back.
                workbench->SaveItems(nullptr);
            } catch (const SaveError& error) {
                engine::Log::Error("[Shelter] the workbench's items were not written back: {}", error.what());
            }
        }
        NotDeleted();
        return;
    }
    // Only now, with the list stored, are the slots and the object given up; nothing after this
    // line rolls back.
    if (workbench) workbench->ClearAllSlots();
    current->Owner().Destroy();
    Close();
}

void ConstructObjectAdjustmentPanel::NotDeleted() {
    Close();
    if (Messenger* messenger = Messenger::Instance())
        messenger->ShowInfoMessage(L::Localize("DescWords.Attention"), L::Localize("DescWords.ShelterNotSaved"));
}

ConstructObjectDataContainer* ConstructObjectAdjustmentPanel::CreateEmptyObject(ConstructObjectDataContainer& old) {
    ShelterSection* section = currentSection.Get();
    engine::SceneObject* holder = old.Owner().Parent();
    if (!section || !holder) return nullptr;
    engine::SceneObject* made = nullptr;
    try {
        made = &engine::Instantiate(emptyObjectPrefab, *holder, old.Owner().Position());
    } catch (const engine::ContentError& error) {
        engine::Log::Error("[Shelter] no free spot can be put back: {}", error.what());
        return nullptr;
    }
    ConstructObjectDataContainer* spot = made->GetComponent<ConstructObjectDataContainer>();
    // A template without the container is no use as a spot; it is destroyed so that no stray
    // object stays in the scene, and nullptr makes the caller roll back.
    if (!spot) {
        made->Destroy();
        return nullptr;
    }
    spot->Namekey = kFreeSpotName;
    made->SetName("Empty object");
    // The id carries over, so what is built here later takes the same id again.
    spot->ConstructObjectId = old.ConstructObjectId;
    spot->constructObjectType = old.constructObjectType;
    // A type other than wall becomes a floor spot.
    spot->type = old.constructObjectType == ConstructObjectType::wall ? TypeEnum::EmptyWall : TypeEnum::EmptyFloor;
    spot->ShelterParentId = section->id;
    // Added at the end of the list, not at the old index, and not stored here: the caller saves.
    section->constructObjects.emplace_back(spot);
    return spot;
}

void ConstructObjectAdjustmentPanel::Close() { Owner().SetActive(false); }

void ConstructObjectAdjustmentPanel::OnDisable() {
    if (question_) question_->Close();
    question_.Reset();
    if (UIGlobalController* switchboard = UIGlobalController::Instance()) switchboard->ActivateControlCanvas();
}

void ConstructObjectAdjustmentPanel::Describe(engine::Schema<ConstructObjectAdjustmentPanel>& schema) {
    schema.Optional("emptyObjectPrefab", &ConstructObjectAdjustmentPanel::emptyObjectPrefab);
    schema.Optional("UpgradeDesc", &ConstructObjectAdjustmentPanel::UpgradeDesc);
    schema.Optional("upgradeButton", &ConstructObjectAdjustmentPanel::upgradeButton);
    schema.Action("UpgradeConstructObject", &ConstructObjectAdjustmentPanel::UpgradeConstructObject);
    schema.Action("DeleteConstuctObject", &ConstructObjectAdjustmentPanel::DeleteConstuctObject);
    schema.Action("Close", &ConstructObjectAdjustmentPanel::Close);
}

}  // namespace greyfen
