#pragma once
// The dark colour scheme for the whole application (trees, panels, tabs, output pane, dialogs),
// not only the editor pages: a dark palette for every widget, the desktop's palette otherwise.
void ApplyApplicationScheme(bool dark);
