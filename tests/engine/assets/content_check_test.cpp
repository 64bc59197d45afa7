/*
 * Runs the content check over whole folders and compares the fault lines it returns with expected
 * texts. Two tests read prepared folders under the test data directory; the others write a small
 * folder of their own. CheckFolder gives every call a new store and a new check, so a file
 * rewritten between two calls is read afresh. The expected faults are plain strings, and a folder
 * without faults gives an empty list.
 */
#include "engine/assets/content_check.h"

#include "engine/assets/asset_store.h"
#include "engine/assets/content_folder.h"
#include "engine/assets/test_components.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

std::vector<std::string> CheckFolder(const std::filesystem::path& root) {
    engine::AssetStore assets(root);
    // The loader has to be in the store before Run, because a Picture field is read by asking the
    // store for a Picture.
    testing_support::AddPictureLoader(assets);
    engine::ContentCheck check(assets, testing_support::TestRegistry());
    return check.Run();
}

TEST(ContentCheck, GoodContentHasNoFault) {
    EXPECT_EQ(CheckFolder(GREYFEN_TEST_DATA_DIR "/content_good"), std::vector<std::string>{});
}

TEST(ContentCheck, EachFaultIsToldOnceWithItsFileAndPlace) {
    // In the order of the check: templates, screens, scenes (the map first), maps, texts; the base fault of
    // uses_misspelt.json and the scene's use of misspelt.json are the same fault, told once.
    const std::vector<std::string> expected = {
        "templates/dangling.json: (root): Mover.target: no object \"Body/Hand\" in this template",
        "templates/leaves_absolute.json: (root): Paint.picture: bad asset path \"/etc/hostname\"",
        "templates/leaves_up.json: (root): Paint.picture: bad asset path \"../content_good/art/yard/tree.png\"",
        "templates/missing_sprite.json: (root): Paint.picture: no asset \"art/tre.png\"",
        "templates/misspelt.json: Body/Arm: Paint.tnt: unknown key",
        "templates/unknown_component.json: (root): Walker: unknown component type",
        "maps/truncated.tmj: line 5, column 82: the file ends too early (truncated?): syntax error while parsing "
        "value - unexpected end of input; expected '[', '{', or a literal",
        "scenes/Broken.json: objects[1]: template: no asset \"templates/missing.json\"",
        "texts/English.json: DescWords.Count: expected a text",
    };
    // Vector equality compares order and count as well, so a fault told twice or in another place
    // of the list fails here.
    EXPECT_EQ(CheckFolder(GREYFEN_TEST_DATA_DIR "/content_broken"), expected);
}

TEST(ContentCheck, FurtherKindsOfFileAreChecked) {
    testing_support::ContentFolder content;
    // The hex escape ends at P, which is no hex digit, so the file holds four bytes and counts as
    // not empty.
    content.Write("art/ok.png", "\x89PNG");
    content.Write("art/empty.png", "");
    engine::AssetStore assets(content.Root());
    engine::ContentCheck check(assets, testing_support::TestRegistry());
    // The text of the thrown ContentError becomes the fault line as it stands; art/ok.png throws
    // nothing and adds no line.
    check.AddKind("art", ".png", [](std::string_view path, engine::AssetStore& store) {
        if (store.ReadText(path).empty()) throw engine::ContentError(std::string(path) + ": empty");
    });
    EXPECT_EQ(check.Run(), std::vector<std::string>{"art/empty.png: empty"});
}

TEST(ContentCheck, EveryLanguageIsCheckedAgainstEnglish) {
    testing_support::ContentFolder content;
    content.Write("texts/English.json", R"({"Title.Quit": "Quit", "Events.Safe": "<color=lime>Safe"})");
    content.Write("texts/Spanish/menu.json", R"({"Title.Quit": "Salir", "Events.Safe": "<color=lime>A salvo"})");
    // Spanish has both keys and keeps the color tag. Russian leaves out Title.Quit and drops the
    // tag from Events.Safe, which makes two faults.
    content.Write("texts/Russian/menu.json", R"({"Events.Safe": "В безопасности"})");
    EXPECT_EQ(CheckFolder(content.Root()),
              (std::vector<std::string>{
                  R"(texts/Russian: "Events.Safe": its tags or placeholders differ from the English text's)",
                  R"(texts/Russian: "Title.Quit": no text (English has one))"}));

    // Title.Quit now stands in two Spanish files. That both give the same text does not excuse it.
    content.Write("texts/Spanish/more.json", R"({"Title.Quit": "Salir"})");
    const auto faults = CheckFolder(content.Root());
    // The Russian file is unchanged, yet a single fault is expected: the doubled key is told
    // instead of the differences from English.
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("\"Title.Quit\": the key is given by another file of Spanish too"), std::string::npos)
        << faults[0];
}

}  // namespace
