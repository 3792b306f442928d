// The store element reader: documents, folders, element instances and their links.
#include "store_reader.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "nuvcore/nuv_documents.h"
#include "nuvcore/nuv_element_lines.h"
#include "reader_fixture.h"
#include "resolution.h"
#include "systematics_reader.h"
#include "xml_reader.h"

using NUVKernel::detail::StoreMatch;
using NUVKernel::detail::StoreReader;
using NUVKernel::detail::SystematicsReader;
using NUVKernel::detail::XmlReader;
using namespace readertext;

namespace {

// ---- Store text in the writer's layout: one tab per level, CR LF line ends ----

std::string Tabs(int level) { return std::string(static_cast<std::size_t>(level), '\t'); }

// Writes one element on its own line at the given depth. An empty value gives the self-closing
// form, so Text(2, "aTime", "") is "\t\t<aTime/>\r\n"; that is how the documents' aTime and mTime
// are written.
std::string Text(int level, const std::string& name, const std::string& value) {
    if (value.empty()) return Tabs(level) + "<" + name + "/>\r\n";
    return Tabs(level) + "<" + name + ">" + value + "</" + name + ">\r\n";
}

// A reference is named by the type id with "Ref" added and carries the id in idref. RefElement(3,
// "Project", "UID_10") gives "\t\t\t<ProjectRef idref=\"UID_10\"/>\r\n".
std::string RefElement(int level, const std::string& typeId, const std::string& id) {
    return Tabs(level) + "<" + typeId + "Ref idref=\"" + id + "\"/>\r\n";
}

// Wraps one reference per id in a list element, with the references one level deeper. An empty id
// vector still writes the opening and closing tags, which the tests use for a list that is there
// but names nothing.
std::string Refs(int level, const std::string& list, const std::string& typeId,
                 const std::vector<std::string>& ids) {
    std::string text = Tabs(level) + "<" + list + ">\r\n";
    for (const auto& id : ids) text += RefElement(level + 1, typeId, id);
    return text + Tabs(level) + "</" + list + ">\r\n";
}

// Lowers only an ASCII capital in the first place by adding the distance between 'A' and 'a'.
// "IndexInfo" becomes "indexInfo"; an empty id or one that already starts in lower case comes back
// unchanged.
std::string LowerFirst(std::string id) {
    if (!id.empty() && id[0] >= 'A' && id[0] <= 'Z') id[0] = static_cast<char>(id[0] + 32);
    return id;
}

// A wrapper holding an instance in full (values given) or a reference to it (no values).
std::string Link(int level, const std::string& typeId, const std::string& id,
                 const std::vector<std::pair<std::string, std::string>>& values, bool full) {
    // The wrapper takes the type id with its first letter lowered, and the instance inside it
    // takes the type id as it stands. Link(2, "IndexInfo", ...) opens with "\t\t<indexInfo>" and
    // holds "\t\t\t<IndexInfo id=...>".
    std::string text = Tabs(level) + "<" + LowerFirst(typeId) + ">\r\n";
    if (full) {
        text += Tabs(level + 1) + "<" + typeId + " id=\"" + id + "\">\r\n";
        for (const auto& [name, value] : values) {
            text += Tabs(level + 2) + "<" + name + ">" + value + "</" + name + ">\r\n";
        }
        text += Tabs(level + 1) + "</" + typeId + ">\r\n";
    } else {
        text += RefElement(level + 1, typeId, id);
    }
    return text + Tabs(level) + "</" + LowerFirst(typeId) + ">\r\n";
}

// The defaults describe one complete Brief document numbered 00000001. Tests copy it and change
// only the fields they need, for example a second id, so that the records differ.
struct DocumentText {
    std::string type = "Brief";
    std::string id = "UID_00000001";
    std::string number = "00000001";
    std::string fileName = "brief";
    std::string version = "1";
    std::string baseIndex;  // the whole block, or "" for none
    // Like baseIndex, this is a whole block inserted verbatim after the fixed fields; "" leaves it
    // out.
    std::string subIndices;
    // Any number of Link blocks joined together, written after both index lists.
    std::string links;
};

// Writes the fixed fields in the array's order at depth 2, then the base index, sub-index and link
// blocks, in that order. The number fills both id and uniqueId, so two documents need different
// numbers for those to differ.
std::string Document(const DocumentText& d) {
    std::string text = "\t<" + d.type + " id=\"" + d.id + "\">\r\n";
    const std::pair<const char*, std::string> fields[] = {
        {"id", d.number},      {"path", "doc\\00\\00\\00\\"}, {"startDate", "2006-03-02"},
        {"endDate", "2999-12-31"}, {"state", "active"},    {"dateLamu", "2006-03-02"},
        {"userLamu", "QOR_NUV_TOOL"}, {"uniqueId", d.number}, {"version", d.version},
        {"fileName", d.fileName}, {"fileExtension", "pdf"}, {"fileSize", "1234"},
        {"cTime", "Mon Mar 09 10:00:00 2014"}, {"aTime", ""}, {"mTime", ""},
        {"checksum", "a1b2"}};
    for (const auto& [name, value] : fields) text += Text(2, name, value);
    return text + d.baseIndex + d.subIndices + d.links + "\t</" + d.type + ">\r\n";
}

// The description is derived from the name, so "Post" gets "Post map". The parent block comes
// before the links. Passing "" for either one leaves it out, and a folder then has no parent.
std::string Folder(const std::string& type, const std::string& id, const std::string& name,
                   const std::string& parent = "", const std::string& links = "") {
    std::string text = "\t<" + type + " id=\"" + id + "\">\r\n";
    text += Text(2, "name", name) + Text(2, "description", name + " map") +
            Text(2, "startDate", "2006-03-02") + Text(2, "endDate", "2999-12-31") +
            Text(2, "state", "active") + Text(2, "dateLamu", "2006-03-02") +
            Text(2, "userLamu", "user");
    return text + parent + links + "\t</" + type + ">\r\n";
}

// The systematics the store tests read against. IndexInfo holds Naam and Datum and Bijlage holds
// Naam. Project, Dossier and Brief are the base index, sub-index and document types, and each can
// link IndexInfo.
std::string Types() {
    return Systematics(UserType("Tekst") + SimpleType("Naam", "Tekst") +
                       SimpleType("Datum", "Tekst") + ComplexType("IndexInfo", {"Naam", "Datum"}) +
                       ComplexType("Bijlage", {"Naam"}) +
                       GroupedType("BaseIndexType", "Project", {"IndexInfo"}) +
                       GroupedType("SubIndexType", "Dossier", {"IndexInfo"}) +
                       GroupedType("DocumentType", "Brief", {"IndexInfo"}));
}

// LoadTypes has to run first in every test. It creates the reader, which StartStore only restarts
// over new text, so reading a store before the types would go through a null reader.
class StoreReaderTest : public ReaderTest {
protected:
    // Feeds the systematics, moves past the first tag, and reads elements until
    // readSystematicsElement returns false. The type references are resolved only once everything
    // is read, so that the store read that follows finds the types connected.
    void LoadTypes(const std::string& systematics) {
        Feed(systematics);
        reader = std::make_unique<XmlReader>(s);
        SystematicsReader types(*reader);
        reader->skipToTagEnd();
        types.readSystematicsElement();
        while (types.readSystematicsElement()) {
        }
        NUVKernel::detail::resolveTypeReferences(s);
    }
    // Feeds a store text and reads up to its first record, as the project read does.
    void StartStore(const std::string& store) {
        Feed(store);
        // The same reader, built over s, is reused, so the types read into s stay available to the
        // store records.
        reader->Restart();
        reader->skipToTagEnd();
        SystematicsReader head(*reader);
        head.readSystematicsElement();
    }
    // Reads a store text like the project read does; returns the top-level results.
    std::vector<std::string> ReadStore(const std::string& store, bool resolve = true) {
        // Collects the id returned by each top-level record until readStoreElement returns null.
        // Instance ids inside a record are not among them.
        StartStore(store);
        StoreReader records(*reader);
        StoreMatch matched;
        std::vector<std::string> ids;
        while (char* id = records.readStoreElement(matched)) ids.push_back(id);
        // Resolution runs as a separate pass after every record is read. With resolve false the
        // references stay as the read itself left them.
        if (resolve) NUVKernel::detail::resolveDataReferences(s);
        return ids;
    }
    template <typename T>
    static std::vector<T*> Nodes(T* head) {
        std::vector<T*> nodes;
        for (; head; head = head->next) nodes.push_back(head);
        return nodes;
    }
    // Null until LoadTypes builds it over s.
    std::unique_ptr<XmlReader> reader;
};

TEST_F(StoreReaderTest, DocumentWithoutSubIndicesReadsItsFieldsAndLinks) {
    LoadTypes(Types());
    DocumentText d;
    d.baseIndex = Refs(2, "baseIndex", "Project", {"UID_00000010"});
    d.links = Link(2, "IndexInfo", "UID_00000002", {{"naam", "Jansen"}, {"datum", ""}}, true) +
              Link(2, "Bijlage", "UID_00000003", {{"naam", "bijlage"}}, true);
    // Only the document and the folder report ids; UID_00000002 and UID_00000003 are instances
    // inside the document.
    auto ids = ReadStore(Store(Document(d) + Folder("Project", "UID_00000010", "Archief")));
    EXPECT_EQ(ids, (std::vector<std::string>{"UID_00000001", "UID_00000010"}));

    document* doc = s->documents;
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->next, nullptr);
    // Brief is the only document type in Types(), so it stands alone at the head of that list.
    EXPECT_EQ(doc->documentType, s->documentTypes);
    EXPECT_STREQ(doc->id, "UID_00000001");
    EXPECT_STREQ(doc->number, "00000001");
    EXPECT_STREQ(doc->path, "doc\\00\\00\\00\\");
    EXPECT_STREQ(doc->userLamu, "QOR_NUV_TOOL");
    EXPECT_STREQ(doc->fileName, "brief");
    EXPECT_STREQ(doc->fileExtension, "pdf");
    EXPECT_STREQ(doc->cTime, "Mon Mar 09 10:00:00 2014");
    EXPECT_STREQ(doc->aTime, "");
    EXPECT_STREQ(doc->checksum, "a1b2");
    // The sub-index block was left as "", so no list is made at all.
    EXPECT_EQ(doc->subIndices, nullptr);
    ASSERT_NE(doc->baseIndex, nullptr);
    // There is one base index type and one folder, so both heads are the ones the reference must
    // reach.
    EXPECT_EQ(doc->baseIndex->type, s->baseIndexTypes);
    EXPECT_EQ(doc->baseIndex->target, s->baseIndices);

