/*
 * Builds the string table: fixed pairs of id and text, followed by generated one-character
 * tooltips for the index levels and document types. RegisterNuvResources passes the result to the
 * framework.
 */
#include "res/resource.h"
#include "res/resource_tables.h"

// A command's string is its status-bar prompt, then after '\n' its tooltip.
std::vector<std::pair<UINT, std::string>> StringTable() {
    // Entries without a '\n', such as ID_CHANGE_INDEX, give only a prompt and no tooltip.
    // ID_FILTER_SEARCH and ID_FILTER_BUTTON share one prompt, but only the toolbar's
    // ID_FILTER_BUTTON also has a tooltip.
    std::vector<std::pair<UINT, std::string>> strings = {
        {IDR_MAINFRAME, "nuv\n\nNuv\n\n\nNuv.Document\nNuv Document"},
        {AFX_IDS_APP_TITLE, "NUV verkenner"},
        {AFX_IDS_IDLEMESSAGE, "Gereed"},
        {ID_INDICATOR_COUNT, "NUV Verkenner 2014"},
        {ID_INDICATOR_CAPS, "CAP"},
        {ID_INDICATOR_NUM, "NUM"},
        {ID_INDICATOR_SCRL, "SCRL"},

        {ID_ADD_DOCUMENTS, "Voegt documenten toe aan het NUV\nDocument toevoegen"},
        {ID_ADD_SLOT, "Voegt een slot toe: een document zonder bestand\nSlot toevoegen"},
        {ID_SAVE_DOCUMENTS, "Slaat kopie\xC3\xABn van de documenten op\nOpslaan als"},
        {ID_DELETE_DOCUMENTS, "Verwijdert de geselecteerde documenten uit het NUV\nVerwijderen document(en)"},
        {ID_PROJECT_INFO, "Toont de informatie van het NUV\nInformatie"},
        {ID_CHANGE_INDEX, "Wijzigt de index van de geselecteerde documenten"},
        {ID_CHANGE_TYPE, "Wijzigt het documenttype van de geselecteerde documenten"},
        {ID_APP_EXIT, "Sluit het NUV en stopt de applicatie"},
        {ID_EXPAND_ALL_FOLDERS, "Klapt alle mappen uit\nAlle folders uitklappen"},
        {ID_COLLAPSE_ALL_FOLDERS, "Sluit alle mappen\nAlle folders sluiten"},
        {ID_TREE_EXPAND, "Boom uitklappen\nBoom uitklappen"},
        {ID_TREE_COLLAPSE, "Boom dichtklappen\nBoom dichtklappen"},
        {ID_NEW_FOLDER, "Voegt een nieuwe map in\nNieuwe map"},
        {ID_NEW_SUBFOLDER, "Voegt een nieuwe submap in onder de gekozen map\nNieuwe submap"},
        {ID_IMPORT_CSV_FOLDERS, "Voegt mappen toe of verwijdert ze volgens een CSV-bestand"},
        {ID_MOVE_FOLDER_UP, "Verplaatst de gekozen map een plaats omhoog\nVerplaats de map omhoog"},
        {ID_MOVE_FOLDER_DOWN, "Verplaatst de gekozen map een plaats omlaag\nVerplaats de map omlaag"},
        {ID_MERGE_PROJECT, "Voegt een ander NUV samen met dit NUV"},
        {ID_EXPORT_PROJECT, "Exporteert het NUV naar een nieuwe map"},
        {ID_UNDO_ADDITIONS, "Maakt het toevoegen van deze sessie ongedaan"},
        {ID_VIEW_TOOLBAR, "Toont of verbergt de werkbalk"},
        {ID_VIEW_STATUS_BAR, "Toont of verbergt de statusbalk"},
        {ID_TOGGLE_INSERT_BUTTONS, "Toont of verbergt de knoppen voor nieuwe mappen"},
        {ID_ALL_COLUMNS_ON, "Toont alle kolommen met bestandsgegevens"},
        {ID_ALL_COLUMNS_OFF, "Verbergt alle kolommen met bestandsgegevens"},
        {ID_COLUMN_VERSION, "Toont of verbergt de kolom Versie"},
        {ID_COLUMN_FILENAME, "Toont of verbergt de kolom Bestandsnaam"},
        {ID_COLUMN_FILETYPE, "Toont of verbergt de kolom Bestandstype"},
        {ID_COLUMN_FILESIZE, "Toont of verbergt de kolom Bestandsgrootte"},
        {ID_COLUMN_DATE_CREATION, "Toont of verbergt de kolom Datum creatie"},
        {ID_COLUMN_DATE_LASTEDIT, "Toont of verbergt de kolom Datum laatste aanpassing"},
        {ID_FILTER_SEARCH, "Filtert en zoekt documenten"},
        {ID_FILTER_BUTTON, "Filtert en zoekt documenten\nFilter de selectie"},
        {ID_PIN_SELECTION, "Houdt de selectie vast bij het kiezen van een map\nPin de selectie"},
        {ID_HISTORY, "Toont of verbergt oudere versies van documenten\nHistorie aan/uit"},
        {ID_APP_ABOUT, "Toont het versienummer van het programma"},
    };
    // One character per index level; its nine characters match the nine ids of
    // ID_INDEX_LEVEL_TIPS.
    const char* const levels = "123456789";
    // The leading '\n' leaves the prompt empty, so the character becomes the tooltip alone: i = 0
    // gives id 32784 the text "\n1", and i = 8 gives 32798 "\n9". The bound 9, the string and the
    // array must change together.
    for (int i = 0; i < 9; ++i) strings.emplace_back(ID_INDEX_LEVEL_TIPS[i], std::string("\n") + levels[i]);
    const char* const types = "ABCDEFGHI";
    // Same scheme for the document types: 32790 gets "\nA" and 32819 gets "\nI".
    for (int i = 0; i < 9; ++i) strings.emplace_back(ID_DOCUMENT_TYPE_TIPS[i], std::string("\n") + types[i]);
    // The fixed entries come first, then the 18 generated ones.
    return strings;
}
