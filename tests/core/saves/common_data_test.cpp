/*
 * Tests the store that workbenches and stands share across runs, going through real files in the
 * fixture's save folder. Each test writes through the Add methods or plants a file by hand, then
 * reads back through the Load methods. Reset stands for a new run: it drops what is held in
 * memory, so the next call has to deal with the file.
 */
#include "core/saves/common_data.h"

#include "core/saves/b64x.h"
#include "save_folder_fixture.h"

#include <gmock/gmock.h>

namespace greyfen {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// An empty id becomes an empty slot, so a slot's position survives: {"pm_common", ""} gives two
// entries, the second without a value.
std::vector<std::optional<SessionData::ItemData>> Items(std::initializer_list<const char*> ids) {
    std::vector<std::optional<SessionData::ItemData>> items;
    for (const char* id : ids)
        items.push_back(*id ? std::optional(SessionData::ItemData(id, 1, 0, 0, "", 0, 0, 0, 0, 0)) : std::nullopt);
    return items;
}

class CommonDataTest : public SaveFolderTest {};

TEST_F(CommonDataTest, StoringOneWorkbenchKeepsTheOthersOfTheFile) {
    CommonData::AddWorkbenchToData("bench-a", Items({"pm_common", ""}));
    CommonData::AddWorkbenchToData("bench-b", Items({"tin"}));
    CommonData::Reset();  // a new run

    // Memory is empty here, so bench-a survives only if the store reads the file before it writes.
    CommonData::AddWorkbenchToData("bench-b", Items({"bandage"}));
    auto stored = CommonData::LoadWorkbenches();
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), 2u);
    EXPECT_EQ(stored->at("bench-a").size(), 2u);
    EXPECT_EQ(stored->at("bench-a")[0]->Id, "pm_common");
    EXPECT_FALSE(stored->at("bench-a")[1]);
    EXPECT_EQ(stored->at("bench-b")[0]->Id, "bandage");
    // The file is a plain JSON object of ids, enciphered.
    const auto json =
        nlohmann::json::parse(B64X::Decrypt(Folder().ReadText(std::string(CommonData::kWorkbenchFile)), kKey));
    EXPECT_TRUE(json.is_object());
    EXPECT_TRUE(json["bench-a"][1].is_null());
}

TEST_F(CommonDataTest, ADamagedFileIsSetAsideAndGivesNothing) {
    Put("CommonDataWorkbenches.json", "bm90IGpzb24=");  // "not json", enciphered with no key at all
    EXPECT_FALSE(CommonData::LoadWorkbenches());
    // Damage is reported as an error and the content is kept under another name, so nothing is
    // lost by the next store.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("CommonDataWorkbenches.json cannot be read and is set aside")));
    EXPECT_EQ(Folder().ReadText("saves/CommonDataWorkbenches.json.damaged"), "bm90IGpzb24=");

    // A store after a second damage starts afresh and keeps both damaged files.
    Put("CommonDataWorkbenches.json", "garbled");
    CommonData::AddWorkbenchToData("bench-c", Items({"tin"}));
    // The name ending in .damaged is taken by the first file, so the second gets a number instead
    // of replacing it.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("set aside as saves/CommonDataWorkbenches.json.damaged2")));
    EXPECT_EQ(CommonData::LoadWorkbenches()->size(), 1u);
    EXPECT_EQ(Folder().ReadText("saves/CommonDataWorkbenches.json.damaged"), "bm90IGpzb24=");
    EXPECT_EQ(Folder().ReadText("saves/CommonDataWorkbenches.json.damaged2"), "garbled");

    CommonData::Reset();
    // A file that was never written is no damage: loading gives nothing and logs a warning, and
    // the first store creates it.
    EXPECT_FALSE(CommonData::LoadStands());
    EXPECT_EQ(Lines(engine::LogLevel::warning).back(), "Save file not found: saves/CommonData/CommonDataStands.dat");
    CommonData::AddStandToData("stand", Items({"pm_common"}));
    EXPECT_EQ(CommonData::LoadStands()->at("stand")[0]->Id, "pm_common");
}

}  // namespace
}  // namespace greyfen