    auto links = Nodes(doc->elementLinks);  // newest first
    ASSERT_EQ(links.size(), 2u);
    EXPECT_STREQ(links[0]->idref, "UID_00000003");
    EXPECT_STREQ(links[0]->type->id, "Bijlage");
    EXPECT_STREQ(links[1]->idref, "UID_00000002");
    EXPECT_STREQ(links[1]->type->id, "IndexInfo");
    complex_element* info = links[1]->target;
    ASSERT_NE(info, nullptr);
    // Values pair with the type's references from the heads: datum, then naam.
    ASSERT_STREQ(info->type->simpleElements->idref, "datum");
    ASSERT_NE(info->values, nullptr);
    EXPECT_STREQ(info->values->value, "");
    ASSERT_NE(info->values->next, nullptr);
    EXPECT_STREQ(info->values->next->value, "Jansen");
    EXPECT_EQ(info->values->next->next, nullptr);
}

TEST_F(StoreReaderTest, FoldersReadWithAndWithoutParent) {
    LoadTypes(Types());
    std::string store =
        Store(Folder("Project", "UID_00000001", "Archief") +
              Folder("Project", "UID_00000002", "Post", Refs(2, "parent", "Project",
                                                             {"UID_00000001"})) +
              Folder("Dossier", "UID_00000003", "Zaak",
                     "", Link(2, "IndexInfo", "UID_00000004", {{"naam", "z"}, {"datum", "d"}},
                              true)));
    ReadStore(store);
    // Both Project folders go to the base index list and the Dossier goes to the sub-index list.
    auto folders = Nodes(s->baseIndices);
    ASSERT_EQ(folders.size(), 2u);
    // Post was read second, so it heads the list. prev runs from the older entry to the newer,
    // which is why Archief's prev is Post.
    EXPECT_STREQ(folders[0]->name, "Post");
    EXPECT_STREQ(folders[0]->description, "Post map");
    EXPECT_EQ(folders[0]->prev, nullptr);
    EXPECT_EQ(folders[1]->prev, folders[0]);
    EXPECT_EQ(folders[1]->parent, nullptr);
    ASSERT_NE(folders[0]->parent, nullptr);
    EXPECT_EQ(folders[0]->parent->type, s->baseIndexTypes);
    // Post's parent reference is resolved to Archief, the folder read before it.
    EXPECT_EQ(folders[0]->parent->target, folders[1]);
    ASSERT_NE(s->subIndices, nullptr);
    EXPECT_EQ(s->subIndices->type, s->subIndexTypes);
    // The parent argument "" wrote no parent block, so the Dossier stays a root.
    EXPECT_EQ(s->subIndices->parent, nullptr);
    ASSERT_NE(s->subIndices->elementLinks, nullptr);
    // Values are held with datum first, so the first value is "d", not "z".
    EXPECT_STREQ(s->subIndices->elementLinks->target->values->value, "d");
}

