#include "operations/failure_cause.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

TEST(FailureCauseTest, EachErrorHasItsDutchCause) {
    struct Case {
        int error;
        const char* cause;
    };
    const Case cases[] = {
        {ENOSPC, "de schijf is vol"},
        {EDQUOT, "de schijf is vol"},
        {EROFS, "de map is alleen-lezen"},
        {EACCES, "u hebt geen schrijfrechten"},
        {EPERM, "u hebt geen schrijfrechten"},
        {EFBIG, "het bestand is te groot voor dit bestandssysteem"},
        {ENAMETOOLONG, "de naam of het pad is te lang"},
        {ELOOP, "het pad leidt door te veel symbolische koppelingen"},
        {ENOTDIR, "een deel van het pad is geen map"},
        {ENOENT, "de map of het bestand bestaat niet"},
        {EEXIST, "er staat al een bestand met die naam"},
        {EISDIR, "er staat een map met die naam"},
        {EIO, "de schijf meldt een lees- of schrijffout"},
        {ETXTBSY, "het bestand is in gebruik"},
        {EMFILE, "er zijn te veel bestanden tegelijk open"},
        {ESTALE, "de verbinding met de netwerkmap is verbroken"},
        {kCauseProjectNotReadWhole, "het NUV is bij het openen niet volledig gelezen"},
        {kCauseStoredFileMissing, "het bestand in het NUV ontbreekt"},
        {kCauseDocFolderUnusable, "de map voor de bestanden in het NUV kan niet worden gebruikt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(FailureCause(c.error), c.cause);
        EXPECT_EQ(FailureCauseSuffix(c.error), std::string(": ") + c.cause);
    }
}

TEST(FailureCauseTest, AnErrorWithoutATextOfItsOwnIsNamedAsTheSystemNamesIt) {
    EXPECT_EQ(FailureCause(EXDEV), "het systeem meldt: " + std::string(std::strerror(EXDEV)));
}

TEST(FailureCauseTest, AnUnknownCauseAddsNothing) {
    EXPECT_EQ(FailureCause(0), "");
    EXPECT_EQ(FailureCauseSuffix(0), "");
}

}  // namespace
