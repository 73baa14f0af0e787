/*
 * Holds the main menu bar as rows: three menus whose items give text, shown shortcut and command
 * ID. Null rows stand for separators, and two check items are bound to OptionSet bools. The
 * accelerator table installs four of the shown keys. Both tables are built once, on the first
 * call, and returned by reference.
 */
#include "MenuTable.h"

#include "look/ControlIds.h"

namespace veltrona {

const std::vector<MenuRow>& MainMenus() {
    // An ampersand marks an item's mnemonic letter; the blank that opens some Option items is part
    // of their shown text.
    static const std::vector<MenuRow> menus = {
        {"&File ",
         {{"&Load FLV/F4V movie", "Ctrl+L", ids::LoadMovie},
          {nullptr, nullptr, 0},
          {"Publish FLV/F4V", "Ctrl+P", ids::Publish},
          {"Publish/Test FLV/F4V", nullptr, ids::PublishTest},
          {nullptr, nullptr, 0},
          {"&Exit", "Alt+F4", ids::Exit}}},
        {"&Option",
         {{"Flash/Html5 redirect utility", nullptr, ids::RedirectUtility},
          {nullptr, nullptr, 0},
          {"Options by default", nullptr, ids::OptionsByDefault},
          {"Save Options", nullptr, ids::SaveOptions},
          {nullptr, nullptr, 0},
          {" Show/Hide ToolTip popup help", nullptr, ids::ToggleTooltips},
          {nullptr, nullptr, 0},
          {" Include the Flash emulator in the page", nullptr, ids::IncludeEmulator,
           &OptionSet::includeEmulator},
          {" Also make the HTML5 page", nullptr, ids::IncludeHtml5, &OptionSet::includeHtml5}}},
        {"&Help",
         {{"&Short Help", "F1", ids::ShortHelp},
          {"&User's guide", "Ctrl+F1", ids::UsersGuide},
          {nullptr, nullptr, 0},
          {"&About", nullptr, ids::About}}},
    };
    return menus;
}

const std::vector<AcceleratorRow>& MainAccelerators() {
    // Each key matches the shortcut text shown on its menu item; MainWindow installs them as
    // window-wide shortcuts.
    static const std::vector<AcceleratorRow> keys = {
        {QKeySequence(Qt::Key_F1), ids::ShortHelp},
        {QKeySequence(Qt::CTRL | Qt::Key_L), ids::LoadMovie},
        {QKeySequence(Qt::CTRL | Qt::Key_P), ids::Publish},
        {QKeySequence(Qt::CTRL | Qt::Key_F1), ids::UsersGuide},
    };
    return keys;
}

} // namespace veltrona