// The parameter chooses whether Brief or BriefIn is declared first, so that matching cannot depend
// on declaration order.
class ShorterIdTest : public StoreReaderTest, public ::testing::WithParamInterface<bool> {};

// An element named "BriefIn" begins with "Brief". In both orders it has to get the longer, exact
// type and not the shorter id it starts with.
TEST_P(ShorterIdTest, ElementNamedByTheShorterIdIsADocumentOfThatType) {
    std::string shorter = GroupedType("DocumentType", "Brief", {});
    std::string longer = GroupedType("DocumentType", "BriefIn", {});
    LoadTypes(Systematics(GetParam() ? shorter + longer : longer + shorter));
    DocumentText d;
    // The base index is given as an empty list, so the documents carry only what this test is
    // about.
    d.baseIndex = Refs(2, "baseIndex", "Project", {});
    DocumentText e = d;
    e.type = "BriefIn";
    e.id = "UID_00000002";
    ReadStore(Store(Document(d) + Document(e)));
    auto docs = Nodes(s->documents);
    ASSERT_EQ(docs.size(), 2u);
    // The BriefIn document was written second, so it heads the list.
    EXPECT_STREQ(docs[0]->documentType->id, "BriefIn");
    EXPECT_STREQ(docs[1]->documentType->id, "Brief");
}

