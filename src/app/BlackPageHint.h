// Why a published page stays black: no browser of 2026 runs Flash by itself, and a page plays
// there only with one of the Option menu items that add what it needs. The first Publish/Test
// of a run with all of them off says so, in the window, without stopping the user.
#pragma once

#include "options/OptionSet.h"

#include <QString>
#include <vector>

class QLabel;

namespace veltrona {

class MainWindow;

// An Option menu item that makes a published page play in a browser without Flash, and the
// option it sets. A new such item joins PagePlayingItems(); the hint names it at once.
struct PagePlayingItem {
    int commandId;
    bool OptionSet::*option;
};
const std::vector<PagePlayingItem>& PagePlayingItems();

// The one sentence, naming each item as the menu shows it.
QString BlackPageHintText();

// Whether the page needs Flash: every item of PagePlayingItems() is off.
bool PageNeedsFlash(const OptionSet& options);

// Shows the hint over the window's title banner when the page needs Flash and the hint has not
// been shown yet in this run; it takes no focus and goes away when clicked or after a minute.
// Returns the notice shown, or nullptr.
QLabel* ShowBlackPageHintOnce(MainWindow& window);

} // namespace veltrona
