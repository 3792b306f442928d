#pragma once
// Pieces of the systematics writer: the indentation depth, the writer of text children and the
// record holder of the list writers.
#include <ostream>
#include <string>

#include "nuvcore/export.h"
#include "nuvcore/model.h"

namespace NUVKernel {

// Writes the indentation unit (two blanks) level times.
void writeIndent(std::ostream& out, int level);

// Raises the writer's indentation depth for as long as it lives and keeps the raised value.
class Indent {
public:
    Indent();
    ~Indent();
    Indent(const Indent&) = delete;
    Indent& operator=(const Indent&) = delete;

    int Level() const { return level; }

    // The depth is process-wide; every save starts it at 0.
    static void Reset();

private:
    int level;
};

// Writes text children at one indentation level: "<name>text</name>", or "<name/>" for an
// absent or empty text, one line each.
class XmlElementWriter {
public:
    XmlElementWriter(std::ostream& out, int level) : out(out), level(level) {}

    void Write(const char* name, const char* text) const;

private:
    std::ostream& out;
    int level;
};

// Holds one type record for the list writers.
template <typename T>
class NUVCORE_API ElementBaseT {
public:
    explicit ElementBaseT(T* type);
    ElementBaseT(const ElementBaseT& other);
    ElementBaseT& operator=(const ElementBaseT& other);
    ~ElementBaseT();

    T* type;
    std::string name;  // stays empty
};

extern template class ElementBaseT<base_index_type>;
extern template class ElementBaseT<document_type>;
extern template class ElementBaseT<sub_index_type>;

}  // namespace NUVKernel
