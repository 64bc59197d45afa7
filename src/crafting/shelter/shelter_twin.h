#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

#include <memory>
#include <vector>

namespace engine {
class Animator;
}

namespace greyfen {

class SimpleCustomize;
class TwinInfoLabel;
struct SessionData;

/// A doll of another character of the device, standing about in the shelter with its name and level over it.
class ShelterTwin : public engine::Component {
public:
    static void Describe(engine::Schema<ShelterTwin>& schema);

    engine::Ref<SimpleCustomize> doll;
    engine::Ref<TwinInfoLabel> dollLabel;
    engine::Ref<engine::Animator> animator;

    /// Dresses the doll from the record and labels it; after a pause of up to 4 s it takes one of two idles.
    void SetTwin(const std::shared_ptr<SessionData>& record);

private:
    engine::Task<> PickIdle();
};

/// Shows the device's other characters on the shelter's twin dolls, in the order of the loaded list, as many
/// as there are dolls; the rest of the dolls stay hidden.
class ShelterTwinController : public engine::Component {
public:
    static void Describe(engine::Schema<ShelterTwinController>& schema);

    std::vector<engine::Ref<ShelterTwin>> shelterTwins;

    /// The number of dolls shown.
    int ShownTwins() const { return shown_; }

protected:
    void Start() override;

private:
    int shown_ = 0;
};

}  // namespace greyfen
