// Documents the metadata form makes for a new file, a new version or a slot, the copy of one
// document's metadata into another, and the refusals of a project that cannot take a file.
#include "operations/adding/provisional_document.h"

#include <string>

#include "form_project.h"
#include "nuvcore/nuvcore.h"
#include "operations/adding/add_session.h"
#include "operations/adding/added_file_document.h"

namespace {

using ProvisionalDocumentTest = FormTest;

// Fills FileFacts by position: the name, a path "/in/<name>.pdf", extension "pdf", size "1234",
// the given version, two date strings and a checksum. The later tests read these same strings back
// from the document, for example a file size of "1234".
FileFacts Facts(const std::string& name, const std::string& version) {
    return {name, "/in/" + name + ".pdf", "pdf", "1234", version,
            "Wed Jan 02 02:03:55 1980", "Thu Jan 03 02:03:55 1980", "75a07822"};
}

// Each case sets the shared addSession.fileFacts, then asks CreateProvisionalDocument for a
// document with the fallback name "no name". Name, extension and version come from the facts
// ("verslag", "pdf", "00001") only when useFileFacts is true and the facts are filled. Otherwise,
// and also for empty FileFacts, the fallback name is used with no extension and version "0001",
// which has four digits where the file's version has five.
TEST_F(ProvisionalDocumentTest, TakesTheFileFactsOrTheGivenNameAndTheFirstVersion) {
    struct Case {
        bool useFileFacts;
        FileFacts facts;
        const char* name;
        const char* extension;
        const char* version;
    } cases[] = {
        {true, Facts("verslag", "00001"), "verslag", "pdf", "00001"},
        {false, Facts("verslag", "00001"), "no name", "", "0001"},
        {true, FileFacts{}, "no name", "", "0001"},
    };
    for (const Case& c : cases) {
        addSession.fileFacts = c.facts;
        document* doc = CreateProvisionalDocument("no name", c.useFileFacts);
        ASSERT_NE(doc, nullptr);
        EXPECT_STREQ(nuvGetDocumentFileName(doc), c.name);
        EXPECT_STREQ(nuvGetDocumentFileExtension(doc), c.extension);
        EXPECT_STREQ(nuvGetDocumentVersion(doc), c.version);
        // Whatever the source, the document gets shortType, the base folder archief and a unique
        // id equal to its own number.
        EXPECT_EQ(nuvGetDocumentDocumentType(doc), shortType);
        EXPECT_EQ(nuvGetDocumentBaseIndex(doc), archief);
        EXPECT_STREQ(nuvGetDocumentUniqueId(doc), doc->number);
        // The file size is compared with an empty std::string, so the getter must give empty text
        // and not the facts' "1234".
        EXPECT_EQ(nuvGetDocumentFileSize(doc), std::string()) << "the facts are the form's to set";
    }
}

// nota gets longType, three field values, base folder post, folders red and dark, and version
// "00003". brief starts in red and blue. After CopyDocumentMetadata(brief, nota), brief must be in
// exactly nota's folders, red and dark and no longer blue, so the copy replaces the folders rather
// than merging them.
TEST_F(ProvisionalDocumentTest, ACopyTakesTheSourcesFoldersInPlaceOfItsOwnAlsoThoseTheFilterHides) {
    nuvUpdateDocumentType(nota, longType);
    for (const char* field : {"onderwerp", "straat", "veld8"}) SetField(nota, field, field);
    nuvSetDocumentBaseIndex(nota, post);
    nuvSetDocumentSubIndex(nota, red);
    nuvSetDocumentSubIndex(nota, dark);
    nuvSetDocumentVersion(nota, "00003");
    // A new version holds the folders of the version before: red and blue.
    nuvSetDocumentSubIndex(brief, red);
    nuvSetDocumentSubIndex(brief, blue);
    const std::string uniqueId = nuvGetDocumentUniqueId(brief);
    // Only folders holding visible documents are shown, and the type of nota is not shown:
    // Donker is hidden.
    nuvChangeDocumentTypeState(longType);
    nuvSetFilter(1);
    ASSERT_EQ(nuvGetIndexListNoChildren(blue), 0);

    CopyDocumentMetadata(brief, nota);

    EXPECT_EQ(nuvGetDocumentDocumentType(brief), longType);
    for (const char* field : {"onderwerp", "straat", "veld8"}) EXPECT_EQ(Field(brief, field), field);
    // plaats was never set on nota, so it stays empty on brief.
    EXPECT_EQ(Field(brief, "plaats"), "");
    EXPECT_EQ(nuvGetDocumentBaseIndex(brief), post);
    EXPECT_TRUE(In(brief, red));
    EXPECT_TRUE(In(brief, dark));
    EXPECT_FALSE(In(brief, blue));
    EXPECT_STREQ(nuvGetDocumentVersion(brief), "00003");
    // The unique id is not part of the copied metadata: brief keeps the one read before the copy.
    EXPECT_EQ(nuvGetDocumentUniqueId(brief), uniqueId);
    EXPECT_EQ(nuvGetIndexListNoChildren(blue), 0) << "the filter is back";
}

// For a name no document has, ChooseDocumentForFile makes a provisional current document named
// after the file. Unlike a bare CreateProvisionalDocument, it also fills size, dates, checksum and
// version from the facts.
TEST_F(ProvisionalDocumentTest, AFileNoDocumentHasGetsANewDocumentWithItsFacts) {
    addSession.fileFacts = Facts("verslag", "00001");
    ASSERT_TRUE(ChooseDocumentForFile());
    document* doc = addSession.currentDocument;
    EXPECT_TRUE(addSession.provisional);
    EXPECT_EQ(doc, Named("verslag"));
    EXPECT_STREQ(nuvGetDocumentFileSize(doc), "1234");
    EXPECT_STREQ(nuvGetDocumentCreationDate(doc), "Wed Jan 02 02:03:55 1980");
    EXPECT_STREQ(nuvGetDocumentModifyingDate(doc), "Thu Jan 03 02:03:55 1980");
    EXPECT_STREQ(nuvGetDocumentChecksum(doc), "75a07822");
    EXPECT_STREQ(nuvGetDocumentVersion(doc), "00001");
    EXPECT_STREQ(nuvGetDocumentUniqueId(doc), doc->number);
}

// brief's found version, "1" or "", differs from the file's "00002". So each round chooses a new
// provisional document that copies brief's field, base folder and dark folder but takes the file's
// version, while brief keeps its version and its stored size "10".
TEST_F(ProvisionalDocumentTest, ANewVersionCopiesTheOlderOneAndLeavesItAsItWas) {
    // The found version is missing or differs: both make a new document and leave the found one.
    for (const char* found : {"1", ""}) {
        SCOPED_TRACE(found);
        nuvSetDocumentVersion(brief, found);
        SetField(brief, "onderwerp", "onderwerp van brief");
        nuvSetDocumentBaseIndex(brief, post);
        nuvSetDocumentSubIndex(brief, dark);
        addSession.fileFacts = Facts("brief", "00002");
        ASSERT_TRUE(ChooseDocumentForFile());
        document* doc = addSession.currentDocument;
        ASSERT_NE(doc, brief);
        EXPECT_TRUE(addSession.provisional);
        EXPECT_EQ(Field(doc, "onderwerp"), "onderwerp van brief");
        EXPECT_EQ(nuvGetDocumentBaseIndex(doc), post);
        EXPECT_TRUE(In(doc, dark));
        EXPECT_STREQ(nuvGetDocumentVersion(doc), "00002");
        EXPECT_STREQ(nuvGetDocumentUniqueId(doc), doc->number);
        EXPECT_STREQ(nuvGetDocumentVersion(brief), found);
        EXPECT_STREQ(nuvGetDocumentFileSize(brief), "10");
        // CancelAddSession ends this round's session before the next round sets brief up again.
        CancelAddSession();
        nuvSetDocumentSubIndex(brief, dark);
    }
}

// A file is never given a document that exists, whose stored file it would replace: not even
// the current document of its name when that has the file's version already.
TEST_F(ProvisionalDocumentTest, AFileOfTheFoundDocumentsVersionGetsADocumentOfItsOwn) {
    // brief already has the file's version "00002", yet a new document is made. The count grows by
    // one, the new document takes size "1234", and brief keeps "10".
    nuvSetDocumentVersion(brief, "00002");
    addSession.fileFacts = Facts("brief", "00002");
    const int before = DocumentCount();
    ASSERT_TRUE(ChooseDocumentForFile());
    EXPECT_NE(addSession.currentDocument, brief);
    EXPECT_TRUE(addSession.provisional);
    EXPECT_STREQ(nuvGetDocumentFileSize(addSession.currentDocument), "1234");
    EXPECT_STREQ(nuvGetDocumentFileSize(brief), "10");
    EXPECT_EQ(DocumentCount(), before + 1);
}

// okForAll is set and nota is the current document. The new document for verslag takes nota's
// type, street value, base folder year2014 and folder red, but its version "00001" comes from the
// file facts, not from nota's "00007".
TEST_F(ProvisionalDocumentTest, UnderOkForAllTheBatchsDocumentGivesItsMetadataButNotItsVersion) {
    nuvUpdateDocumentType(nota, addressType);
    SetField(nota, "straat", "Dorpsstraat 1");
    nuvSetDocumentBaseIndex(nota, year2014);
    nuvSetDocumentSubIndex(nota, red);
    nuvSetDocumentVersion(nota, "00007");
    addSession.okForAll = true;
    addSession.currentDocument = nota;
    addSession.fileFacts = Facts("verslag", "00001");
    ASSERT_TRUE(ChooseDocumentForFile());
    document* doc = addSession.currentDocument;
    EXPECT_EQ(nuvGetDocumentDocumentType(doc), addressType);
    EXPECT_EQ(Field(doc, "straat"), "Dorpsstraat 1");
    EXPECT_EQ(nuvGetDocumentBaseIndex(doc), year2014);
    EXPECT_TRUE(In(doc, red));
    EXPECT_STREQ(nuvGetDocumentVersion(doc), "00001");
}

// The literal tail is 26 characters: the '/', "doc", three "\00" groups with their backslashes,
// eight digits and ".nuv". Path("x") without its "x" is the prefix every project path shares, so
// relative is what the project folder name must add to make the stored path exactly length
// characters long.
TEST_F(ProvisionalDocumentTest, StoredFilePathsUpTo256CharactersAreTaken) {
    // The stored file is the project folder, '/', doc\00\00\00\, eight digits and ".nuv".
    const std::size_t stored = std::string("/doc\\00\\00\\00\\00000000.nuv").size();
    for (std::size_t length : {256u, 257u}) {
        SCOPED_TRACE(length);
        ResetAddSession();
        const std::size_t relative = length - stored - (Path("x").size() - 1);
        std::string folder;
        while (relative - folder.size() > 100) folder += std::string(99, 'd') + "\\";
        folder += std::string(relative - folder.size(), 'e');
        ASSERT_EQ(Path(folder).size() + stored, length);
        OpenFormProject(folder);
        addSession.fileFacts = Facts("verslag", "00001");
        const int before = DocumentCount();
        // At 256 the document is made with a path of exactly 256 characters and no prompt. At 257
        // the message, answered OK in advance, refuses the file. No document is added, and the
        // session is left with no current or provisional document.
        if (length == 256) {
            ASSERT_TRUE(ChooseDocumentForFile());
            EXPECT_EQ(std::string(nuvGetDocumentPath(addSession.currentDocument)).size(), 256u);
            EXPECT_TRUE(prompts.Shown().empty());
            continue;
        }
        prompts.AnswerMessage(IDOK);
        EXPECT_FALSE(ChooseDocumentForFile());
        EXPECT_EQ(prompts.MessageTexts().back(),
                  "Het bestandspad is te lang. Het NUV project staat te diep in de folder structuur "
                  "waardoor het opgegeven bestandspad 257 karakters lang is. Maximaal 256 karakters "
                  "zijn toegestaan.");
        EXPECT_EQ(DocumentCount(), before);
        EXPECT_EQ(addSession.currentDocument, nullptr);
        EXPECT_FALSE(addSession.provisional);
    }
}

// A project lacking base folders or document types refuses the file with an OK-only exclamation
// box captioned "Fout opgetreden" and adds no document. The first case opens a project that has
// types and deletes its three base folders post, year2014 and archief; the second opens a project
// without types.
TEST_F(ProvisionalDocumentTest, AProjectWithoutBaseIndexOrDocumentTypeTakesNoFile) {
    struct Case {
        const char* message;
        bool documentTypes;
    } cases[] = {
        {"Er is geen Basis Index aanwezig!", true},
        {"Er is geen Document Type aanwezig!", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        OpenFormProject(c.documentTypes ? "zonder mappen" : "zonder typen", c.documentTypes);
        if (c.documentTypes) {
            nuvDeleteSubIndex(post);
            nuvDeleteSubIndex(year2014);
            nuvDeleteSubIndex(archief);
        }
        addSession.fileFacts = Facts("verslag", "00001");
        const int before = DocumentCount();
        // The OK answer is queued before the call, because the call itself shows the box.
        prompts.AnswerMessage(IDOK);
        EXPECT_FALSE(ChooseDocumentForFile());
        ASSERT_FALSE(prompts.Shown().empty());
        EXPECT_EQ(prompts.Shown().back().text, c.message);
        EXPECT_EQ(prompts.Shown().back().caption, "Fout opgetreden");
        EXPECT_EQ(prompts.Shown().back().type, MB_OK | MB_ICONEXCLAMATION);
        EXPECT_EQ(DocumentCount(), before);
    }
}

}  // namespace
