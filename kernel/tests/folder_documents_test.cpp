// Fetching a folder's visible documents in one walk.
#include "nuvcore/folder_documents.h"

#include <algorithm>
#include <functional>
#include <map>
#include <unordered_map>
#include <vector>

#include "documents_fixture.h"
#include "model_records.h"

using NUVKernel::detail::NewModelRecord;

namespace {

class FolderDocumentsTest : public DocumentsFixture {
   protected:
    // What the one walk fills, at most max entries.
    static std::vector<document*> Walked(void* folder, int max) {
        std::vector<document*> docs(static_cast<std::size_t>(max > 0 ? max : 0) + 1, nullptr);
        int n = NUVKernel::GetDocumentsInSubIndex(folder, docs.data(), max);
        docs.resize(static_cast<std::size_t>(n));
        return docs;
    }

    // Folders of both kinds (map, sub, leeg, dossier) holding documents of a switched-off type,
    // two versions of one document, a document in a child folder and one list that names its
    // folder twice.
    std::vector<void*> BuildMixedFolders() {
        document_type* shown = DocType("DT", "Rapport", {});
        document_type* hidden = DocType("DT2", "Verborgen", {});
        sub_index_type* dossiers = NewModelRecord<sub_index_type>();
        base_index* folder = nuvInsertBaseIndex("map", nullptr);
        base_index* child = nuvInsertBaseIndex("sub", folder);
        base_index* empty = nuvInsertBaseIndex("leeg", nullptr);
        sub_index* dossier = nuvInsertSubIndex("dossier", nullptr, dossiers);
        std::vector<document*> docs = {
            FileDoc(shown, "a", "pdf", "1"), FileDoc(shown, "b", "pdf"),
            FileDoc(shown, "a", "pdf", "2"), FileDoc(hidden, "c", "txt")};
        for (document* d : docs) {
            nuvSetDocumentBaseIndex(d, folder);
            nuvSetDocumentSubIndex(d, dossier);
        }
        nuvSetDocumentBaseIndex(FileDoc(shown, "ef", "pdf"), child);
        // A second reference to the same folder in one list counts once.
        auto* again =
            NewModelRecord<sub_index_reference>(docs[1]->subIndices, dossiers, nullptr, dossier);
        docs[1]->subIndices = again;
        nuvChangeDocumentTypeState(hidden);
        return {folder, child, empty, dossier};
    }
};

TEST_F(FolderDocumentsTest, GivesWhatThePositionsGiveUnderEverySetting) {
    document_type* shown = DocType("DT", "Rapport", {});
    document_type* hidden = DocType("DT2", "Verborgen", {});
    base_index* folder = nuvInsertBaseIndex("map", nullptr);
    base_index* other = nuvInsertBaseIndex("ander", nullptr);
    std::vector<document*> docs = {FileDoc(shown, "a", "pdf", "1"), FileDoc(shown, "b", "pdf"),
                                   FileDoc(shown, "a", "pdf", "2"), FileDoc(hidden, "c", "txt"),
                                   FileDoc(shown, "d", "txt")};
    for (document* d : docs) nuvSetDocumentBaseIndex(d, folder);
    nuvSetDocumentBaseIndex(FileDoc(shown, "e", "pdf"), other);
    nuvChangeDocumentTypeState(hidden);

    auto expectSame = [&] {
        EXPECT_EQ(Walked(folder, 10000), InFolder(folder));
        EXPECT_EQ(Walked(other, 10000), InFolder(other));
    };
    expectSame();
    ASSERT_EQ(InFolder(folder).size(), 3u);  // superseded and switched-off documents are left out
    nuvSetHistory(true);
    expectSame();
    nuvSetDocumentFileNameFilter("a");
    expectSame();
}

// The one-walk counts of every folder equal the per-folder count, under every setting.
TEST_F(FolderDocumentsTest, CountsOfAllFoldersAreThePerFolderCounts) {
    const std::vector<void*> folders = BuildMixedFolders();
    void* empty = folders[2];

    auto expectSame = [&](const char* setting) {
        std::unordered_map<const void*, int> counts = {{empty, 7}};
        NUVKernel::CountDocumentsInFolders(counts);
        for (void* f : folders) {
            auto at = counts.find(f);
            EXPECT_EQ(at == counts.end() ? 0 : at->second, nuvGetNoDocumentsInSubIndex(f))
                << setting << ", folder " << nuvGetIndexListName(f);
        }
    };
    expectSame("history off");
    nuvSetHistory(true);
    expectSame("history on");
    nuvSetDocumentFileNameFilter("a");
    expectSame("file-name filter");
}

// The one-walk lists of every folder equal the per-position lists, under every setting.
TEST_F(FolderDocumentsTest, ListsOfAllFoldersAreThePerPositionLists) {
    const std::vector<void*> folders = BuildMixedFolders();

    auto expectSame = [&](const char* setting) {
        std::unordered_map<const void*, std::vector<document*>> lists = {{folders[2], {nullptr}}};
        NUVKernel::GetDocumentsInAllFolders(lists);
        for (void* f : folders) {
            auto at = lists.find(f);
            EXPECT_EQ(at == lists.end() ? std::vector<document*>() : at->second, InFolder(f))
                << setting << ", folder " << nuvGetIndexListName(f);
        }
        // A document's folders are the lists that hold it, as often as they hold it.
        std::vector<const void*> holding = {nullptr};
        for (document* d = nuvGetFirstDocument(); d; d = nuvGetNextDocument(d)) {
            NUVKernel::GetFoldersHoldingDocument(d, holding);
            for (void* f : folders) {
                const std::vector<document*> listed = InFolder(f);
                EXPECT_EQ(std::count(holding.begin(), holding.end(), f),
                          std::count(listed.begin(), listed.end(), d))
                    << setting << ", document " << nuvGetDocumentFileName(d) << ", folder "
                    << nuvGetIndexListName(f);
            }
        }
    };
    expectSame("history off");
    nuvSetHistory(true);
    expectSame("history on");
    nuvSetDocumentFileNameFilter("a");
    expectSame("file-name filter");
}

// The one walk over the session's documents gives what the positions give, filter or not.
TEST_F(FolderDocumentsTest, FilteredDocumentsAreThePositions) {
    BuildMixedFolders();
    auto positions = [] {
        std::vector<document*> docs;
        for (int i = 0; i < nuvGetNoDocuments(); ++i) docs.push_back(nuvGetDocument(i));
        return docs;
    };
    ASSERT_EQ(positions().size(), 5u);  // switched-off and superseded documents count here
    std::vector<document*> walked = {nullptr};
    for (const char* filter : {static_cast<const char*>(nullptr), "a", "*f", "geen"}) {
        nuvSetDocumentFileNameFilter(filter);
        NUVKernel::GetFilteredDocuments(walked);
        EXPECT_EQ(walked, positions()) << (filter ? filter : "no filter");
    }

    NUVKernel::GlobalSession::Instance()->SetSession(nullptr, false);
    NUVKernel::GetFilteredDocuments(walked);
    EXPECT_TRUE(walked.empty());
}

TEST_F(FolderDocumentsTest, StopsAtTheLimitAndWithoutASession) {
    document_type* type = DocType("DT", "Rapport", {});
    base_index* folder = nuvInsertBaseIndex("map", nullptr);
    for (const char* name : {"a", "b", "c"}) nuvSetDocumentBaseIndex(FileDoc(type, name, "pdf"), folder);
    std::vector<document*> all = InFolder(folder);
    EXPECT_EQ(Walked(folder, 2), std::vector<document*>(all.begin(), all.begin() + 2));
    EXPECT_TRUE(Walked(folder, 0).empty());
    EXPECT_EQ(NUVKernel::GetDocumentsInSubIndex(folder, nullptr, 5), 0);

    NUVKernel::GlobalSession::Instance()->SetSession(nullptr, false);
    EXPECT_TRUE(Walked(folder, 10).empty());
}

// ---- The stamp ----

// A project of one type with a field "plaats" and a switched-off type, two folders, a dossier,
// and three documents: a filed in map and the dossier, b in map, and b superseded by a newer
// version in ander; so map lists a, ander the newer b and the dossier a.
class FolderDocumentsStampTest : public DocumentsFixture {
protected:
    void SetUp() override {
        DocumentsFixture::SetUp();
        shown = DocType("DT", "Rapport", {Group("CT", "Adres", {Field("ST", "plaats")})});
        hidden = DocType("DT2", "Verborgen", {});
        nuvChangeDocumentTypeState(hidden);
        map = nuvInsertBaseIndex("map", nullptr);
        other = nuvInsertBaseIndex("ander", nullptr);
        dossier = nuvInsertSubIndex("dossier", nullptr, NewModelRecord<sub_index_type>());
        a = FileDoc(shown, "a", "pdf");
        b = FileDoc(shown, "b", "pdf", "1");
        newer = FileDoc(shown, "b", "pdf", "2");
        nuvSetDocumentBaseIndex(a, map);
        nuvSetDocumentSubIndex(a, dossier);
        nuvSetDocumentBaseIndex(b, map);
        nuvSetDocumentBaseIndex(newer, other);
        nuvSetDocumentElementLine(a, 1, "Utrecht");
    }

