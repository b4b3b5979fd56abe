/*
 * Holds the option table shared by Parse and HelpText, parses arguments into one action, and
 * formats the help and version texts. Parse works in three passes. First, help or version anywhere
 * wins. Then the headless parser claims build requests. Finally, the remaining arguments become
 * files unless one starts with "--".
 */
#include "shell/CommandLine.h"

#include "build/HeadlessBuild.h"
#include "kit/BuildInfo.h"

namespace cli {

const std::vector<Option>& Options()
{
    // The table is built once, and its order is the order of the help listing.
    static const std::vector<Option> options = {
        {"--make", "PROJECT.ppro", "build the project without a window (as the Make button does)"},
        {"--compile", "FILE", "compile one file of the project given with --project, without a window"},
        {"--syntax", "FILE", "check the syntax of one file of the project given with --project"},
        {"--project", "PROJECT.ppro", "the project of --compile and --syntax"},
        {"--lsp", "", "answer an editor's Language Server Protocol requests on standard input and output"},
        {"--version", "", "print the version and exit"},
        {"--help", "", "print this list and exit"},
    };
    return options;
}

Parsed Parse(const QStringList& arguments)
{
    Parsed parsed;
    for (const QString& a : arguments) {
        // The first help or version argument in order wins, so "--version --help" gives Version.
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            parsed.action = Action::Help;
            return parsed;
        }
        if (a == QLatin1String("--version")) {
            parsed.action = Action::Version;
            return parsed;
        }
    }
    const build::HeadlessParse headless = build::ParseHeadlessArguments(arguments);
    // Any headless option hands the whole command line to that parser, and an error from it makes
    // the action Error.
    if (headless.request) {
        parsed.action = headless.error.isEmpty() ? Action::Headless : Action::Error;
        parsed.error = headless.error;
        return parsed;
    }
    for (const QString& a : arguments) {
        // An unknown "--" option drops the files collected so far. Single-dash arguments other
        // than "-h" are taken as files.
        if (a.startsWith(QLatin1String("--"))) {
            parsed.action = Action::Error;
            parsed.error = QStringLiteral("unknown option %1 (quarn --help lists the options)").arg(a);
            parsed.files.clear();
            return parsed;
        }
        parsed.files << a;
    }
    return parsed;
}

QString HelpText()
{
    QString text = QStringLiteral("usage: quarn [OPTION]... [FILE | PROJECT.ppro]...\n"
                                  "The Pascal IDE for AVR and XMega microcontrollers. Source files named on the\n"
                                  "command line open as pages; a project file opens its project in a slot.\n\n");
    // The width is the longest "name argument" head; "--project PROJECT.ppro" gives 22. Each head
    // is padded to 24, so the help texts line up in one column.
    int width = 0;
    for (const Option& o : Options())
        width = qMax(width, int(qstrlen(o.name) + 1 + qstrlen(o.argument)));
    for (const Option& o : Options()) {
        QString head = QString::fromLatin1(o.name);
        // An option with an empty argument shows its name only.
        if (*o.argument)
            head += QLatin1Char(' ') + QString::fromLatin1(o.argument);
        text += QStringLiteral("  ") + head.leftJustified(width + 2) + QString::fromLatin1(o.help) + QLatin1Char('\n');
    }
    text += QStringLiteral("\nExit codes of a build without a window: 0 clean, 1 errors in the sources, 2 a file\n"
                           "could not be found or read, or a tool failed.\n");
    return text;
}

QString VersionText()
{
    return QStringLiteral("QUARN %1 (commit %2)").arg(kit::BuildVersion(), kit::BuildCommit());
}

} // namespace cli
