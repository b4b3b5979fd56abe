// The include graph runs one way: only the shell (src/shell/ui) and the program entry (src/app)
// know the main window and the editor pages; the logic library includes no widget header in
// any spelling (<QWidget> fails to compile there, <QtWidgets/QWidget> would not); and no chain
// of includes leads from a folder back into itself through another folder.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QSet>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct Include {
    QString name;  // as written between the quotes or brackets
    bool angled = false;
};

QList<Include> includesOf(const QByteArray& text)
{
    static const QRegularExpression directive(QStringLiteral(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])"),
                                              QRegularExpression::MultilineOption);
    QList<Include> out;
    for (auto it = directive.globalMatch(QString::fromUtf8(text)); it.hasNext();) {
        const auto m = it.next();
        out << Include{m.captured(2).trimmed(), m.captured(1) == QLatin1String("<")};
    }
    return out;
}

// The header of the main window or of the editor pages, by whatever path it is reached.
bool isShellHeader(const Include& inc)
{
    const QString file = QFileInfo(inc.name).fileName();
    return file == QLatin1String("TIdeMainForm.h") || file == QLatin1String("EditorPages.h");
}

// A header of a Qt module the logic library does not link: "QtWidgets/..." (or QtGui,
// QtPrintSupport, QtNetwork) spelled out, or a bare class header that only such a module has.
bool isNonCoreQtHeader(const Include& inc, const QString& qtHeaders)
{
    static const QStringList modules = {QStringLiteral("QtWidgets"), QStringLiteral("QtGui"),
                                        QStringLiteral("QtPrintSupport"), QStringLiteral("QtNetwork")};
    const QString module = inc.name.section(QLatin1Char('/'), 0, 0);
    if (inc.name.contains(QLatin1Char('/')))
        return modules.contains(module);
    if (modules.contains(inc.name))
        return true;
    if (!inc.angled || !inc.name.startsWith(QLatin1Char('Q')))
        return false;
    if (QFileInfo::exists(qtHeaders + QStringLiteral("/QtCore/") + inc.name))
        return false;
    for (const QString& m : modules)
        if (QFileInfo::exists(qtHeaders + u'/' + m + u'/' + inc.name))
            return true;
    return false;
}

QString qtHeaders() { return QLibraryInfo::path(QLibraryInfo::HeadersPath); }

struct SourceFile {
    QString relative; // "build/ui/TErrorPanel.cpp"
    QByteArray text;
};

QList<SourceFile> sources()
{
    const QDir src(QStringLiteral(QUARN_SOURCE_DIR "/src"));
    QList<SourceFile> out;
    QDirIterator it(src.path(), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            out << SourceFile{src.relativeFilePath(f.fileName()), f.readAll()};
    }
    return out;
}

bool inLogicLibrary(const QString& relative)
{
    return !relative.startsWith(QLatin1String("app/")) && !relative.contains(QLatin1String("/ui/"));
}

// Folder -> folders its files include from ("build/ui" -> {"build", "kit", ...}).
using FolderGraph = QHash<QString, QSet<QString>>;

FolderGraph folderGraph(const QList<SourceFile>& files)
{
    FolderGraph graph;
    for (const SourceFile& f : files) {
        const QString from = QFileInfo(f.relative).path();
        for (const Include& inc : includesOf(f.text)) {
            const QString to = QFileInfo(inc.name).path();
            if (!inc.angled && to != QLatin1String(".") && to != from)
                graph[from].insert(to);
        }
    }
    return graph;
}

// A path from `start` back to `start` through other folders, or empty.
QStringList cycleThrough(const FolderGraph& graph, const QString& start)
{
    QStringList path{start};
    QSet<QString> seen;
    std::function<bool(const QString&)> walk = [&](const QString& at) {
        for (const QString& next : graph.value(at)) {
            if (next == start) {
                path << next;
                return true;
            }
            if (seen.contains(next))
                continue;
            seen.insert(next);
            path << next;
            if (walk(next))
                return true;
            path.removeLast();
        }
        return false;
    };
    return walk(start) ? path : QStringList();
}

} // namespace

