#pragma once

namespace tessaro {

class TableView;
struct MainMenu;

// The main window's language pass: puts the titles of the menus, the
// captions of their items, the captions and hints of the tool buttons and
// the titles of the table's labels into the language of offset lang.
void put_in_language(MainMenu& menu, TableView& table, int lang);

}  // namespace tessaro
