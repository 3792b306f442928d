/*
 * Decides whether a document passes a session's filter: a file-name test, then a metadata test
 * over the values of the instances it links to, both through MatchWildcard. An unset pattern
 * passes its test.
 */
#include "document_filter.h"

#include <cstring>

namespace NUVKernel::detail {

namespace {

const char* OrEmpty(const char* text) { return text ? text : ""; }

bool FileNamePasses(const session* s, const document* doc) {
    const char* name = OrEmpty(doc->fileName);
    // With the slots-only kind, any document that has a file name fails, whatever the pattern.
    if (s->filterKind == FilterFoldersWithSlots && *name) return false;
    return !s->fileNameFilter || MatchWildcard(name, s->fileNameFilter);
}

// Whether one value of the instance, paired with its field by position, matches.
bool InstanceMatches(const session* s, const complex_element* instance) {
    const simple_element_type_reference* field =
        instance->type ? instance->type->simpleElements : nullptr;
    // Values and field references advance together, so the walk ends with the shorter list.
    for (const simple_element* v = instance->values; v && field; v = v->next, field = field->next) {
        // With a name set, only values whose field's description equals it are matched.
        if (s->metaDataFilterName) {
            const char* description = field->target ? field->target->description : nullptr;
            if (!description || std::strcmp(description, s->metaDataFilterName) != 0) continue;
        }
        if (MatchWildcard(v->value, s->metaDataFilter)) return true;
    }
    return false;
}

bool MetaDataPasses(const session* s, const document* doc) {
    if (!s->metaDataFilter) return true;
    for (const complex_element_reference* link = doc->elementLinks; link; link = link->next) {
        if (link->target && InstanceMatches(s, link->target)) return true;
    }
    return false;
}

}  // namespace

bool MatchWildcard(const char* text, const char* pattern) {
    text = OrEmpty(text);
    pattern = OrEmpty(pattern);
    const std::size_t textLength = std::strlen(text);
    const std::size_t patternLength = std::strlen(pattern);
    if (pattern[0] == '*') {
        const char* rest = pattern + 1;
        // E.g. "report.pdf" against "*.pdf": rest is ".pdf", compared with the text's last 4
        // bytes. A lone "*" leaves rest empty and matches any text.
        const std::size_t restLength = patternLength - 1;
        return textLength >= restLength &&
               std::memcmp(text + textLength - restLength, rest, restLength) == 0;
    }
    if (patternLength > 0 && pattern[patternLength - 1] == '*') {
        return std::strncmp(text, pattern, patternLength - 1) == 0;
    }
    // An empty pattern reaches here and matches every text.
    return std::strstr(text, pattern) != nullptr;
}

bool PassesDocumentFilter(const session* s, const document* doc) {
    if (!doc) return false;
    if (!s) return true;
    return FileNamePasses(s, doc) && MetaDataPasses(s, doc);
}

}  // namespace NUVKernel::detail
