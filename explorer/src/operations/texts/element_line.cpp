/*
 * Wraps the kernel's element-line query into an ElementLine, starting every out value empty or
 * false.
 */
#include "operations/texts/element_line.h"

#include "nuvcore/nuvcore.h"

ElementLine GetElementLine(document* doc, int n) {
    simple_element_type* field = nullptr;
    char* text = nullptr;
    char* value = nullptr;
    bool isValue = false;
    nuvGetDocumentElementLine(doc, &field, n, &text, &isValue, &value);
    return {field, text, value, isValue};
}
