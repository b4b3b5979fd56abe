#include "shell/ui/Subsystems.h"

#include "archive/ui/TVersionArchive.h"
#include "build/ui/TBuildController.h"
#include "build/ui/TBuildSubsystem.h"
#include "build/ui/TErrorPanel.h"
#include "info/ui/TInfoController.h"
#include "language/ui/TLanguageController.h"
#include "macros/ui/TMacroController.h"
#include "print/ui/TPrintSubsystem.h"
#include "projects/ui/TProjectsController.h"
#include "search/ui/TSearchController.h"
#include "serial/ui/TSerialController.h"
#include "shell/ui/EditorPages.h"
#include "shell/ui/ProjectSlots.h"
#include "shell/ui/TGoToFile.h"
#include "shell/ui/TIdeMainForm.h"
#include "symbols/ui/TCompletionController.h"
#include "symbols/ui/TGoToSymbol.h"
#include "symbols/ui/TNavigation.h"
#include "symbols/ui/TSymbolController.h"
#include "tools/ui/TToolsSubsystem.h"
#include "update/ui/TUpdateSubsystem.h"

Subsystems Subsystems::create(TIdeMainForm& form)
{
    // One line each; they register their commands and hooks through the services in their
    // constructors. Whatever a controller takes from another is handed in here.
    host::IdeServices& ide = form.services();
    auto& language = *new TLanguageController(ide);
    auto& pages = *new EditorPages(&form, language);
    form.AdoptPages(&pages);
    auto& building = *new build::TBuildSubsystem(ide, language);
    auto& symbols = *new TSymbolController(ide);
    auto& navigation = *new TNavigation(ide, symbols, language.SynPasSyn());
    auto& completion = *new TCompletionController(ide, symbols, building);
    auto& projects = *new TProjectsController(ide);
    auto& print = *new TPrintSubsystem(ide, &language.SynPasSyn());
    auto& projectSlots = *new TProjectSlots(&form, &pages, projects, building, symbols);
    auto& archive = *new TVersionArchive(ide, projects);
    auto& info = *new TInfoController(ide, symbols);
    auto& macros = *new TMacroController(ide);
    auto& search = *new TSearchController(ide);
    auto& goToSymbol = *new TGoToSymbol(ide, symbols, navigation);
    auto& goToFile = *new TGoToFile(ide, &pages);
    auto& tools = *new utilities::TToolsSubsystem(ide);
    auto& serial = *new serial::TSerialController(ide);
    auto& update = *new update::TUpdateSubsystem(ide, print);

    // Closing a project with "AutoVersion" on offers a snapshot of it.
    projectSlots.AutoVersion = [&archive] { archive.OfferAutoVersion(); };

    // A file opened later gets the mark of its first entry, of the kind the list gave it.
    pages.errorEntries = [&building] {
        QList<EditorPages::ErrorEntry> out;
        const build::ErrorListState& st = building.Errors()->current();
        for (int i = 0; i <= st.lastEntry && i < build::MaxErrorEntries; ++i) {
            const build::TErrRec& e = st.list[size_t(i)];
            out << EditorPages::ErrorEntry{e.FileName, e.Line, e.Column, build::IsWarningMark(st.classes[size_t(i)])};
        }
        return out;
    };
    // A project whose main file does not exist yet gets it from the wizard, else from the template.
    pages.hasApplicationWizard = [&building] { return !building.Controller()->control().appWiz.isEmpty(); };
    pages.runApplicationWizard = [&form, &building] {
        building.Controller()->RunAppWizard(form.CurrentProj().ProjectFile);
    };
    pages.mainFileTemplate = [&building] { return building.Controller()->control().unitTemplate; };
    // The project dialogs open files as editor pages.
    projects.setFileOpener([&form, &pages](const QString& path, bool readOnly) {
        if (!pages.OpenFile(path, false))
            return false;
        if (readOnly && form.CurrentEditor())
            pages.SetEditorReadOnly(form.CurrentEditor(), true);
        return true;
    });

    Subsystems out;
    out.language = &language;
    out.pages = &pages;
    out.build = &building;
    out.symbols = &symbols;
    out.navigation = &navigation;
    out.completion = &completion;
    out.projects = &projects;
    out.print = &print;
    out.projectSlots = &projectSlots;
    out.archive = &archive;
    out.info = &info;
    out.macros = &macros;
    out.search = &search;
    out.goToSymbol = &goToSymbol;
    out.goToFile = &goToFile;
    out.tools = &tools;
    out.serial = &serial;
    out.update = &update;
    return out;
}
