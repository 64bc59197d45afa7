#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <vector>

namespace engine {
class Selectable;
class SettingsStore;
}  // namespace engine

namespace greyfen {

class SessionInfoCard;

/// Deletes every character shown on the menu's cards and every settings key of the device.
class DeleteAllCharacters final : public engine::Component {
public:
    static void Describe(engine::Schema<DeleteAllCharacters>& schema);

    std::vector<engine::Ref<SessionInfoCard>> sessions;

    void StartDeleteRoutine();

protected:
    void Inject(engine::Container& context) override;

private:
    engine::Routine DeleteRoutine();
    engine::SettingsStore* settings_ = nullptr;
};

/// The confirmation of deleting all characters: its button takes a finger only 5 s after it first appears.
class DeleteAllConfirmation final : public engine::Component {
public:
    static void Describe(engine::Schema<DeleteAllConfirmation>& schema);

    engine::Ref<engine::Selectable> ConfirmButton;
    static constexpr double kDelaySeconds = 5;

protected:
    void Start() override;

private:
    engine::Task<> EnableLater();
};

}  // namespace greyfen
