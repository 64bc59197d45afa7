#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"

#include <algorithm>

namespace engine {

/// Fades its object's interface subtree as one: every graphic below it is drawn with its own alpha times the
/// group's (and those of the groups above it, unless it ignores them). It changes no colour and no hit test.
class UiGroupAlpha final : public Component {
public:
    static void Describe(Schema<UiGroupAlpha>& schema) {
        schema.Optional("alpha", &UiGroupAlpha::alpha_);
        schema.Optional("ignoreParentGroups", &UiGroupAlpha::ignoreParentGroups_);
    }

    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }
    bool IgnoresParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool ignore) { ignoreParentGroups_ = ignore; }

    /// The alpha below it, given the alpha of the groups above.
    float Below(float above) const {
        const float own = std::clamp(alpha_, 0.0f, 1.0f);
        return ignoreParentGroups_ ? own : above * own;
    }

private:
    float alpha_ = 1;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
