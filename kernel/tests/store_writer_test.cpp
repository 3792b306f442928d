// Writing the store file and its write copy.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "documents_fixture.h"
#include "file_size_limit.h"
#include "model_records.h"
#include "nuvcore/write_failure.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "platform/released_file.h"
#include "reader_fixture.h"
#include "session_fixture.h"

using NUVKernel::detail::NewModelRecord;

namespace {

namespace fs = std::filesystem;

// Where the writes of a store take their turns; it stays.
const std::string kWriters = "12.xml.schrijvers";

class StoreWriterTest : public DocumentsFixture {
   protected:
    void SetUp() override {
        DocumentsFixture::SetUp();
        fs::create_directories(folder.File("sys"));
        store = folder.File("sys/12.xml");
        std::strcpy(s->storePath, store.c_str());
        titel = Field("Titel", "Titel");
        algemeen = Group("Algemeen", "Algemeen", {titel, Field("auteur", "Auteur")});
        extra = Group("Extra", "Extra", {Field("kenmerk", "Kenmerk")});
        type = DocType("DT_Rapport", "Rapport", {algemeen, extra});
        BaseIndexType("BIT_Project", "Project", {extra});
        themes = SubIndexType("SIT_Thema", "Thema", {});
    }

    static complex_element* InstanceOf(complex_element_reference* links,
                                       complex_element_type* group) {
        for (; links; links = links->next) {
            if (links->type == group) return links->target;
        }
        return nullptr;
    }

    // The project of the expected store: '<' and '>' in texts and values, '%' in texts, a
    // shared instance, sub indices, and an empty project-info slot.
    void BuildProject() {
        base_index* root = nuvInsertBaseIndex("Archief <2024>", nullptr);
        base_index* post = nuvInsertBaseIndex("Post", root);
        sub_index* theme = nuvInsertSubIndex("Thema 100%s", nullptr, themes);
        sub_index* sub = nuvInsertSubIndex("Sub", theme, themes);

        document* d1 = FileDoc(type, "rapport", "pdf");
        nuvSetDocumentUniqueId(d1, d1->number);
        nuvSetDocumentFileSize(d1, "100%d%n");
        d1->cTime = Text("Mon <Jan>");  // as a store from elsewhere may hold it
        nuvSetDocumentBaseIndex(d1, post);
        nuvSetDocumentSubIndex(d1, theme);
        nuvSetDocumentSubIndex(d1, sub);
        complex_element* general = InstanceOf(d1->elementLinks, algemeen);
        general->values->value = Text("x<y>");  // values are written as stored
        general->values->next->value = Text("%s %n");
        InstanceOf(d1->elementLinks, extra)->values->value = Text("K1");
        nuvInsertDocument(type);

        root->elementLinks = NewModelRecord<complex_element_reference>(root->elementLinks, algemeen,
                                                                       general->id, general);
        std::strcpy(s->projectInfo[0], "Project 100%s");
        std::strcpy(s->projectInfo[2], " Derde ");
    }

    static std::string Fixture(const std::string& name) {
        return ScratchFolder::Read(std::string(NUV_FIXTURES_DIR) + "/store_writer/" + name);
    }

    std::set<std::string> FilesInSys() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.File("sys"))) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    ScratchFolder folder;
    std::string store;
    simple_element_type* titel = nullptr;
    complex_element_type* algemeen = nullptr;
    complex_element_type* extra = nullptr;
    document_type* type = nullptr;
    sub_index_type* themes = nullptr;
};

TEST_F(StoreWriterTest, WritesTheProjectByteForByteWithItsWriteCopy) {
    BuildProject();
    ASSERT_EQ(nuvWriteFile(0, nullptr, false), 0);
    const std::string expected = Fixture("expected_store.xml");
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(ScratchFolder::Read(store), expected);
    EXPECT_EQ(ScratchFolder::Read(folder.File("sys/12.cpy")), expected);
    EXPECT_EQ(s->writerDepth, 0);
    EXPECT_EQ(s->writer, nullptr);

    // The write counts start again at 0: a second write gives the same bytes.
    ASSERT_EQ(nuvWriteFile(1, nullptr, false), 0);
    EXPECT_EQ(ScratchFolder::Read(store), expected);
    EXPECT_EQ(FilesInSys(), (std::set<std::string>{"12.xml", "12.cpy", kWriters}));
}

