/*
 * Checks that IndexPaths, given the children list that GetAllIndexListChildren fills, writes for a
 * document the same pathInBaseIndex and pathInSubIndex lines as a plain recursive walk over every
 * tree. The fixture's Literal builds the expected text by asking each folder for its documents,
 * and OneWalk builds the actual text. The test builds nested folders in both kinds of tree and
 * documents with several positions, a superseded version and one with an empty name. It then
 * compares both texts for every listed document under several filter, history and type-state
 * settings.
 */
#include "operations/saving/index_paths.h"

#include <gtest/gtest.h>

#include "nuvcore/folder_documents.h"
#include "saving_fixture.h"

namespace {

class IndexPathsTest : public SavingTest {
protected:
    // The lines as the per-position functions give them: every folder of every tree in
    // pre-order, one line for each position of the folder that holds the document.
    static void Literal(void* folder, const std::string& path, const char* element, document* doc,
                        std::string& out) {
        // A root gives its own name alone, and a child adds its name after a backslash, e.g.
        // Projecten, then Projecten\Archief.
        const std::string here = path.empty() ? nuvGetIndexListName(folder)
                                              : path + "\\" + nuvGetIndexListName(folder);
        // Each position of the folder that holds doc adds one line, so the folder's line comes
        // before those of its children and the whole walk is in pre-order.
        for (int i = 0; i < nuvGetNoAllDocumentsInSubIndex(folder); ++i) {
            if (nuvGetDocumentInSubIndex(folder, i) == doc) {
                out += std::string("\t\t<") + element + ">" + here + "</" + element + ">\n";
            }
        }
        for (int j = 0; j < nuvGetIndexListNoChildren(folder); ++j) {
            Literal(nuvGetIndexListChild(folder, j), here, element, doc, out);
        }
    }
    static std::string Literal(document* doc) {
        std::string out;
        // Base trees come first, then each sub-index type in index order; the one walk must give
        // its lines in this same order.
        for (int i = 0; i < nuvGetBaseIndexListNoRootElements(); ++i) {
            Literal(nuvGetBaseIndexListRootElement(i), "", "pathInBaseIndex", doc, out);
        }
        for (int t = 0; t < nuvGetSubIndexTypeCount(); ++t) {
            sub_index_type* type = nuvGetSubIndexType(t);
            for (int i = 0; i < nuvGetSubIndexListNoRootElements(type); ++i) {
                Literal(nuvGetSubIndexListRootElement(type, i), "", "pathInSubIndex", doc, out);
            }
        }
        return out;
    }
    // The children list is filled anew on each call, so each setting of the loop below is seen.
    static std::string OneWalk(document* doc) {
        IndexPaths::Children children;
        NUVKernel::GetAllIndexListChildren(children);
        std::string out;
        IndexPaths(children).WriteIndexPaths(doc, out);
        return out;
    }
};

TEST_F(IndexPathsTest, OneWalkGivesTheLinesOfTheLiteralWalk) {
    base_index* projecten = Folder("Projecten");
    base_index* archief = Folder("Archief", projecten);
    base_index* oud = Folder("Oud", archief);
    Folder("Lopend", projecten);
    base_index* extra = Folder("Extra");
    sub_index* dossier = SubFolder("Dossier", 0);
    sub_index* deel = SubFolder("Deel", 0, dossier);
    sub_index* jaar = SubFolder("2024", 1);

    document* brief = Doc("brief", "pdf", archief);
    nuvSetDocumentSubIndex(brief, deel);
    nuvSetDocumentSubIndex(brief, jaar);
    Doc("versie", "pdf", oud);
    // Same name and extension in the same folder as the document above.
    document* newer = Doc("versie", "pdf", oud);  // supersedes the first
    nuvSetDocumentSubIndex(newer, dossier);
    document* slot = Doc("", "", extra, nullptr);
    document* otherType = Doc("nota", "txt", extra, "x", 1);
    nuvSetDocumentSubIndex(otherType, jaar);

    // Worked case: brief sits in Archief under Projecten, which gives one base line; Deel under
    // Dossier (type 0) and 2024 (type 1) give two sub lines, in type order.
    ASSERT_EQ(OneWalk(brief),
              "\t\t<pathInBaseIndex>Projecten\\Archief</pathInBaseIndex>\n"
              "\t\t<pathInSubIndex>Dossier\\Deel</pathInSubIndex>\n"
              "\t\t<pathInSubIndex>2024</pathInSubIndex>\n");
    ASSERT_NE(slot, nullptr);
    struct Setting {
        const char* name;
        int filterKind;
        bool history;
        bool typeOff;
    };
    const Setting settings[] = {
        {"kind 0", 0, false, false},         {"kind 0, history", 0, true, false},
        {"kind 301", 1, false, false},       {"kind 301, history", 1, true, false},
        {"kind 302", 2, false, false},       {"type switched off", 0, false, true},
        {"kind 301, type off", 1, true, true},
    };
    for (const Setting& setting : settings) {
        nuvSetFilter(setting.filterKind);
        nuvSetHistory(setting.history);
        // A state equal to typeOff is flipped, so after this line type 1 is off exactly when
        // typeOff is set.
        if (nuvGetDocumentTypeState(nuvGetDocumentType(1)) == setting.typeOff) {
            nuvChangeDocumentTypeState(nuvGetDocumentType(1));
        }
        // Every document the kernel lists is compared, including the superseded one and the
        // empty-named slot.
        for (document* d = nuvGetFirstDocument(); d; d = nuvGetNextDocument(d)) {
            EXPECT_EQ(OneWalk(d), Literal(d)) << setting.name << ", document " << nuvGetDocumentFileName(d);
        }
    }
}

}  // namespace
