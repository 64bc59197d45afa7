/*
 * Exercises path lookup, listing, link handling, layered roots and caching in the asset store
 * against real folders on disk. Each test writes files into one or more content folders, builds a
 * store on a root and queries it with relative paths. Several tests then change the disk behind
 * the store's back to pin down what it may remember and what it has to check again.
 */
#include "engine/assets/asset_store.h"

#include "engine/assets/content_folder.h"
#include "engine/assets/template.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(AssetStore, FolderNamesIgnoreCaseAndFileNamesKeepIt) {
    testing_support::ContentFolder content;
    content.Write("Sounds/UI/Click.ogg", "click");
    engine::AssetStore store(content.Root());
    EXPECT_EQ(store.ReadText("sounds/ui/Click.ogg"), "click");
    EXPECT_FALSE(store.Exists("sounds/ui/click.ogg"));
    // The result carries the folder as the caller spelled it and the file name as it is on disk.
    EXPECT_EQ(store.List("sounds/ui"), std::vector<std::string>{"sounds/ui/Click.ogg"});
}

TEST(AssetStore, FoldersAreListedInAStableOrder) {
    testing_support::ContentFolder content;
    for (const char* file :
         {"templates/b.json", "templates/a/z.json", "templates/a.json", "templates/c/x.json", "templates/note.txt"})
        content.Write(file, "{}");
    engine::AssetStore store(content.Root());
    // Files of a folder come before those of its subfolders, each group sorted. A plain string
    // sort would put a/z.json ahead of b.json. The text file is dropped by the extension filter.
    EXPECT_EQ(
        store.ListRecursive("Templates", ".json"),
        (std::vector<std::string>{"Templates/a.json", "Templates/b.json", "Templates/a/z.json", "Templates/c/x.json"}));
}

TEST(AssetStore, PathsCannotLeaveTheContentFolder) {
    testing_support::ContentFolder outside;
    outside.Write("secret.json", "{}");
    testing_support::ContentFolder content;
    content.Write("templates/ok.json", "{}");
    // Three links: a file outside, a folder outside, and a folder that points back to the content
    // root and so forms a cycle.
    std::filesystem::create_symlink(outside.Root() / "secret.json", content.Root() / "templates" / "link.json");
    std::filesystem::create_symlink(outside.Root(), content.Root() / "templates" / "away");
    std::filesystem::create_symlink(content.Root(), content.Root() / "templates" / "loop");
    engine::AssetStore store(content.Root());

    // Covers parent steps, an absolute path and links that lead out, also with the folder's case
    // changed. The doubled slash is refused even though ok.json itself lies inside.
    for (const std::string path :
         {"../secret.json", "templates/../../secret.json", "/etc/hostname", "templates/link.json",
          "templates/away/secret.json", "templates/AWAY/secret.json", "templates//ok.json", ""}) {
        EXPECT_FALSE(store.Exists(path)) << path;
        EXPECT_THROW(store.ReadText(path), engine::ContentError) << path;
    }
    // A link that stays inside the folder is followed, to a file or through a folder.
    std::filesystem::create_symlink(content.Root() / "templates" / "ok.json", content.Root() / "templates" / "in.json");
    // Resolve yields the location behind the link, so both spellings end at the same path.
    EXPECT_EQ(store.Resolve("templates/in.json"), store.Resolve("templates/ok.json"));
    EXPECT_EQ(store.Resolve("templates/loop/Templates/ok.json"), store.Resolve("templates/ok.json"));
    // Going through the permitted loop first must not hide that the next link leads outside.
    EXPECT_FALSE(store.Exists("templates/loop/templates/away/secret.json"));
    // Removed so that the listing below holds just the outward link and the plain file.
    std::filesystem::remove(content.Root() / "templates" / "in.json");
    // The linked file is listed, to be refused; linked folders are not entered, so a loop ends.
    EXPECT_EQ(store.ListRecursive("templates"), (std::vector<std::string>{"templates/link.json", "templates/ok.json"}));
    // That this path throws is already asserted in the loop above; here the wording is fixed, with
    // the path as the caller gave it.
    try {
        store.ReadText("templates/link.json");
    } catch (const engine::ContentError& error) {
        EXPECT_STREQ(error.what(), "asset path \"templates/link.json\" leaves the content folder");
    }
}

