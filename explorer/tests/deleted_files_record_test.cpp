// The record of the stored files that wait to be emptied (sys/12.xml.te-legen): what stands under
// its name (a link to a user's file, a second name of one, a pipe, a folder) is never written
// through, and nothing waits on it; the record's own file takes the place of a link or a second
// name, and a pipe or a folder is left as it is, with the stored file whole, and the user told.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "explorer_fixture.h"
#include "nuvcore/nuvcore.h"
#include "operations/deleted_stored_files.h"
#include "operations/document_delete.h"
#include "operations/session_close.h"

namespace {

namespace fs = std::filesystem;

struct RecordName {
    const char* what;
    std::function<void(const std::string& record, const std::string& user)> make;
    bool replaced;  // else it stays as it was
};

void PrintTo(const RecordName& c, std::ostream* out) {
    *out << c.what;
}

class DeletedFilesRecordTest : public OpenProjectTest,
                               public ::testing::WithParamInterface<RecordName> {};

TEST_P(DeletedFilesRecordTest, NothingUnderItsNameIsWrittenThrough) {
    const RecordName& c = GetParam();
    for (document* doc : {brief, nota}) Write(nuvGetDocumentPath(doc), "0123456789");
    const std::string stored = nuvGetDocumentPath(brief);
    Write("elders/eigen.txt", "van de gebruiker");
    const std::string record = Path("sys/12.xml.te-legen");
    c.make(record, Path("elders/eigen.txt"));
    if (!c.replaced) prompts.AnswerMessage(IDOK);

    DeleteDocuments({brief}, nullptr);
    prompts.ExpectAllAnswered();
    if (!c.replaced) {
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
    EXPECT_EQ(fs::is_regular_file(fs::symlink_status(record)), c.replaced);
    if (c.replaced) {
        EXPECT_EQ(fs::hard_link_count(record), 1u);
        EXPECT_NE(Read("sys/12.xml.te-legen").find("00000001"), std::string::npos);
    }
    CloseSessionFiles(true);
    EXPECT_EQ(Read("elders/eigen.txt"), "van de gebruiker");
    EXPECT_EQ(Read(stored), c.replaced ? "" : "0123456789");
    EXPECT_EQ(Read(nuvGetDocumentPath(nota)), "0123456789");
}

INSTANTIATE_TEST_SUITE_P(
    Names, DeletedFilesRecordTest,
    ::testing::Values(RecordName{"aLink",
                                 [](const std::string& record, const std::string& user) {
                                     fs::create_symlink(user, record);
                                 },
                                 true},
                      RecordName{"aSecondName",
                                 [](const std::string& record, const std::string& user) {
                                     fs::create_hard_link(user, record);
                                 },
                                 true},
                      RecordName{"aPipe",
                                 [](const std::string& record, const std::string&) {
                                     ASSERT_EQ(::mkfifo(record.c_str(), 0600), 0);
                                 },
                                 false},
                      RecordName{"aFolder",
                                 [](const std::string& record, const std::string&) {
                                     fs::create_directory(record);
                                 },
                                 false}),
    [](const ::testing::TestParamInfo<RecordName>& info) { return std::string(info.param.what); });

}  // namespace
