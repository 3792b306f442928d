#pragma once
// Builds the documents, folders and element instances of the store file, element after
// element. Names of the store's elements are the ids of the systematics' types, so the types
// must have been read (and resolved) first.
#include <string>
#include <string_view>
#include <vector>

#include "id_table.h"
#include "nuvcore/export.h"
#include "nuvcore/model.h"
#include "shared_texts.h"
#include "version_links.h"
#include "xml_reader.h"

namespace NUVKernel::detail {

// The type record an element name matched and what it makes of the element: one of the codes
// 100 to 105, 110, 111 of SystematicsKeyword, or KeywordNone.
struct StoreMatch {
    int code = KeywordNone;
    void* type = nullptr;
};

class StoreReader {
public:
    // While it lives, the texts it reads through reader are shared (SharedTexts).
    explicit StoreReader(XmlReader& reader);
    ~StoreReader();
    StoreReader(const StoreReader&) = delete;
    StoreReader& operator=(const StoreReader&) = delete;

    // Once the store has been read: the targets of the element links and folder references
    // that could not be set while it was read, as resolveDataReferences sets them.
    void resolveReferences();

    // One element of the store: the id of a record read (linked into its session list) or the
    // idref of a reference element; null at a closing tag and at the end of the input.
    // Elements that name no type of the systematics are passed over whole, and the file then
    // does not count as read whole.
    char* readStoreElement(StoreMatch& matched);
    int matchStoreElementName(StoreMatch& matched);

private:
    void indexTypes();
    template <typename Index, typename IndexType>
    char* readIndex(Index*& head, IndexType* type, int referenceCode);
    char* readDocument(document_type* type);
    char* readElementInstance(complex_element_type* type);
    // What becomes of a folder reference that names no folder of the store: it stays without
    // a target, it is removed from its list, or, the first of its list, it drops the list.
    enum class Unanswered { Stays, Removed, DropsList };
    // Reads the list into *list; holds(name): whether the record being read holds elements of
    // that name.
    template <typename Reference, typename Holds>
    void readIndexReferenceList(Reference** list, const char* name, int referenceCode,
                                Unanswered unanswered, const Holds& holds);
    void pending(base_index_reference* reference, base_index_reference** list,
                 Unanswered unanswered);
    void pending(sub_index_reference* reference, sub_index_reference** list, Unanswered unanswered);
    template <typename Folder>
    IdTable<Folder>& folders() {
        if constexpr (std::is_same_v<Folder, base_index>) {
            return baseIndices_;
        } else {
            return subIndices_;
        }
    }
    void reserveForStore();
    // Whether name names the wrapper of a complex element type's instance.
    bool isWrapper(std::string_view name) const;
    // The name of the element whose '<' was read / of a wrapper, whose first letter was read;
    // false at the end of the input.
    std::string_view readElementName();
    bool readWrapperName(std::string_view& name, char& last);
    void readElementLinks(complex_element_reference** links);
    complex_element_reference* readElementInstances(complex_element_reference** links);
    simple_element* readElementValues(simple_element_type_reference* references);
    document* newDocument();

    XmlReader& reader_;
    session* s_;
    int depth_ = 0;
    std::size_t longestId_ = 0;
    // The element name being read.
    std::vector<char> nameBuffer_;
    // Element names: the first type of each id in the search order of the store.
    struct TypeName {
        const char* id;
        StoreMatch match;
    };
    std::vector<TypeName> typeNames_;
    IdTable<TypeName> names_;
    // Wrapper names: complex element type ids without their first letter, and the types of
    // each, list head first.
    struct WrapperName {
        const char* id;
        std::vector<complex_element_type*> types;
    };
    std::vector<WrapperName> wrapperNames_;
    IdTable<WrapperName> wrappers_;
    // Equal texts of the store are one text.
    SharedTexts texts_;
    // The field references of the instance being read, reused from instance to instance.
    std::vector<simple_element_type_reference*> valueOrder_;
    // The documents read so far, for the version links of the next one.
    VersionLinkIndex versions_;
    const int uidDigits_;
    // The records read so far by id, the first read of each id, which is the one every
    // reference to it resolves to; the references that named none when they were read.
    IdTable<complex_element> instances_;
    // The instance that the id of the instance read last names.
    complex_element* firstWithLastId_ = nullptr;
    IdTable<base_index> baseIndices_;
    IdTable<sub_index> subIndices_;
    struct PendingSubReference {
        sub_index_reference* reference;
        sub_index_reference** list;
        Unanswered unanswered;
    };
    template <typename T>
    using Pending = std::vector<T, HugePageAllocator<T>>;
    Pending<complex_element_reference*> pendingLinks_;
    Pending<base_index_reference*> pendingBaseReferences_;
    Pending<PendingSubReference> pendingSubReferences_;
};

}  // namespace NUVKernel::detail