// Bool gives false and then true, which means longer first and then shorter first.
INSTANTIATE_TEST_SUITE_P(BothOrders, ShorterIdTest, ::testing::Bool());

// The document writes UID_00000002 in full and the folder only refers to it by id. Only one
// instance may exist, and both links must reach that same object.
TEST_F(StoreReaderTest, InstanceWrittenOnceIsSharedByALaterReference) {
    LoadTypes(Types());
    DocumentText d;
    d.baseIndex = Refs(2, "baseIndex", "Project", {"UID_00000010"});
    d.links = Link(2, "IndexInfo", "UID_00000002", {{"naam", "n"}, {"datum", "d"}}, true);
    std::string folder =
        Folder("Project", "UID_00000010", "Archief", "",
               Link(2, "IndexInfo", "UID_00000002", {}, false));
    ReadStore(Store(Document(d) + folder));
    ASSERT_EQ(Nodes(s->elementInstances).size(), 1u);
    ASSERT_NE(s->baseIndices->elementLinks, nullptr);
    EXPECT_STREQ(s->baseIndices->elementLinks->idref, "UID_00000002");
    EXPECT_EQ(s->baseIndices->elementLinks->target, s->elementInstances);
    EXPECT_EQ(s->documents->elementLinks->target, s->elementInstances);
}

