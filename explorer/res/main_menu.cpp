/*
 * Builds the main frame's menu bar under IDR_MAINFRAME as nested popups of items, each item a
 * Dutch caption paired with the command id it sends. The same ids key the accelerator and string
 * tables, which supply the shortcut keys and the status-bar prompts.
 */
#include "res/resource.h"
#include "res/resource_tables.h"

// A MenuItem gets only a caption and an id, so the key name after '\t' is display text alone; the
// key itself comes from MainAccelerators, and changing either one leaves the other as it was.
MenuResource MainMenu() {
    // The popups group the commands by kind: documents, folder expansion, folder editing and
    // project merge or export, view settings, and help. Beeld holds the view toggles for the
    // toolbar, the status bar and the insert buttons, then one item per file-data column, each
    // described in StringTable as showing or hiding that column. The two all-columns items switch
    // every column at once. The single Help item sends ID_APP_ABOUT, which CNuvApp maps to the
    // about box.
    return {IDR_MAINFRAME,
            {
                MenuPopup("&Documenten",
                          {
                              MenuItem("Document &Toevoegen\tCtrl+N", ID_ADD_DOCUMENTS),
                              MenuItem("Slot toevoegen\tCtrl+T", ID_ADD_SLOT),
                              MenuItem("Document(en) &Opslaan\tCtrl+S", ID_SAVE_DOCUMENTS),
                              MenuItem("Verwijder document(en)\tDel", ID_DELETE_DOCUMENTS),
                              MenuItem("Informatie\tCtrl+I", ID_PROJECT_INFO),
                              MenuItem("Wijzig Document Index", ID_CHANGE_INDEX),
                              MenuItem("Wijzig Document Type", ID_CHANGE_TYPE),
                              MenuSeparator(),
                              MenuItem("&Stoppen\tCtrl+Q", ID_APP_EXIT),
                          }),
                MenuPopup("Mappen",
                          {
                              MenuItem("All mappen uitklappen\tCtrl+Shift+U", ID_EXPAND_ALL_FOLDERS),
                              MenuItem("All mappen sluiten\tCtrl+Shift+I", ID_COLLAPSE_ALL_FOLDERS),
                          }),
                MenuPopup("Bewerken",
                          {
                              MenuItem("Invoegen map\tCtrl+Alt+I", ID_NEW_FOLDER),
                              MenuItem("Invoegen submap\tCtrl+Alt+U", ID_NEW_SUBFOLDER),
                              MenuItem("Import CSV mappen", ID_IMPORT_CSV_FOLDERS),
                              MenuSeparator(),
                              MenuItem("Verplaats map &omhoog\tCtrl+O", ID_MOVE_FOLDER_UP),
                              MenuItem("Verplaats map om&laag\tCtrl+L", ID_MOVE_FOLDER_DOWN),
                              MenuSeparator(),
                              MenuItem("Merge NUV\tCtrl+M", ID_MERGE_PROJECT),
                              MenuItem("Export NUV\tCtrl+E", ID_EXPORT_PROJECT),
                              MenuItem("Toevoegen ongedaan maken\tCtrl+R", ID_UNDO_ADDITIONS),
                              MenuSeparator(),
                          }),
                MenuPopup("&Beeld",
                          {
                              MenuItem("&Werkbalk", ID_VIEW_TOOLBAR),
                              MenuItem("&Status Balk", ID_VIEW_STATUS_BAR),
                              MenuItem("Toevoegen", ID_TOGGLE_INSERT_BUTTONS),
                              MenuSeparator(),
                              MenuItem("Alle metainformatie aan\tCtrl+A", ID_ALL_COLUMNS_ON),
                              MenuItem("Alle metainformatie uit\tCtrl+U", ID_ALL_COLUMNS_OFF),
                              MenuSeparator(),
                              MenuItem("Versie", ID_COLUMN_VERSION),
                              MenuItem("Bestandsnaam", ID_COLUMN_FILENAME),
                              MenuItem("Bestandstype", ID_COLUMN_FILETYPE),
                              MenuItem("Bestandsgrootte", ID_COLUMN_FILESIZE),
                              MenuItem("Datum creatie", ID_COLUMN_DATE_CREATION),
                              MenuItem("Datum laatste aanpassing", ID_COLUMN_DATE_LASTEDIT),
                              MenuSeparator(),
                              MenuItem("Filter / Zoeken\tCtrl+F", ID_FILTER_SEARCH),
                              MenuItem("Pin de Selectie\tCtrl+P", ID_PIN_SELECTION),
                              MenuItem("History\tCtrl+H", ID_HISTORY),
                          }),
                MenuPopup("&Help",
                          {
                              MenuItem("&Over nuv...", ID_APP_ABOUT),
                          }),
            }};
}
