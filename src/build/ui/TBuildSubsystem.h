#pragma once
// The build subsystem in the main window: the build controller with its error panel, the tool
// commands and the F9 family (routed by the window), the tool buttons' enabling, and the
// "Controls" page of the system administration.
#include <QObject>
#include <functional>

class QsciScintilla;
class TLanguageController;
namespace host {
class IdeServices;
}

namespace build {

class TBuildController;
class TControlsPage;
class TErrorPanel;
class MainFormSite;

class TBuildSubsystem : public QObject {
    Q_OBJECT
public:
    // Each reading of the control file loads its language into `language`, whose system
    // administration gets the "Controls" page.
    TBuildSubsystem(host::IdeServices& ide, TLanguageController& language);
    ~TBuildSubsystem() override;

    TBuildController* Controller() const { return m_controller; }
    TErrorPanel* Errors() const;
    TControlsPage* ControlsPage() const { return m_controls; }

    // Opening a project into the current slot: reads the control file (tool table, error-file
    // pattern, delimiters, language) and writes its copies into the project file.
    void ReadControlFile();
    // Opening a project or changing slots: reads the error file again, and the unused report when
    // no errors showed and a report switch is on.
    void RecheckCurrentSlot(bool locate);

    // Opens manual `index` of section "DOCs" (see build::kManuals) with the desktop's viewer; a
    // manual that cannot be opened is asked for, and the chosen place is stored.
    void OpenManual(int index);
    // Seams: open a document with its associated program; ask where a manual lies.
    std::function<bool(const QString& path)> OpenDocument;
    std::function<QString(const QString& defaultFile)> LocateManual;

    // Opens `path` in a page of the current slot or activates its tab, making it the current
    // editor: the shell's editor pages (tests put a plain page opener here).
    std::function<bool(const QString& path)> OpenFile;

private:
    // The report-switch items of the editor popup ("EditPopup").
    void addReportItems();

    host::IdeServices& m_ide;
    MainFormSite* m_site;
    TBuildController* m_controller;
    TControlsPage* m_controls = nullptr;
};

} // namespace build
