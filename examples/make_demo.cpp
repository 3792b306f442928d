// Writes the demo project folder (template, sys, doc) through the kernel's own writers:
// the systematics by Schema7File::SaveFile, the store by nuvWriteFile, the stored files at the
// paths nuvGetDocumentPath gives. Usage: make_demo <project folder>
//
// The output is the same on every run: fixed dates, fixed file contents, no clock readings.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "nuvcore/global_session.h"
#include "nuvcore/nuvcore.h"
#include "nuvcore/utils.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "platform/text_mode.h"

namespace {

using NUVKernel::Utils;

// All type records get these same start and change dates and a far end date, so the written
// systematics are the same on every run.
constexpr const char* kTypeDate = "2014-03-04";
constexpr const char* kTypeEndDate = "2999-12-31";

// ---- Building the systematics in the session ----

template <typename Record>
Record* Linked(Record*& head, Record* record) {
    // Each date is cloned into the kernel's pool, so the record keeps no pointer to these
    // constants.
    record->startDate = Utils::CloneString(kTypeDate);
    record->dateLamu = Utils::CloneString(kTypeDate);
    record->endDate = Utils::CloneString(kTypeEndDate);
    // Pushes the record onto the front of the session list, so the record made last in
    // BuildSystematics stands first in its list.
    record->next = head;
    head = record;
    return record;
}

// Lists grow at the head and are written from the tail, so the first target is linked first.
template <typename Ref, typename Target>
Ref* ReferenceList(const std::vector<Target*>& targets) {
    // Each reference keeps the target's id and pointer; pushing at the head reverses the order,
    // e.g. {a, b, c} gives the list c, b, a, which the tail-first writer emits as a, b, c.
    Ref* head = nullptr;
    for (Target* target : targets) {
        Ref* r = new Ref(target->id, target);
        r->next = head;
        head = r;
    }
    return head;
}

// Builder over one session's type lists; text and date are the two value types every field refers
// to, and they must be set before any Field call.
struct Systematics {
    session* s;
    user_defined_type* text = nullptr;
    user_defined_type* date = nullptr;

