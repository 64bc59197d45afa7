#pragma once

#include "ui/developer/developer_interactable.h"

namespace greyfen {

/// A test object in the world: using it gives 10000 experience to each of nine skills and 15000 to the
/// character. Only with the developer switch on.
class XPContainer final : public DeveloperInteractable {
public:
    static void Describe(engine::Schema<XPContainer>& schema);

    void Use(Character* sender) override;
};

}  // namespace greyfen
