#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <string>

namespace greyfen {

/// Records the deep link that opened the game. On the desktop a link arrives as the `--deep-link` option of the
/// command line (a desktop entry passes its address so); the game hands it over before the first scene. The
/// first manager lives for the whole run; a later one destroys itself. Nothing else acts on the link yet.
class ProcessDeepLinkManager final : public engine::Component {
public:
    static void Describe(engine::Schema<ProcessDeepLinkManager>& schema);

    /// The published manager, or nullptr.
    static ProcessDeepLinkManager* Instance();

    /// The address that the game was opened with; empty: none.
    static inline std::string LaunchAddress;
    /// What `_deeplinkURL` holds when the game was opened without a link.
    static constexpr const char* kNoLink = "None";

    /// Stores the address and logs it.
    void OnDeepLinkActivated(std::string url);
    const std::string& DeepLinkUrl() const { return _deeplinkURL; }

protected:
    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::string _deeplinkURL;
};

}  // namespace greyfen
