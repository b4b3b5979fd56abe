/*
 * Tests how tool command entries are expanded. ExtendString splits an entry into program and
 * argument text at the first "%". It expands placeholders two ways: into a quoted argument string
 * (args) and into a separate argument list (argList). ExtendFName expands file-name patterns,
 * SplitCommandLine breaks text into arguments the way argList is built, and appendArgs adds chain
 * text to a command that has already been expanded.
 */
#include "build/Placeholders.h"

#include <gtest/gtest.h>

using namespace build;

namespace {

// The folder contains a blank so quoting shows in args. The work file lies in a subfolder so %Wp
// differs from the project folder.
PlaceholderValues values()
{
    PlaceholderValues v;
    v.projectFile = "/p/My Proj/Demo.ppro";
    v.workFile = "/p/My Proj/units/Uart.pas";
    v.projectDir = "/p/My Proj/";
    v.mainFile = "/p/My Proj/Demo.ppas";
    return v;
}

} // namespace

TEST(ExtendString, SplitsProgramAndExpandsEveryPlaceholder)
{
    struct Case {
        const char* entry;
        const char* program;
        const char* args;
        QStringList argList;
    };
    // Trace of "%Mp\\%Mb.%Me": %Mp gives "/p/My Proj/" with its trailing slash, and the backslash
    // after it is dropped. The quoted pieces then sit side by side in args, and argList joins them
    // back into one path.
    const Case cases[] = {
        // no "%": the whole entry is the program, quotes and blanks included
        {" /t/make -x ", " /t/make -x ", "", {}},
        // leading "%": no program at all
        {"%Proj -R", "", "\"/p/My Proj/Demo.ppro\" -R", {"/p/My Proj/Demo.ppro", "-R"}},
        // quoted executable: quotes leave the program
        {"\"/t/my comp\" %Proj", "/t/my comp", "\"/p/My Proj/Demo.ppro\"", {"/p/My Proj/Demo.ppro"}},
        // "%Mp" eats its separator: exactly one "/" between folder and name
        {"/t/c %Mp\\%Mb.%Me", "/t/c", "\"/p/My Proj/\"\"Demo\".\"ppas\"", {"/p/My Proj/Demo.ppas"}},
        // a placeholder occurring twice is replaced twice
        {"/t/c %Wb %Wb -o%We", "/t/c", "\"Uart\" \"Uart\" -o\"pas\"", {"Uart", "Uart", "-opas"}},
        {"/t/c %Wp", "/t/c", "\"/p/My Proj/units\"", {"/p/My Proj/units"}},
    };
    // Each case checks program, args and argList separately, because an entry can be right in one
    // form and wrong in another.
    for (const Case& c : cases) {
        const ToolCommand cmd = ExtendString(c.entry, values());
        EXPECT_EQ(cmd.program, QString(c.program)) << c.entry;
        EXPECT_EQ(cmd.args, QString(c.args)) << c.entry;
        EXPECT_EQ(cmd.argList, c.argList) << c.entry;
    }
}

TEST(ExtendString, HostileValuesStayOneArgumentAndNeverExpandAgain)
{
    PlaceholderValues v = values();
    // The project path holds quotes, a semicolon, "$(...)" and a literal "%Proj". The main file's
    // base name holds "%Mb". Both must come through unchanged as single arguments: text that has
    // been substituted is never scanned for placeholders again.
    v.projectFile = "/p/a \"b\"; rm -rf ~ $(reboot) %Proj.ppro";
    v.mainFile = "/p/x%Mb.ppas";
    const ToolCommand cmd = ExtendString("/t/c %Proj %Mb", v);
    ASSERT_EQ(cmd.argList.size(), 2);
    EXPECT_EQ(cmd.argList[0], v.projectFile);
    EXPECT_EQ(cmd.argList[1], "x%Mb");
}

TEST(ExtendString, ArgumentTemplateIsCappedAt255)
{
    const QString tail(400, u'a');
    const ToolCommand cmd = ExtendString("/t/c %Me " + tail, values());
    // The argument part "%Me " plus 400 'a's is first cut to 255 characters. Then "%Me" (3
    // characters) becomes "\"ppas\"" (6 characters), so args ends up 258 long.
    EXPECT_EQ(cmd.args.size(), 255 - 3 + 6);
}

TEST(ExtendString, NoEditorGivesEmptyWorkValues)
{
    PlaceholderValues v = values();
    v.workFile.clear();
    // With no work file, all three work placeholders are empty and unquoted in argList.
    // ExtendString keeps "|" as plain text, so one argument "||" remains.
    EXPECT_EQ(ExtendString("/t/c %Wp|%Wb|%We", v).argList, QStringList{"||"});
}

TEST(ExtendFName, ReplacesOnlyFirstOccurrenceAndKeepsProj)
{
    struct Case {
        const char* pattern;
        const char* expected;
    };
    // Only the first occurrence of each placeholder is replaced, so "%Mb-%Mb.err" keeps its second
    // "%Mb". "%Proj" is not expanded in file names. Either slash after %Mp yields exactly one "/".
    const Case cases[] = {
        {"%Mp\\%Mb.err", "/p/My Proj/Demo.err"},
        {"%Mp/%Mb.err", "/p/My Proj/Demo.err"},
        {"%Wp/%Wb.%We", "/p/My Proj/units/Uart.pas"},
        {"%Mb-%Mb.err", "Demo-%Mb.err"},
        {"%Proj.err", "%Proj.err"},
        {"plain.err", "plain.err"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExtendFName(c.pattern, values()), QString(c.expected)) << c.pattern;
}

TEST(SplitCommandLine, BlanksQuotesAndShellCharacters)
{
    struct Case {
        const char* line;
        QStringList expected;
    };
    // Quotes group words and then vanish, and quoted text next to unquoted text joins into one
    // argument. An empty pair gives an empty argument, shell characters are ordinary text, and an
    // unclosed quote runs to the end of the line.
    const Case cases[] = {
        {"", {}},
        {"  a   b\tc ", {"a", "b", "c"}},
        {"\"/p/with blank/x\" -R", {"/p/with blank/x", "-R"}},
        {"\"\" x", {"", "x"}},
        {"pre\"mid dle\"post", {"premid dlepost"}},
        {"a;b $(rm -rf /) `x`", {"a;b", "$(rm", "-rf", "/)", "`x`"}},
        {"\"unterminated quote", {"unterminated quote"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitCommandLine(c.line), c.expected) << c.line;
}

TEST(ToolCommand, ChainExtraTextIsAppendedVerbatim)
{
    // The appended text goes into args verbatim and is split into argList by the same quoting
    // rules, so "a b" stays one argument.
    ToolCommand cmd = ExtendString("/t/c %Mb", values());
    cmd.appendArgs(" -x \"a b\"");
    EXPECT_EQ(cmd.args, "\"Demo\" -x \"a b\"");
    EXPECT_EQ(cmd.argList, (QStringList{"Demo", "-x", "a b"}));
}