TEST_F(StoreReaderTest, AbsentListsAreReadAgainByWhatFollows) {
    LoadTypes(Types());
    // No baseIndex and no subIndices: the test for each list reads into the wrapper, whose
    // name begins like "baseIndex", and gives every character back.
    DocumentText d;
    d.links = Link(2, "Bijlage", "UID_00000002", {{"naam", "b"}}, true);
    DocumentText e;
    e.id = "UID_00000003";
    // Only the second document has a sub-index list; the first has neither list.
    e.subIndices = Refs(2, "subIndices", "Dossier", {"UID_00000009"});
    ReadStore(Store(Document(d) + Document(e) + Folder("Dossier", "UID_00000009", "Z")));
    auto docs = Nodes(s->documents);
    ASSERT_EQ(docs.size(), 2u);
    // docs[1] is the first document written, d, because the list is newest first.
    EXPECT_EQ(docs[1]->baseIndex, nullptr);
    EXPECT_EQ(docs[1]->subIndices, nullptr);
    ASSERT_NE(docs[1]->elementLinks, nullptr);
    EXPECT_STREQ(docs[1]->elementLinks->target->values->value, "b");
    EXPECT_EQ(docs[0]->baseIndex, nullptr);
    ASSERT_NE(docs[0]->subIndices, nullptr);
    // The sub-index reference reaches UID_00000009, the only Dossier.
    EXPECT_EQ(docs[0]->subIndices->target, s->subIndices);
}

// A document whose element names no type is passed over whole, its own lists and instances
// included. The records after it are still read from the right place.
TEST_F(StoreReaderTest, ElementsNamingNoTypeArePassedOverWithoutLosingWhatFollows) {
    LoadTypes(Types());
    DocumentText unknown;
    unknown.type = "Onbekend";
    unknown.baseIndex = Refs(2, "baseIndex", "Project", {"UID_00000010"});
    unknown.links = Link(2, "IndexInfo", "UID_00000005", {{"naam", "x"}, {"datum", "y"}}, true);
    DocumentText d;
    d.id = "UID_00000002";
    d.baseIndex = Refs(2, "baseIndex", "Project", {"UID_00000010"}) ;
    // Refs(2, ...) has its first three-tab run at the ProjectRef line, so the unknown Vreemd
    // reference is put just before the known one in the same list.
    d.baseIndex.insert(d.baseIndex.find("\t\t\t"), RefElement(3, "Vreemd", "UID_7"));
    d.links = Link(2, "Vreemd", "UID_00000006", {{"naam", "v"}}, true) +
              Link(2, "IndexInfo", "UID_00000003", {{"naam", "n"}, {"datum", "d"}}, true);
    auto ids = ReadStore(Store(Document(unknown) + Document(d) +
                               Folder("Project", "UID_00000010", "Archief")));
    // The id of the Onbekend document is not reported, because that record is dropped.
    EXPECT_EQ(ids, (std::vector<std::string>{"UID_00000002", "UID_00000010"}));
    auto docs = Nodes(s->documents);
    ASSERT_EQ(docs.size(), 1u);
    ASSERT_NE(docs[0]->baseIndex, nullptr);
    // Only the Project reference is left; the Vreemd reference is dropped, not kept without a
    // target.
    EXPECT_EQ(docs[0]->baseIndex->next, nullptr);
    EXPECT_EQ(docs[0]->baseIndex->target, s->baseIndices);
    auto links = Nodes(docs[0]->elementLinks);
    // The Vreemd link is dropped and the IndexInfo link that follows it is kept.
    ASSERT_EQ(links.size(), 1u);
    EXPECT_STREQ(links[0]->idref, "UID_00000003");
    ASSERT_NE(s->baseIndices, nullptr);
    EXPECT_STREQ(s->baseIndices->name, "Archief");
}

