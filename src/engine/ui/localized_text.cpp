/*
 * Writes the localised text of its key into the UiText on the same object. It listens for language
 * changes only between OnEnable and OnDisable, and refreshes on enabling to catch up with changes
 * missed while disabled.
 */
#include "engine/ui/localized_text.h"

#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/services/localization.h"
#include "engine/ui/ui_text.h"

namespace engine {

void LocalizedText::Inject(Container& context) { texts_ = context.TryResolve<Localization>(); }

void LocalizedText::SetKey(std::string key) {
    key_ = std::move(key);
    Refresh();
}

void LocalizedText::OnEnable() {
    if (texts_) texts_->OnLanguageChanged.Add(this, &LocalizedText::LanguageChanged);
    Refresh();
}

void LocalizedText::OnDisable() {
    if (texts_) texts_->OnLanguageChanged.Remove(this, &LocalizedText::LanguageChanged);
}

void LocalizedText::LanguageChanged(const std::string&) { Refresh(); }

void LocalizedText::Refresh() {
    auto* text = Owner().GetComponent<UiText>();
    if (!text) return;
    // Without a localisation service the raw key is shown.
    text->SetText(texts_ ? texts_->Localize(key_) : key_);
}

}  // namespace engine