    // What every folder lists now, freshly walked.
    std::map<void*, std::vector<document*>> Listed() const {
        std::map<void*, std::vector<document*>> listed;
        for (void* folder :
             {static_cast<void*>(map), static_cast<void*>(other), static_cast<void*>(dossier)}) {
            listed[folder] = InFolder(folder);
        }
        return listed;
    }

public:
    document_type* shown = nullptr;
    document_type* hidden = nullptr;
    base_index* map = nullptr;
    base_index* other = nullptr;
    sub_index* dossier = nullptr;
    document* a = nullptr;
    document* b = nullptr;
    document* newer = nullptr;
};

struct StampCase {
    const char* name;
    // What comes before the change, the stamp not watched.
    std::function<void(FolderDocumentsStampTest&)> prepare;
    std::function<void(FolderDocumentsStampTest&)> change;
};

void PrintTo(const StampCase& c, std::ostream* out) {
    *out << c.name;
}

class StampMovesTest : public FolderDocumentsStampTest,
                       public ::testing::WithParamInterface<StampCase> {};

// Every kernel call that changes what a folder lists moves the stamp on, so that answers kept
// from an earlier walk are known to be old.
TEST_P(StampMovesTest, WhenWhatAFolderListsChanges) {
    if (GetParam().prepare) GetParam().prepare(*this);
    const auto before = Listed();
    const std::uint64_t stamp = NUVKernel::FolderDocumentsStamp();
    GetParam().change(*this);
    ASSERT_NE(Listed(), before) << "the case changes what a folder lists";
    EXPECT_NE(NUVKernel::FolderDocumentsStamp(), stamp);
}

using T = FolderDocumentsStampTest;

INSTANTIATE_TEST_SUITE_P(
    Changes, StampMovesTest,
    ::testing::Values(
        StampCase{"removeDocument", {}, [](T& t) { nuvRemoveDocument(t.newer); }},
        StampCase{"removeDocuments",
                  {},
                  [](T& t) {
                      document* both[] = {t.a, t.b};
                      NUVKernel::RemoveDocuments(both, 2);
                  }},
        StampCase{"setBaseIndex", {}, [](T& t) { nuvSetDocumentBaseIndex(t.newer, t.map); }},
        StampCase{"setSubIndex", {}, [](T& t) { nuvSetDocumentSubIndex(t.newer, t.dossier); }},
        StampCase{"toggleSubIndexOff", {}, [](T& t) { nuvSetDocumentSubIndex(t.a, t.dossier); }},
        StampCase{"clearSubIndices", {}, [](T& t) { nuvClearDocumentSubIndices(t.a); }},
        StampCase{"copyDocumentIndex", {}, [](T& t) { nuvCopyDocumentIndex(t.newer, t.a); }},
        StampCase{"updateDocumentType", {}, [](T& t) { nuvUpdateDocumentType(t.a, t.hidden); }},
        StampCase{"changeDocumentTypeState", {}, [](T& t) { nuvChangeDocumentTypeState(t.shown); }},
        StampCase{"setUniqueId", [](T& t) { nuvSetDocumentVersion(t.newer, "0"); },
                  [](T& t) { nuvSetDocumentUniqueId(t.newer, "U-b"); }},
        StampCase{"setFileNameUnderFilter", [](T&) { nuvSetDocumentFileNameFilter("a"); },
                  [](T& t) { nuvSetDocumentFileName(t.a, "z"); }},
        StampCase{"setElementLineUnderFilter", [](T&) { nuvSetDocumentMetaDataFilter("Utrecht"); },
                  [](T& t) { nuvSetDocumentElementLine(t.a, 1, "Zwolle"); }},
        StampCase{"setHistory", {}, [](T&) { nuvSetHistory(true); }},
        StampCase{"setSlotsFilter", {}, [](T&) { nuvSetFilter(2); }},
        StampCase{"setFileNameFilter", {}, [](T&) { nuvSetDocumentFileNameFilter("a"); }},
        StampCase{"setMetaDataFilter", {}, [](T&) { nuvSetDocumentMetaDataFilter("Utrecht"); }},
        StampCase{"setMetaDataFilterName", [](T&) { nuvSetDocumentMetaDataFilter("Utrecht"); },
                  [](T&) { nuvSetDocumentMetaDataFilterName("straat"); }},
        StampCase{"setSession", {}, [](T&) { nuvSetSession(NewModelRecord<session>(), false); }}),
    [](const ::testing::TestParamInfo<StampCase>& info) { return std::string(info.param.name); });

// Questions, and settings that show the same documents, leave the stamp where it is: answers
// kept from one walk serve them all.
TEST_F(FolderDocumentsStampTest, StandsStillWhileOnlyAsked) {
    const std::uint64_t stamp = NUVKernel::FolderDocumentsStamp();
    std::unordered_map<const void*, int> counts;
    NUVKernel::CountDocumentsInFolders(counts);
    std::unordered_map<const void*, std::vector<document*>> lists;
    NUVKernel::GetDocumentsInAllFolders(lists);
    Listed();
    nuvGetNoDocuments();
    nuvCheckDocumentBaseIndex(a, map);
    nuvGetDocumentSimpleElement(a, nullptr);
    // The folder filter's kinds but the slots-only one show the same documents.
    nuvSetFilter(1);
    nuvSetFilter(0);
    EXPECT_EQ(NUVKernel::FolderDocumentsStamp(), stamp);
}

}  // namespace