// References are resolved while the store is read, and what named a record not yet read once
// it has been: the result is the one resolveDataReferences gives after the read.
TEST_F(StoreReaderTest, ReferencesResolvedWhileReadingFollowTheRulesOfTheResolution) {
    LoadTypes(Types());
    const auto info = [](const std::string& id, const std::string& name) {
        return Link(2, "IndexInfo", id, {{"naam", name}, {"datum", ""}}, true);
    };
    // The first document names folders and an instance that come later in the file; the
    // second one holds an instance with the id of the first document's instance.
    DocumentText first;
    // UID_99 names no folder.
    first.baseIndex = Refs(2, "baseIndex", "Project", {"UID_10", "UID_99"});
    // UID_98 and UID_97 name no Dossier; only UID_20 does.
    first.subIndices = Refs(2, "subIndices", "Dossier", {"UID_98", "UID_20", "UID_97"});
    // The Bijlage is referred to here before the second document writes it in full.
    first.links = info("UID_1", "eerste") + Link(2, "Bijlage", "UID_2", {}, false);
    DocumentText second;
    second.id = "UID_00000002";
    second.baseIndex = Refs(2, "baseIndex", "Project", {"UID_10"});
    second.links = info("UID_1", "tweede") + Link(2, "Bijlage", "UID_2", {{"naam", "b"}}, true);
    // Two folders share UID_10. Each Dossier parent list mixes a missing id with UID_20 in a
    // different order, to show which entry decides.
    const std::string store = Store(
        Document(first) + Document(second) + Folder("Project", "UID_10", "eerste map") +
        Folder("Project", "UID_10", "tweede map") +
        Folder("Dossier", "UID_20", "zaak", Refs(2, "parent", "Dossier", {"UID_96"})) +
        Folder("Dossier", "UID_21", "deel", Refs(2, "parent", "Dossier", {"UID_95", "UID_20"})) +
        Folder("Dossier", "UID_22", "stuk", Refs(2, "parent", "Dossier", {"UID_20", "UID_94"})));
    StartStore(store);
    {
        StoreReader records(*reader);
        StoreMatch matched;
        while (records.readStoreElement(matched)) {
        }
        // Resolution is asked of the reader itself, inside the scope where it still exists, before
        // resolveDataReferences is compared against it.
        records.resolveReferences();
    }

    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        auto docs = Nodes(s->documents);  // the second document first
        auto folders = Nodes(s->baseIndices);
        auto subs = Nodes(s->subIndices);  // stuk, deel, zaak
        auto instances = Nodes(s->elementInstances);
        ASSERT_EQ(docs.size(), 2u);
        ASSERT_EQ(folders.size(), 2u);
        ASSERT_EQ(subs.size(), 3u);
        ASSERT_EQ(instances.size(), 3u);
        // Instances in read order are eerste, tweede, then the Bijlage. Newest first, that puts
        // the Bijlage at index 0 and eerste at index 2.
        complex_element* firstInfo = instances[2];
        complex_element* attachment = instances[0];
        // values starts with datum, so naam is the second value.
        ASSERT_STREQ(firstInfo->values->next->value, "eerste");
        // The folder and the instance read first with an id are the ones it names.
        EXPECT_EQ(docs[0]->elementLinks->next->target, firstInfo);
        EXPECT_EQ(docs[1]->elementLinks->next->target, firstInfo);
        EXPECT_EQ(docs[1]->elementLinks->target, attachment);
        EXPECT_EQ(docs[0]->elementLinks->target, attachment);
        // folders[1] is "eerste map", the first folder read with UID_10.
        EXPECT_EQ(docs[0]->baseIndex->target, folders[1]);
        // A folder reference that names no folder stays without a target; a sub-index
        // reference of a document that names none is removed, wherever it stands.
        ASSERT_NE(docs[1]->baseIndex, nullptr);
        // The list is held newest first, so UID_99, written last, heads it and keeps no target.
        EXPECT_STREQ(docs[1]->baseIndex->idref, "UID_99");
        EXPECT_EQ(docs[1]->baseIndex->target, nullptr);
        EXPECT_EQ(docs[1]->baseIndex->next->target, folders[1]);
        ASSERT_NE(docs[1]->subIndices, nullptr);
        // Of UID_98, UID_20 and UID_97, only the reference to zaak is left.
        EXPECT_EQ(docs[1]->subIndices->target, subs[2]);
        EXPECT_EQ(docs[1]->subIndices->next, nullptr);
        // A sub index whose first parent names none becomes a root; a later one stays.
        EXPECT_EQ(subs[2]->parent, nullptr);
        ASSERT_NE(subs[1]->parent, nullptr);
        EXPECT_EQ(subs[1]->parent->target, subs[2]);
        EXPECT_EQ(subs[1]->parent->next->target, nullptr);
        EXPECT_EQ(subs[0]->parent, nullptr);
    };
    check("while reading");
    // A second resolution over the already resolved model must give the same result, so the same
    // checks run again.
    NUVKernel::detail::resolveDataReferences(s);
    check("resolved again after the read");
}

