// The bundled control file must give a working tool table on a fresh program folder: every
// problem is reported as "file line N: reason".
#include "build/ControlFile.h"
#include "build/Placeholders.h"
#include "kit/Paths.h"
#include "kit/TIniEditor.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace build;

namespace {

// Line of `key=` in the file, for the report only.
int lineOf(const QStringList& lines, const QString& key)
{
    // The pattern ignores case and allows blanks before the key and before "=", so "  make = x" is
    // found for key "Make". The key is escaped so any regex characters in it are matched
    // literally.
    const QRegularExpression rx("^\\s*" + QRegularExpression::escape(key) + "\\s*=", QRegularExpression::CaseInsensitiveOption);
    for (int i = 0; i < lines.size(); ++i)
        if (rx.match(lines[i]).hasMatch())
            return i + 1;
    return 0;
}

// Problems of a control file whose "{$i}" paths name files under `programDir`. Programs other
// than make and compiler that are missing go to `missingTools` when given (they may not be built yet).
QStringList problemsOf(const QString& path, const QString& programDir, const QString& dataDir,
                       QStringList* missingTools = nullptr)
{
    // Reports collect in the order the checks run below, not in file line order.
    QStringList problems;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {path + ": cannot be read"};
    // Only the raw text is kept, so that each report can find the line its key is on.
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    const QString name = QFileInfo(path).fileName();
    auto report = [&](const QString& key, const QString& why) {
        problems << QStringLiteral("%1 line %2: %3").arg(name).arg(lineOf(lines, key)).arg(why);
    };
    // Raw values are read straight from `path`, next to the processed table from ReadControlFile,
    // so a check can see what the file itself says.
    const TIniEditor ini(path, TFileLocation::PathInFileName);
    // Only values holding "{$i}" (any case) are checked. The program is what ExtendString returns,
    // cut at the first "|" and trimmed; the test below expects "{$i}tools/nothere %Proj" to give
    // "tools/nothere".
    auto mustExist = [&](const QString& key, const QString& value) {
        if (!value.contains(QLatin1String("{$i}"), Qt::CaseInsensitive))
            return;
        const QString program = ExtendString(StripProgramDirMarker(value), {}).program.section(u'|', 0, 0).trimmed();
        if (kit::existsIgnoringCase(programDir + program))
            return;
        const QString why = "\"" + program + "\" is not in the program folder";
        // A missing Make or Compiler is always a problem. Any other missing program goes to
        // `missingTools`, but only when the caller passed that list.
        if (missingTools && key != QLatin1String("Make") && key != QLatin1String("Compiler"))
            *missingTools << QStringLiteral("%1 line %2: %3").arg(name).arg(lineOf(lines, key)).arg(why);
        else
            report(key, why);
    };

    // The table is read from `programDir` while the raw values come from `path`, so both must mean
    // the same control file for the reports to agree.
    const ControlData d = ReadControlFile(programDir, nullptr);
    for (int i = 0; i < ToolCount; ++i) {
        const QString key = kToolDefs[i].key;
        const QString raw = ini.ReadStr(kControlSection, key, QString());
        const QString& cmd = d.tools[i].Command;
        // An empty command gets one report; its chain and program checks are skipped.
        if (cmd.isEmpty()) {
            report(key, "the tool is not configured");
            continue;
        }
        const qsizetype bar = cmd.indexOf(u'|');
        // From the first "|" on, every step must be "|", then a digit 1 to 9, then any non-"|"
        // text. "|2 -x|7" passes this pattern, while "|2|x" fails at "|x".
        static const QRegularExpression stepRx("^(\\|[1-9][^|]*)*$");
        if (bar >= 0 && !stepRx.match(cmd.mid(bar)).hasMatch())
            report(key, "a chain step is not \"|\" and a digit 1 to 9");
        // Each "|" is followed to the tool its digit names. A non-digit gives toInt 0, so the step
        // is -1 and is skipped here, having been reported by the grammar check above. A step is
        // reported when its target has no command or is itself a chain.
        for (qsizetype p = cmd.indexOf(u'|'); p >= 0; p = cmd.indexOf(u'|', p + 1)) {
            const int step = cmd.mid(p + 1, 1).toInt() - 1;
            if (step >= 0 && (d.tools[step].Command.isEmpty() || d.tools[step].Command.startsWith(u'|')))
                report(key, QStringLiteral("chain step %1 names no command").arg(step + 1));
        }
        // A command that starts with "|" is a pure chain and names no program. A program followed
        // by chain steps is still checked.
        if (bar != 0)
            mustExist(key, raw);
    }
    // Template and AppWiz are not tools but may name programs under "{$i}", so they get the same
    // existence check.
    for (const char* key : {"Template", "AppWiz"})
        mustExist(key, ini.ReadStr(kControlSection, key, QString()));
    // "%Mp/%Mb" has no suffix and is reported; "%Mp\\%Mb.err" passes.
    if (d.errorFilePattern.isEmpty() || QFileInfo(d.errorFilePattern).suffix().isEmpty())
        report("ErrorFile", "the error file needs a name with an extension");
    // A line number needs at least one of its two delimiters; error text needs its left one.
    if (d.delimiters.NLeftDelim.isEmpty() && d.delimiters.NRightDelim.isEmpty())
        report("NLeftDelim", "no line number delimiter");
    if (d.delimiters.TLeftDelim.isEmpty())
        report("TLeftDelim", "no error text delimiter");
    // The Waits keys default to "True", so an absent key passes and only a value such as "maybe"
    // is reported.
    static const QRegularExpression boolRx("^(true|false|yes|no|1|0)$", QRegularExpression::CaseInsensitiveOption);
    for (const char* key : {"SimulatorW", "DebugW", "RomSimW"})
        if (!boolRx.match(ini.ReadStr("Waits", key, "True")).hasMatch())
            report(key, "not a yes/no value");
    // DOSpath defaults to "false", so it is checked only when it is present.
    if (!boolRx.match(ini.ReadStr(kControlSection, "DOSpath", "false")).hasMatch())
        report("DOSpath", "not a yes/no value");
    // The language is checked only when it is set, as dataDir + language + ".lng".
    if (!d.language.isEmpty() && !kit::existsIgnoringCase(dataDir + d.language + ".lng"))
        report("Language", "no language file \"" + d.language + ".lng\"");
    return problems;
}

} // namespace

