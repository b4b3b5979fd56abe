#include "shell/ui/TGoToFile.h"

#include "shell/ui/EditorPages.h"
#include "shell/ui/TIdeMainForm.h"

TGoToFile::TGoToFile(TIdeMainForm* form)
    : TQuickOpenCommand(form, QStringLiteral("GoToFileItem"), QStringLiteral("GoToFile"),
                        QStringLiteral("Go to project file: type part of its name"),
                        {QStringLiteral("File"), QStringLiteral("Kind"), QStringLiteral("Folder")})
{
}

TGoToFile* TGoToFile::of(QObject* mainWindow)
{
    return mainWindow ? mainWindow->findChild<TGoToFile*>(QStringLiteral("GoToFile"), Qt::FindDirectChildrenOnly)
                      : nullptr;
}

bool TGoToFile::CanOpen() const
{
    EditorPages* pages = EditorPages::instance();
    return m_form->CurrentProj().IsLoaded() || (pages && !pages->slotEditors(m_form->CurrentSlot()).isEmpty());
}

std::vector<kit::QuickItem> TGoToFile::collect()
{
    QStringList open;
    if (EditorPages* pages = EditorPages::instance())
        for (const TSourceEditor* editor : pages->slotEditors(m_form->CurrentSlot()))
            open << editor->FileName();
    tProjRec& proj = m_form->CurrentProj();
    projects::ProjectFile project(proj.ProjectIni);
    m_catalog = projects::collectFileCatalog(proj.IsLoaded() ? &project : nullptr, proj.MainFile, open);
    return m_catalog.items;
}

QString TGoToFile::emptyMessage() const
{
    return QStringLiteral("No files to go to.\rLoad a project into this slot first (Project, Load Project).");
}

void TGoToFile::choose(int item)
{
    EditorPages* pages = EditorPages::instance();
    if (!pages || item < 0 || size_t(item) >= m_catalog.files.size()) {
        m_form->Beep();
        return;
    }
    const projects::CatalogFile file = m_catalog.files[size_t(item)];
    switch (file.kind) {
    case projects::CatalogFileKind::MainFile: pages->OpenMainFile(); break;
    case projects::CatalogFileKind::Unit: pages->OpenProjectUnit(file.key, false); break;
    case projects::CatalogFileKind::Include: pages->OpenProjectUnit(file.key, true); break;
    case projects::CatalogFileKind::OpenPage: pages->OpenFile(file.path, false); break;
    }
    if (TSourceEditor* editor = pages->currentEditor())
        editor->setFocus();
}
