#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <string>
#include <vector>

namespace engine {
class SettingsStore;
class UiImage;
}  // namespace engine

namespace greyfen {

/// A language button of the settings: its object is named after its language. Its marker covers the button
/// of every language but the current one; the language itself is switched by the engine's switch beside it.
class OnLanguageButton final : public engine::Component {
public:
    static void Describe(engine::Schema<OnLanguageButton>& schema);

    std::string audioname = "Press";
    /// This button's marker.
    engine::Ref<engine::UiImage> img;
    /// The markers of the other language buttons.
    std::vector<engine::Ref<engine::UiImage>> enableObjs;

    /// Uncovers this button, covers the others and clicks.
    void PressButton();

protected:
    void Inject(engine::Container& container) override;
    void Start() override;

private:
    engine::SettingsStore* settings_ = nullptr;
};

}  // namespace greyfen
