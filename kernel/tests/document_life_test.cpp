// Creating, retyping, copying and placing documents.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "documents_fixture.h"
#include "session_fixture.h"

namespace {

using NUVKernel::GlobalSession;

// Adds two helpers that reach straight into a document's list of group links, so the tests can
// read and set instance values without going through the line-numbered interface.
class DocumentLifeTest : public DocumentsFixture {
   protected:
    // The values of a document's instance for group, head first.
    static std::vector<std::string> ValuesOf(document* d, complex_element_type* group) {
        std::vector<std::string> values;
        // The walk stops at the first link whose type is group, so a second instance of the same
        // group is never read. A group the document lacks gives an empty vector.
        for (complex_element_reference* l = d->elementLinks; l; l = l->next) {
            if (l->type != group) continue;
            // Values are collected in the order of the target instance's value list, so the vector
            // follows that list's order.
            for (simple_element* v = l->target->values; v; v = v->next) values.push_back(v->value);
            break;
        }
        return values;
    }
    static void SetValues(document* d, complex_element_type* group,
                          std::initializer_list<const char*> values) {
        // Only the first instance of group is overwritten, and a group the document lacks leaves
        // it unchanged. Each text moves v one node on, so the instance must hold at least as many
        // values as the list passes in.
        for (complex_element_reference* l = d->elementLinks; l; l = l->next) {
            if (l->type != group) continue;
            simple_element* v = l->target->values;
            for (const char* text : values) {
                v->value = Text(text);
                v = v->next;
            }
            return;
        }
    }
};

TEST_F(DocumentLifeTest, InsertedDocumentGetsInstancesIdsAndDefaults) {
    simple_element_type* a1 = Field("a1", "A een");
    simple_element_type* a2 = Field("a2", "A twee");
    complex_element_type* a = Group("A", "Groep A", {a1, a2});
    complex_element_type* b = Group("B", "Groep B", {a1});
    document_type* type = DocType("DT", "Rapport", {a, b});
    // The count is taken before the insert, so the check below holds whatever documents the
    // session wrapper already owned.
    unsigned owned = GlobalSession::Instance()->GetSessionWrapper()->GetDocumentCount();

    // The new document is expected at the head of the session's document list.
    document* d = nuvInsertDocument(type);
    EXPECT_EQ(s->documents, d);
    EXPECT_EQ(GlobalSession::Instance()->GetSessionWrapper()->GetDocumentCount(), owned + 1);
    EXPECT_EQ(d->documentType, type);
    ASSERT_NE(d->elementLinks, nullptr);
    // There is one link per group of the type, in the type's order (A, then B), and the list ends
    // after B.
    complex_element_reference* first = d->elementLinks;
    complex_element_reference* second = first->next;
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->type, a);
    EXPECT_EQ(second->type, b);
    EXPECT_EQ(second->next, nullptr);
    // Every field of a group gets an empty value, so A's instance holds two and B's holds one.
    EXPECT_EQ(ValuesOf(d, a), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(ValuesOf(d, b), (std::vector<std::string>{""}));
    // Instances are made from the last group to the first, then the document's id.
    EXPECT_STREQ(second->target->id, "UID_00001");
    EXPECT_STREQ(first->target->id, "UID_00002");
    // Compared with STREQ, so the link's idref only has to match its target's id as text, not be
    // the same buffer.
    EXPECT_STREQ(first->idref, first->target->id);
    EXPECT_EQ(first->target->type, a);
    // The instance made last, A's, heads the session's instance list, so instances are pushed on
    // the front.
    EXPECT_EQ(s->elementInstances, first->target);
    EXPECT_STREQ(d->id, "UID_00003");
    // In flat numbering the first document gets 1 padded to eight digits, and its folder path is
    // doc with three two-digit folders of zeros.
    EXPECT_STREQ(d->number, "00000001");
    EXPECT_STREQ(d->path, "doc\\00\\00\\00\\");
    EXPECT_STREQ(d->startDate, "2006-03-02");
    EXPECT_STREQ(d->dateLamu, "2006-03-02");
    EXPECT_STREQ(d->endDate, "2999-12-31");
    EXPECT_STREQ(d->state, "active");
    EXPECT_STREQ(d->userLamu, "QOR_NUV_TOOL");
    // Every file fact starts as the empty text rather than null, which is what STREQ against ""
    // needs.
    for (const char* fact : {d->uniqueId, d->version, d->fileName, d->fileExtension, d->fileSize,
                             d->cTime, d->aTime, d->mTime, d->checksum}) {
        EXPECT_STREQ(fact, "");
    }
    EXPECT_EQ(d->baseIndex, nullptr);
    EXPECT_EQ(d->subIndices, nullptr);
    EXPECT_EQ(d->newer, nullptr);
}

TEST_F(DocumentLifeTest, DistributedNumberingSpreadsTheFolders) {
    // Numbering mode is global state, so it is set back to flat right after the one insert that
    // needs it.
    NUVKernel::detail::SetNumberingMode(NUVKernel::detail::NumberingDistributed);
    // With the counter at 1234566 the next number is 1234567. Padded it is 01234567, and its first
    // three digit pairs 01, 23 and 45 become the folders.
    s->documentCounter = 1234566;
    document* d = nuvInsertDocument(DocType("DT", "Rapport", {}));
    NUVKernel::detail::SetNumberingMode(NUVKernel::detail::NumberingFlat);
    // The type has no groups, so no instance took an id and this is the first id made. In
    // distributed mode its digits are eight wide, not five as in flat mode.
    EXPECT_STREQ(d->id, "UID_00000001");
    EXPECT_STREQ(d->number, "01234567");
    EXPECT_STREQ(d->path, "doc\\01\\23\\45\\");
}

TEST_F(DocumentLifeTest, RemoveUnlinksOnlyDocumentsOfTheList) {
    document_type* type = DocType("DT", "Rapport", {});
    document* a = nuvInsertDocument(type);
    document* b = nuvInsertDocument(type);
    document* c = nuvInsertDocument(type);
    // This document was never inserted. Removing it must leave the list as it was.
    document stranger;
    nuvRemoveDocument(&stranger);
    // Inserts go to the head, so the list reads newest first.
    EXPECT_EQ(ListOf(s->documents), (std::vector<document*>{c, b, a}));
    nuvRemoveDocument(b);
    EXPECT_EQ(ListOf(s->documents), (std::vector<document*>{c, a}));
    nuvRemoveDocument(c);
    EXPECT_EQ(ListOf(s->documents), (std::vector<document*>{a}));
    // b's texts are still readable after removal. It was the second insert of a group-less type,
    // so its id is the second one made.
    EXPECT_STREQ(b->id, "UID_00002");  // unlinked, not freed
}

// A number once made stays used: the document taken out leaves a gap, also when it held the
// last number made and no stored file, and a number whose stored file is there is passed over.
TEST_F(DocumentLifeTest, NumbersAreNeverMadeAgain) {
    // A scratch folder gives the project a real root where a stored file can be found on disk.
    ScratchFolder project;
    std::strcpy(s->projectRoot, project.Path().c_str());
    document_type* type = DocType("DT", "Rapport", {});
    nuvInsertDocument(type);
    document* second = nuvInsertDocument(type);
    document* third = nuvInsertDocument(type);
    // Removing the two newest documents must not roll the counter back, so the next insert takes
    // 4, not 2.
    nuvRemoveDocument(third);
    nuvRemoveDocument(second);
    document* next = nuvInsertDocument(type);
    EXPECT_STREQ(next->number, "00000004");
    // Now the last number made, 4, belongs to no listed document and has no stored file.
    nuvRemoveDocument(next);

    // A file already sits where number 5 would be stored, so the insert passes over 5 and takes 6.
    project.Write("doc/00/00/00/00000005.nuv", "van een ander programma");
    EXPECT_STREQ(nuvInsertDocument(type)->number, "00000006");
}

// Neighbours, the head and the last document, one given twice and one not listed: each is
// taken out as by its own nuvRemoveDocument, the file lookup forgets it, and the rest keep
// their order.
TEST_F(DocumentLifeTest, RemoveDocumentsTakesOutManyInOneCall) {
    document_type* type = DocType("DT", "Rapport", {});
    std::vector<document*> d;  // d[0] is the oldest, the last in the list
    for (const char* name : {"a", "b", "c", "d", "e", "f"}) {
        d.push_back(nuvInsertDocument(type));
        // Each document gets its own name with extension pdf, so nuvGetDocumentExisting can find
        // each one by name.
        nuvSetDocumentFileName(d.back(), name);
        nuvSetDocumentFileExtension(d.back(), "pdf");
    }
    ASSERT_EQ(nuvGetDocumentExisting("c", "pdf"), d[2]);
    document stranger;
    // Six entries: neighbours d[2] and d[3], the head d[5], the tail d[0], a document never
    // listed, and d[2] again.
    document* gone[] = {d[2], d[3], &stranger, d[5], d[0], d[2]};
    NUVKernel::RemoveDocuments(gone, 6);
    // Only d[4] and d[1] stay, still newest first.
    EXPECT_EQ(ListOf(s->documents), (std::vector<document*>{d[4], d[1]}));
    // The removed d[2] is gone from the name lookup, while the kept d[1] is still found.
    EXPECT_EQ(nuvGetDocumentExisting("c", "pdf"), nullptr);
    EXPECT_EQ(nuvGetDocumentExisting("b", "pdf"), d[1]);
    // A pointer into the vector with a count of one works as a one-element array.
    NUVKernel::RemoveDocuments(&d[4], 1);
    EXPECT_EQ(ListOf(s->documents), (std::vector<document*>{d[1]}));
}

// The removal tells its progress after each document, and while it first indexes the file names
// of many documents it tells that walk as part of the work: the share done only grows, and ends
// whole.
TEST_F(DocumentLifeTest, RemoveDocumentsTellsItsProgressAlsoWhileItIndexesTheFileNames) {
    document_type* type = DocType("DT", "Rapport", {});
    // That is 196608 documents, enough that the test expects the walk over their file names to
    // report progress more than once.
    constexpr int kMany = 3 * (1 << 16);
    std::vector<document*> d;
    for (int i = 0; i < kMany; ++i) {
        d.push_back(nuvInsertDocument(type));
        nuvSetDocumentFileName(d.back(), ("stuk" + std::to_string(i)).c_str());
    }
    // Records every (done, total) pair in the order the callback is called.
    struct Told : ICountCallBack {
        void Counted(std::uint64_t done, std::uint64_t total) override {
            told.push_back({done, total});
        }
        std::vector<std::pair<std::uint64_t, std::uint64_t>> told;
    } progress;
    document* gone[] = {d[0], d[1]};
    NUVKernel::RemoveDocuments(gone, 2, &progress);
    // Two documents give two reports, so at least two more must come from the name walk.
    ASSERT_GE(progress.told.size(), 4u) << "the walk's pulses, then each document";
    // A total above the two removed documents shows the walk's items are counted in the same
    // total.
    EXPECT_TRUE(std::any_of(progress.told.begin(), progress.told.end(), [](const auto& told) {
        return told.second > 2;
    })) << "the walk counts with the documents";
    // The share starts at zero, and each report's done/total must be at least the one before it.
    double share = 0;
    for (const auto& [done, total] : progress.told) {
        EXPECT_GE(static_cast<double>(done) / static_cast<double>(total), share);
        share = static_cast<double>(done) / static_cast<double>(total);
    }
    // The final report has done equal to total, which is the "ends whole" rule.
    EXPECT_EQ(progress.told.back().first, progress.told.back().second);
    // All but the two removed documents remain.
    EXPECT_EQ(nuvGetNoDocuments(), kMany - 2);
}

TEST_F(DocumentLifeTest, UpdateTypeCarriesValuesByGroupThenByField) {
    simple_element_type* title = Field("titel", "Titel");
    simple_element_type* author = Field("auteur", "Auteur");
    simple_element_type* code = Field("code", "Code");
    complex_element_type* a = Group("A", "A", {title, author});
    complex_element_type* c = Group("C", "C", {code});
    complex_element_type* x = Group("X", "X", {code, title});
    complex_element_type* y = Group("Y", "Y", {author, title});
    document_type* withA = DocType("T1", "Met A", {a});
    document_type* withAC = DocType("T2", "Met A en C", {a, c});
    document_type* withX = DocType("T3", "Met X", {x});
    document_type* withY = DocType("T4", "Met Y", {y});

    // Same group: every value keeps its position; the new group stays empty.
    document* d = nuvInsertDocument(withA);
    SetValues(d, a, {"De titel", "Jan"});
    // The id pointer is kept, so the check below shows retyping keeps the same id buffer, not just
    // equal text.
    char* id = d->id;
    nuvUpdateDocumentType(d, withAC);
    EXPECT_EQ(d->documentType, withAC);
    EXPECT_EQ(d->id, id);
    EXPECT_EQ(ValuesOf(d, a), (std::vector<std::string>{"De titel", "Jan"}));
    // C is new in withAC, so its one field gets an empty value.
    EXPECT_EQ(ValuesOf(d, c), (std::vector<std::string>{""}));

    // Other group, same field: X's title travels to Y's title; X's code has no place.
    document* e = nuvInsertDocument(withX);
    // X's fields are code then title, so K1 is the code and Verslag the title.
    SetValues(e, x, {"K1", "Verslag"});
    nuvUpdateDocumentType(e, withY);
    // Y is author then title. Author has no source in X, so it is empty, and the title gets
    // Verslag.
    EXPECT_EQ(ValuesOf(e, y), (std::vector<std::string>{"", "Verslag"}));

    // A value is carried once: after A -> Y both fields come from the one A instance.
    document* f = nuvInsertDocument(withA);
    // A is title then author, so T is the title and Piet the author.
    SetValues(f, a, {"T", "Piet"});
    nuvUpdateDocumentType(f, withY);
    // Y lists author first, so the values read Piet then T.
    EXPECT_EQ(ValuesOf(f, y), (std::vector<std::string>{"Piet", "T"}));
}

TEST_F(DocumentLifeTest, DocumentTypeStateTurnsOver) {
    document_type* type = DocType("DT", "Rapport", {});
    // Types made by DocType start active.
    EXPECT_TRUE(nuvGetDocumentTypeState(type));
    // The toggle returns the new state, here inactive.
    EXPECT_FALSE(nuvChangeDocumentTypeState(type));
    EXPECT_FALSE(nuvGetDocumentTypeState(type));
    EXPECT_TRUE(nuvChangeDocumentTypeState(type));
    // The state read and toggled is the type's active field.
    EXPECT_TRUE(type->active);
}

TEST_F(DocumentLifeTest, BaseIndexIsReplacedAndChecked) {
    document* d = nuvInsertDocument(DocType("DT", "Rapport", {}));
    base_index* first = nuvInsertBaseIndex("een", nullptr);
    base_index* second = nuvInsertBaseIndex("twee", nullptr);
    // A null document gives false, not a crash.
    EXPECT_FALSE(nuvCheckDocumentBaseIndex(nullptr, first));
    nuvSetDocumentBaseIndex(d, first);
    // Setting a second folder replaces the first, so the list still holds a single reference.
    nuvSetDocumentBaseIndex(d, second);
    ASSERT_NE(d->baseIndex, nullptr);
    EXPECT_EQ(d->baseIndex->next, nullptr);
    EXPECT_EQ(d->baseIndex->target, second);
    // The reference copies its type and idref from the folder it points at.
    EXPECT_EQ(d->baseIndex->type, second->type);
    EXPECT_STREQ(d->baseIndex->idref, second->id);
    EXPECT_TRUE(nuvCheckDocumentBaseIndex(d, second));
    EXPECT_FALSE(nuvCheckDocumentBaseIndex(d, first));
}

TEST_F(DocumentLifeTest, SubIndexToggles) {
    sub_index_type* themes = SubIndexType("SIT", "Thema", {});
    document* d = nuvInsertDocument(DocType("DT", "Rapport", {}));
    sub_index* t1 = nuvInsertSubIndex("een", nullptr, themes);
    sub_index* t2 = nuvInsertSubIndex("twee", nullptr, themes);
    sub_index* t3 = nuvInsertSubIndex("drie", nullptr, themes);
    // Each set of a folder not yet referenced pushes a new reference at the head, which the call
    // returns.
    sub_index_reference* r1 = nuvSetDocumentSubIndex(d, t1);
    sub_index_reference* r2 = nuvSetDocumentSubIndex(d, t2);
    sub_index_reference* r3 = nuvSetDocumentSubIndex(d, t3);
    EXPECT_EQ(r3->target, t3);
    EXPECT_EQ(r3->type, themes);
    EXPECT_EQ(ListOf(d->subIndices), (std::vector<sub_index_reference*>{r3, r2, r1}));
    EXPECT_TRUE(nuvCheckDocumentSubIndex(d, t2));

    // Removing a middle node gives the node before it; removing the head the new head.
    EXPECT_EQ(nuvSetDocumentSubIndex(d, t2), r3);
    EXPECT_FALSE(nuvCheckDocumentSubIndex(d, t2));
    // t3's reference is now the head, so its removal returns the new head, r1.
    EXPECT_EQ(nuvSetDocumentSubIndex(d, t3), r1);
    EXPECT_EQ(ListOf(d->subIndices), (std::vector<sub_index_reference*>{r1}));

    // Twice the same folder leaves the list as it was.
    sub_index_reference* again = nuvSetDocumentSubIndex(d, t2);
    nuvSetDocumentSubIndex(d, t2);
    EXPECT_EQ(ListOf(d->subIndices), (std::vector<sub_index_reference*>{r1}));
    EXPECT_EQ(again->target, t2);

    nuvClearDocumentSubIndices(d);
    EXPECT_EQ(d->subIndices, nullptr);
}

TEST_F(DocumentLifeTest, CopyDocumentIndexSharesTheLists) {
    sub_index_type* themes = SubIndexType("SIT", "Thema", {});
    document_type* type = DocType("DT", "Rapport", {});
    document* source = nuvInsertDocument(type);
    document* target = nuvInsertDocument(type);
    nuvSetDocumentBaseIndex(source, nuvInsertBaseIndex("map", nullptr));
    nuvSetDocumentSubIndex(source, nuvInsertSubIndex("thema", nullptr, themes));
    // The target comes first and the source second.
    nuvCopyDocumentIndex(target, source);
    // The pointers are equal, so both documents hold the same list nodes rather than copies.
    EXPECT_EQ(target->baseIndex, source->baseIndex);
    EXPECT_EQ(target->subIndices, source->subIndices);
}

// Copying a document of one open project into another, as the merge does.
class CopyDocumentTest : public DocumentLifeTest {
   protected:
    // Builds the destination project first, keeps it as other, then starts a fresh current session
    // for the source project, own.
    void SetUp() override {
        DocumentLifeTest::SetUp();
        other = s;
        otherTitle = Field("titel", "Titel");
        otherGroup = Group("A", "A", {otherTitle});
        // The destination type has code DT_X while own's is DT. Both have the description Rapport,
        // and the copy must find the type by that description.
        otherType = DocType("DT_X", "Rapport", {otherGroup});
        otherFolder = nuvInsertBaseIndex("map", nullptr);
        sub_index_type* otherThemes = SubIndexType("SIT", "Thema", {});
        otherTheme = nuvInsertSubIndex("thema", nullptr, otherThemes);

        // The fixture's s now points at the new session, while other stays alive for the copies.
        FreshSession();
        own = s;
        complex_element_type* group = Group("A", "A", {Field("titel", "Titel")});
        ownType = DocType("DT", "Rapport", {group});
        ownFolder = nuvInsertBaseIndex("map", nullptr);
        ownTheme = nuvInsertSubIndex("thema", nullptr, SubIndexType("SIT", "Thema", {}));
        // Each own folder is linked to its counterpart in other. The copy is expected to land in
        // those linked folders.
        nuvSetIndexExternalSession(ownFolder, otherFolder);
        nuvSetIndexExternalSession(ownTheme, otherTheme);
    }

