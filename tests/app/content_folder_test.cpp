/*
 * Checks where the content folder is looked for, starting from the program's folder, and that the
 * running test program can find its own.
 */
#include "app/content_folder.h"

#include "support/save_folder.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// A build tree keeps the content beside the program, an installation under PREFIX/share; the build tree's wins.
TEST(ContentFolder, BesideTheProgramThenInstalledThenTheWorkingFolder) {
    testing_support::SaveFolder scratch;
    const fs::path bin = scratch.root / "prefix" / "bin";
    fs::create_directories(bin);
    // With neither folder present the answer is the relative path "content", which resolves
    // against the working folder.
    EXPECT_EQ(greyfen::ContentFolderOf(bin), "content");
    EXPECT_EQ(greyfen::ContentFolderOf({}), "content");

    fs::create_directories(scratch.root / "prefix" / "share" / "greyfen" / "content");
    EXPECT_EQ(greyfen::ContentFolderOf(bin), scratch.root / "prefix" / "share" / "greyfen" / "content");

    // The installed folder still exists here, so this step shows which of the two wins.
    fs::create_directories(bin / "content");
    EXPECT_EQ(greyfen::ContentFolderOf(bin), bin / "content");
}

TEST(ContentFolder, TheRunningProgramIsFound) {
    const fs::path folder = greyfen::ProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(fs::exists(folder / "greyfen_tests"));
}

}  // namespace
