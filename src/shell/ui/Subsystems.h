#pragma once
// The subsystems' controllers of one main window, built in one place (Subsystems::create). Each
// controller gets what it uses from another one as a constructor argument, so the order of
// construction is the order in which Subsystems::create names them, and the compiler holds it.
// The controllers are children of the window and die with it.
class EditorPages;
class TCompletionController;
class TGoToFile;
class TGoToSymbol;
class TIdeMainForm;
class TInfoController;
class TLanguageController;
class TMacroController;
class TNavigation;
class TPrintSubsystem;
class TProjectSlots;
class TProjectsController;
class TSearchController;
class TSymbolController;
class TVersionArchive;
namespace build {
class TBuildSubsystem;
}
namespace docs {
class TDocsSubsystem;
}
namespace serial {
class TSerialController;
}
namespace update {
class TUpdateSubsystem;
}
namespace utilities {
class TToolsSubsystem;
}

struct Subsystems {
    TLanguageController* language = nullptr;
    EditorPages* pages = nullptr;
    build::TBuildSubsystem* build = nullptr;
    TSymbolController* symbols = nullptr;
    TNavigation* navigation = nullptr;
    TCompletionController* completion = nullptr;
    TProjectsController* projects = nullptr;
    TPrintSubsystem* print = nullptr;
    TProjectSlots* projectSlots = nullptr;
    TVersionArchive* archive = nullptr;
    TInfoController* info = nullptr;
    TMacroController* macros = nullptr;
    TSearchController* search = nullptr;
    TGoToSymbol* goToSymbol = nullptr;
    TGoToFile* goToFile = nullptr;
    utilities::TToolsSubsystem* tools = nullptr;
    serial::TSerialController* serial = nullptr;
    update::TUpdateSubsystem* update = nullptr;
    docs::TDocsSubsystem* docs = nullptr; // built with the shell's own commands

    // Builds the controllers of `form` (whose layout, menus and services exist) and wires what
    // one subsystem lends another.
    static Subsystems create(TIdeMainForm& form);
};
