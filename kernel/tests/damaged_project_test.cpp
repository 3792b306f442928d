// Damaged copies of the demo project opened through nuvSetFile and written back over their own
// store, as an administrator's close does: the store either stays exactly as it was (the write
// is refused) or reads back with every document and folder of the demo.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "nuvcore/nuvcore.h"
#include "nuvcore/utils.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "session_fixture.h"

namespace {

struct ProjectCounts {
    int documents = 0;
    int folders = 0;
};

template <typename T>
int Count(T* head) {
    int n = 0;
    for (; head; head = head->next) ++n;
    return n;
}

// A copy of the demo project in a scratch folder, opened as the explorer opens it.
class DemoCopy {
public:
    DemoCopy() {
        std::filesystem::copy(NUV_DEMO_DIR, folder_.File("demo"),
                              std::filesystem::copy_options::recursive);
    }
    std::string Root() const { return folder_.File("demo"); }
    std::string SystematicsFile() const { return Root() + "/template/_7.xml"; }
    std::string StoreFile() const { return Root() + "/sys/12.xml"; }
    // The explorer's spelling of the store path.
    std::string StorePath() const { return Root() + "/sys\\12.xml"; }

    ProjectCounts Open() const {
        session* s = nuvSetFile((Root() + "/template\\_7.xml").c_str(), StorePath().c_str(),
                                false, true, nullptr);
        return s ? ProjectCounts{Count(s->documents), Count(s->baseIndices) + Count(s->subIndices)}
                 : ProjectCounts{};
    }
    std::string Read(const std::string& path) const { return ScratchFolder::Read(path); }
    void Write(const std::string& path, const std::string& bytes) const {
        platform::WriteBinaryFile(path, bytes);
    }

private:
    ScratchFolder folder_;
};

std::vector<std::string>& Messages() {
    static std::vector<std::string> messages;
    return messages;
}

class DamagedProjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        NUVKernel::SetMessageHook([](const char* text) { Messages().push_back(text); });
        Messages().clear();
        DemoCopy whole;
        demo = whole.Open();
        ASSERT_EQ(demo.documents, 12);
        ASSERT_GT(demo.folders, 0);
    }
    void TearDown() override { NUVKernel::SetMessageHook(nullptr); }

    // Opens the copy and writes the store over itself through target (null: the session's
    // own path). Either the write is refused and the store is unchanged, or the store written
    // reads back whole.
    void ExpectNothingLost(const DemoCopy& copy, const char* target, const std::string& what) {
        SCOPED_TRACE(what);
        const bool existed = platform::FileExists(copy.StoreFile());
        const std::string before = copy.Read(copy.StoreFile());
        copy.Open();
        const int result = nuvWriteFile(0, target, false);
        if (result == -1) {
            EXPECT_EQ(platform::FileExists(copy.StoreFile()), existed);
            EXPECT_EQ(copy.Read(copy.StoreFile()), before);
            return;
        }
        ASSERT_EQ(result, 0);
        const ProjectCounts after = copy.Open();
        EXPECT_EQ(after.documents, demo.documents);
        EXPECT_EQ(after.folders, demo.folders);
    }

    ProjectCounts demo;
};

TEST_F(DamagedProjectTest, ProjectFilesCutAtEveryThousandthByte) {
    DemoCopy original;
    for (const std::string& path : {original.SystematicsFile(), original.StoreFile()}) {
        const std::string whole = original.Read(path);
        for (std::size_t cut = 0; cut < whole.size(); cut += 1000) {
            DemoCopy copy;
            const std::string file = path == original.StoreFile() ? copy.StoreFile()
                                                                  : copy.SystematicsFile();
            copy.Write(file, whole.substr(0, cut));
            ExpectNothingLost(copy, nullptr,
                              platform::FileNameOf(file) + " cut at " + std::to_string(cut));
        }
    }
}

// 10,000 levels of elements the readers do not know, or of records inside records.
std::string Nesting(const std::string& open, const std::string& close) {
    std::string text;
    for (int i = 0; i < 10000; ++i) text += open;
    for (int i = 0; i < 10000; ++i) text += close;
    return text;
}

struct NestingCase {
    const char* what;
    bool inStore;
    const char* after;  // the nesting stands right after the first occurrence of this text
    std::string nesting;
};

