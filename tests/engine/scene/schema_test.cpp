/*
 * Registers two small component classes and checks that their fields can be read from JSON and
 * their actions run by name. Describe ties each name to a member, and the schema found in the
 * registry creates a component and works on it through those names.
 */
#include "engine/scene/schema.h"

#include <gtest/gtest.h>

namespace {

class Lamp : public engine::Component {
public:
    static void Describe(engine::Schema<Lamp>& schema) {
        schema.Required("power", &Lamp::power);
        schema.Optional("label", &Lamp::label);
        schema.Action("Toggle", &Lamp::Toggle);
        schema.Action("SetPower", &Lamp::SetPower);
    }
    void Toggle() { on = !on; }
    void SetPower(int value) { power = value; }

    int power = 0;
    std::string label = "lamp";
    bool on = false;
};

class StreetLamp : public Lamp {
public:
    // This hides the base's Describe, so without Inherit the schema would have height and nothing
    // of Lamp.
    static void Describe(engine::Schema<StreetLamp>& schema) {
        schema.Inherit<Lamp>();
        schema.Optional("height", &StreetLamp::height);
    }
    float height = 3;
};

// Enough of a reader for plain values. Fail must throw, since it may not return, and Reference
// never calls its callback.
struct NoReader : engine::FieldReader {
    std::string Place() const override { return "test"; }
    [[noreturn]] void Fail(const std::string& message) const override { throw engine::ContentError(message); }
    void Reference(const nlohmann::json&, const std::type_info&, bool, std::function<void(engine::Object*)>) override {}
    engine::AssetStore& Assets() override { throw engine::ContentError("no assets here"); }
};

TEST(Schema, DerivedTypesTakeTheFieldsAndActionsOfTheirBase) {
    engine::ComponentRegistry registry;
    registry.Register<StreetLamp>("StreetLamp");
    const auto* schema = registry.Find("StreetLamp");
    ASSERT_NE(schema, nullptr);
    auto component = schema->create();
    NoReader reader;
    schema->FindField("power")->read(*component, 7, reader);
    schema->FindField("height")->read(*component, 4.5, reader);
    schema->FindAction("Toggle")->invoke(*component, nullptr, &reader);
    // The cast holds because the registered class, and so the one that create() makes, is
    // StreetLamp.
    auto& lamp = static_cast<StreetLamp&>(*component);
    EXPECT_EQ(lamp.power, 7);
    EXPECT_FLOAT_EQ(lamp.height, 4.5f);
    EXPECT_TRUE(lamp.on);
    EXPECT_TRUE(schema->FindField("power")->required);
    EXPECT_EQ(schema->FindField("missing"), nullptr);
}

TEST(Schema, AFieldOfTheWrongKindNamesTheFault) {
    engine::ComponentRegistry registry;
    registry.Register<Lamp>("Lamp");
    auto component = registry.Find("Lamp")->create();
    NoReader reader;
    EXPECT_THROW(registry.Find("Lamp")->FindField("power")->read(*component, "bright", reader), engine::ContentError);
    // A fraction is refused for an int field, not cut down to 2.
    EXPECT_THROW(registry.Find("Lamp")->FindField("power")->read(*component, 2.5, reader), engine::ContentError);
}

}  // namespace
