#pragma once
// The dark colour scheme covers the whole window, not only the editor pages: trees, panels,
// tabs, the output pane and dialogs take a dark application palette while the option is on, and
// the desktop's own palette and style come back when it is turned off.
class QApplication;

namespace shell {

void applyWindowScheme(QApplication& app, bool dark);

} // namespace shell
