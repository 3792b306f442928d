/*
 * Holds the shown flags of the six optional columns and a table that ties each flag to its
 * command, toggle message, caption, settings key and line, and kernel text function.
 * OptionalColumnOfMessage finds a column by its message.
 */
#include "operations/opening/optional_columns.h"

#include "nuvcore/nuvcore.h"
#include "res/resource.h"

// Each table entry points at one of these flags, so toggling through the table changes the flag
// that other code reads by name.
bool viewVersion = false;
bool viewFileName = false;
bool viewFileType = false;
bool viewFileSize = false;
bool viewDateCreation = false;
bool viewDateLastEdit = false;

const OptionalColumn kOptionalColumns[kOptionalColumnCount] = {
    {ID_COLUMN_VERSION, ID_VIEW_COLUMN_VERSION, &viewVersion, "Versie", "viewVersion",
     "viewVersion = ", nuvGetDocumentVersion},
    {ID_COLUMN_FILENAME, ID_VIEW_COLUMN_FILENAME, &viewFileName, "Bestandsnaam", "viewFileName",
     "viewFileName = ", nuvGetDocumentFileName},
    {ID_COLUMN_FILETYPE, ID_VIEW_COLUMN_FILETYPE, &viewFileType, "Bestandstype", "viewFileType",
     "viewFileType = ", nuvGetDocumentFileExtension},
    {ID_COLUMN_FILESIZE, ID_VIEW_COLUMN_FILESIZE, &viewFileSize, "Bestandsgrootte", "viewFileSize",
     "viewFileSize  = ", nuvGetDocumentFileSize},
    {ID_COLUMN_DATE_CREATION, ID_VIEW_COLUMN_DATE_CREATION, &viewDateCreation, "Datum creatie",
     "viewDateCreation", "viewDateCreation  = ", nuvGetDocumentCreationDate},
    {ID_COLUMN_DATE_LASTEDIT, ID_VIEW_COLUMN_DATE_LASTEDIT, &viewDateLastEdit,
     "Datum laatste aanpassing", "viewDateLastEdit",
     "viewDateLastEdit  = ", nuvGetDocumentModifyingDate},
};

// Linear search over the six entries; the pointer returned is into the static table and never
// dangles.
const OptionalColumn* OptionalColumnOfMessage(UINT message) {
    for (const OptionalColumn& column : kOptionalColumns) {
        if (column.message == message) return &column;
    }
    return nullptr;
}
