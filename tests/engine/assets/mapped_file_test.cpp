/*
 * Checks how MappedFile::Share hands out the bytes of a file: holders of the same file get the
 * same object, and a file is mapped again once its last holder has let go. A null result stands
 * for a path that is no regular file, which differs from an empty file.
 */
#include "engine/assets/mapped_file.h"

#include "engine/assets/content_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Copies the bytes into a string, so the result does not depend on the mapping staying alive.
std::string Text(const engine::MappedFile& file) {
    const auto bytes = file.Bytes();
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

TEST(MappedFile, HoldersOfOneFileShareOneMappingUntilTheLastGoes) {
    testing_support::ContentFolder content;
    content.Write("fonts/face.ttf", "glyphs");
    const auto folder = content.Root() / "fonts";

    auto first = engine::MappedFile::Share(folder / "face.ttf");
    ASSERT_TRUE(first);
    EXPECT_EQ(Text(*first), "glyphs");
    // The same file by another spelling of its path: the same bytes.
    auto second = engine::MappedFile::Share(folder / ".." / "fonts" / "face.ttf");
    // Compares addresses, not contents: two mappings of the same text would fail here.
    EXPECT_EQ(second.get(), first.get());

    // Once nobody holds it, the file is mapped anew, as it is then.
    first.reset();
    // Both holders must go; one left over would keep the old mapping shared.
    second.reset();
    content.Write("fonts/face.ttf", "other glyphs");
    const auto again = engine::MappedFile::Share(folder / "face.ttf");
    ASSERT_TRUE(again);
    EXPECT_EQ(Text(*again), "other glyphs");
}

TEST(MappedFile, AnEmptyFileHasNoBytesAndWhatIsNoFileGivesNothing) {
    testing_support::ContentFolder content;
    content.Write("fonts/empty.ttf", "");
    const auto folder = content.Root() / "fonts";
    const auto empty = engine::MappedFile::Share(folder / "empty.ttf");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->Bytes().empty());
    EXPECT_FALSE(engine::MappedFile::Share(folder / "missing.ttf"));
    // A folder exists but cannot be mapped as a file, so it gives null like a missing path.
    EXPECT_FALSE(engine::MappedFile::Share(folder));
}

}  // namespace