// Equal texts of a store may be one text in the model: no change of one document may show in
// another.
TEST_F(StoreReaderTest, SettingOneDocumentsTextsLeavesAnotherWithEqualTextsAsItWas) {
    LoadTypes(Types());
    DocumentText d;
    d.baseIndex = Refs(2, "baseIndex", "Project", {});
    d.links = Link(2, "IndexInfo", "UID_00000002", {{"naam", "Jansen"}, {"datum", "2014"}}, true);
    DocumentText e = d;
    e.id = "UID_00000003";
    e.number = "00000002";
    e.links = Link(2, "IndexInfo", "UID_00000004", {{"naam", "Jansen"}, {"datum", "2014"}}, true);
    ReadStore(Store(Document(d) + Document(e)));
    auto docs = Nodes(s->documents);
    ASSERT_EQ(docs.size(), 2u);
    // docs[0] is e, the document written second.
    document* changed = docs[0];
    document* other = docs[1];
    auto values = [](document* doc) {
        std::vector<std::string> texts;
        for (simple_element* v = doc->elementLinks->target->values; v; v = v->next) {
            texts.push_back(v->value);
        }
        return texts;
    };
    // Values are held datum first, so Jansen comes second.
    ASSERT_EQ(values(other), (std::vector<std::string>{"2014", "Jansen"}));

    nuvSetDocumentCreationDate(changed, "Tue Mar 10 12:00:00 2015");
    for (int line = 1; line <= 2; ++line) nuvSetDocumentElementLine(changed, line, "anders");
    nuvSetDocumentFileExtension(changed, "doc");

    EXPECT_STREQ(changed->cTime, "Tue Mar 10 12:00:00 2015");
    EXPECT_EQ(values(changed), (std::vector<std::string>{"anders", "anders"}));
    // The other document had the same cTime, start date, extension and values. None of them may
    // change with the first document.
    EXPECT_STREQ(other->cTime, "Mon Mar 09 10:00:00 2014");
    EXPECT_STREQ(other->startDate, "2006-03-02");
    EXPECT_STREQ(other->fileExtension, "pdf");
    EXPECT_EQ(values(other), (std::vector<std::string>{"2014", "Jansen"}));
}