    document* Source(const char* name) {
        document* d = FileDoc(ownType, name, "pdf");
        nuvSetDocumentChecksum(d, "c0ffee");
        nuvSetDocumentBaseIndex(d, ownFolder);
        nuvSetDocumentSubIndex(d, ownTheme);
        nuvSetDocumentElementLine(d, 1, "Jaarverslag");
        return d;
    }

    // Puts a document named name.pdf into the other project.
    void OtherHolds(const char* name) {
        // The current session is switched to other for the insert and then back to own.
        nuvSetSession(other, false);
        FileDoc(otherType, name, "pdf");
        nuvSetSession(own, false);
    }

    session* other = nullptr;
    session* own = nullptr;
    simple_element_type* otherTitle = nullptr;
    complex_element_type* otherGroup = nullptr;
    document_type* otherType = nullptr;
    document_type* ownType = nullptr;
    base_index* otherFolder = nullptr;
    base_index* ownFolder = nullptr;
    sub_index* otherTheme = nullptr;
    sub_index* ownTheme = nullptr;
};

TEST_F(CopyDocumentTest, CopiesFactsPlacesAndValuesIntoTheOtherSession) {
    document* source = Source("rapport");
    // The copy is made in other while own stays current.
    document* copy = nuvCopyDocument(other, source);
    ASSERT_NE(copy, nullptr);
    // Copying must leave own as the current session.
    EXPECT_EQ(GlobalSession::Instance()->GetGlobalSession(), own);
    EXPECT_EQ(other->documents, copy);
    EXPECT_EQ(copy->documentType, otherType);
    EXPECT_STREQ(copy->fileName, "rapport");
    EXPECT_STREQ(copy->uniqueId, "U-rapport");
    EXPECT_STREQ(copy->checksum, "c0ffee");
    // The pointers differ, so the copy holds its own texts.
    EXPECT_NE(copy->fileName, source->fileName);  // own copies
    // The folder and theme come through the external-session links made in SetUp.
    EXPECT_EQ(nuvGetDocumentBaseIndex(copy), otherFolder);
    ASSERT_NE(copy->subIndices, nullptr);
    EXPECT_EQ(copy->subIndices->target, otherTheme);
    EXPECT_EQ(copy->newer, nullptr);
    // The value travels through the matching group A and field titel.
    EXPECT_EQ(ValuesOf(copy, otherGroup), (std::vector<std::string>{"Jaarverslag"}));
    // Other held no documents before, so the copy takes that project's first number.
    EXPECT_STREQ(copy->number, "00000001");  // numbered in the other project
}

TEST_F(CopyDocumentTest, NameTakenInTheOtherProjectGetsUnderscores) {
    // Other already holds rapport and _rapport. Underscores are added in front until the name is
    // free, giving __rapport.
    OtherHolds("rapport");
    OtherHolds("_rapport");
    document* source = Source("rapport");
    document* copy = nuvCopyDocument(other, source);
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->fileName, "__rapport");
    // The source is renamed as well, and its unique id gets the same prefix.
    EXPECT_STREQ(source->fileName, "__rapport");
    EXPECT_STREQ(source->uniqueId, "__U-rapport");
    EXPECT_STREQ(copy->uniqueId, "__U-rapport");
}

