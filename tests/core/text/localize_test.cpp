/*
 * Checks that the static lookup reads the table bound in the project context, follows a change of
 * language, and falls back when a table, key or language is absent.
 */
#include "core/text/localize.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/content_folder.h"
#include "engine/services/localization.h"
#include "support/engine_fixture.h"

namespace greyfen {
namespace {

using testing_support::EngineTest;

TEST_F(EngineTest, LLooksUpTheRunsTableAndSwitchesItsLanguage) {
    EXPECT_EQ(L::Localize("DescWords.Buy"), "DescWords.Buy");  // no table bound yet

    testing_support::ContentFolder content;
    content.Write("texts/English.json", R"({"DescWords.Buy": "Buy", "Location.Sector_13": "Swamp"})");
    content.Write("texts/Russian.json", R"({"DescWords.Buy": "Купить"})");
    engine::Localization table{engine::AssetStore(content.Root())};
    engine_.ProjectContext().Bind(table);

    EXPECT_EQ(L::Localize("DescWords.Buy"), "Buy");
    L::ChangeLanguage("Russian");
    EXPECT_EQ(L::Localize("DescWords.Buy"), "Купить");
    // The Russian file lacks this key, so the English text answers.
    EXPECT_EQ(L::Localize("Location.Sector_13"), "Swamp");
    L::ChangeLanguage("Klingon");
    EXPECT_EQ(table.Language(), "Russian");
    // The table is a local of this test, so the context lets go while it still exists.
    engine_.ProjectContext().Clear();
}

}  // namespace
}  // namespace greyfen