// The ids of simple element types are lower-cased where they stand after the systematics is
// read; a store text equal to such an id keeps its letters.
TEST_F(StoreReaderTest, StoreTextsEqualToALowerCasedTypeIdKeepTheirLetters) {
    LoadTypes(Types());
    DocumentText d;
    d.fileName = "Naam";
    d.baseIndex = Refs(2, "baseIndex", "Project", {});
    // "Naam" and "Datum" here are store texts equal to the type ids before those ids were lowered.
    d.links = Link(2, "IndexInfo", "UID_00000002", {{"naam", "Naam"}, {"datum", "Datum"}}, true);
    ReadStore(Store(Document(d)));
    ASSERT_NE(s->documents, nullptr);
    EXPECT_STREQ(s->documents->fileName, "Naam");
    const simple_element* values = s->documents->elementLinks->target->values;
    EXPECT_STREQ(values->value, "Datum");
    EXPECT_STREQ(values->next->value, "Naam");
    // The type id at the head is lowered while the value equal to it kept its capital.
    EXPECT_STREQ(s->simpleElementTypes->id, "datum");
}

TEST_F(StoreReaderTest, ProjectInfoCommentsBeforeTheRootAreKept) {
    LoadTypes(Types());
    // The number after ProjectInfo picks the slot. Slot 1 has no comment and reads as empty, and
    // slot 2 keeps its spaces on both sides.
    ReadStore(Store("", "<!--  ProjectInfo 0=\"Gemeente\"-->\r\n<!--  ProjectInfo 2=\" 2014 \"-->\r\n"));
    EXPECT_STREQ(s->projectInfo[0], "Gemeente");
    EXPECT_STREQ(s->projectInfo[1], "");
    EXPECT_STREQ(s->projectInfo[2], " 2014 ");
    // With an empty body there are no documents.
    EXPECT_EQ(s->documents, nullptr);
}

// A text is taken as it stands up to its closing quote: references are no references, and a
// "--" or a '-' before the comment's end is part of the text. A quote ends the text; the rest
// of that comment is passed over and the next comment is read.
TEST_F(StoreReaderTest, ProjectInfoTextsAreTakenAsTheyStandUpToTheClosingQuote) {
    LoadTypes(Types());
    // The comments stand in the order 0, 2, 1, and each still fills the slot its number names.
    ReadStore(Store(Document(DocumentText{}),
                    "<!--  ProjectInfo 0=\"R&amp;D &#45; &lt;x&gt; a-->b\"-->\r\n"
                    "<!--  ProjectInfo 2=\"Het \"grote\" archief\"-->\r\n"
                    "<!--  ProjectInfo 1=\"Noord--Zuid -\"-->\r\n"));
    // The entities are not decoded, and the "-->" inside the quotes does not end the comment.
    EXPECT_STREQ(s->projectInfo[0], "R&amp;D &#45; &lt;x&gt; a-->b");
    EXPECT_STREQ(s->projectInfo[1], "Noord--Zuid -");
    // The quote before grote ends the text, so only "Het " is kept.
    EXPECT_STREQ(s->projectInfo[2], "Het ");
    EXPECT_NE(s->documents, nullptr);
}

// Damaged stores: every cut and a few hundred random mutations of a valid store must read
// without crashing or hanging.
TEST_F(StoreReaderTest, DamagedStoresNeverCrashOrHang) {
    LoadTypes(Types());
    DocumentText d;
    d.baseIndex = Refs(2, "baseIndex", "Project", {"UID_00000010"});
    d.subIndices = Refs(2, "subIndices", "Dossier", {"UID_00000011"});
    d.links = Link(2, "IndexInfo", "UID_00000002", {{"naam", "n"}, {"datum", "d"}}, true);
    const std::string valid =
        Store(Document(d) +
              Folder("Project", "UID_00000010", "A", "",
                     Link(2, "IndexInfo", "UID_00000002", {}, false)) +
              Folder("Dossier", "UID_00000011", "B", Refs(2, "parent", "Dossier", {"UID_1"})));
    // Every variant is read with resolution, so both the read and the resolution pass see damaged
    // input.
    ForEachDamagedVariant(valid, 7, 4, "<>/\"= \r\nabRefUID_0\xff",
                          [&](const std::string& bytes) { ReadStore(bytes); });
    // Reaching this line is the whole check: every read returned.
    SUCCEED();
}

}  // namespace
