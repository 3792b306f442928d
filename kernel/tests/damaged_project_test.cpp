// Damaged copies of the demo project opened through nuvSetFile and written back over their own
// store, as an administrator's close does: the store either stays exactly as it was (the write
// is refused) or reads back with every document and folder of the demo.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "demo_copy.h"
#include "nuvcore/nuvcore.h"
#include "nuvcore/unread_project_file.h"
#include "nuvcore/utils.h"
#include "nuvcore/write_failure.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "session_fixture.h"

namespace {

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

// The line where two texts first differ, and its counterpart; empty when they are equal.
std::string FirstDifference(const std::string& a, const std::string& b) {
    if (a == b) return "";
    const auto [ai, bi] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    auto line = [](const std::string& text, std::string::const_iterator at) {
        const std::size_t from = text.rfind('\n', static_cast<std::size_t>(at - text.begin()));
        const std::size_t start = from == std::string::npos ? 0 : from + 1;
        return text.substr(start, text.find('\n', start) - start);
    };
    return "'" + line(a, ai) + "' where '" + line(b, bi) + "' was expected";
}

struct UnknownElementCase {
    const char* what;
    bool inStore;
    const char* record;  // the element is put into the first record that begins with this
    const char* after;   // right after the first occurrence of this text inside that record
    std::string element;
};

// An element the readers do not know inside a record, or a deep subtree of them, is passed
// over whole: the rest of the project reads as if it were not there, so that a store written
// elsewhere from the model is the demo's own store. The store itself is still not written.
TEST_F(DamagedProjectTest, UnknownElementsInsideRecordsArePassedOverWhole) {
    DemoCopy whole;
    whole.Open();
    const std::string written = whole.Root() + "/sys/written.xml";
    ASSERT_EQ(nuvWriteFile(0, written.c_str(), false), 0);
    const std::string demoStore = whole.Read(written);
    ASSERT_EQ(demoStore, whole.Read(whole.StoreFile()));

    const std::string text = "<x>v</x>";
    const UnknownElementCase cases[] = {
        {"before a document's first field", true, "<Brief", ">", text},
        {"between two fields of a document", true, "<Brief", "</fileName>", text},
        {"an empty one between two fields", true, "<Brief", "</state>", "<x/>"},
        {"after a document's last field", true, "<Brief", "</checksum>", text},
        {"two levels between two fields", true, "<Brief", "</path>", "<x><y>v</y></x>"},
        {"10,000 levels between two fields", true, "<Brief", "</cTime>", Nesting("<x>", "</x>")},
        {"with a known field inside it", true, "<Brief", "</uniqueId>",
         "<x><version>9</version></x>"},
        {"between a folder list and the links", true, "<Factuur", "</subIndices>", text},
        {"inside a folder list", true, "<Factuur", "<subIndices>", text},
        {"between two wrappers", true, "<Factuur", "</algemeen>", text},
        {"inside a wrapper", true, "<Factuur", "<factuurgegevens>", text},
        {"between two values of an instance", true, "<Factuur", "</bedrag>", text},
        {"after the last wrapper", true, "<Factuur", "</factuurgegevens>", text},
        {"between two fields of a folder", true, "<Archief id", "</name>", text},
        {"between a folder's fields and its parent", true, "<Archief id=\"UID_00004\"",
         "</userLamu>", text},
        {"between two fields of a sub-index folder", true, "<Onderwerpen id", "</state>",
         Nesting("<x>", "</x>")},
        {"between two head texts of a type", false, "<UserDefinedType", "</description>", text},
        {"after a type's last head text", false, "<SimpleElementType", "</userLamu>", text},
        {"inside a type's reference list", false, "<ComplexElementType", "<simpleElements>", text},
        {"between two types", false, "</UserDefinedType>", ">", text},
    };
    for (const UnknownElementCase& c : cases) {
        SCOPED_TRACE(c.what);
        DemoCopy copy;
        const std::string file = c.inStore ? copy.StoreFile() : copy.SystematicsFile();
        std::string bytes = copy.Read(file);
        const std::size_t record = bytes.find(c.record);
        ASSERT_NE(record, std::string::npos);
        const std::size_t at = bytes.find(c.after, record + 1);
        ASSERT_NE(at, std::string::npos);
        copy.Write(file, bytes.insert(at + std::strlen(c.after), c.element));

        const ProjectCounts read = copy.Open();
        EXPECT_EQ(read.documents, demo.documents);
        EXPECT_EQ(read.folders, demo.folders);
        const std::string elsewhere = copy.Root() + "/sys/written.xml";
        ASSERT_EQ(nuvWriteFile(0, elsewhere.c_str(), false), 0);
        EXPECT_EQ(FirstDifference(copy.Read(elsewhere), demoStore), "");
        const std::string before = copy.Read(copy.StoreFile());
        EXPECT_EQ(nuvWriteFile(0, nullptr, false), -1);
        EXPECT_EQ(FirstDifference(copy.Read(copy.StoreFile()), before), "");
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

// The open names the file it could not read whole, as it was given it, and the write of the
// store is then refused without an error of the system.
TEST_F(DamagedProjectTest, TheFileNotReadWholeIsNamed) {
    struct Case {
        const char* what;
        std::function<void(const DemoCopy&)> damage;
        std::string (DemoCopy::*unread)() const;  // null: read whole
    };
    auto cut = [](std::string (DemoCopy::*file)() const, std::size_t size) {
        return [=](const DemoCopy& copy) {
            copy.Write((copy.*file)(), copy.Read((copy.*file)()).substr(0, size));
        };
    };
    const Case cases[] = {
        {"whole", [](const DemoCopy&) {}, nullptr},
        {"store cut", cut(&DemoCopy::StoreFile, 9000), &DemoCopy::StorePath},
        {"systematics cut", cut(&DemoCopy::SystematicsFile, 3000), &DemoCopy::SystematicsPath},
        {"systematics empty", cut(&DemoCopy::SystematicsFile, 0), &DemoCopy::SystematicsPath},
        {"systematics missing",
         [](const DemoCopy& copy) { platform::DeleteFile(copy.SystematicsFile()); },
         &DemoCopy::SystematicsPath},
        {"store missing beside its backup",
         [](const DemoCopy& copy) {
             platform::RenameFile(copy.StoreFile(), copy.StoreFile() + "~");
         },
         &DemoCopy::StorePath},
        {"store missing, no backup",
         [](const DemoCopy& copy) { platform::DeleteFile(copy.StoreFile()); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DemoCopy copy;
        c.damage(copy);
        copy.Open();
        EXPECT_EQ(NUVKernel::UnreadProjectFile(), c.unread ? (copy.*c.unread)() : "");
        EXPECT_EQ(nuvWriteFile(0, nullptr, false), c.unread ? -1 : 0);
        EXPECT_EQ(NUVKernel::LastWriteError(), 0);
    }
}

}  // namespace
