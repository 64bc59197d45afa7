/*
 * Loads data assets from JSON files through an asset store and checks the objects and the fault
 * texts that come out. Gadget, Lamp and Bonus describe their keys in a schema; the fixture
 * registers the two asset types and installs the registry's loader in the store, after which
 * LoadData turns a path into a shared object. The tests cover references between assets, bases
 * that supply keys, the caching of both and the faults of bad files.
 */
#include "engine/assets/data_asset.h"

#include "engine/assets/content_folder.h"

#include <gtest/gtest.h>

namespace {

using engine::ContentError;
using engine::DataAsset;
using engine::RecordSchema;

// A plain record nested in a Gadget, without a type key or a file of its own. An entry without a
// value keeps the member's initial 0.
struct Bonus {
    std::string stat;
    float value = 0;

    static void Describe(RecordSchema<Bonus>& schema) {
        schema.Required("stat", &Bonus::stat);
        schema.Optional("value", &Bonus::value);
    }
};

struct Gadget : DataAsset {
    std::string id;
    float weight = 0;
    std::vector<Bonus> bonuses;
    // Written in JSON as the path of another asset, so reading one Gadget can load a second one,
    // and two files can refer to each other.
    std::shared_ptr<const Gadget> spare;
    int loadedTimes = 0;

    // Has to be spelled out, since declaring the copy constructor below suppresses the implicit
    // default constructor.
    Gadget() = default;
    Gadget(const Gadget& other) = default;

    // Counts its calls, so that a test can tell one run of the creation step from none or several.
    void OnLoaded() override { ++loadedTimes; }

    static void Describe(RecordSchema<Gadget>& schema) {
        schema.Required("id", &Gadget::id);
        schema.Optional("weight", &Gadget::weight);
        schema.Optional("bonuses", &Gadget::bonuses);
        schema.Optional("spare", &Gadget::spare);
    }
};

struct Lamp : Gadget {
    int lumens = 0;

    static void Describe(RecordSchema<Lamp>& schema) {
        // Takes over the keys of Gadget, so a Lamp file may give weight, bonuses and spare and
        // still has to give id.
        schema.Inherit<Gadget>();
        schema.Optional("lumens", &Lamp::lumens);
    }
};

class DataAssetTest : public testing::Test {
protected:
    void SetUp() override {
        registry.Register<Gadget>("Gadget");
        registry.Register<Lamp>("Lamp");
        registry.InstallLoader(store);
    }

    template <class T = Gadget>
    std::shared_ptr<const T> Load(const std::string& path) {
        return engine::LoadData<T>(store, path);
    }

    // Loads the file as a Gadget and turns a ContentError into its message. Another kind of
    // exception passes through and fails the test.
    std::string FaultOf(const std::string& path) {
        try {
            Load(path);
        } catch (const ContentError& error) {
            return error.what();
        }
        return "no fault";
    }

    // Declared before the store, which is built from its Root(); members are destroyed in reverse,
    // so the folder is removed last.
    testing_support::ContentFolder folder;
    engine::AssetStore store{folder.Root()};
    engine::DataAssetRegistry registry;
};

TEST_F(DataAssetTest, ReadsFieldsRecordsAndReferencesAndRunsTheCreationStepOnce) {
    folder.Write("items/cell.json", R"({"type": "Gadget", "id": "cell", "weight": 0.5})");
    folder.Write("items/torch.json", R"({"type": "Lamp", "id": "torch", "lumens": 300, "spare": "items/cell.json",
        "bonuses": [{"stat": "SeeDistance", "value": 2}, {"stat": "Stealth"}]})");

    const auto torch = Load<Lamp>("items/torch.json");
    EXPECT_EQ(torch->id, "torch");
    EXPECT_EQ(torch->lumens, 300);
    EXPECT_EQ(torch->AssetPath(), "items/torch.json");
    EXPECT_EQ(torch->loadedTimes, 1);
    ASSERT_EQ(torch->bonuses.size(), 2u);
    EXPECT_EQ(torch->bonuses[0].stat, "SeeDistance");
    EXPECT_FLOAT_EQ(torch->bonuses[0].value, 2);
    // The second bonus, Stealth, gives no value and keeps the default.
    EXPECT_FLOAT_EQ(torch->bonuses[1].value, 0);
    ASSERT_TRUE(torch->spare);
    EXPECT_EQ(torch->spare, Load("items/cell.json"));  // shared, loaded once

