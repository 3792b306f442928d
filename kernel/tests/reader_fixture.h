#pragma once
// A current session whose reader stream holds given bytes, the messages the kernel showed,
// and builders of small systematics and store texts for the reader suites.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "nuvcore/global_session.h"
#include "session_fixture.h"
#include "nuvcore/model.h"
#include "nuvcore/utils.h"
#include "platform/text_mode.h"

using ReaderFolder = ScratchFolder;

// Feeds read every cut of valid (in steps of cutStep bytes) and 300 copies of it with four
// random edits each (characters from alphabet replaced, inserted, or runs erased).
template <typename Read>
void ForEachDamagedVariant(const std::string& valid, std::size_t cutStep, unsigned seed,
                           std::string_view alphabet, Read&& read) {
    for (std::size_t cut = 0; cut < valid.size(); cut += cutStep) read(valid.substr(0, cut));
    std::mt19937 random(seed);
    for (int round = 0; round < 300; ++round) {
        std::string bytes = valid;
        for (int edit = 0; edit < 4 && !bytes.empty(); ++edit) {
            std::size_t at = random() % bytes.size();
            char c = alphabet[random() % alphabet.size()];
            switch (random() % 3) {
            case 0: bytes[at] = c; break;
            case 1: bytes.insert(at, 1, c); break;
            default: bytes.erase(at, 1 + random() % 40); break;
            }
        }
        read(bytes);
    }
}

class ReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        NUVKernel::GlobalSession::Initialise(nullptr, true);
        s = NUVKernel::GlobalSession::Instance()->GetGlobalSession();
        Messages().clear();
        NUVKernel::SetMessageHook(&Capture);
    }
    void TearDown() override {
        if (s->reader) std::fclose(s->reader);
        s->reader = nullptr;
        NUVKernel::SetMessageHook(nullptr);
    }

    // Replaces the session's reader stream by one that reads bytes.
    void Feed(const std::string& bytes) {
        if (s->reader) std::fclose(s->reader);
        s->reader = std::tmpfile();
        ASSERT_NE(s->reader, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), s->reader);
        std::rewind(s->reader);
    }

    static std::vector<std::string>& Messages() {
        static std::vector<std::string> messages;
        return messages;
    }

    session* s = nullptr;

private:
    static void Capture(const char* text) { Messages().push_back(text); }
};

namespace readertext {

constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

inline std::string Systematics(const std::string& records) {
    return std::string(kDeclaration) +
           "<nuvXML_NUV_Systematics xmlns=\"http://www.nuvverkenner.nl/schemas/20051212\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xsi:schemaLocation=\"http://www.nuvverkenner.nl/schemas/20051212 c:\\_3.xsd\">\r\n" +
           records + "</nuvXML_NUV_Systematics>";
}

inline std::string Store(const std::string& records, const std::string& comments = "") {
    return std::string(kDeclaration) + comments +
           "<nuvXML_MessageSchema xmlns=\"http://www.nuvverkenner.nl/schemas/20061016\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xsi:schemaLocation=\"http://www.nuvverkenner.nl/schemas/20061016 "
           "..\\template\\10.xsd\">\r\n" +
           records + "</nuvXML_MessageSchema>\r\n";
}

// A reference list of the systematics: "<list/>" or the list with one line per idref.
inline std::string TypeList(const std::string& list, const std::string& refName,
                            const std::vector<std::string>& idrefs) {
    if (idrefs.empty()) return "    <" + list + "/>\r\n";
    std::string text = "    <" + list + ">\r\n";
    for (const auto& idref : idrefs) {
        text += "      <" + refName + " idref=\"" + idref + "\"/>\r\n";
    }
    return text + "    </" + list + ">\r\n";
}

// A type record of the systematics with its six head texts and the kind's child.
inline std::string TypeRecord(const std::string& kind, const std::string& id,
                              const std::string& child, const std::string& description = "") {
    return "  <" + kind + " id=\"" + id + "\">\r\n" +
           "    <description>" + (description.empty() ? id : description) + "</description>\r\n" +
           "    <startDate>2006-03-02</startDate>\r\n"
           "    <endDate>2999-12-31</endDate>\r\n"
           "    <state>active</state>\r\n"
           "    <dateLamu>2006-03-02</dateLamu>\r\n"
           "    <userLamu>user</userLamu>\r\n" +
           child + "  </" + kind + ">\r\n";
}

inline std::string UserType(const std::string& id) {
    return TypeRecord("UserDefinedType", id, "    <baseType>STRING</baseType>\r\n");
}
inline std::string SimpleType(const std::string& id, const std::string& userType) {
    return TypeRecord("SimpleElementType", id,
                      TypeList("userDefinedType", "UserDefinedTypeRef", {userType}));
}
inline std::string ComplexType(const std::string& id, const std::vector<std::string>& fields) {
    return TypeRecord("ComplexElementType", id,
                      TypeList("simpleElements", "SimpleElementTypeRef", fields));
}
// A base index, sub index or document type.
inline std::string GroupedType(const std::string& kind, const std::string& id,
                               const std::vector<std::string>& groups) {
    return TypeRecord(kind, id, TypeList("complexElements", "ComplexElementTypeRef", groups));
}

}  // namespace readertext