// Reading the expected store with its systematics and writing it back gives the same bytes:
// the order of documents, folders, references, links and values survives, and so do the
// shared instance and the project information.
TEST_F(StoreWriterTest, ReadStoreIsWrittenBackUnchanged) {
    using namespace readertext;
    std::string systematics =
        folder.Write("template/_7.xml",
                     Systematics(UserType("STRING") + SimpleType("auteur", "STRING") +
                                 SimpleType("Titel", "STRING") + SimpleType("kenmerk", "STRING") +
                                 ComplexType("Algemeen", {"auteur", "Titel"}) +
                                 ComplexType("Extra", {"kenmerk"}) +
                                 GroupedType("BaseIndexType", "BIT_Project", {"Extra"}) +
                                 GroupedType("SubIndexType", "SIT_Thema", {}) +
                                 GroupedType("DocumentType", "DT_Rapport", {"Extra", "Algemeen"})));
    // A raw '<' in a value is the writer's to keep but no reader's to take back.
    std::string expected = Fixture("expected_store.xml");
    const std::string raw = "<titel>x<y></titel>";
    ASSERT_NE(expected.find(raw), std::string::npos);
    expected.replace(expected.find(raw), raw.size(), "<titel>x-y-</titel>");
    folder.Write("sys/12.xml", expected);
    session* read = nuvSetFile(systematics.c_str(), store.c_str(), false, true, nullptr);
    ASSERT_NE(read, nullptr);
    ASSERT_NE(read->documents, nullptr);
    ASSERT_EQ(nuvWriteFile(0, nullptr, false), 0);
    EXPECT_EQ(ScratchFolder::Read(store), expected);
}

// Project-info texts are written between their quotes as they were typed, whatever a comment
// of XML may hold ("--", a '-' before the end, '&', '<'), and the comment's reading takes
// everything up to the closing quote, so each reads back the same.
TEST_F(StoreWriterTest, ProjectInfoTextsAreWrittenAsTypedAndReadBackTheSame) {
    const std::string systematics = folder.Write("template/_7.xml", readertext::Systematics(""));
    const std::vector<std::string> texts = {"Smit & Zonen",
                                            "eindigt op -",
                                            "-",
                                            "Noord--Zuid",
                                            "a-->b",
                                            "<Archief> & co",
                                            "&amp; &#45; &quot; &",
                                            "tab\tregel\neinde",
                                            std::string(255, '-'),
                                            "gewoon-streepje"};
    for (std::size_t first = 0; first < texts.size(); first += kProjectInfoCount) {
        SCOPED_TRACE(texts[first]);
        std::string slots[kProjectInfoCount];
        for (int slot = 0; slot < kProjectInfoCount; ++slot) {
            slots[slot] = texts[(first + slot) % texts.size()];
            std::memset(s->projectInfo[slot], 0, kProjectInfoSize);
            slots[slot].copy(s->projectInfo[slot], kProjectInfoSize - 1);
        }
        ASSERT_EQ(nuvWriteFile(0, nullptr, false), 0);
        const std::string bytes = ScratchFolder::Read(store);
        std::string head = std::string(readertext::kDeclaration);
        for (int slot = 0; slot < kProjectInfoCount; ++slot) {
            head += "<!--  ProjectInfo " + std::to_string(slot) + "=\"" + slots[slot] + "\"-->\r\n";
        }
        EXPECT_EQ(bytes.substr(0, bytes.find("<nuvXML_MessageSchema")), head);
        session* read = nuvSetFile(systematics.c_str(), store.c_str(), false, false, nullptr);
        ASSERT_NE(read, nullptr);
        for (int slot = 0; slot < kProjectInfoCount; ++slot)
            EXPECT_EQ(read->projectInfo[slot], slots[slot]);
        nuvSetSession(s, false);
    }
}