TEST_F(CopyDocumentTest, NoTypeOfTheSameDescriptionGivesNull) {
    // Other has no type described as Offerte.
    document* source = FileDoc(DocType("DT2", "Offerte", {}), "offerte", "pdf");
    EXPECT_EQ(nuvCopyDocument(other, source), nullptr);
    EXPECT_EQ(GlobalSession::Instance()->GetGlobalSession(), own);
    // A refused copy adds nothing to the other project.
    EXPECT_EQ(other->documents, nullptr);
}

// The copy keeps texts within their 500-byte buffers: a name that cannot be made new within
// the buffer is refused, a long unique id is cut.
TEST_F(CopyDocumentTest, LongTextsStayWithinTheBuffers) {
    // The 499 characters and their terminator fill the 500-byte buffer, so one more underscore
    // cannot fit and the copy is refused.
    std::string full(499, 'n');
    OtherHolds(full.c_str());
    EXPECT_EQ(nuvCopyDocument(other, Source(full.c_str())), nullptr);
    EXPECT_EQ(GlobalSession::Instance()->GetGlobalSession(), own);

    // The 498 characters plus one underscore come to 499, which fits.
    std::string name(498, 'm');
    OtherHolds(name.c_str());
    document* source = Source(name.c_str());
    // A 499-character id plus an underscore would need 501 bytes, so one 'u' is cut: "_" followed
    // by 498 of them makes 499.
    nuvSetDocumentUniqueId(source, std::string(499, 'u').c_str());
    document* copy = nuvCopyDocument(other, source);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(std::string(copy->fileName), "_" + name);
    EXPECT_EQ(std::string(copy->uniqueId), "_" + std::string(498, 'u'));
}

}  // namespace