TEST(AssetStore, AFurtherRootIsSearchedAfterTheShippedOne) {
    testing_support::ContentFolder shipped, extra;
    shipped.Write("scenes/Title.json", "shipped");
    // The folder's case differs between the roots, yet both count as the same folder: Title.json
    // is listed once and the first root's text wins.
    extra.Write("Scenes/Title.json", "extra");
    extra.Write("Scenes/Yard.json", "yard");
    engine::AssetStore store(shipped.Root());
    store.AddRoot(extra.Root());
    EXPECT_EQ(store.ReadText("scenes/Title.json"), "shipped");
    EXPECT_EQ(store.ReadText("scenes/Yard.json"), "yard");
    EXPECT_EQ(store.List("scenes"), (std::vector<std::string>{"scenes/Title.json", "scenes/Yard.json"}));
    EXPECT_THROW(store.ReadText("scenes/../../x"), engine::ContentError);
}

TEST(AssetStore, AFileFoundOnceIsLookedUpAgainWhenItIsGoneOrHasBecomeALink) {
    testing_support::ContentFolder outside;
    outside.Write("secret.json", "secret");
    testing_support::ContentFolder content;
    content.Write("Templates/gone.json", "gone");
    content.Write("Templates/linked.json", "plain");
    engine::AssetStore store(content.Root());
    // These reads let the store find both files before the disk changes underneath it.
    EXPECT_EQ(store.ReadText("templates/gone.json"), "gone");
    EXPECT_EQ(store.ReadText("templates/linked.json"), "plain");

    std::filesystem::remove(content.Root() / "Templates" / "gone.json");
    std::filesystem::remove(content.Root() / "Templates" / "linked.json");
    std::filesystem::create_symlink(outside.Root() / "secret.json", content.Root() / "Templates" / "linked.json");
    EXPECT_FALSE(store.Exists("templates/gone.json"));
    // The path was valid a moment ago, so a remembered location must not bypass the link check and
    // return the outside text.
    EXPECT_THROW(store.ReadText("templates/linked.json"), engine::ContentError);

    // An earlier root that gains the file wins once the store forgets what it found.
    testing_support::ContentFolder extra;
    extra.Write("scenes/Yard.json", "extra");
    engine::AssetStore layered(content.Root());
    layered.AddRoot(extra.Root());
    EXPECT_EQ(layered.ReadText("scenes/Yard.json"), "extra");
    content.Write("scenes/Yard.json", "shipped");
    // Clear makes the next read search from the first root again, where the newly written file now
    // comes before the one found earlier.
    layered.Clear();
    EXPECT_EQ(layered.ReadText("scenes/Yard.json"), "shipped");
}

TEST(AssetStore, ASharedTemplateIsParsedOnceWithOrWithoutABuilderOfTemplates) {
    testing_support::ContentFolder content;
    content.Write("templates/rig.json", R"({"name": "Rig"})");
    // An unclosed brace is not valid JSON; the file is requested twice below, so a first failure
    // must not turn into a cached result.
    content.Write("templates/broken.json", "{");
    engine::AssetStore store(content.Root());
    const auto first = engine::Template::Shared("templates/rig.json", store);
    // The file changes on disk while the first result is still held; the same pointer and the old
    // name show that it is not parsed again.
    content.Write("templates/rig.json", R"({"name": "Changed"})");
    const auto again = engine::Template::Shared("templates/rig.json", store);
    EXPECT_EQ(first.get(), again.get());
    EXPECT_EQ(again->tree.at("name"), "Rig");
    // Asking the store directly gives the same object, so both ways in share one cached template.
    EXPECT_EQ(store.Get<engine::Template>("templates/rig.json").get(), first.get());
    // A fault is told at every asking, as Load tells it.
    for (int i = 0; i < 2; ++i)
        EXPECT_THROW(engine::Template::Shared("templates/broken.json", store), engine::ContentError);
}

}  // namespace
