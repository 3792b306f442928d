// Finding a file's current document through the index, against a walk of the whole list.
#include "file_name_index.h"

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "documents_fixture.h"
#include "model_records.h"
#include "nuvcore/global_session.h"

using NUVKernel::detail::NewModelRecord;

namespace {

const char* Text(const char* t) { return t ? t : ""; }

// The rule the index answers by: the first document from the head with exactly this name and
// extension that has no newer copy.
document* ExistingByWalk(session* s, const char* name, const char* extension) {
    if (!*name && !*extension) return nullptr;
    for (document* d = s->documents; d; d = d->next) {
        if (!d->newer && std::strcmp(Text(d->fileName), name) == 0 &&
            std::strcmp(Text(d->fileExtension), extension) == 0) {
            return d;
        }
    }
    return nullptr;
}

std::vector<document*> WithFileByWalk(session* s, const char* name, const char* extension) {
    std::vector<document*> docs;
    if (!*name && !*extension) return docs;
    for (document* d = s->documents; d; d = d->next) {
        if (std::strcmp(Text(d->fileName), name) == 0 &&
            std::strcmp(Text(d->fileExtension), extension) == 0) {
            docs.push_back(d);
        }
    }
    return docs;
}

const char* const kNames[] = {"", "a", "_a", "b"};
const char* const kExtensions[] = {"", "pdf", "txt"};
const char* const kVersions[] = {"1", "2", "10", "00001"};

class FileNameIndexTest : public DocumentsFixture {
protected:
    void SetUp() override {
        DocumentsFixture::SetUp();
        type = DocType("DT", "Rapport", {});
    }

    // Every name and extension of the tables asked of both, with the step for the message.
    void ExpectSameAnswers(session* in, int step) {
        NUVKernel::GlobalSession::Instance()->SetSession(in, false);
        for (const char* name : kNames) {
            for (const char* extension : kExtensions) {
                ASSERT_EQ(nuvGetDocumentExisting(name, extension), ExistingByWalk(in, name, extension))
                    << "step " << step << ": " << name << "." << extension;
                const std::vector<document*> withFile = WithFileByWalk(in, name, extension);
                ASSERT_EQ(NUVKernel::detail::HoldsFile(in, name, extension), !withFile.empty())
                    << "step " << step << ": " << name << "." << extension;
                ASSERT_EQ(NUVKernel::detail::DocumentsWithFile(in, name, extension), withFile)
                    << "step " << step << ": " << name << "." << extension;
            }
        }
    }

    std::vector<document*> Listed() const { return ListOf(s->documents); }

    document_type* type = nullptr;
};

// Documents inserted, renamed, given versions and removed in a long random order: after every
// change the index answers as the walk does.
TEST_F(FileNameIndexTest, AnswersAsTheWalkAfterEveryChange) {
    std::mt19937 random(1234);
    auto pick = [&](auto& table) { return table[random() % std::size(table)]; };
    for (int step = 0; step < 3000; ++step) {
        std::vector<document*> docs = Listed();
        document* some = docs.empty() ? nullptr : docs[random() % docs.size()];
        switch (docs.empty() ? 0 : random() % 6) {
        case 0:
            FileDoc(type, pick(kNames), pick(kExtensions), pick(kVersions));
            break;
        case 1:
            nuvSetDocumentFileName(some, pick(kNames));
            break;
        case 2:
            nuvSetDocumentFileExtension(some, pick(kExtensions));
            break;
        case 3:
            nuvSetDocumentVersion(some, pick(kVersions));
            nuvSetDocumentUniqueId(some, "u");
            break;
        case 4:
            nuvRemoveDocument(some);
            break;
        case 5:
            nuvInsertDocument(type);
            break;
        }
        ExpectSameAnswers(s, step);
        if (HasFatalFailure()) return;
    }
}

// Lists changed past the exported functions (a store read links its documents by hand) and a
// name changed in place are seen at the next question.
TEST_F(FileNameIndexTest, ChangesMadeByHandAreSeen) {
    document* a = FileDoc(type, "a", "pdf");
    ExpectSameAnswers(s, 0);
    auto* byHand = NewModelRecord<document>();
    byHand->fileName = Text("b");
    byHand->fileExtension = Text("pdf");
    byHand->next = s->documents;
    s->documents = byHand;
    ExpectSameAnswers(s, 1);
    a->fileName = NUVKernel::Utils::CloneString("b");
    ExpectSameAnswers(s, 2);
    s->documents = nullptr;
    ExpectSameAnswers(s, 3);
}

// A copy into another project renames the source in its own session and fills the target.
TEST_F(FileNameIndexTest, CopyIntoAnotherSessionKeepsBothRight) {
    session* own = s;
    document_type* ownType = type;
    FreshSession();
    session* other = s;
    DocType("DT", "Rapport", {});
    FileDoc(other->documentTypes, "a", "pdf");
    ExpectSameAnswers(other, 0);
    NUVKernel::GlobalSession::Instance()->SetSession(own, false);
    s = own;
    document* source = FileDoc(ownType, "a", "pdf");
    ExpectSameAnswers(own, 1);
    ASSERT_NE(nuvCopyDocument(other, source), nullptr);
    EXPECT_STREQ(source->fileName, "_a");
    ExpectSameAnswers(own, 2);
    ExpectSameAnswers(other, 3);
}

}  // namespace
