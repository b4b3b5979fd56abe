#pragma once
// The dockable "Build output" pane: what each tool of a run prints, live, between a header (tool
// name and command) and a footer (exit status); kept until the next run, the last 10,000 lines.
// Lines that read like error-list lines are links to the file and line they name.
#include "build/BuildOutput.h"

#include <QDockWidget>
#include <array>
#include <functional>

class QPlainTextEdit;

namespace build {

class TBuildOutputPane : public QDockWidget {
    Q_OBJECT
public:
    static constexpr int MaxLines = 10000;

    explicit TBuildOutputPane(QWidget* parent = nullptr);

    QPlainTextEdit* view() const { return m_view; }
    // The pane's toggle in the menu; a user who hides the pane keeps it hidden at later runs.
    QAction* showAction() const;
    bool closedByUser() const { return m_closedByUser; }

    void setDelimiters(const ErrorDelimiters& d) { m_delimiters = d; }
    // Finds the file a link names (full path), empty when there is none.
    std::function<QString(const QString& file)> ResolveFile;

    void beginRun();
    void beginStep(const QString& toolName, const QString& program, const QString& args);
    void appendOutput(const QByteArray& bytes, bool isStdErr);
    void endStep(StepEnd end, int exitCode);
    // A line of the run's own, after its steps (the comparison with the previous build).
    void appendNote(const QString& text);

    // The link of a block, for tests and the mouse.
    std::optional<OutputLink> linkOfBlock(int blockNumber) const;

signals:
    // A link was clicked: full path of the file, line and column.
    void linkActivated(const QString& file, int line, int column);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    enum class Kind { Header, Footer, StdOut, StdErr };
    void appendLines(const QStringList& lines, Kind kind);

    QPlainTextEdit* m_view;
    ErrorDelimiters m_delimiters;
    std::array<OutputLineSplitter, 2> m_splitters;
    QString m_stepName;
    bool m_closedByUser = false;
    bool m_sized = false;
    bool m_empty = true; // an empty first line leaves the document empty too
};

} // namespace build
