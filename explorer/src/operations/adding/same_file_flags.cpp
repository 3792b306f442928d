/*
 * Holds the same-file answers and the batch stop; ResetSameFileFlags clears all five by way of
 * ResetSameFileChoice.
 */
#include "operations/adding/same_file_flags.h"

bool sameFileIgnore = false;
bool sameFileIgnoreAll = false;
bool sameFileNewVersion = false;
bool sameFileNewFile = false;
bool batchAborted = false;

void ResetSameFileFlags() {
    ResetSameFileChoice();
    sameFileIgnoreAll = false;
    batchAborted = false;
}

void ResetSameFileChoice() {
    sameFileIgnore = false;
    sameFileNewVersion = false;
    sameFileNewFile = false;
}
