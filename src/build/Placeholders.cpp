/*
 * Turns tool entries and error-file patterns into concrete text by replacing placeholders with
 * parts of the project, main and work file paths. ExtendString splits an entry into a program and
 * an argument template, then expands the template twice: once with quoted values for the shown
 * string, and once per token with bare values for the argument list. ExtendFName expands a pattern
 * with bare values, each placeholder at most once, and never "%Proj".
 */
#include "build/Placeholders.h"

#include "kit/TExecExe.h"

#include <QFileInfo>

namespace build {
namespace {

enum class Mode { FileName, Quoted, Raw };
enum Id { Proj, Wp, Wb, We, Mp, Mb, Me, Count };

struct Placeholder {
    QLatin1StringView text;
    Id id;
};

// "%Proj" first: no other placeholder is a prefix of another, so the order only matters for speed.
constexpr Placeholder kPlaceholders[] = {
    {QLatin1StringView("%Proj"), Proj}, {QLatin1StringView("%Wp"), Wp},
    {QLatin1StringView("%Wb"), Wb},     {QLatin1StringView("%We"), We},
    {QLatin1StringView("%Mp"), Mp},     {QLatin1StringView("%Mb"), Mb},
    {QLatin1StringView("%Me"), Me},
};

// The work-file parts are empty without a work file. "%Mb" and "%Me" come from the main file as
// given: "/p/Main.c" gives "Main" and "c".
QString valueOf(Id id, const PlaceholderValues& v)
{
    switch (id) {
    case Proj: return v.projectFile;
    case Wp: return v.workFile.isEmpty() ? QString() : QFileInfo(v.workFile).path();
    case Wb: return v.workFile.isEmpty() ? QString() : QFileInfo(v.workFile).completeBaseName();
    case We: return v.workFile.isEmpty() ? QString() : QFileInfo(v.workFile).suffix();
    case Mp: return v.projectDir;
    case Mb: return QFileInfo(v.mainFile).completeBaseName();
    case Me: return QFileInfo(v.mainFile).suffix();
    case Count: break;
    }
    return {};
}

// One left-to-right scan; replaced text is not looked at again.
QString expand(const QString& s, const PlaceholderValues& v, Mode mode)
{
    QString out;
    bool used[Count] = {};
    qsizetype i = 0;
    while (i < s.size()) {
        bool matched = false;
        if (s[i] == u'%') {
            for (const Placeholder& ph : kPlaceholders) {
                // In FileName mode a placeholder already replaced no longer matches. So in
                // "%Wb_%Wb" with work file "/s/a.c" only the first becomes "a", giving "a_%Wb".
                if (mode == Mode::FileName && (ph.id == Proj || used[ph.id]))
                    continue;
                if (!QStringView(s).mid(i).startsWith(ph.text))
                    continue;
                const QString val = valueOf(ph.id, v);
                out += mode == Mode::Quoted ? u'"' + val + u'"' : val;
                i += ph.text.size();
                // With projectDir "/p/" and "%Mp\out", the "\" is dropped and "/p/out" results. At
                // the end of the string nothing is skipped.
                if (ph.id == Mp && i < s.size())
                    ++i; // "%Mp" brings its own separator and takes the following one away
                used[ph.id] = true;
                matched = true;
                break;
            }
        }
        if (!matched)
            out += s[i++];
    }
    return out;
}

} // namespace

void ToolCommand::appendArgs(const QString& extra)
{
    args += extra;
    argList += SplitCommandLine(extra);
}

QString ExtendFName(const QString& pattern, const PlaceholderValues& values)
{
    return expand(pattern, values, Mode::FileName);
}

ToolCommand ExtendString(const QString& entry, const PlaceholderValues& values)
{
    ToolCommand cmd;
    cmd.program = TExecExe::ProgramOfEntry(entry);
    const qsizetype percent = entry.indexOf(u'%');
    if (percent < 0)
        return cmd;
    const QString argTemplate = entry.mid(percent, MaxArgTemplate);
    cmd.args = expand(argTemplate, values, Mode::Quoted);
    // The list is built from the template's own tokens so that a value is never re-split.
    for (const QString& token : SplitCommandLine(argTemplate))
        cmd.argList << expand(token, values, Mode::Raw);
    return cmd;
}

QStringList SplitCommandLine(const QString& text)
{
    return TExecExe::SplitCommandLine(text);
}

} // namespace build
