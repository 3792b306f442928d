/*
 * Builds new instances in a session. A complex element gets one empty value per simple element of
 * its type and goes to the head of the session's instance list. Documents and folders get element
 * links, one per resolved group reference of their type. Also supplies shared default texts for
 * new records and a pool copy of a text.
 */
#include "new_records.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "model_defaults.h"
#include "model_records.h"
#include "numbering.h"
#include "text_pool.h"

namespace NUVKernel::detail {
namespace {

// A link to a new instance of the referenced group, put at the head of links; a reference
// the systematics could not resolve makes none.
void PrependNewLink(session* s, complex_element_type_reference* group,
                    complex_element_reference*& links) {
    // Returns before NewElementInstance, so an unresolved group leaves no instance behind.
    if (!group->target) return;
    complex_element* instance = NewElementInstance(s, group->target);
    links = NewModelRecord<complex_element_reference>(links, group->target, instance->id, instance);
}

}  // namespace

complex_element* NewElementInstance(session* s, complex_element_type* type) {
    // Values are prepended, one per simple element reference, each pointing at the shared Empty
    // text with a false flag.
    auto* instance = NewModelRecord<complex_element>(nullptr, type, MakeUid(s), nullptr, 0);
    for (simple_element_type_reference* r = type->simpleElements; r; r = r->next) {
        instance->values =
            NewModelRecord<simple_element>(instance->values, nuvdefaults::Empty(), false);
    }
    // Prepended, so the session's list holds the newest instance first.
    instance->next = s->elementInstances;
    s->elementInstances = instance;
    return instance;
}

complex_element_reference* NewDocumentElementLinks(session* s,
                                                   complex_element_type_reference* groups) {
    std::vector<complex_element_type_reference*> inOrder;
    // Walked backwards because prepending reverses: groups A, B, C give links A, B, C, in the
    // type's order.
    for (; groups; groups = groups->next) inOrder.push_back(groups);
    complex_element_reference* links = nullptr;
    for (auto it = inOrder.rbegin(); it != inOrder.rend(); ++it) PrependNewLink(s, *it, links);
    return links;
}

complex_element_reference* NewFolderElementLinks(session* s,
                                                 complex_element_type_reference* groups) {
    complex_element_reference* links = nullptr;
    // Prepending in list order reverses the folder's links: groups A, B, C give links C, B, A.
    for (; groups; groups = groups->next) PrependNewLink(s, groups, links);
    return links;
}

// Each of these returns one static buffer for the whole process, so records point at the same
// text.
char* NewRecordStartDate() {
    static char text[] = "2006-03-02";
    return text;
}

char* NewRecordEndDate() {
    static char text[] = "2999-12-31";
    return text;
}

char* NewRecordUser() {
    static char text[] = "QOR_NUV_TOOL";
    return text;
}

char* CopyIntoBuffer(const char* text, std::size_t size) {
    char* buffer = PoolAllocate(size);
    // Copies at most size - 1 bytes and never writes the last byte: "abcdef" with size 4 copies
    // "abc". A null text copies nothing.
    if (text) std::memcpy(buffer, text, std::min(std::strlen(text), size - 1));
    return buffer;
}

}  // namespace NUVKernel::detail
