#pragma once
// One element line of a document as the kernel reads it: a header line names a group of the
// document's metadata, a value line one field of that group with its value.

struct document;
struct simple_element_type;

struct ElementLine {
    simple_element_type* field = nullptr;  // the field of a value line
    const char* text = nullptr;            // the group's or the field's description
    const char* value = nullptr;           // the value of a value line
    bool isValue = false;
};

// Line n of the document; a line that does not exist is no value line.
ElementLine GetElementLine(document* doc, int n);
