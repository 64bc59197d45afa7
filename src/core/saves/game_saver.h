#pragma once

#include "core/saves/i_save_data.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

#include <vector>

namespace greyfen {

/// Collects, 4 s after its scene starts, the components of the loaded scenes that can save themselves.
class GameSaver final : public engine::Component {
public:
    static void Describe(engine::Schema<GameSaver>&) {}

    static inline engine::Ref<GameSaver> Instance;

    /// Every active component of the loaded scenes that implements ISaveData, in tree order.
    std::vector<engine::Ref<ISaveData>> FindObjectsImplementingInterface() const;
    /// Calls SaveData on each collected component in order, then waits 100 ms.
    engine::Task<> SaveAllData();

    const std::vector<engine::Ref<ISaveData>>& Interfaces() const { return interfaces; }

protected:
    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine CollectLater();

    std::vector<engine::Ref<ISaveData>> interfaces;
};

}  // namespace greyfen
