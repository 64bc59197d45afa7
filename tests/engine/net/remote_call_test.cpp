/*
 * Checks the sample arguments that a component schema derives from the signature of each remote
 * call. The samples are compared by kind and value first, then fed back through the call's own
 * invoke, where one that did not fit would give false and a fault text. The component writes a
 * line for each call it runs, which shows that the calls were really made.
 */
#include "engine/net/remote_call.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::NetArray;
using engine::NetValue;

class Shaped final : public engine::Component {
public:
    static void Describe(engine::Schema<Shaped>& schema) {
        schema.Remote("Mixed", &Shaped::Mixed);
        schema.Remote("Plain", &Shaped::Plain);
        schema.Remote("OnlyInfo", &Shaped::OnlyInfo);
    }
    // Eight parameters give seven sample values: the trailing CallInfo comes from whoever invokes
    // the call, not from its arguments.
    void Mixed(int cell, const std::string& text, float amount, glm::vec2 place, const engine::NetBytes& picture,
               std::vector<int> ids, bool on, const engine::CallInfo& info) {
        heard.push_back(std::to_string(cell) + text + std::to_string(amount) + std::to_string(place.x) +
                        std::to_string(picture.size()) + std::to_string(ids.size()) + (on ? "on" : "off") +
                        std::to_string(info.sender));
    }
    void Plain(std::int64_t number) { heard.push_back(std::to_string(number)); }
    void OnlyInfo(const engine::CallInfo& info) { heard.push_back("info " + std::to_string(info.sender)); }

    std::vector<std::string> heard;
};

// A tool that speaks to peers learns each call's shape from its sample, which always fits the call itself.
TEST(RemoteCallSample, HoldsOneDefaultOfEachParameterKindInOrderAndFits) {
    engine::ComponentRegistry registry;
    registry.Register<Shaped>("Shaped");
    const engine::ComponentSchema& schema = *registry.Find("Shaped");

    const NetArray& mixed = schema.FindRemoteCall("Mixed")->sample;
    std::vector<NetValue::Kind> kinds;
    for (const NetValue& value : mixed) kinds.push_back(value.GetKind());
    EXPECT_EQ(kinds, (std::vector<NetValue::Kind>{NetValue::Kind::integer, NetValue::Kind::text, NetValue::Kind::number,
                                                  NetValue::Kind::vec2, NetValue::Kind::bytes, NetValue::Kind::array,
                                                  NetValue::Kind::boolean}));
    // A 64-bit parameter is still one integer value, so its sample is a single 0.
    EXPECT_EQ(schema.FindRemoteCall("Plain")->sample, (NetArray{NetValue(0)}));
    EXPECT_TRUE(schema.FindRemoteCall("OnlyInfo")->sample.empty());  // the call's information is no argument

    Shaped target;
    // Sender 7 is there to be recognised again in the line that OnlyInfo writes.
    const engine::CallInfo info{7, false, nullptr};
    std::string fault;
    for (const char* name : {"Mixed", "Plain", "OnlyInfo"}) {
        const engine::RemoteCallSchema& call = *schema.FindRemoteCall(name);
        EXPECT_TRUE(call.invoke(target, call.sample, info, fault)) << name << ": " << fault;
    }
    EXPECT_EQ(target.heard.size(), 3u);
    // OnlyInfo is the last name in the loop, so its line is the last one heard.
    EXPECT_EQ(target.heard.back(), "info 7");
}

}  // namespace
