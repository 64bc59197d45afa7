#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"

namespace engine {
class SettingsStore;
}

namespace greyfen {

/// A test object that wipes the settings store when it starts: every device-wide and per-character entry.
/// Only with the developer switch on; the developer tools never place it, a tester does on purpose.
class TestPlayerPrefData final : public engine::Component {
public:
    static void Describe(engine::Schema<TestPlayerPrefData>&) {}

protected:
    void Inject(engine::Container& container) override;
    void Start() override;

private:
    engine::SettingsStore* settings_ = nullptr;
};

}  // namespace greyfen
