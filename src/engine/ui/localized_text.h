#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"

#include <string>

namespace engine {

class Localization;
class UiText;

/// Shows the text of a key of the localisation table in the UiText of its object, in the current language,
/// and again whenever the language changes.
class LocalizedText final : public Component {
public:
    static void Describe(Schema<LocalizedText>& schema) { schema.Required("key", &LocalizedText::key_); }

    const std::string& Key() const { return key_; }
    void SetKey(std::string key);

protected:
    void Inject(Container& context) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();
    void LanguageChanged(const std::string& language);

    std::string key_;
    Localization* texts_ = nullptr;  // a run-wide service, which outlives every scene
};

}  // namespace engine
