// The record of the stored files that wait to be emptied (sys/12.xml.te-legen): what stands under
// its name (a link to a user's file, a second name of one, a pipe, a folder) is never written
// through, and nothing waits on it; the record's own file takes the place of a link or a second
// name, and a pipe or a folder is left as it is, with the stored file whole, and the user told.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cctype>
#include <filesystem>

#include "explorer_fixture.h"
#include "nuvcore/nuvcore.h"
#include "odd_entries.h"
#include "operations/closing/session_close.h"
#include "operations/deleting/deleted_stored_files.h"
#include "operations/deleting/document_delete.h"

namespace {

namespace fs = std::filesystem;

class DeletedFilesRecordTest : public OpenProjectTest,
                               public ::testing::WithParamInterface<OddEntry> {};

TEST_P(DeletedFilesRecordTest, NothingUnderItsNameIsWrittenThrough) {
    const OddEntry& c = GetParam();
    const bool replaced = !*c.cause;
    for (document* doc : {brief, nota}) Write(nuvGetDocumentPath(doc), "0123456789");
    const std::string stored = nuvGetDocumentPath(brief);
    Write("elders/eigen.txt", "van de gebruiker");
    const std::string record = Path("sys/12.xml.te-legen");
    c.make(record, Path("elders/eigen.txt"));
    if (!replaced) prompts.AnswerMessage(IDOK);

    DeleteDocuments({brief}, nullptr);
    prompts.ExpectAllAnswered();
    if (!replaced) {
        ASSERT_EQ(prompts.MessageTexts().size(), 1u);
        EXPECT_EQ(
            prompts.MessageTexts()[0].rfind(
                "De bestanden van de verwijderde documenten konden niet worden genoteerd in " +
                    record + ": ",
                0),
            0u)
            << prompts.MessageTexts()[0];
    }
    EXPECT_EQ(Read("elders/eigen.txt"), "van de gebruiker");
    EXPECT_EQ(fs::is_regular_file(fs::symlink_status(record)), replaced);
    if (replaced) {
        EXPECT_EQ(fs::hard_link_count(record), 1u);
        EXPECT_NE(Read("sys/12.xml.te-legen").find("00000001"), std::string::npos);
    }
    CloseSessionFiles(true);
    EXPECT_EQ(Read("elders/eigen.txt"), "van de gebruiker");
    EXPECT_EQ(Read(stored), replaced ? "" : "0123456789");
    EXPECT_EQ(Read(nuvGetDocumentPath(nota)), "0123456789");
}

INSTANTIATE_TEST_SUITE_P(Names, DeletedFilesRecordTest,
                         ::testing::Values(kLinkToAUsersFile, kSecondNameOfAUsersFile, kPipe,
                                           kFolder),
                         [](const ::testing::TestParamInfo<OddEntry>& info) {
                             const std::string what = info.param.what;
                             std::string name;
                             for (char c : what) {
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             }
                             return name;
                         });

}  // namespace