    user_defined_type* ValueType(const char* id, const char* description, const char* base) {
        auto* t = Linked(s->userDefinedTypes, new user_defined_type(id, description));
        // base is the built-in kind the value type rests on, STRING or DATE as used below.
        t->baseType = Utils::CloneString(base);
        return t;
    }
    simple_element_type* Field(const char* id, const char* description, user_defined_type* v) {
        auto* f = Linked(s->simpleElementTypes, new simple_element_type(id, description));
        // v must already be in the session: the reference copies its id and points at it.
        f->userDefinedType = new user_defined_type_reference(v->id, v);
        return f;
    }
    complex_element_type* Group(const char* id, const char* description,
                                const std::vector<simple_element_type*>& fields) {
        auto* g = Linked(s->complexElementTypes, new complex_element_type(id, description));
        g->simpleElements = ReferenceList<simple_element_type_reference>(fields);
        return g;
    }
    template <typename Type>
    Type* Kind(Type*& head, const char* id, const char* description,
               const std::vector<complex_element_type*>& groups) {
        // Index and document types are default-constructed and filled here, unlike the other
        // records, whose constructors take id and description; head chooses the session list that
        // receives the type.
        auto* t = Linked(head, new Type());
        t->id = Utils::CloneString(id);
        t->description = Utils::CloneString(description);
        t->complexElements = ReferenceList<complex_element_type_reference>(groups);
        return t;
    }
};

// Builds in dependency order: value types, then fields that refer to them, then groups of fields,
// then index and document types that refer to groups, since each step links to pointers made in
// the one before. Every index type carries Mapgegevens, and every document type carries Algemeen
// plus one group of its own, which SpecificGroup names.
void BuildSystematics(session* s) {
    Systematics b{s};
    b.text = b.ValueType("Tekst", "Vrije tekst", "STRING");
    b.date = b.ValueType("Datum", "Datum (jjjj-mm-dd)", "DATE");

    auto* beheerder = b.Field("beheerder", "Beheerder", b.text);
    auto* bewaartermijn = b.Field("bewaartermijn", "Bewaartermijn", b.text);
    auto* omschrijving = b.Field("omschrijving", "Omschrijving", b.text);
    auto* kenmerk = b.Field("kenmerk", "Kenmerk", b.text);
    auto* afzender = b.Field("afzender", "Afzender", b.text);
    auto* geadresseerde = b.Field("geadresseerde", "Geadresseerde", b.text);
    auto* onderwerp = b.Field("onderwerp", "Onderwerp", b.text);
    auto* verzenddatum = b.Field("verzenddatum", "Verzenddatum", b.date);
    auto* leverancier = b.Field("leverancier", "Leverancier", b.text);
    auto* factuurnummer = b.Field("factuurnummer", "Factuurnummer", b.text);
    auto* bedrag = b.Field("bedrag", "Bedrag (euro)", b.text);
    auto* factuurdatum = b.Field("factuurdatum", "Factuurdatum", b.date);
    auto* vergaderdatum = b.Field("vergaderdatum", "Vergaderdatum", b.date);
    auto* voorzitter = b.Field("voorzitter", "Voorzitter", b.text);
    auto* notulist = b.Field("notulist", "Notulist", b.text);

    auto* map = b.Group("Mapgegevens", "Mapgegevens", {beheerder, bewaartermijn});
    auto* algemeen = b.Group("Algemeen", "Algemene gegevens", {omschrijving, kenmerk});
    auto* brief = b.Group("Correspondentie", "Correspondentie",
                          {afzender, geadresseerde, onderwerp, verzenddatum});
    auto* factuur = b.Group("Factuurgegevens", "Factuurgegevens",
                            {leverancier, factuurnummer, bedrag, factuurdatum});
    auto* vergadering =
        b.Group("Vergadering", "Vergadering", {vergaderdatum, voorzitter, notulist});

    b.Kind(s->baseIndexTypes, "Archief", "Archiefindeling", {map});
    b.Kind(s->subIndexTypes, "Projecten", "Projecten", {map});
    b.Kind(s->subIndexTypes, "Onderwerpen", "Onderwerpen", {map});
    // These descriptions are the ones demo_check expects from nuvGetDocumentTypeDescription.
    b.Kind(s->documentTypes, "Brief", "Brief", {algemeen, brief});
    b.Kind(s->documentTypes, "Factuur", "Factuur", {algemeen, factuur});
    b.Kind(s->documentTypes, "Notulen", "Notulen", {algemeen, vergadering});
}

// ---- Metadata values ----

// Gives the instance of group groupId that links reach its values, in the order the fields
// stand in the systematics file (the reverse of the list order).
void SetGroupValues(complex_element_reference* links, const char* groupId,
                    const std::vector<const char*>& values) {
    for (; links; links = links->next) {
        // Links that lack a type or target are skipped, so only resolved group instances are
        // compared by id.
        if (!links->type || !links->target || std::strcmp(links->type->id, groupId) != 0) continue;
        std::vector<simple_element*> fields;
        // Inserting each value at the front reverses the list: values held as kenmerk,
        // omschrijving come out as omschrijving, kenmerk, the order of d.general.
        for (simple_element* v = links->target->values; v; v = v->next) fields.insert(fields.begin(), v);
        // Extra values beyond the group's fields are dropped, and fields without a value stay as
        // they were; each value is cloned into the kernel's pool.
        for (std::size_t i = 0; i < values.size() && i < fields.size(); ++i) {
            fields[i]->value = Utils::CloneString(values[i]);
        }
        // Only the first matching instance is filled; when no group matches, nothing is set and no
        // error is given.
        return;
    }
}

// ---- Stored-file contents ----

std::string PdfString(const std::string& text) {
    std::string out;
    for (char c : text) {
        // Escapes the three characters that would end or break a PDF literal string, e.g. a(b)
        // becomes a\(b\).
        if (c == '(' || c == ')' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

// A one-page PDF showing the lines, with a correct cross-reference table.
std::string MakePdf(const std::vector<std::string>& lines) {
    std::string content = "BT\n/F1 12 Tf\n72 770 Td\n";
    // Each line is shown with Tj, then 0 -18 Td moves the start of the next line down.
    for (const std::string& line : lines) content += "(" + PdfString(line) + ") Tj\n0 -18 Td\n";
    content += "ET\n";
    // Object numbers are the 1-based positions in this vector, which the R references rely on:
    // catalog 1, pages 2, page 3, content 4, font 5. Length is the byte count of the stream
    // content.
    const std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R "
        "/Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
    };
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // The offset is taken before the object is appended, which is where its "N 0 obj" line
        // begins, as the cross-reference table needs.
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    // The table covers the free entry for object 0 plus the five objects, six rows in all; the
    // trailer's Size uses the same count.
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t offset : offsets) {
        char entry[24];
        // Each entry is 20 bytes: a ten-digit offset, a space, a five-digit generation, a space,
        // n, a space and a newline; entry has room for these and the terminator.
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        pdf += entry;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\n";
    // startxref gives the byte offset of the xref keyword, taken before the table was appended.
    pdf += "startxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

std::string MakeText(const std::vector<std::string>& lines) {
    std::string text;
    // Every line, the last one too, ends in a newline, so three lines of 4 bytes give 15 bytes.
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// The explorer's file checksum: reflected CRC-32 over the bytes and one end-of-file value,
// not inverted at the end.
std::uint32_t Checksum(const std::string& bytes) {
    std::uint32_t table[256];
    // The table is built anew on every call.
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
        table[i] = c;
    }
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) crc = (crc >> 8) ^ table[(crc ^ b) & 0xFF];
    // The end-of-file value is one more table round with 0xFF as the byte, and the register is
    // returned as it stands; an empty input gives just that round on the initial register.
    return (crc >> 8) ^ table[(crc ^ 0xFFu) & 0xFF];
}

std::string Hex(std::uint32_t value) {
    char text[16];
    // Lowercase hex without leading zeros, e.g. 255 gives ff; this text is what the store keeps as
    // the checksum.
    std::snprintf(text, sizeof text, "%x", value);
    return text;
}

// The 24-character date-time text of the explorer for a fixed UTC moment.
std::string DateTimeText(int year, int month, int day, int hour, int minute) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    // timegm reads the fields as UTC and gmtime_r converts back, which also fills the weekday, so
    // the text never depends on the local time zone.
    std::time_t t = timegm(&tm);
    std::tm out{};
    gmtime_r(&t, &out);
    char text[32];
    // In the C locale, 2014-03-04 09:05 gives Tue Mar 04 09:05:00 2014, which is 24 characters;
    // text has room for it.
    std::strftime(text, sizeof text, "%a %b %d %H:%M:%S %Y", &out);
    return text;
}

// ---- The demo's content ----

struct DemoDocument {
    const char* type;      // document type id
    const char* folder;    // base-index folder name
    const char* subFolder; // sub-index folder name, or null
    const char* fileName;
    const char* extension;
    // The last two entries share a file name and differ here, 00001 and 00002.
    const char* version;
    int day, month;        // the file's date in 2014
    std::vector<const char*> general;  // Algemeen
    std::vector<const char*> specific; // the type's own group
    std::vector<std::string> lines;    // the file's content
};

// Any type other than Brief and Factuur maps to Vergadering, so a new document type needs its own
// branch here.
const char* SpecificGroup(const char* type) {
    if (std::strcmp(type, "Brief") == 0) return "Correspondentie";
    if (std::strcmp(type, "Factuur") == 0) return "Factuurgegevens";
    return "Vergadering";
}

// The general values fill omschrijving and kenmerk, and the specific values fill the type's own
// group in field order, e.g. a Factuur gives leverancier, factuurnummer, bedrag, factuurdatum.
// Folder names must match kBaseFolders or kSubFolders, or Find gives null. The twelve entries are
// the count that main and demo_check check.
std::vector<DemoDocument> DemoDocuments() {
    return {
        {"Brief", "Inkomend", nullptr, "klacht_straatverlichting", "txt", "00001", 3, 2,
         {"Klacht over defecte straatverlichting", "IN-2014-0012"},
         {"J. de Vries", "Gemeente Voorbeeldstad", "Straatverlichting Lindelaan", "2014-02-03"},
         {"Geachte heer, mevrouw,", "",
          "Sinds twee weken brandt de straatverlichting in de Lindelaan niet meer.",
          "Wilt u dit zo snel mogelijk laten herstellen?", "", "Met vriendelijke groet,",
          "J. de Vries"}},
        {"Brief", "Inkomend", "Duurzaamheid", "bevestiging_subsidie", "pdf", "00001", 17, 2,
         {"Bevestiging subsidie zonnepanelen", "IN-2014-0019"},
         {"Provincie Voorbeeldland", "Gemeente Voorbeeldstad", "Subsidie zonnepanelen",
          "2014-02-17"},
         {"Provincie Voorbeeldland", "Bevestiging van de subsidie voor zonnepanelen",
          "op het dak van het gemeentehuis.", "Kenmerk: PV-2014-331"}},
        {"Brief", "Uitgaand", nullptr, "uitnodiging_inspraakavond", "txt", "00001", 24, 2,
         {"Uitnodiging inspraakavond centrumplan", "UIT-2014-0007"},
         {"Gemeente Voorbeeldstad", "Bewoners centrum", "Inspraakavond centrumplan",
          "2014-02-24"},
         {"Beste bewoners,", "",
          "Op donderdag 13 maart bent u welkom op de inspraakavond over het centrumplan.",
          "Aanvang 19.30 uur in de raadszaal van het gemeentehuis.", "",
          "Het college van burgemeester en wethouders"}},
        {"Brief", "Uitgaand", "Renovatie gemeentehuis", "offerteaanvraag_aannemer", "txt",
         "00001", 5, 3,
         {"Offerteaanvraag renovatie", "UIT-2014-0011"},
         {"Gemeente Voorbeeldstad", "Bouwbedrijf Jansen", "Offerte renovatie gemeentehuis",
          "2014-03-05"},
         {"Geachte heer Jansen,", "",
          "Graag ontvangen wij uiterlijk 1 april uw offerte voor de renovatie",
          "van de entree en de raadszaal van het gemeentehuis.", "",
          "Met vriendelijke groet,", "Afdeling Facilitaire Zaken"}},
        {"Factuur", "Facturen 2014", "Renovatie gemeentehuis", "factuur_2014_0031", "pdf",
         "00001", 14, 3,
         {"Factuur bouwkundig advies", "FIN-2014-0031"},
         {"Adviesbureau Bouwkunde", "2014-0031", "1250,00", "2014-03-14"},
         {"Adviesbureau Bouwkunde", "Factuur 2014-0031", "Bouwkundig advies renovatie",
          "Totaal: EUR 1250,00"}},
        {"Factuur", "Facturen 2014", "Nieuwe website", "factuur_2014_0047", "pdf", "00001", 2,
         4,
         {"Factuur ontwerp website", "FIN-2014-0047"},
         {"Webbureau Pixel", "2014-0047", "3400,00", "2014-04-02"},
         {"Webbureau Pixel", "Factuur 2014-0047", "Ontwerp nieuwe gemeentelijke website",
          "Totaal: EUR 3400,00"}},
        {"Factuur", "Facturen 2014", nullptr, "factuur_2014_0052", "txt", "00001", 9, 4,
         {"Factuur kantoorartikelen", "FIN-2014-0052"},
         {"Kantoorhandel Noord", "2014-0052", "189,95", "2014-04-09"},
         {"Kantoorhandel Noord", "Factuurnummer: 2014-0052", "", "10 dozen papier A4",
          "5 pakken ordners", "", "Totaal: EUR 189,95"}},
        {"Notulen", "Raadsvergaderingen", nullptr, "notulen_raad_2014_03_04", "txt", "00001",
         4, 3,
         {"Notulen gemeenteraad 4 maart", "RAAD-2014-03"},
         {"2014-03-04", "Burgemeester P. Bakker", "M. Smit"},
         {"Notulen van de raadsvergadering van 4 maart 2014", "", "1. Opening",
          "2. Vaststelling agenda", "3. Centrumplan", "4. Rondvraag en sluiting"}},
        {"Notulen", "Raadsvergaderingen", nullptr, "notulen_raad_2014_04_08", "txt", "00001",
         8, 4,
         {"Notulen gemeenteraad 8 april", "RAAD-2014-04"},
         {"2014-04-08", "Burgemeester P. Bakker", "M. Smit"},
         {"Notulen van de raadsvergadering van 8 april 2014", "", "1. Opening",
          "2. Notulen vorige vergadering", "3. Begroting 2015", "4. Rondvraag en sluiting"}},
        {"Notulen", "Collegebesluiten", "Personeel", "besluitenlijst_college_week12", "txt",
         "00001", 18, 3,
         {"Besluitenlijst college week 12", "BW-2014-12"},
         {"2014-03-18", "Burgemeester P. Bakker", "A. Visser"},
         {"Besluitenlijst college van B en W, week 12", "",
          "- Vacature medewerker archief wordt opengesteld.",
          "- Subsidie zonnepanelen wordt aanvaard."}},
        {"Brief", "Begroting", nullptr, "toelichting_begroting_2015", "txt", "00001", 20, 3,
         {"Toelichting op de begroting 2015", "FIN-2014-0100"},
         {"Afdeling Financiën", "Gemeenteraad", "Begroting 2015", "2014-03-20"},
         {"Toelichting op de begroting 2015 (eerste versie)", "",
          "De begroting sluit met een klein overschot."}},
        {"Brief", "Begroting", "Duurzaamheid", "toelichting_begroting_2015", "txt", "00002",
         10, 4,
         {"Toelichting op de begroting 2015", "FIN-2014-0100"},
         {"Afdeling Financiën", "Gemeenteraad", "Begroting 2015", "2014-04-10"},
         {"Toelichting op de begroting 2015 (tweede versie)", "",
          "De begroting sluit met een klein overschot.",
          "Nieuw: een post voor duurzame maatregelen."}},
    };
}

struct FolderPlan {
    const char* name;
    const char* parent;  // null: a root folder
    const char* keeper;
    const char* term;
};

// Each parent must stand above its children, since MakeFolders looks a parent up only among the
// folders made so far. Gemeentearchief is the single root with three children, as demo_check
// expects.
const std::vector<FolderPlan> kBaseFolders = {
    {"Gemeentearchief", nullptr, "Team DIV", "permanent"},
    {"Bestuur", "Gemeentearchief", "Griffie", "permanent"},
    {"Raadsvergaderingen", "Bestuur", "Griffie", "permanent"},
    {"Collegebesluiten", "Bestuur", "Bestuurssecretariaat", "permanent"},
    {"Financiën", "Gemeentearchief", "Afdeling Financiën", "10 jaar"},
    {"Facturen 2014", "Financiën", "Crediteurenadministratie", "7 jaar"},
    {"Begroting", "Financiën", "Afdeling Financiën", "10 jaar"},
    {"Correspondentie", "Gemeentearchief", "Team DIV", "5 jaar"},
    {"Inkomend", "Correspondentie", "Team DIV", "5 jaar"},
    {"Uitgaand", "Correspondentie", "Team DIV", "5 jaar"},
};

struct SubFolderPlan {
    int type;  // position of the sub-index type
    const char* name;
};

// type is a position passed to nuvGetSubIndexType, so it must stay below the two sub-index types
// that main checks for; two entries use type 0, which demo_check expects as its root count.
const std::vector<SubFolderPlan> kSubFolders = {
    {0, "Renovatie gemeentehuis"},
    {0, "Nieuwe website"},
    {1, "Personeel"},
    {1, "Duurzaamheid"},
};

// ---- Writing the project ----

struct Folders {
    // Name-to-folder pairs in creation order, kept so that later plans and documents can name
    // their folders.
    std::vector<std::pair<std::string, base_index*>> base;
    std::vector<std::pair<std::string, sub_index*>> sub;

    template <typename Folder>
    static Folder* Find(const std::vector<std::pair<std::string, Folder*>>& list,
                        const char* name) {
        // A null name means no folder: the parent of a root, or a document without a sub folder.
        if (!name) return nullptr;
        for (const auto& [n, f] : list) {
            // With duplicate names, the first folder made wins.
            if (n == name) return f;
        }
        return nullptr;
    }
};

Folders MakeFolders() {
    Folders folders;
    for (const FolderPlan& plan : kBaseFolders) {
        base_index* f = nuvInsertBaseIndex(plan.name, Folders::Find(folders.base, plan.parent));
        f->description = Utils::CloneString(std::string("Map ") + plan.name);
        // The kernel must have given the new folder a Mapgegevens instance; if not, SetGroupValues
        // sets nothing.
        SetGroupValues(f->elementLinks, "Mapgegevens", {plan.keeper, plan.term});
        folders.base.emplace_back(plan.name, f);
    }
    for (const SubFolderPlan& plan : kSubFolders) {
        // Every sub folder is made with a null parent under the sub-index type at position
        // plan.type.
        sub_index* f = nuvInsertSubIndex(plan.name, nullptr, nuvGetSubIndexType(plan.type));
        f->description = Utils::CloneString(std::string("Thema ") + plan.name);
        SetGroupValues(f->elementLinks, "Mapgegevens", {"Team DIV", "5 jaar"});
        folders.sub.emplace_back(plan.name, f);
    }
    return folders;
}

document_type* TypeById(const char* id) {
    for (int i = 0; i < nuvGetNoDocumentTypes(); ++i) {
        document_type* t = nuvGetDocumentType(i);
        // A linear search over the types as read back; an unknown id gives null.
        if (std::strcmp(t->id, id) == 0) return t;
    }
    return nullptr;
}

bool AddDocument(const DemoDocument& d, const Folders& folders) {
    // Returns false when the kernel makes no document or the stored file cannot be written; main
    // stops at the first false.
    document* doc = nuvInsertDocument(TypeById(d.type));
    if (!doc) return false;
    nuvSetDocumentBaseIndex(doc, Folders::Find(folders.base, d.folder));
    // The sub folder is optional and is set only when the plan names one that exists.
    if (sub_index* sub = Folders::Find(folders.sub, d.subFolder)) nuvSetDocumentSubIndex(doc, sub);
    SetGroupValues(doc->elementLinks, "Algemeen", d.general);
    SetGroupValues(doc->elementLinks, SpecificGroup(d.type), d.specific);

    const bool pdf = std::strcmp(d.extension, "pdf") == 0;
    // The bytes come first, because the size and the checksum describe them.
    const std::string bytes = pdf ? MakePdf(d.lines) : MakeText(d.lines);
    // Made at 09:05 and changed at 16:42 on the plan's day in 2014, fixed so that the store is the
    // same on every run.
    const std::string created = DateTimeText(2014, d.month, d.day, 9, 5);
    const std::string modified = DateTimeText(2014, d.month, d.day, 16, 42);
    nuvSetDocumentFileName(doc, d.fileName);
    nuvSetDocumentFileExtension(doc, d.extension);
    nuvSetDocumentVersion(doc, d.version);
    // The size is the byte count as decimal text, the form demo_check compares with the size on
    // disk.
    nuvSetDocumentFileSize(doc, std::to_string(bytes.size()).c_str());
    nuvSetDocumentCreationDate(doc, created.c_str());
    nuvSetDocumentModifyingDate(doc, modified.c_str());
    nuvSetDocumentChecksum(doc, Hex(Checksum(bytes)).c_str());
    // The document's own number serves as its unique id.
    nuvSetDocumentUniqueId(doc, doc->number);
    // The path is asked for only after the name, extension and version are set.
    return platform::WriteBinaryFile(nuvGetDocumentPath(doc), bytes);
}

// Written beside the systematics as template\_3.xsd; it accepts, in any order, the six record
// kinds that BuildSystematics fills.
const char* const kSystematicsSchema = R"(<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema"
           xmlns="http://www.nuvverkenner.nl/schemas/20051212"
           targetNamespace="http://www.nuvverkenner.nl/schemas/20051212"
           elementFormDefault="qualified">
  <xs:complexType name="ReferenceList">
    <xs:sequence>
      <xs:any minOccurs="0" maxOccurs="unbounded" processContents="skip"/>
    </xs:sequence>
  </xs:complexType>
  <xs:complexType name="TypeRecord">
    <xs:sequence>
      <xs:element name="description" type="xs:string"/>
      <xs:element name="startDate" type="xs:string"/>
      <xs:element name="endDate" type="xs:string"/>
      <xs:element name="state" type="xs:string"/>
      <xs:element name="dateLamu" type="xs:string"/>
      <xs:element name="userLamu" type="xs:string"/>
      <xs:choice>
        <xs:element name="baseType" type="xs:string"/>
        <xs:element name="userDefinedType" type="ReferenceList"/>
        <xs:element name="simpleElements" type="ReferenceList"/>
        <xs:element name="complexElements" type="ReferenceList"/>
      </xs:choice>
    </xs:sequence>
    <xs:attribute name="id" type="xs:string" use="required"/>
  </xs:complexType>
  <xs:element name="nuvXML_NUV_Systematics">
    <xs:complexType>
      <xs:choice minOccurs="0" maxOccurs="unbounded">
        <xs:element name="UserDefinedType" type="TypeRecord"/>
        <xs:element name="SimpleElementType" type="TypeRecord"/>
        <xs:element name="ComplexElementType" type="TypeRecord"/>
        <xs:element name="BaseIndexType" type="TypeRecord"/>
        <xs:element name="SubIndexType" type="TypeRecord"/>
        <xs:element name="DocumentType" type="TypeRecord"/>
      </xs:choice>
    </xs:complexType>
  </xs:element>
</xs:schema>
)";

// The store's elements are named after the project's own type ids, so its schema admits any
// record below the root.
const char* const kStoreSchema = R"(<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema"
           xmlns="http://www.nuvverkenner.nl/schemas/20061016"
           targetNamespace="http://www.nuvverkenner.nl/schemas/20061016"
           elementFormDefault="qualified">
  <xs:element name="nuvXML_MessageSchema">
    <xs:complexType>
      <xs:sequence>
        <xs:any minOccurs="0" maxOccurs="unbounded" processContents="lax"/>
      </xs:sequence>
    </xs:complexType>
  </xs:element>
</xs:schema>
)";