    // A copy is an object of its own, with the same fields.
    const Lamp copy(*torch);
    // The copy has another Id but keeps the path of the file that the original came from.
    EXPECT_NE(copy.Id(), torch->Id());
    EXPECT_EQ(copy.lumens, 300);
    EXPECT_EQ(copy.AssetPath(), "items/torch.json");
}

TEST_F(DataAssetTest, ABaseGivesTheKeysThatTheFileDoesNotOverride) {
    // This file has no id and would be faulty by itself. Required keys are looked for after
    // merging, so bright.json loads with its own id and takes even its type from here.
    folder.Write("items/_lamp.json", R"({"type": "Lamp", "weight": 1, "lumens": 100})");
    folder.Write("items/bright.json", R"({"base": "items/_lamp.json", "id": "bright", "lumens": 900})");

    const auto bright = Load<Lamp>("items/bright.json");
    EXPECT_FLOAT_EQ(bright->weight, 1);
    EXPECT_EQ(bright->lumens, 900);
}

TEST_F(DataAssetTest, ABaseSharedByManyFilesIsReadOnceUntilTheStoreForgetsItsAssets) {
    folder.Write("items/_lamp.json", R"({"type": "Lamp", "weight": 1, "lumens": 100})");
    folder.Write("items/dim.json", R"({"base": "items/_lamp.json", "id": "dim"})");
    folder.Write("items/bright.json", R"({"base": "items/_lamp.json", "id": "bright", "lumens": 900})");
    EXPECT_FLOAT_EQ(Load<Lamp>("items/dim.json")->weight, 1);

    // The base changes on disk before bright.json is first read. Its weight is still 1, which
    // shows that the base comes from memory; after Clear both files are read again and the weight
    // is 2.
    folder.Write("items/_lamp.json", R"({"type": "Lamp", "weight": 2, "lumens": 100})");
    EXPECT_FLOAT_EQ(Load<Lamp>("items/bright.json")->weight, 1);
    store.Clear();
    const auto bright = Load<Lamp>("items/bright.json");
    EXPECT_FLOAT_EQ(bright->weight, 2);
    EXPECT_EQ(bright->lumens, 900);
}

TEST_F(DataAssetTest, FaultsNameTheFileAndTheKey) {
    // One fault for each file, apart from two pairs: f and g name each other as base, h and i name
    // each other as spare. The i file is sound by itself and closes the second cycle.
    folder.Write("a.json", R"({"type": "Gadget", "id": "a", "colour": "red"})");
    folder.Write("b.json", R"({"type": "Gadget"})");
    folder.Write("c.json", R"({"type": "Teapot", "id": "c"})");
    folder.Write("d.json", R"({"type": "Gadget", "id": "d", "bonuses": [{"value": 1}]})");
    folder.Write("e.json", R"({"type": "Gadget", "id": "e", "weight": "heavy"})");
    folder.Write("f.json", R"({"base": "g.json", "type": "Gadget", "id": "f"})");
    folder.Write("g.json", R"({"base": "f.json"})");
    folder.Write("h.json", R"({"type": "Gadget", "id": "h", "spare": "i.json"})");
    folder.Write("i.json", R"({"type": "Gadget", "id": "i", "spare": "h.json"})");
    folder.Write("j.json", R"({"type": "Gadget", "id": "j", "spare": "nowhere.json"})");
    folder.Write("k.json", R"({"id": "k"})");

    EXPECT_EQ(FaultOf("a.json"), "a.json: unknown key \"colour\"");
    EXPECT_EQ(FaultOf("b.json"), "b.json: missing \"id\"");
    EXPECT_EQ(FaultOf("c.json"), "c.json: type: unknown data asset type \"Teapot\"");
    EXPECT_EQ(FaultOf("d.json"), "d.json: bonuses: missing \"stat\"");
    EXPECT_EQ(FaultOf("e.json"), "e.json: weight: expected a number");
    // The cycle faults and the missing spare are matched by a part of the message, the others by
    // the whole text.
    EXPECT_NE(FaultOf("f.json").find("a cycle of bases"), std::string::npos);
    EXPECT_NE(FaultOf("h.json").find("refers to itself"), std::string::npos);
    EXPECT_NE(FaultOf("j.json").find("j.json: spare: "), std::string::npos);
    EXPECT_EQ(FaultOf("k.json"), "k.json: missing \"type\"");

    folder.Write("lamp.json", R"({"type": "Gadget", "id": "plain"})");
    // A Gadget is no Lamp, so the load must throw rather than hand out a pointer of the wrong
    // type.
    try {
        Load<Lamp>("lamp.json");
        ADD_FAILURE() << "a Gadget loaded as a Lamp";
    } catch (const ContentError&) {
    }
}

}  // namespace
