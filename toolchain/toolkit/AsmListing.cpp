/*
 * Parses an assembler listing into one AsmLine per text line, each sorted by its shape, while
 * collecting equates and extern names along the way. readAsmListing carries the file and line of
 * the latest "; file N:" comment forward onto every following line, so each instruction knows
 * which source line it came from. splitOperands cuts each operand field at commas that lie outside
 * parentheses.
 */
#include "AsmListing.h"

#include "TextBytes.h"

#include <QFile>
#include <QRegularExpression>

namespace tools {

// Empty pieces between commas are kept and a trailing empty piece is dropped: "D0,(A1,D2)" gives
// ["D0", "(A1,D2)"], "A,,B" gives ["A", "", "B"] and "A," gives ["A"].
QStringList splitOperands(const QString& text)
{
    QStringList out;
    int depth = 0;
    QString current;
    for (const QChar c : text) {
        if (c == '(')
            ++depth;
        else if (c == ')')
            --depth;
        if (c == ',' && depth == 0) {
            out << current.trimmed();
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.trimmed().isEmpty())
        out << current.trimmed();
    return out;
}

ValueResult<AsmListing> readAsmListing(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return ValueResult<AsmListing>::failure(QStringLiteral("Listing not found: ") + path + QStringLiteral(" (compile first)"));
    static const QRegularExpression sourceComment(QStringLiteral("^;\\s*(.+)\\s(\\d+):"));
    static const QRegularExpression addressed(QStringLiteral("^([0-9A-Fa-f]{6})\\s+(\\S+)\\s*(.*)$"));
    // The value is read as hex whether or not "$" is written, so ".EQU N = 10" stores 16.
    static const QRegularExpression equate(QStringLiteral("^\\.EQU\\s+(\\w+)\\s*=\\s*\\$?([0-9A-Fa-f]+)"), QRegularExpression::CaseInsensitiveOption);

    AsmListing listing;
    QString file;
    int source = 0;
    const QStringList text = decodeText(f.readAll()).text.split('\n');
    for (int i = 0; i < text.size(); ++i) {
        AsmLine l;
        l.listingLine = i + 1;
        l.text = text[i].trimmed();
        // Assembler comments end the useful part of a line.
        const QString code = l.text.startsWith(';') ? QString() : l.text.section(';', 0, 0).trimmed();
        if (const auto m = sourceComment.match(l.text); m.hasMatch()) {
            file = m.captured(1).trimmed();
            source = m.captured(2).toInt();
        }
        l.sourceFile = file;
        l.sourceLine = source;
        // Shapes are tried in order: empty, addressed, label, directive, then anything else. An
        // addressed line ending in ":" therefore stays an instruction or data line. "00012A MOVE
        // D0,D1" gives address 0x12A and mnemonic MOVE.
        if (code.isEmpty()) {
            l.kind = AsmLine::Other;
        } else if (const auto m = addressed.match(code); m.hasMatch()) {
            l.hasAddress = true;
            l.address = m.captured(1).toUInt(nullptr, 16);
            l.mnemonic = m.captured(2).toUpper();
            l.operands = splitOperands(m.captured(3));
            l.kind = l.mnemonic.startsWith('.') ? AsmLine::Data : AsmLine::Instruction;
        } else if (code.endsWith(':')) {
            l.kind = AsmLine::Label;
            l.label = code.chopped(1).trimmed();
        } else if (code.startsWith('.')) {
            l.kind = AsmLine::Directive;
            l.mnemonic = code.section(QRegularExpression(QStringLiteral("\\s+")), 0, 0).toUpper();
            l.operands = splitOperands(code.mid(l.mnemonic.size()));
            if (const auto e = equate.match(code); e.hasMatch())
                listing.equates.insert(e.captured(1).toUpper(), e.captured(2).toLongLong(nullptr, 16));
            if (l.mnemonic == QLatin1String(".EXTERN") && !l.operands.isEmpty())
                listing.externs << l.operands.first().toUpper();
        } else {
            l.kind = AsmLine::Instruction; // an instruction without address: reported by the checker
            l.mnemonic = code.section(QRegularExpression(QStringLiteral("\\s+")), 0, 0).toUpper();
            l.operands = splitOperands(code.mid(l.mnemonic.size()));
        }
        listing.lines.append(l);
    }
    return ValueResult<AsmListing>::success(listing);
}

} // namespace tools
