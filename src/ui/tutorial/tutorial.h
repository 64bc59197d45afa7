#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <string>
#include <vector>

namespace engine {
class SceneObject;
class UiRect;
}  // namespace engine

namespace greyfen {

/// The tutorial overlay: authored messages shown one at a time, a marker that points at the part of the
/// interface a message speaks of, and buttons that step on and open the windows that the messages explain.
/// The settings menu makes it from its template; it ends after its last message.
class Tutorial : public engine::Component {
public:
    static void Describe(engine::Schema<Tutorial>& schema);

    /// The pointer moved onto a target.
    engine::Ref<engine::UiRect> marker;
    /// The messages in the order in which they are shown; the template shows the first and hides the others.
    std::vector<engine::Ref<engine::SceneObject>> Tutor_1Messages;
    /// The message shown now.
    int tutor_1CurrentIndex = 0;

    /// Moves the marker onto the target: a part of the game's interface, named by its path from the interface's
    /// root, since what the messages speak of lies outside the tutorial's own tree. An unknown path leaves the
    /// marker where it is; a part that is hidden now hides it.
    void SetMarkerPostion(const std::string& targetObject);
    /// Hides the message shown and shows the next; after the last one the tutorial is destroyed.
    void ContinueTutor_1Message();
    void OpenInventory();
    void OpenStatistics();
    void OpenPerks();
    void OpenQuests();
    /// Closes the inventory as its close button does.
    void CloseInventory();
    void DestroyTutorial();
};

}  // namespace greyfen
