#pragma once

#include "online/bar/bar_door.h"

#include <string>
#include <string_view>

namespace greyfen {

class Character;

/// The bar's way out: back to a sector, offline. Usable once, 3 s after the bar has started.
class BarExit final : public BarDoor {
public:
    static void Describe(engine::Schema<BarExit>& schema);

    static constexpr float kReadySeconds = 3;

    bool isAlreadyUsed = false;

    void Use(Character* sender) override;

    /// The location key of a sector scene: "_" put in at index 6 ("Sector14" gives "Sector_14").
    static std::string LocationKeyOf(std::string_view sceneName);

protected:
    void Start() override;
};

}  // namespace greyfen
