// The compressed-file policy: which files count as compressed, when they are refused, and the
// question that lets the user skip one or stop the batch.
#include "operations/adding/compressed_files.h"

#include "explorer_fixture.h"
#include "operations/adding/add_file_steps.h"
#include "operations/adding/add_session.h"
#include "operations/project/project_state.h"

namespace {

using CompressedFilesTest = ExplorerTest;

std::string Question(const std::string& path) {
    return "Het volgende bestand is gecomprimeerd (zipped):\n\n" + path +
           "\n\nDe beheerder heeft in dit NUV project gecomprimeerd bestanden uitgezet. Dit "
           "bestand wordt overgeslagen en niet toegevoegd aan het NUV project.\n\nWilt u verder "
           "gaan met de overige bestanden?";
}

TEST_F(CompressedFilesTest, OnlyTheExactExtensionsAfterTheLastDotCount) {
    struct Case {
        const char* path;
        bool compressed;
    } cases[] = {
        {"/in/a.zip", true},           {"/in/a.7z", true},           {"/in/b.rar", true},
        {"/in/photo.ZIP", false},      {"/in/backup.tar.gz", false}, {"/in/a.zip.bak", false},
        {"c:\\in.zip\\report", false},  // the folder's dot: "zip\report"
        {"/in.zip/report", false},     {"/in/zip", false},           {"/in/a.", false},
        {"/in/a.zipx", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsCompressedFile(c.path), c.compressed) << c.path;
}

// Refused only outside the changes of index and type, in a project without ENABLEZIP; asked,
// Yes skips the file and No stops the batch.
TEST_F(CompressedFilesTest, ARefusedFileIsSkippedOrStopsTheBatch) {
    struct Case {
        const char* name;
        const char* path;
        int mode;
        bool allowed;
        bool ask;
        int answer;  // 0: no question expected
        int result;
    } cases[] = {
        {"ordinary file", "/in/a.pdf", 1, false, true, 0, 0},
        {"asked, yes", "/in/a.7z", 1, false, true, IDYES, 1},
        {"asked, no", "/in/b.rar", 1, false, true, IDNO, 2},
        {"not asked", "/in/a.zip", 1, false, false, 0, 1},
        {"zip bundle collecting", "/in/a.zip", 3, false, true, IDYES, 1},
        {"letter case", "/in/photo.ZIP", 1, false, true, 0, 0},
        {"change of index", "/in/a.zip", 4, false, true, 0, 0},
        {"change of type", "/in/a.zip", 5, false, true, 0, 0},
        {"ENABLEZIP", "/in/a.zip", 1, true, true, 0, 0},
        {"a path with formats", "/in/%s %d%n.zip", 1, false, true, IDYES, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        addSession.mode = c.mode;
        zipAllowed = c.allowed;
        const std::size_t before = prompts.Shown().size();
        if (c.answer) prompts.AnswerMessage(c.answer);
        EXPECT_EQ(CheckCompressedFile(c.path, c.ask), c.result);
        ASSERT_EQ(prompts.Shown().size(), before + (c.answer ? 1 : 0));
        if (!c.answer) continue;
        const ScriptedPrompts::Record& shown = prompts.Shown().back();
        EXPECT_EQ(shown.text, Question(c.path));
        EXPECT_EQ(shown.type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
        EXPECT_EQ(shown.caption, "NUV verkenner");  // the application title
    }
}

}  // namespace
