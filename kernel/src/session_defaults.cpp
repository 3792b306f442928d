// The default systematics of a new project and the unique-id rule of the type lists.
#include <cstring>
#include <string>
#include <unordered_set>

#include "model_records.h"
#include "nuvcore/session.h"
#include "nuvcore/utils.h"

namespace NUVKernel {

namespace {

constexpr const char* kStringTypeId = "STRING";
constexpr const char* kServerNameId = "serverNaam";
constexpr const char* kServerLocationId = "serverLocatie";
constexpr const char* kIndexInfoId = "StandaardIndexInformatie";

// The first record of the list whose id is exactly id.
template <typename T>
T* FindById(T* list, const char* id) {
    for (; list; list = list->next) {
        if (list->id && std::strcmp(list->id, id) == 0) return list;
    }
    return nullptr;
}

simple_element_type_reference* FieldReference(simple_element_type* field) {
    return detail::NewModelRecord<simple_element_type_reference>(field->id ? field->id : "", field);
}

template <typename T>
std::string UniqueId(const std::string& name, const T* list) {
    std::string base = name;
    for (char& c : base) {
        if (c == ' ') c = '_';
    }
    std::unordered_set<std::string> ids;
    for (; list; list = list->next) {
        if (list->id) ids.insert(list->id);
    }
    if (!ids.count(base)) return base;
    for (unsigned long n = 1;; ++n) {
        std::string candidate = base + "_" + std::to_string(n);
        if (!ids.count(candidate)) return candidate;
    }
}

}  // namespace

std::string Session::MakeUniqueId(const std::string& name, const base_index_type* list) {
    return UniqueId(name, list);
}
std::string Session::MakeUniqueId(const std::string& name, const sub_index_type* list) {
    return UniqueId(name, list);
}
std::string Session::MakeUniqueId(const std::string& name, const document_type* list) {
    return UniqueId(name, list);
}
std::string Session::MakeUniqueId(const std::string& name, const complex_element_type* list) {
    return UniqueId(name, list);
}
std::string Session::MakeUniqueId(const std::string& name, const simple_element_type* list) {
    return UniqueId(name, list);
}
std::string Session::MakeUniqueId(const std::string& name, const user_defined_type* list) {
    return UniqueId(name, list);
}

bool Session::ResolveExistingDefaultTypes() {
    if (session) {
        defaultStringType = FindById(session->userDefinedTypes, kStringTypeId);
        defaultServerNameType = FindById(session->simpleElementTypes, kServerNameId);
        defaultServerLocationType = FindById(session->simpleElementTypes, kServerLocationId);
        defaultIndexInfoType = FindById(session->complexElementTypes, kIndexInfoId);
    }
    return defaultStringType && defaultServerNameType && defaultServerLocationType &&
           defaultIndexInfoType;
}

// A missing default gets no reference, so the list holds only the defaults that exist.
simple_element_type_reference* Session::CreateDefaultSETData() {
    simple_element_type_reference* head = nullptr;
    for (simple_element_type* field : {defaultServerNameType, defaultServerLocationType}) {
        if (!field) continue;
        simple_element_type_reference* r = FieldReference(field);
        r->next = head;
        head = r;
    }
    return head;
}

complex_element_type_reference* Session::CreateDefaultCET() {
    if (!defaultIndexInfoType) return nullptr;
    const char* id = defaultIndexInfoType->id;
    return detail::NewModelRecord<complex_element_type_reference>(id ? id : "",
                                                                  defaultIndexInfoType);
}

base_index_type* Session::CreateNewBaseIndexType() {
    if (!session) return nullptr;
    auto* indexType = static_cast<base_index_type*>(
        Create(CreateBaseIndexType, CreateInfo("Project", true, true), nullptr));
    session->baseIndexTypes = indexType;
    indexType->id = Utils::CloneString("BIT_001_BasisIndexering");

    defaultStringType =
        detail::NewModelRecord<user_defined_type>(kStringTypeId, "Standaard String");
    session->userDefinedTypes = defaultStringType;

    simple_element_type* fields[2] = {};
    const char* fieldIds[2] = {kServerNameId, kServerLocationId};
    for (int i = 0; i < 2; ++i) {
        fields[i] = static_cast<simple_element_type*>(
            Create(CreateNamedSimpleElementType, CreateInfo(fieldIds[i], true, true), nullptr));
        fields[i]->userDefinedType =
            detail::NewModelRecord<user_defined_type_reference>(kStringTypeId, defaultStringType);
    }
    defaultServerNameType = fields[0];
    defaultServerLocationType = fields[1];
    session->simpleElementTypes = defaultServerLocationType;
    defaultServerLocationType->next = defaultServerNameType;
    defaultServerNameType->next = nullptr;

    defaultIndexInfoType =
        detail::NewModelRecord<complex_element_type>(kIndexInfoId, "CE Basis indexering");
    session->complexElementTypes = defaultIndexInfoType;
    defaultIndexInfoType->simpleElements = CreateDefaultSETData();

    indexType->complexElements = CreateDefaultCET();
    return indexType;
}

}  // namespace NUVKernel
