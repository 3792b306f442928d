/*
 * Fills the list box with the places a document is filed by walking folder trees depth first.
 * PrepareLocations caches, once per document, each folder's children and how many times each
 * folder holds the document. AddLocations recurses through that cache, building each folder's path
 * in one shared string.
 */
#include "dialogs/same_file_base.h"

#include <algorithm>

#include "framework/controls.h"
#include "framework/list_box.h"
#include "nuvcore/folder_documents.h"
#include "nuvcore/nuvcore.h"
#include "operations/kernel_text.h"
#include "res/resource.h"

CSameFileBase::CSameFileBase(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}

BOOL CSameFileBase::OnInitDialog() {
    m_list = fw::BoundControl<CListBox>(this, IDC_SAME_FILE_LOCATIONS);
    return CDialog::OnInitDialog();
}

void CSameFileBase::PrepareLocations(document* doc) {
    m_prepared = doc;
    m_children.clear();
    m_holding.clear();
    NUVKernel::GetAllIndexListChildren(m_children);
    std::vector<const void*> folders;
    NUVKernel::GetFoldersHoldingDocument(doc, folders);
    // A folder listed twice is counted twice, so its three lines are added twice.
    for (const void* folder : folders) ++m_holding[folder];
}

void CSameFileBase::AddLocations(void* folder, document* doc, const std::string& indexText,
                                 std::string& mapText, std::size_t pathPosition, int& widest) {
    if (!folder || !m_list) return;
    if (doc != m_prepared) PrepareLocations(doc);
    // Cutting to pathPosition drops the name of the sibling written before. For example, with
    // "Map: " and pathPosition 5, folder A gives "Map: A", and its child B, written at 7, gives
    // "Map: A\B".
    mapText.resize(pathPosition);
    mapText += Text(nuvGetIndexListName(folder));
    const auto holding = m_holding.find(folder);
    for (int j = holding == m_holding.end() ? 0 : holding->second; j > 0; --j) {
        m_list->AddString(indexText);
        m_list->AddString(mapText);
        m_list->AddString("");
        // Only the index and path lines are measured; the empty line adds no width.
        widest = std::max({widest, TextWidth(indexText), TextWidth(mapText)});
    }
    const auto children = m_children.find(folder);
    if (children == m_children.end()) return;
    mapText += '\\';
    const std::size_t below = mapText.size();
    for (void* child : children->second) {
        AddLocations(child, doc, indexText, mapText, below, widest);
    }
}

int CSameFileBase::TextWidth(const std::string& text) {
    if (!m_list) return 0;
    return m_list->TextWidth(text) + (m_list->UsesTabStops() ? 2 : 3);
}