TEST_F(DamagedProjectTest, DeepNestingLosesNothing) {
    const NestingCase cases[] = {
        {"unknown elements before the types", false, "<UserDefinedType", Nesting("<x>", "</x>")},
        {"records inside a type's reference list", false, "<complexElements>",
         Nesting("<BaseIndexType id=\"n\"><complexElements>", "</complexElements></BaseIndexType>")},
        {"unknown elements inside a document", true, "</checksum>", Nesting("<x>", "</x>")},
        {"unknown elements between two fields", true, "</fileName>", Nesting("<x>", "</x>")},
        {"documents inside a document's wrapper", true, "<algemeen>",
         Nesting("<Brief id=\"n\"><algemeen>", "</algemeen></Brief>")},
        {"folder references inside a folder list", true, "<baseIndex>",
         Nesting("<Archief id=\"n\"><parent>", "</parent></Archief>")},
    };
    for (const NestingCase& c : cases) {
        DemoCopy copy;
        const std::string file = c.inStore ? copy.StoreFile() : copy.SystematicsFile();
        std::string bytes = copy.Read(file);
        std::size_t at = bytes.find(c.after);
        ASSERT_NE(at, std::string::npos) << c.what;
        at += std::string(c.after).size();
        if (c.after[0] == '<' && c.after[1] != '/' && std::string(c.after).back() != '>') {
            at = bytes.find('>', at) + 1;
        }
        copy.Write(file, bytes.insert(at, c.nesting));
        ExpectNothingLost(copy, nullptr, c.what);
    }
}

TEST_F(DamagedProjectTest, OverLongTextSetThroughTheSetterKeepsTheStoreInStep) {
    DemoCopy copy;
    copy.Open();
    nuvSetDocumentFileName(nuvGetFirstDocument(), std::string(5000, 'n').c_str());
    ASSERT_EQ(nuvWriteFile(0, nullptr, false), 0);
    ExpectNothingLost(copy, nullptr, "a 5,000-character file name");
    // The first read said that the text is too long and kept its first 4094 characters,
    // which the write after it stored.
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("4095"), std::string::npos);
    copy.Open();
    EXPECT_EQ(std::string(nuvGetDocumentFileName(nuvGetFirstDocument())), std::string(4094, 'n'));
}

// A store that was not read whole is held whatever spelling of its path a write names.
TEST_F(DamagedProjectTest, UnreadStoreIsHeldUnderEverySpellingOfItsPath) {
    struct BackHere {
        std::string folder = platform::CurrentDirectory();
        ~BackHere() { platform::SetCurrentDirectory(folder); }
    } back;
    DemoCopy copy;
    const std::string whole = copy.Read(copy.StoreFile());
    copy.Write(copy.StoreFile(), whole.substr(0, whole.size() / 2));
    ASSERT_TRUE(platform::SetCurrentDirectory(copy.Root()));
    const std::string spellings[] = {
        copy.Root() + "/sys/./12.xml",
        "/" + copy.Root() + "/sys//12.xml",
        copy.Root() + "/sys/../sys\\12.xml",
        "sys/12.xml",
    };
    for (const std::string& spelling : spellings) {
        ExpectNothingLost(copy, spelling.c_str(), spelling);
    }
    // Another file is still written.
    copy.Open();
    EXPECT_EQ(nuvWriteFile(0, (copy.Root() + "/sys/export.xml").c_str(), false), 0);
}

// A crash left the backup and then the store went: the backup is the last whole copy, and an
// empty project must not become the store.
TEST_F(DamagedProjectTest, MissingStoreBesideABackupIsNotWritten) {
    DemoCopy copy;
    platform::RenameFile(copy.StoreFile(), copy.StoreFile() + "~");
    ExpectNothingLost(copy, nullptr, "store missing, backup present");
    EXPECT_FALSE(platform::FileExists(copy.StoreFile()));
    EXPECT_FALSE(platform::FileExists(copy.Root() + "/sys/12.cpy"));
    // Without a backup a missing store is a new project, written as usual.
    platform::DeleteFile(copy.StoreFile() + "~");
    copy.Open();
    EXPECT_EQ(nuvWriteFile(0, nullptr, false), 0);
}

}  // namespace
