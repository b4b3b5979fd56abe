/*
 * Fills the quick-open list with the current slot's files and opens the one chosen. collect builds
 * a catalog from the slot's project (when loaded), its main file and the file names of its open
 * pages, and keeps it so that choose can map a row index back to a file entry. choose reads the
 * catalog from the last collect, so collect has to run first.
 */
#include "shell/ui/TGoToFile.h"

#include "host/ui/IdeServices.h"
#include "shell/ui/EditorPages.h"

TGoToFile::TGoToFile(host::IdeServices& ide, EditorPages* pages)
    : TQuickOpenCommand(ide, QStringLiteral("GoToFileItem"), QStringLiteral("GoToFile"),
                        QStringLiteral("Go to project file: type part of its name"),
                        {QStringLiteral("File"), QStringLiteral("Kind"), QStringLiteral("Folder")}),
      m_pages(pages)
{
}

bool TGoToFile::CanOpen() const
{
    return m_ide.CurrentProj().IsLoaded() || !m_pages->slotPages(m_ide.CurrentSlot()).isEmpty();
}

std::vector<kit::QuickItem> TGoToFile::collect()
{
    QStringList open;
    for (const TSourceEditor* editor : m_pages->slotPages(m_ide.CurrentSlot()))
        open << editor->FileName();
    tProjRec& proj = m_ide.CurrentProj();
    projects::ProjectFile project(proj.ProjectIni);
    // Without a loaded project, a null pointer is passed in place of the project file; the main
    // file and the open pages are passed either way.
    m_catalog = projects::collectFileCatalog(proj.IsLoaded() ? &project : nullptr, proj.MainFile, open);
    return m_catalog.items;
}

QString TGoToFile::emptyMessage() const
{
    return QStringLiteral("No files to go to.\rLoad a project into this slot first (Project, Load Project).");
}

void TGoToFile::choose(int item)
{
    EditorPages* pages = m_pages;
    // An index outside the catalog's file list beeps and opens nothing.
    if (item < 0 || size_t(item) >= m_catalog.files.size()) {
        m_ide.Beep();
        return;
    }
    const projects::CatalogFile file = m_catalog.files[size_t(item)];
    switch (file.kind) {
    case projects::CatalogFileKind::MainFile: pages->OpenMainFile(); break;
    case projects::CatalogFileKind::Unit: pages->OpenProjectUnit(file.key, false); break;
    case projects::CatalogFileKind::Include: pages->OpenProjectUnit(file.key, true); break;
    case projects::CatalogFileKind::OpenPage: pages->OpenFile(file.path, false); break;
    }
    // Whichever editor is current after the open gets the keyboard focus.
    if (TSourceEditor* editor = pages->currentEditor())
        editor->setFocus();
}