// Prints the reason and returns exit status 1, so callers can write return Fail(...).
int Fail(const std::string& what) {
    std::fprintf(stderr, "make_demo: %s\n", what.c_str());
    return 1;
}

}  // namespace

// Reads the same two files three times: first to get a session for building and saving the
// systematics, then so folders and documents use resolved types before the store is written, and
// last to check that the store holds every document.
int main(int argc, char** argv) {
    if (argc != 2) return Fail("usage: make_demo <project folder>");
    std::string root = platform::AbsolutePath(argv[1]);
    // Ends root in a slash so the names below join onto it; an empty result becomes a lone slash.
    if (root.empty() || root.back() != '/') root += '/';
    const std::string systematics = root + "template\\_7.xml";
    const std::string store = root + "sys\\12.xml";
    for (const char* folder : {"template", "sys", "doc\\00\\00\\00"}) {
        // Any folder that cannot be made stops the run before anything is written.
        if (!platform::CreateDirectories(root + folder)) return Fail("cannot create " + root + folder);
    }
    // Start from nothing: a store or systematics left from an earlier run would be read in.
    for (const char* file : {"template\\_7.xml", "sys\\12.xml", "sys\\12.cpy", "sys\\12.rcp"}) {
        platform::DeleteFile(root + file);
    }

    // With the old files deleted, this first read starts from no stored systematics or store.
    nuvSetFile(systematics.c_str(), store.c_str(), false, true, nullptr);
    // The types are linked straight into the global session's lists, with no kernel insert call.
    BuildSystematics(NUVKernel::GlobalSession::Instance()->GetGlobalSession());
    NUVKernel::Schema7File* file = NUVKernel::GlobalSession::Instance()->GetSessionWrapper()
                                       ->GetSchema7File();
    // SaveFile writes those in-memory lists; a missing file object or a failed save ends the run.
    if (!file || !file->SaveFile(systematics)) return Fail("cannot write " + systematics);
    if (!platform::WriteTextFile(root + "template\\_3.xsd", kSystematicsSchema) ||
        !platform::WriteTextFile(root + "template\\10.xsd", kStoreSchema)) {
        return Fail("cannot write the schema files");
    }

    // Read the systematics back, so that the documents and folders use resolved types.
    nuvSetFile(systematics.c_str(), store.c_str(), false, true, nullptr);
    // Three document types and two sub-index types show that the saved file was read; the
    // base-index type is not checked.
    if (nuvGetNoDocumentTypes() != 3 || nuvGetSubIndexTypeCount() != 2) {
        return Fail("the written systematics do not read back");
    }
    // Folders come before documents, since each document is filed into folders by name.
    const Folders folders = MakeFolders();
    const std::vector<DemoDocument> documents = DemoDocuments();
    for (const DemoDocument& d : documents) {
        if (!AddDocument(d, folders)) return Fail(std::string("cannot store ") + d.fileName);
    }
    nuvSetProjectInfo("Demo-archief gemeente Voorbeeldstad", "DEMO-2014",
                      "Documentaire Informatievoorziening");
    // With a null path, a failure is reported against the store path given to nuvSetFile.
    if (nuvWriteFile(0, nullptr, false) != 0) return Fail("cannot write " + store);
    // The demo ships its store alone: the write copy and the writers' file come with its first
    // write at the user's.
    platform::DeleteFile(root + "sys\\12.cpy");
    platform::DeleteFile(root + "sys\\12.xml.schrijvers");

    nuvSetFile(systematics.c_str(), store.c_str(), false, true, nullptr);
    // The final read must find exactly as many documents as there are plans.
    if (nuvGetNoDocuments() != static_cast<int>(documents.size())) {
        return Fail("the written store does not read back");
    }
    std::printf("make_demo: %zu documents in %s\n", documents.size(), root.c_str());
    return 0;
}
