#pragma once

#include "world/targets/i_target.h"

#include <memory>

namespace greyfen {

class Fraction;

/// A target that can be hostile: units and the training dummy.
class IEnemyTarget : public ITarget {
public:
    /// The target's faction, consulted for hostility; nullptr for none.
    virtual const std::shared_ptr<const ::greyfen::Fraction>& Fraction() const = 0;
};

}  // namespace greyfen
