#include "operations/copies/copy_names.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "operations/saving/save_targets.h"
#include "saving_fixture.h"

namespace {

TEST(FileSystemNameTest, NamesThatWouldLeaveTheirFolderAreMadeHarmless) {
    const std::pair<const char*, const char*> cases[] = {
        {"rapport.pdf", "rapport.pdf"}, {"a\\b", "a_b"},  {"../x", ".._x"}, {"/", "_"},
        {"", "_"},                      {".", "_."},      {"..", "_.."},    {"...", "..."},
        {".verborgen", ".verborgen"},   {"a b;c", "a b;c"},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(FileSystemName(name), expected) << name;
}

class CopyNamesTest : public SavingTest {};

TEST_F(CopyNamesTest, ATakenNameGetsUnderscoresUnlessTheUserConfirmedIt) {
    const std::string folder = Path("") + "/";
    WriteNative(folder + "a.pdf", "van de gebruiker");
    WriteNative(folder + "b.pdf", "bevestigd");
    std::filesystem::create_directory(folder + "map");
    TargetNames names(folder + "b.pdf");
    EXPECT_EQ(names.ClaimFile(folder, "a.pdf"), "_a.pdf");   // there already
    EXPECT_EQ(names.ClaimFile(folder, "a.pdf"), "__a.pdf");  // given out by the job
    EXPECT_EQ(names.ClaimFile(folder, "b.pdf"), "b.pdf");    // the file the dialog confirmed
    EXPECT_EQ(names.ClaimFile(folder, "b.pdf"), "_b.pdf");
    EXPECT_EQ(names.ClaimFile(folder, "map"), "_map");       // a folder is no file to replace
    EXPECT_EQ(names.ClaimFile(folder, "nieuw"), "nieuw");
    // An existing folder takes the job's sub-folder; a file or a folder given out does not.
    EXPECT_EQ(names.ClaimFolder(folder, "map"), "map");
    EXPECT_EQ(names.ClaimFolder(folder, "map"), "__map");      // "_map" went out as a file
    EXPECT_EQ(names.ClaimFolder(folder, "a.pdf"), "___a.pdf");  // a file there, two went out
    EXPECT_EQ(names.ClaimFolder(folder, "nieuw"), "_nieuw");
}

TEST_F(CopyNamesTest, TheSelectionProposalJoinsUpToTenNames) {
    base_index* folder = Folder("map");
    std::vector<document*> docs;
    for (int i = 0; i < 12; ++i) docs.push_back(Doc(("d" + std::to_string(i)).c_str(), "pdf", folder, nullptr));
    docs.insert(docs.begin() + 1, Doc("", "", folder, nullptr));  // a slot gets no copy
    docs.insert(docs.begin() + 2, Doc("a/b", "", folder, nullptr));
    EXPECT_EQ(SelectionProposal(docs), "d0.pdf;a_b;d1.pdf;d2.pdf;d3.pdf;d4.pdf;d5.pdf;d6.pdf;d7.pdf;d8.pdf");
    EXPECT_EQ(SelectionProposal({docs[0]}), "d0.pdf");

    // Past 512 characters no name is added; a proposal holds at most 1023.
    const std::string long1(500, 'x');
    const std::string long2(600, 'y');
    std::vector<document*> longOnes = {Doc(long1.c_str(), "", folder, nullptr),
                                       Doc(long2.c_str(), "", folder, nullptr), docs[0]};
    EXPECT_EQ(SelectionProposal(longOnes), (long1 + ";" + long2).substr(0, 1023));
}

}  // namespace
