#pragma once

#include "engine/scene/lifecycle.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace greyfen {

class CharacterCreate;
class CharacterInfoCardsContainer;
class PanelsController;

/// The menu scene's services: character creation, the panels and the character cards.
class MenuBindingInstaller : public engine::Installer {
public:
    static void Describe(engine::Schema<MenuBindingInstaller>& schema);

    void InstallBindings(engine::Container& context) override;

    engine::Ref<CharacterCreate> characterCreate;
    engine::Ref<PanelsController> panelsController;
    engine::Ref<CharacterInfoCardsContainer> characterInfoCardsContainer;
};

}  // namespace greyfen
