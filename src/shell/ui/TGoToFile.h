#pragma once
// "Go to project file" (Ctrl+Shift+P): a quick-open list of the current slot's files (main file,
// units, include files, open pages); the chosen one is opened, or its page activated.
#include "host/ui/TQuickOpenCommand.h"
#include "projects/ProjectFileCatalog.h"

class EditorPages;

class TGoToFile : public TQuickOpenCommand {
    Q_OBJECT
public:
    TGoToFile(host::IdeServices& ide, EditorPages* pages);

    // The slot has a project or an open page.
    bool CanOpen() const override;

protected:
    std::vector<kit::QuickItem> collect() override;
    QString emptyMessage() const override;
    void choose(int item) override;

private:
    EditorPages* m_pages;
    projects::FileCatalog m_catalog;
};
