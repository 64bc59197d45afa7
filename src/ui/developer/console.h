#pragma once

#include "ui/developer/test_log_console.h"

namespace greyfen {

/// The log console under its other name: the same window and behaviour.
class Console final : public TestLogConsole {
public:
    static void Describe(engine::Schema<Console>& schema) { schema.Inherit<TestLogConsole>(); }
};

}  // namespace greyfen