TEST(BundledControlFile, GivesAWorkingToolTable)
{
    // The test is skipped rather than failed while the data folder has no control file.
    const QString file = QStringLiteral(QUARN_DATA_DIR) + "/Pelmor.Ctrl";
    if (!QFileInfo::exists(file))
        GTEST_SKIP() << "no bundled control file yet";
    // The program folder after a build: data/ copied beside the tools.
    const QString dist = QFileInfo(QStringLiteral(QUARN_TOOLS_DIR)).path() + "/";
    // Points the kit's program folder at `dist`, so it agrees with the `programDir` passed to the
    // checker.
    kit::setProgramDirForTesting(dist);
    QStringList missing;
    // Passing `missing` keeps companion programs that are not built yet out of `problems`. A
    // missing Make or Compiler still fails the test.
    const QStringList problems = problemsOf(file, dist, QStringLiteral(QUARN_DATA_DIR) + "/", &missing);
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
    // Companion programs arrive one by one; until then their buttons report them missing.
    if (!missing.isEmpty())
        GTEST_SKIP() << "companions not built yet:\n" << missing.join('\n').toStdString();
}

TEST(BundledControlFile, CheckerFindsBrokenEntries)
{
    QTemporaryDir tmp;
    const QString dir = tmp.path() + "/";
    QFile f(dir + "Pelmor.Ctrl");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // File lines: 2 Make names a missing program, 4 MakeOpt breaks the step grammar, 5 PostProc
    // chains to an empty step, 12 ErrorFile lacks an extension, 14 DebugW is not yes/no, and 16
    // empties TLeftDelim. NLeftDelim is absent, and no report for it is expected.
    f.write("[Controls]\nMake={$i}tools/nothere %Proj\nCompiler=/bin/true %Proj\nMakeOpt=|2|x\n"
            "PostProc=|2|5\nSimulator=|2\nDebugger=/bin/true\nAssembler=/bin/true\nDisAsm=/bin/true\n"
            "Optimiser=/bin/true\nRomSim=/bin/true\nErrorFile=%Mp/%Mb\n[Waits]\nDebugW=maybe\n"
            "[Delimiters]\nTLeftDelim=\n");
    f.close();
    // The temp folder serves as both program and data folder. There is no Language key, so no
    // ".lng" check runs.
    const QStringList p = problemsOf(dir + "Pelmor.Ctrl", dir, dir);
    EXPECT_EQ(p, (QStringList{
        "Pelmor.Ctrl line 2: \"tools/nothere\" is not in the program folder",
        "Pelmor.Ctrl line 4: a chain step is not \"|\" and a digit 1 to 9",
        "Pelmor.Ctrl line 5: chain step 5 names no command",
        "Pelmor.Ctrl line 12: the error file needs a name with an extension",
        "Pelmor.Ctrl line 16: no error text delimiter",
        "Pelmor.Ctrl line 14: not a yes/no value",
    }));
}