TEST(IncludeRules, AFolderCycleIsFound)
{
    const FolderGraph oneWay{{"app", {"shell/ui"}}, {"shell/ui", {"build/ui", "host/ui"}}, {"build/ui", {"host/ui", "build"}}};
    for (const QString& folder : oneWay.keys())
        EXPECT_TRUE(cycleThrough(oneWay, folder).isEmpty()) << folder.toStdString();
    const FolderGraph circle{{"build", {"info"}}, {"info", {"symbols"}}, {"symbols", {"build", "kit"}}};
    EXPECT_EQ(cycleThrough(circle, "info"), (QStringList{"info", "symbols", "build", "info"}));
}

TEST(IncludeRules, NoIncludeCycleSpansFolders)
{
    const FolderGraph graph = folderGraph(sources());
    ASSERT_TRUE(graph.value("shell/ui").contains("host/ui"));
    for (const QString& folder : graph.keys())
        EXPECT_TRUE(cycleThrough(graph, folder).isEmpty()) << cycleThrough(graph, folder).join(" -> ").toStdString();
}

TEST(IncludeRules, SpellingsOfTheForbiddenHeadersAreRecognised)
{
    ASSERT_TRUE(QFileInfo::exists(qtHeaders() + "/QtWidgets/QWidget")) << qtHeaders().toStdString();
    const struct {
        const char* line;
        bool shell;
        bool nonCore;
    } cases[] = {
        {"#include \"shell/ui/TIdeMainForm.h\"", true, false},
        {"  #  include \"../shell/ui/EditorPages.h\"", true, false},
        {"#include \"shell/ui/MainFormServices.h\"", false, false},
        {"#include <QWidget>", false, true},
        {"#include <QtWidgets/QWidget>", false, true},
        {"#include <QtWidgets/qwidget.h>", false, true},
        {"#include <QtWidgets>", false, true},
        {"#include <QtGui/QColor>", false, true},
        {"#include <QColor>", false, true},
        {"#include <QString>", false, false},
        {"#include <QtCore/QString>", false, false},
        {"#include <QFileInfo>", false, false},
        {"#include <vector>", false, false},
        {"#include \"QWidget\"", false, false}, // a file of ours, not Qt's
    };
    for (const auto& c : cases) {
        const QList<Include> incs = includesOf(c.line);
        ASSERT_EQ(incs.size(), 1) << c.line;
        EXPECT_EQ(isShellHeader(incs[0]), c.shell) << c.line;
        EXPECT_EQ(isNonCoreQtHeader(incs[0], qtHeaders()), c.nonCore) << c.line;
    }
}

TEST(IncludeRules, OnlyTheShellKnowsTheMainWindowAndTheEditorPages)
{
    const QList<SourceFile> files = sources();
    ASSERT_GT(files.size(), 100);
    for (const SourceFile& f : files) {
        if (f.relative.startsWith(QLatin1String("shell/ui/")) || f.relative.startsWith(QLatin1String("app/")))
            continue;
        for (const Include& inc : includesOf(f.text))
            EXPECT_FALSE(isShellHeader(inc)) << f.relative.toStdString() << " includes " << inc.name.toStdString();
    }
}

TEST(IncludeRules, TheLogicLibraryIncludesNoWidgetHeader)
{
    const QString headers = qtHeaders();
    int logicFiles = 0;
    for (const SourceFile& f : sources()) {
        if (!inLogicLibrary(f.relative))
            continue;
        ++logicFiles;
        for (const Include& inc : includesOf(f.text))
            EXPECT_FALSE(isNonCoreQtHeader(inc, headers))
                << f.relative.toStdString() << " includes " << inc.name.toStdString();
    }
    EXPECT_GT(logicFiles, 100);
}
