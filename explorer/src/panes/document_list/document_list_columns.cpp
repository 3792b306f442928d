// The document list's columns: "Document ID", the optional columns whose flags are set, and one
// column per simple element type that documents use.
#include "panes/document_list/document_list.h"

#include <algorithm>

#include "nuvcore/nuvcore.h"
#include "operations/kernel_text.h"
#include "operations/opening/optional_columns.h"
#include "operations/project/project_state.h"

void CRightView::BuildColumns() {
    m_list.DeleteAllItems();
    for (int column = m_list.GetColumnCount() - 1; column >= 0; --column) m_list.DeleteColumn(column);

    elementColumnCount = std::clamp(nuvGetNoSimpleElementsInDocuments(), 0, kMaxElementColumns);
    m_optionalTexts.clear();
    for (const OptionalColumn& optional : kOptionalColumns) {
        if (*optional.shown) m_optionalTexts.push_back(optional.text);
    }
    fixedColumnCount = 1 + static_cast<int>(m_optionalTexts.size());

    // Every column gets the equal share, or its saved width; after the saved widths the last
    // one stands. A saved width of 0 was none.
    const int share = listWidth / (fixedColumnCount + elementColumnCount);
    int width = share;
    int column = 0;
    auto insert = [&](const std::string& caption) {
        if (column < savedColumnWidthCount) {
            width = savedColumnWidths[column] > 0 ? savedColumnWidths[column] : share;
        }
        m_list.InsertColumn(column, caption, LVCFMT_LEFT, width);
        ++column;
    };
    insert("Document ID");
    for (const OptionalColumn& optional : kOptionalColumns) {
        if (*optional.shown) insert(optional.caption);
    }
    for (int k = 0; k < elementColumnCount; ++k) {
        simple_element_type* type = nuvGetSimpleElementInDocuments(k);
        elementColumnTypes[k] = type;
        insert(Text(nuvGetSimpleElementDescription(type)));
    }
    columnsBuilt = true;
}
