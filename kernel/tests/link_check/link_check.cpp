// Opens a small project through the exported interface and calls one function of every
// family, plus the class members and layouts that the explorer reaches directly.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "nuvcore/global_session.h"
#include "nuvcore/nuvcore.h"
#include "nuvcore/session.h"

namespace {

// Counts failed checks; `main` returns 1 when any were counted.
int failures = 0;

// Reports on stderr and carries on, so one run lists every unreachable family rather than stopping
// at the first.
void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "link_check: %s\n", what);
        ++failures;
    }
}

// The smallest systematics the checks need: a user type, a field of that type, a group holding the
// field, a base index type without groups and one document type carrying the group.
constexpr const char* kSystematics = R"(<?xml version="1.0" encoding="UTF-8"?>
<nuvXML_NUV_Systematics>
  <UserDefinedType id="STRING">
    <description>STRING</description>
    <startDate/>
    <endDate/>
    <state>active</state>
    <dateLamu/>
    <userLamu/>
    <baseType>string</baseType>
  </UserDefinedType>
  <SimpleElementType id="onderwerp">
    <description>Onderwerp</description>
    <startDate/>
    <endDate/>
    <state>active</state>
    <dateLamu/>
    <userLamu/>
    <userDefinedType>
      <UserDefinedTypeRef idref="STRING"/>
    </userDefinedType>
  </SimpleElementType>
  <ComplexElementType id="kop">
    <description>Kop</description>
    <startDate/>
    <endDate/>
    <state>active</state>
    <dateLamu/>
    <userLamu/>
    <simpleElements>
      <SimpleElementTypeRef idref="onderwerp"/>
    </simpleElements>
  </ComplexElementType>
  <BaseIndexType id="Project">
    <description>Project</description>
    <startDate/>
    <endDate/>
    <state>active</state>
    <dateLamu/>
    <userLamu/>
    <complexElements/>
  </BaseIndexType>
  <DocumentType id="brief">
    <description>Brief</description>
    <startDate/>
    <endDate/>
    <state>active</state>
    <dateLamu/>
    <userLamu/>
    <complexElements>
      <ComplexElementTypeRef idref="kop"/>
    </complexElements>
  </DocumentType>
</nuvXML_NUV_Systematics>)";

// A store with no records, so the project opens with no documents or folders.
constexpr const char* kStore = R"(<?xml version="1.0" encoding="UTF-8"?>
<nuvXML_MessageSchema>
</nuvXML_MessageSchema>)";

// Writes in binary mode. Returns false if the open fails, the write fails or the close fails, and
// still closes the file after a failed write.
bool WriteFile(const std::filesystem::path& path, const char* text) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fputs(text, f) >= 0;
    return std::fclose(f) == 0 && ok;
}

}  // namespace

// Expects exactly one argument, the scratch folder. Returns 2 on wrong usage, 1 if any check
// failed and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: link_check <scratch folder>\n");
        return 2;
    }
    // Loading the library made the singleton, wrapping no session yet.
    NUVKernel::GlobalSession* atLoad = NUVKernel::GlobalSession::m_instance;
    Check(atLoad && atLoad->GetSessionWrapper() && !atLoad->GetGlobalSession(),
          "GlobalSession made at load, wrapping no session");
    namespace fs = std::filesystem;
    const fs::path project = argv[1];
    // Clearing the folder first keeps files from an earlier run from satisfying the final check
    // for the copy.
    fs::remove_all(project);
    fs::create_directories(project / "template");
    fs::create_directories(project / "sys");
    const std::string systematics = (project / "template" / "_7.xml").string();
    const std::string store = (project / "sys" / "12.xml").string();
    Check(WriteFile(systematics, kSystematics) && WriteFile(store, kStore), "cannot write project");

    // Opening a project; the explorer reads the session through the singleton's layout.
    session* s = nuvSetFile(systematics.c_str(), store.c_str(), false, true, nullptr);
    NUVKernel::GlobalSession* global = NUVKernel::GlobalSession::m_instance;
    // The explorer reads the session through the singleton's members, so the returned session must
    // be the one the singleton now wraps.
    Check(s && global && global->m_session && global->m_session->session == s,
          "nuvSetFile: session not current");
    Check(s && std::strcmp(s->storePath, store.c_str()) == 0, "storePath");

    // Type access and element lines.
    Check(nuvGetNoDocumentTypes() == 1, "nuvGetNoDocumentTypes");
    // Index 0 is the only document type in the systematics.
    document_type* brief = nuvGetDocumentType(0);

    // Document life and indexing.
    document* doc = nuvInsertDocument(brief);
    Check(doc != nullptr, "nuvInsertDocument");
    Check(nuvGetDocumentNoElementLines(doc) == 2, "nuvGetDocumentNoElementLines");
    // The `<` is stored as `-`, so the read back expects "a-b".
    nuvSetDocumentElementLine(doc, 1, "a<b");
    simple_element_type* field = nullptr;
    char* text = nullptr;
    char* value = nullptr;
    bool isValue = false;
    nuvGetDocumentElementLine(doc, &field, 1, &text, &isValue, &value);
    Check(isValue && value && std::strcmp(value, "a-b") == 0, "nuvGetDocumentElementLine");

    // Index tree and documents.
    base_index* folder = nuvInsertBaseIndex("map", nullptr);
    Check(folder != nullptr, "nuvInsertBaseIndex");
    nuvSetDocumentBaseIndex(doc, folder);
    nuvSetDocumentFileName(doc, "verslag");
    Check(nuvGetNoDocuments() == 1, "nuvGetNoDocuments");
    Check(nuvGetDocumentBaseIndex(doc) == folder, "nuvGetDocumentBaseIndex");

    // Class members the explorer calls.
    std::vector<document*> all;
    // Calls the Session member directly, not through an exported function, to prove it is
    // reachable.
    global->m_session->GetAllDocuments(all);
    Check(all.size() == 1 && all[0] == doc, "Session::GetAllDocuments");

    // Writing the store.
    Check(nuvWriteFile(0, nullptr, false) == 0, "nuvWriteFile");
    Check(fs::exists(project / "sys" / "12.cpy"), "write copy");

    if (failures == 0) std::puts("link_check: all families reachable");
    return failures == 0 ? 0 : 1;
}
