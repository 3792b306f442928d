#include "dialogs/project_info_dialog.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>

#include "framework/controls.h"
#include "framework/list_box.h"
#include "nuvcore/nuvcore.h"
#include "operations/kernel_text.h"
#include "operations/project/project_state.h"
#include "operations/storing/store_write.h"
#include "platform/text_encoding.h"
#include "res/resource.h"

namespace {

// Each project-info text is handed to the kernel in a slot of this many bytes; the edit gives
// at most one byte less than that, so at most 254 bytes of text remain.
constexpr std::size_t kInfoSlot = 256;
constexpr std::size_t kMaxInfoText = kInfoSlot - 2;

constexpr UINT kInfoEdits[] = {IDC_INFO_PROJECT_NAME, IDC_INFO_PROJECT_CODE, IDC_INFO_DEPARTMENT};

// "   id (description)" with indent blanks in front.
std::string ElementLine(int indent, const char* id, const char* description) {
    return std::string(static_cast<std::size_t>(indent), ' ') + Text(id) + " (" +
           Text(description) + ")";
}

struct TypeCount {
    int documents = 0;
    int superseded = 0;  // documents with a newer version
};

// Every document of the session, filters left aside, counted by its document type.
std::unordered_map<const document_type*, TypeCount> CountDocumentsByType() {
    std::unordered_map<const document_type*, TypeCount> counts;
    for (document* doc = nuvGetFirstDocument(); doc; doc = nuvGetNextDocument(doc)) {
        TypeCount& count = counts[nuvGetDocumentDocumentType(doc)];
        ++count.documents;
        if (nuvGetDocumentNewer(doc)) ++count.superseded;
    }
    return counts;
}

}  // namespace

CInfo::CInfo(CWnd* parent) : CDialog(IDD_PROJECT_INFO, parent) {}

void CInfo::AddLine(const std::string& text) {
    if (m_list) m_list->AddString(text);
}

void CInfo::AddComplexTypeLines(complex_element_type_reference* first) {
    for (complex_element_type_reference* ref = first; ref;
         ref = nuvGetComplexElementTypeNext(ref)) {
        AddLine(ElementLine(3, nuvGetComplexElementTypeID(ref),
                            nuvGetComplexElementTypeDescription(ref)));
        AddSimpleTypeLines(nuvGetComplexElementTypeSimpleElementType(ref));
    }
}

void CInfo::AddSimpleTypeLines(simple_element_type_reference* first) {
    for (simple_element_type_reference* ref = first; ref; ref = nuvGetSimpleElementTypeNext(ref)) {
        AddLine(ElementLine(6, nuvGetSimpleElementTypeID(ref),
                            nuvGetSimpleElementTypeDescription(ref)));
    }
}

void CInfo::AddIndexTypeLines() {
    base_index_type* base = nuvGetBaseIndexType();
    AddLine("Hoofdindex:  " + Text(nuvGetIndexTypeDescription(base)));
    if (base) AddComplexTypeLines(nuvGetIndexTypeComplexElementType(base));
    AddLine("");
    const int subTypes = nuvGetSubIndexTypeCount();
    for (int k = 1; k <= subTypes; ++k) {
        sub_index_type* type = nuvGetSubIndexType(k - 1);
        AddLine("Subindex " + std::to_string(k) + ":  " + Text(nuvGetIndexTypeDescription(type)));
        if (type) AddComplexTypeLines(nuvGetIndexTypeComplexElementType(type));
        AddLine("");
    }
}

void CInfo::AddDocumentTypeLines() {
    const auto counts = CountDocumentsByType();
    const int types = nuvGetNoDocumentTypes();
    for (int k = 1; k <= types; ++k) {
        document_type* type = nuvGetDocumentType(k - 1);
        const auto found = counts.find(type);
        const TypeCount count = found == counts.end() ? TypeCount{} : found->second;
        AddLine("//   " + std::to_string(count.documents) + " documents");
        AddLine("//   " + std::to_string(count.documents - count.superseded) + " originelen, " +
                std::to_string(count.superseded) + " backup kopieen");
        AddLine("Documenttype " + std::to_string(k) + ":  " +
                Text(nuvGetDocumentTypeDescription(type)));
        if (type) AddComplexTypeLines(nuvGetDocumentTypeComplexElementType(type));
        AddLine("");
    }
}

BOOL CInfo::OnInitDialog() {
    CDialog::OnInitDialog();
    m_list = fw::BoundControl<CListBox>(this, IDC_INFO_SYSTEMATICS);
    char* info[3] = {nullptr, nullptr, nullptr};
    nuvGetProjectInfo(&info[0], &info[1], &info[2]);
    for (int i = 0; i < 3; ++i) SetDlgItemText(kInfoEdits[i], Text(info[i]));
    if (!IsAdministrator()) {
        for (UINT id : kInfoEdits) {
            if (CWnd* edit = GetDlgItem(id)) edit->EnableWindow(false);
        }
    }
    AddIndexTypeLines();
    AddDocumentTypeLines();
    return TRUE;
}

std::string CInfo::StoredText(const std::string& typed) {
    std::string text(platform::CutToWholeCharacters(typed, kMaxInfoText));
    // The store keeps each text between double quotes, which it may therefore not hold.
    std::replace(text.begin(), text.end(), '"', '\'');
    return text;
}

// The store is written only when a text changed as the store would keep it: a text left as it
// was shown keeps its bytes, and a change undone or one that the store's form undoes is none.
void CInfo::OnOK() {
    char* info[3] = {nullptr, nullptr, nullptr};
    nuvGetProjectInfo(&info[0], &info[1], &info[2]);
    std::array<std::array<char, kInfoSlot>, 3> parts{};
    bool changed = false;
    for (int i = 0; i < 3; ++i) {
        const std::string was = Text(info[i]);
        const std::string shown = GetDlgItemText(kInfoEdits[i]);
        const std::string text = shown == was ? was : StoredText(shown);
        changed = changed || text != was;
        std::memcpy(parts[i].data(), text.data(), std::min(text.size(), kInfoSlot - 1));
    }
    if (changed) {
        nuvSetProjectInfo(parts[0].data(), parts[1].data(), parts[2].data());
        if (IsAdministrator()) WriteStoreAndReport();
    }
    CDialog::OnOK();
}
