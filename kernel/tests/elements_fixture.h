#pragma once
// A fresh current session and small builders of types and documents for the tests of element
// lines, type access and the systematics writer. Types are linked at the head of their session
// list, so the type made first is the oldest (first in file order). Reference, value and link
// lists are given in list order, head first: the reverse of their file order.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "model_records.h"
#include "nuvcore/global_session.h"
#include "nuvcore/model.h"
#include "nuvcore/utils.h"

class ElementsFixture : public ::testing::Test {
protected:
    void SetUp() override { FreshSession(); }

    // Makes a new empty session current.
    void FreshSession() {
        NUVKernel::GlobalSession::Initialise(nullptr, true);
        s = NUVKernel::GlobalSession::Instance()->GetGlobalSession();
    }

    static char* Text(const std::string& text) { return NUVKernel::Utils::CloneString(text); }

    template <typename T>
    static void LinkAtHead(T*& head, T* node) {
        node->next = head;
        head = node;
    }

    // Appends to the tail of a list, so that list order is the order of the calls.
    template <typename T>
    static void Append(T*& head, T* node) {
        T** at = &head;
        while (*at) at = &(*at)->next;
        *at = node;
    }

    user_defined_type* ValueType(const std::string& id, const char* baseType) {
        auto* t = NUVKernel::detail::NewModelRecord<user_defined_type>(id, id);
        t->baseType = baseType ? Text(baseType) : nullptr;
        LinkAtHead(s->userDefinedTypes, t);
        return t;
    }

    simple_element_type* Field(const std::string& id, const std::string& description) {
        auto* t = NUVKernel::detail::NewModelRecord<simple_element_type>(id, description);
        LinkAtHead(s->simpleElementTypes, t);
        return t;
    }

    complex_element_type* Group(const std::string& id, const std::string& description,
                                std::initializer_list<simple_element_type*> fields) {
        auto* t = NUVKernel::detail::NewModelRecord<complex_element_type>(id, description);
        for (simple_element_type* f : fields) {
            Append(t->simpleElements,
                   NUVKernel::detail::NewModelRecord<simple_element_type_reference>(f->id, f));
        }
        LinkAtHead(s->complexElementTypes, t);
        return t;
    }

    template <typename Record>
    static Record* WithGroups(Record* t, std::initializer_list<complex_element_type*> groups) {
        for (complex_element_type* g : groups) {
            Append(t->complexElements,
                   NUVKernel::detail::NewModelRecord<complex_element_type_reference>(g->id, g));
        }
        return t;
    }

    document_type* DocType(const char* id, const std::string& description,
                           std::initializer_list<complex_element_type*> groups,
                           bool active = true) {
        auto* t = WithGroups(NUVKernel::detail::NewModelRecord<document_type>(), groups);
        t->id = id ? Text(id) : nullptr;
        t->description = Text(description);
        t->active = active;
        LinkAtHead(s->documentTypes, t);
        return t;
    }

    sub_index_type* SubIndexType(const char* id, const std::string& description,
                                 std::initializer_list<complex_element_type*> groups) {
        auto* t = WithGroups(NUVKernel::detail::NewModelRecord<sub_index_type>(), groups);
        t->id = id ? Text(id) : nullptr;
        t->description = Text(description);
        LinkAtHead(s->subIndexTypes, t);
        return t;
    }

    base_index_type* BaseIndexType(const std::string& id, const std::string& description,
                                   std::initializer_list<complex_element_type*> groups) {
        auto* t = WithGroups(NUVKernel::detail::NewModelRecord<base_index_type>(), groups);
        t->id = Text(id);
        t->description = Text(description);
        LinkAtHead(s->baseIndexTypes, t);
        return t;
    }

    struct Instance {
        complex_element_type* group;
        std::initializer_list<const char*> values;
    };

    // A document of type with one element instance per entry, linked in the order given.
    document* Doc(document_type* type, std::initializer_list<Instance> instances) {
        auto* d = NUVKernel::detail::NewModelRecord<document>();
        d->documentType = type;
        for (const Instance& i : instances) {
            auto* e = NUVKernel::detail::NewModelRecord<complex_element>();
            e->type = i.group;
            for (const char* v : i.values) {
                Append(e->values,
                       NUVKernel::detail::NewModelRecord<simple_element>(nullptr, Text(v), false));
            }
            LinkAtHead(s->elementInstances, e);
            Append(d->elementLinks, NUVKernel::detail::NewModelRecord<complex_element_reference>(
                                        nullptr, i.group, nullptr, e));
        }
        LinkAtHead(s->documents, d);
        return d;
    }

    session* s = nullptr;
};