TEST_F(StoreWriterTest, EmptyProjectIsTheHeadAndTheRoot) {
    ASSERT_EQ(nuvWriteFile(0, store.c_str(), false), 0);
    std::string bytes = ScratchFolder::Read(store);
    EXPECT_EQ(bytes.rfind(
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<nuvXML_MessageSchema xmlns=", 0),
              0u);
    EXPECT_EQ(bytes.find("<!--"), std::string::npos);
    EXPECT_NE(bytes.find("..\\template\\10.xsd\">\r\n</nuvXML_MessageSchema>\r\n"),
              std::string::npos);
}

TEST_F(StoreWriterTest, ReferencesWithoutTargetAreLeftOut) {
    document* d = nuvInsertDocument(DocType("DT_Leeg", "Leeg", {}));
    d->baseIndex =
        NewModelRecord<base_index_reference>(nullptr, s->baseIndexTypes, Text("UID_99"), nullptr);
    d->subIndices = NewModelRecord<sub_index_reference>(nullptr, themes, Text("UID_98"), nullptr);
    ASSERT_EQ(nuvWriteFile(0, nullptr, false), 0);
    std::string bytes = ScratchFolder::Read(store);
    EXPECT_NE(bytes.find(
                  "\t\t<baseIndex>\r\n\t\t</baseIndex>\r\n\t\t<subIndices>\r\n\t\t</subIndices>\r\n"
                  "\t</DT_Leeg>\r\n"),
              std::string::npos);
}

TEST_F(StoreWriterTest, FilteredWriteKeepsPassingDocumentsAndAllFolders) {
    base_index* folderA = nuvInsertBaseIndex("map", nullptr);
    document* kept = FileDoc(type, "kept", "pdf");
    document* skipped = FileDoc(type, "skipped", "pdf");
    complex_element* shared = InstanceOf(skipped->elementLinks, algemeen);
    folderA->elementLinks =
        NewModelRecord<complex_element_reference>(nullptr, algemeen, shared->id, shared);
    nuvSetDocumentFileNameFilter("kept");

    ASSERT_EQ(nuvWriteFile(0, nullptr, true), 0);
    std::string bytes = ScratchFolder::Read(store);
    EXPECT_NE(bytes.find(std::string("<DT_Rapport id=\"") + kept->id + "\">"), std::string::npos);
    EXPECT_EQ(bytes.find(std::string("<DT_Rapport id=\"") + skipped->id + "\">"),
              std::string::npos);
    EXPECT_NE(bytes.find("<name>map</name>"), std::string::npos);
    // The instance of the skipped document is written in full under the folder.
    EXPECT_NE(bytes.find(std::string("\t\t\t<Algemeen id=\"") + shared->id + "\">"),
              std::string::npos);
    EXPECT_EQ(bytes.find("AlgemeenRef"), std::string::npos);

    // Without the switch every document is written, and with it but no filter too.
    ASSERT_EQ(nuvWriteFile(0, nullptr, false), 0);
    EXPECT_NE(ScratchFolder::Read(store).find(std::string("id=\"") + skipped->id),
              std::string::npos);
    nuvSetDocumentFileNameFilter(nullptr);
    ASSERT_EQ(nuvWriteFile(0, nullptr, true), 0);
    EXPECT_NE(ScratchFolder::Read(store).find(std::string("id=\"") + skipped->id),
              std::string::npos);
}

// The copy stands beside the file written, whatever dots the folders' names hold.
TEST_F(StoreWriterTest, WriteCopyReplacesOnlyTheExtensionOfTheFileName) {
    fs::create_directories(folder.File("export.2024/sys"));
    struct Case { std::string written; std::string copy; };
    const Case cases[] = {
        {folder.File("sys/12.xml"), folder.File("sys/12.cpy")},
        {folder.File("sys/12.export.xml"), folder.File("sys/12.export.cpy")},
        {folder.File("export.2024/sys/store"), folder.File("export.2024/sys/store.cpy")},
        {folder.File("export.2024/sys\\.store"), folder.File("export.2024/sys/.store.cpy")},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(nuvWriteFile(0, c.written.c_str(), false), 0) << c.written;
        EXPECT_EQ(ScratchFolder::Read(c.copy), ScratchFolder::Read(platform::NativePath(c.written)))
            << c.written;
    }
    EXPECT_FALSE(fs::exists(folder.File("export.cpy")));
    const std::string path = folder.File("export.2024/sys/store");

    // A store named like its own copy is not emptied by copying it over itself.
    std::string own = folder.File("sys/12.cpy");
    ASSERT_EQ(nuvWriteFile(0, own.c_str(), false), 0);
    EXPECT_EQ(ScratchFolder::Read(own), ScratchFolder::Read(path));
}

// Texts longer than the writer's buffer, sanitized or not, come out whole and in place.
TEST_F(StoreWriterTest, TextsLongerThanTheOutputBufferAreWrittenWhole) {
    document* doc = FileDoc(type, "rapport", "pdf");
    const std::string name(3 << 20, 'n');
    const std::string value(2 << 20, 'v');
    nuvSetDocumentFileName(doc, (name + "<").c_str());
    InstanceOf(doc->elementLinks, extra)->values->value = Text(value);
    ASSERT_EQ(nuvWriteFile(0, nullptr, false), 0);
    const std::string written = ScratchFolder::Read(store);
    EXPECT_NE(written.find("\t\t<fileName>" + name + "-</fileName>\r\n\t\t<fileExtension>"),
              std::string::npos);
    EXPECT_NE(written.find("\t\t\t\t<kenmerk>" + value + "</kenmerk>\r\n"), std::string::npos);
    EXPECT_EQ(ScratchFolder::Read(folder.File("sys/12.cpy")), written);
}

// The write tells how far it has come after every block it writes, and again while the last
// blocks go to the disk, up to the whole file.
TEST_F(StoreWriterTest, TellsTheBytesWrittenAsItGoes) {
    BuildProject();
    for (int i = 0; i < 3000; ++i) FileDoc(type, "rapport", "pdf");
    struct Told : IWriteCallBack {
        void CallBack(std::uint64_t written) override { bytes.push_back(written); }
        std::vector<std::uint64_t> bytes;
    } told;
    ASSERT_EQ(NUVKernel::WriteStore(nullptr, false, &told), NUVKernel::StoreWriteResult::Written);
    ASSERT_GE(told.bytes.size(), 2u);
    EXPECT_TRUE(std::adjacent_find(told.bytes.begin(), told.bytes.end(), std::greater<>()) ==
                told.bytes.end());
    EXPECT_EQ(told.bytes.back(), fs::file_size(store));
}

// After the last byte the write goes on telling while the store and its copy take the place of
// large files whose space is given back in steps; its end is told once both are in place.
TEST_F(StoreWriterTest, TellsTheReleaseOfTheReplacedFilesAfterTheLastByte) {
    constexpr std::uint64_t kOld = 3 * platform::FileToRelease::kStep;
    for (const char* file : {"sys/12.xml", "sys/12.cpy"}) {
        folder.Write(file, "old");
        fs::resize_file(folder.File(file), kOld);
    }
    BuildProject();
    struct Told : IWriteCallBack {
        void CallBack(std::uint64_t) override { told.push_back("written"); }
        void Finishing(std::uint64_t released, std::uint64_t total) override {
            told.push_back("released " + std::to_string(released) + " of " + std::to_string(total));
            inPlace = fs::file_size(store) < kOld && fs::file_size(copy) < kOld;
        }
        std::string store, copy;
        std::vector<std::string> told;
        bool inPlace = false;
    } told;
    told.store = store;
    told.copy = folder.File("sys/12.cpy");
    ASSERT_EQ(NUVKernel::WriteStore(nullptr, false, &told), NUVKernel::StoreWriteResult::Written);
    const auto finishing =
        std::find(told.told.begin(), told.told.end(), "released 0 of " + std::to_string(2 * kOld));
    ASSERT_NE(finishing, told.told.end());
    EXPECT_EQ(std::count(finishing, told.told.end(), "written"), 0);
    // A sync that waits for the disk tells the same again meanwhile.
    std::vector<std::string> released(finishing, told.told.end());
    released.erase(std::unique(released.begin(), released.end()), released.end());
    std::vector<std::string> expected;
    for (std::uint64_t r = 0; r <= 2 * kOld; r += platform::FileToRelease::kStep) {
        expected.push_back("released " + std::to_string(r) + " of " + std::to_string(2 * kOld));
    }
    EXPECT_EQ(released, expected);
    EXPECT_TRUE(told.inPlace);
    EXPECT_EQ(ScratchFolder::Read(store), Fixture("expected_store.xml"));
}

// A write copy that cannot be made costs the store nothing.
TEST_F(StoreWriterTest, WriteCopyThatCannotBeMadeIsNoFailure) {
    BuildProject();
    fs::create_directories(folder.File("sys/12.cpy"));  // a folder holds the copy's name
    ASSERT_EQ(nuvWriteFile(0, nullptr, false), 0);
    EXPECT_EQ(ScratchFolder::Read(store), Fixture("expected_store.xml"));
    EXPECT_TRUE(fs::is_empty(folder.File("sys/12.cpy")));
    EXPECT_EQ(FilesInSys(), (std::set<std::string>{"12.xml", "12.cpy", kWriters}));
}

TEST_F(StoreWriterTest, TargetThatCannotBeWrittenGivesMinusOne) {
    EXPECT_EQ(nuvWriteFile(0, folder.File("missing/12.xml").c_str(), false), -1);
    EXPECT_EQ(NUVKernel::LastWriteError(), ENOENT);
    EXPECT_FALSE(fs::exists(folder.File("missing")));
    EXPECT_EQ(nuvWriteFile(0, folder.File("sys").c_str(), false), -1);  // a folder
    EXPECT_EQ(NUVKernel::LastWriteError(), EISDIR);
    EXPECT_EQ(FilesInSys(), std::set<std::string>{});
    EXPECT_FALSE(fs::exists(folder.File("sys.cpy")));
}

TEST_F(StoreWriterTest, ReadOnlyStoreIsLeftAsItWas) {
    folder.Write("sys/12.xml", "old store");
    fs::permissions(store, fs::perms::owner_read);
    BuildProject();
    EXPECT_EQ(nuvWriteFile(0, nullptr, false), -1);
    EXPECT_EQ(NUVKernel::LastWriteError(), EACCES);
    EXPECT_EQ(ScratchFolder::Read(store), "old store");
    EXPECT_EQ(FilesInSys(), std::set<std::string>{"12.xml"});
}

// A write that fails halfway (here the file-size limit stands in for a full disk) reports
// failure and leaves the old store and no half-written file behind.
TEST_F(StoreWriterTest, WriteFailingHalfwayKeepsTheOldStore) {
    ASSERT_EQ(nuvWriteFile(0, nullptr, false), 0);
    const std::string old = ScratchFolder::Read(store);
    const std::string oldCopy = ScratchFolder::Read(folder.File("sys/12.cpy"));
    fs::permissions(store, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    for (int i = 0; i < 50; ++i) FileDoc(type, "rapport", "pdf");

    int result;
    {
        FileSizeLimit limit(8192);
        result = nuvWriteFile(0, nullptr, false);
    }

    EXPECT_EQ(result, -1);
    EXPECT_EQ(NUVKernel::LastWriteError(), EFBIG);
    EXPECT_EQ(ScratchFolder::Read(store), old);
    EXPECT_EQ(ScratchFolder::Read(folder.File("sys/12.cpy")), oldCopy);
    EXPECT_EQ(FilesInSys(), (std::set<std::string>{"12.xml", "12.cpy", kWriters}));

    // The next write succeeds and keeps the store's permissions.
    ASSERT_EQ(nuvWriteFile(0, nullptr, false), 0);
    EXPECT_GT(ScratchFolder::Read(store).size(), 8192u);
    EXPECT_EQ(fs::status(store).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// A write killed half way leaves the old store; what it left beside it is removed by a later
// open once no write can still be running.
TEST_F(StoreWriterTest, KilledWriteLeavesTheOldStoreAndALaterOpenItsRemains) {
    folder.Write("sys/12.xml", "old store");
    BuildProject();
    for (int i = 0; i < 50; ++i) FileDoc(type, "rapport", "pdf");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        EndAtFileSize(8192);  // the write is killed when the file passes the limit
        nuvWriteFile(0, nullptr, false);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(ScratchFolder::Read(store), "old store");
    // The new files of the store and of its write copy, which is written alongside.
    std::set<std::string> remains = FilesInSys();
    remains.erase("12.xml");
    ASSERT_EQ(remains.erase(kWriters), 1u) << "the writers' file is made before the write";
    ASSERT_EQ(remains.size(), 2u);
    EXPECT_EQ(remains.begin()->rfind(".12.cpy.", 0), 0u);
    EXPECT_EQ(remains.rbegin()->rfind(".12.xml.", 0), 0u);

    const std::string systematics = folder.File("none_7.xml");
    nuvSetFile(systematics.c_str(), store.c_str(), false, true, nullptr);
    const platform::FileTime now = platform::SystemTimeAsFileTime();
    for (const std::string& name : remains) {
        const std::string remain = folder.File("sys/" + name);
        EXPECT_TRUE(fs::exists(remain));  // it may belong to a write still running
        ASSERT_TRUE(
            platform::SetFileTimes(remain, 0, now - 31 * platform::kFileTimeTicksPerMinute));
    }
    nuvSetFile(systematics.c_str(), store.c_str(), false, true, nullptr);
    EXPECT_EQ(FilesInSys(), (std::set<std::string>{"12.xml", kWriters}));
    EXPECT_EQ(ScratchFolder::Read(store), "old store");
}

}  // namespace
