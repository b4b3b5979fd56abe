/*
 * Drives one compilation. The constructor fills the system scope with the target's I/O registers
 * and True, False and nil. run loads the main file, parses it with a Parser that is given this
 * object, then appends ROM constants and strings after the code. The other methods find units and
 * includes, hand out RAM and EEPROM addresses in order, and collect ROM strings. Units collect in
 * m_units, while m_compiling holds the upper-cased names of units being parsed. Diagnostics go to
 * the shared list, and run reports success only when that list has no errors.
 */
#include "Compilation.h"

#include "Lexer.h"
#include "Parser.h"
#include "PcuCodec.h"
#include "StoredPath.h"
#include "TextBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace pc {
namespace {

// Builds a fresh type for a simple type code, with its size from simpleTypeSize; the default is a
// byte.
TypeRef byteType(int code = tByte)
{
    auto t = std::make_shared<Type>();
    t->code = code;
    t->size = simpleTypeSize(code);
    return t;
}

// Looks the path up without regard to case and returns its real spelling, but only for a regular
// file; directories and misses give an empty string.
QString existing(const QString& path)
{
    QString found;
    if (tools::findIgnoringCase(path, &found) && QFileInfo(found).isFile())
        return found;
    return {};
}

} // namespace

// The listing is given the target's vector table size, and RAM allocation starts at the target's
// ramStart.
Compilation::Compilation(const tools::ProjectInfo& project, const Target& target, tools::DiagnosticList& diags)
    : m_project(project), m_target(target), m_diags(diags), m_listing(target.vectorTableSize()),
      m_ramNext(target.ramStart)
{
    addSystemSymbols();
}

void Compilation::addSystemSymbols()
{
    // Each I/O register becomes a byte variable with Io storage, its address held in value.
    for (const auto& reg : m_target.ioRegisters) {
        auto s = std::make_shared<Symbol>();
        s->name = reg.first;
        s->kind = SymKind::Var;
        s->type = byteType();
        s->storage = Storage::Io;
        s->value = reg.second;
        s->system = true;
        m_system.add(s);
    }
    // True, False and nil are immediates whose value is the constant itself.
    const struct { const char* name; int code; qint64 value; } consts[] = {
        {"True", tBoolean, 1}, {"False", tBoolean, 0}, {"nil", tPointer, 0}};
    for (const auto& c : consts) {
        auto s = std::make_shared<Symbol>();
        s->name = QString::fromLatin1(c.name);
        s->kind = SymKind::Const;
        s->type = byteType(c.code);
        s->storage = Storage::Imm;
        s->value = c.value;
        s->system = true;
        m_system.add(s);
    }
}

// A missing file is ignored. Each "name = header" line adds a routine, which is a function if the
// header starts with "function" in any case and a procedure otherwise. Lines without '=', starting
// with it or with ';' are skipped. On an XMega target lines tagged "// AVR" are skipped, and
// otherwise lines tagged "// XMega".
void Compilation::loadSystemFunctions(const QString& funcsFile)
{
    QFile f(funcsFile);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QStringList lines = tools::decodeText(f.readAll()).text.split('\n');
    const QString other = m_target.xmega ? QStringLiteral("// AVR") : QStringLiteral("// XMega");
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        const int eq = line.indexOf('=');
        if (eq <= 0 || line.startsWith(';') || line.contains(other))
            continue;
        auto s = std::make_shared<Symbol>();
        s->name = line.left(eq).trimmed();
        const QString header = line.mid(eq + 1).trimmed();
        s->kind = header.startsWith(QLatin1String("function"), Qt::CaseInsensitive) ? SymKind::Func : SymKind::Proc;
        s->routine = std::make_shared<Routine>();
        s->routine->header = header;
        s->routine->hasBody = true;
        s->system = true;
        m_system.add(s); // overloads share one entry
    }
}

// file is an index into m_sources, so it must refer to a loaded source.
void Compilation::error(int file, int line, int col, const QString& text)
{
    m_diags.error(m_sources.at(file).path, line, col, text);
}

void Compilation::warning(int file, int line, int col, const QString& text)
{
    m_diags.warning(m_sources.at(file).path, line, col, text);
}

QString Compilation::fileName(int file) const { return m_project.displayName(m_sources.at(file).path); }

bool Compilation::run()
{
    // The main file is found without regard to case. Its failures are reported at 1:1 of the
    // project file, since there is no source to point into.
    const QString main = existing(m_project.mainFile);
    if (main.isEmpty()) {
        m_diags.error(m_project.projectFile, 1, 1, QStringLiteral("Main file not found: ") + m_project.mainFile);
        return false;
    }
    const int file = m_sources.load(main, FileKind::Program, 0);
    if (file < 0) {
        m_diags.error(m_project.projectFile, 1, 1, QStringLiteral("Main file cannot be read: ") + main);
        return false;
    }
    auto program = std::make_shared<Unit>();
    program->isProgram = true;
    program->file = file;
    program->sourcePath = main;
    program->name = QFileInfo(main).completeBaseName();
    // The program's scope has the system scope as its parent, so registers, constants and system
    // routines resolve from it.
    program->interface.setParent(&m_system);
    m_units.append(program);
    Parser(*this, *program, file).parseProgram();
    // Constants are placed after parsing so that they follow all generated code.
    placeRomConstants();
    return !m_diags.hasErrors();
}

// Explicit project unit entries come first, and the first that exists wins. After that, .pas is
// tried in every directory before any .pcu, in the order project directory, main file directory,
// unit paths; so a .pas in a unit path beats a .pcu beside the project. precompiled must not be
// null.
QString Compilation::findUnitSource(const QString& name, bool* precompiled) const
{
    for (const auto& entry : m_project.units) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0) {
            const QString found = existing(entry.second);
            if (!found.isEmpty()) {
                *precompiled = found.endsWith(QLatin1String(".pcu"), Qt::CaseInsensitive);
                return found;
            }
        }
    }
    QStringList dirs{m_project.projectDir, QFileInfo(m_project.mainFile).absolutePath()};
    dirs += m_project.unitPaths;
    for (const QString& ext : {QStringLiteral(".pas"), QStringLiteral(".pcu")}) {
        for (const QString& dir : dirs) {
            const QString found = existing(QDir(dir).absoluteFilePath(name + ext));
            if (!found.isEmpty()) {
                *precompiled = ext == QLatin1String(".pcu");
                return found;
            }
        }
    }
    return {};
}

// An already loaded unit is returned by name, compared without regard to case. The program is
// excluded even if it shares the name.
Unit* Compilation::requireUnit(const QString& name, const Token& at)
{
    for (const auto& u : m_units)
        if (u->name.compare(name, Qt::CaseInsensitive) == 0 && !u->isProgram)
            return u.get();
    // A name still in m_compiling is being parsed further up the call chain, so requiring it again
    // is a cycle.
    if (m_compiling.contains(name.toUpper())) {
        error(at.file, at.line, at.col, QStringLiteral("Circular unit reference: ") + name);
        return nullptr;
    }
    bool precompiled = false;
    const QString path = findUnitSource(name, &precompiled);
    if (path.isEmpty()) {
        error(at.file, at.line, at.col, QStringLiteral("Unit not found: ") + name);
        return nullptr;
    }
    // The unit is appended before parsing, and its index is its position in m_units, which the
    // source entry records.
    auto unit = std::make_shared<Unit>();
    unit->name = name;
    unit->index = int(m_units.size());
    unit->sourcePath = path;
    unit->fromPcu = precompiled;
    unit->interface.setParent(&m_system);
    m_units.append(unit);

    int file = -1;
    // A precompiled unit is unpacked with the unit password, and lines starting "|||" are dropped.
    // The remaining text is registered under the .pcu path.
    if (precompiled) {
        QFile f(path);
        const tools::UnitPassword pw = tools::unitPassword();
        tools::ValueResult<QByteArray> text = f.open(QIODevice::ReadOnly)
            ? tools::unpackUnit(f.readAll(), pw.value, pw.enabled)
            : tools::ValueResult<QByteArray>::failure(QStringLiteral("unreadable"));
        if (!text) {
            error(at.file, at.line, at.col, QStringLiteral("Invalid compiled unit: ") + path);
            return nullptr;
        }
        QStringList source;
        for (const QString& line : tools::decodeText(*text).text.split('\n'))
            if (!line.startsWith(QLatin1String("|||")))
                source << line;
        file = m_sources.addText(path, source.join('\n'), FileKind::Unit, unit->index);
    } else {
        file = m_sources.load(path, FileKind::Unit, unit->index);
    }
    if (file < 0) {
        error(at.file, at.line, at.col, QStringLiteral("Unit cannot be read: ") + path);
        return nullptr;
    }
    unit->file = file;
    // The name stays in m_compiling only while parseUnit runs, so units it requires cannot require
    // it back.
    m_compiling.insert(name.toUpper());
    Parser(*this, *unit, file).parseUnit(precompiled);
    m_compiling.remove(name.toUpper());
    return unit.get();
}

// An absolute name is used as it is. Otherwise the candidates are the including file's directory,
// the project directory, the unit paths, then project include entries whose name matches the base
// name. Each candidate is tried as given and, if it has no suffix, with ".inc" before the next
// one; so "defs" tries defs, then defs.inc, in each directory in turn.
QString Compilation::resolveInclude(const QString& name, int fromFile) const
{
    const QString n = tools::slashSeparated(name);
    QStringList candidates;
    if (tools::isAbsoluteStored(n)) {
        candidates << n;
    } else {
        QStringList dirs{QFileInfo(m_sources.at(fromFile).path).absolutePath(), m_project.projectDir};
        dirs += m_project.unitPaths;
        for (const QString& d : dirs)
            candidates << QDir(d).absoluteFilePath(n);
        const QString base = QFileInfo(n).completeBaseName();
        for (const auto& entry : m_project.includes)
            if (entry.first.compare(base, Qt::CaseInsensitive) == 0)
                candidates << entry.second;
    }
    for (const QString& c : candidates) {
        QString found = existing(QDir::cleanPath(c));
        if (found.isEmpty() && QFileInfo(c).suffix().isEmpty())
            found = existing(QDir::cleanPath(c) + QStringLiteral(".inc"));
        if (!found.isEmpty())
            return found;
    }
    return {};
}

// Bump allocation where even size 0 takes one byte, so every symbol gets its own address. With
// ramStart 0x60, a size-2 allocation returns 0x60 and a size-0 allocation then returns 0x62.
quint32 Compilation::allocRam(int size)
{
    const quint32 at = m_ramNext;
    m_ramNext += quint32(qMax(size, 1));
    return at;
}

// Same scheme as allocRam, starting from m_eepromNext.
quint32 Compilation::allocEeprom(int size)
{
    const quint32 at = m_eepromNext;
    m_eepromNext += quint32(qMax(size, 1));
    return at;
}

// Labels are numbered STR_1, STR_2, … in order of addition. The data is one length char followed
// by the Latin-1 text.
QString Compilation::addRomString(const QString& text)
{
    const QString label = QStringLiteral("STR_") + QString::number(m_romStrings.size() + 1);
    m_romStrings.append({label, char(text.size()) + text.toLatin1()});
    return label;
}

// m_codeEnd and m_romConstStart are set even when there is nothing to place. Each ROM constant's
// value becomes the address that data returns.
void Compilation::placeRomConstants()
{
    m_codeEnd = m_listing.pc();
    m_romConstStart = m_codeEnd;
    if (romConstants.isEmpty() && m_romStrings.isEmpty())
        return;
    m_listing.blank();
    m_listing.comment(QStringLiteral("---- constants in ROM"));
    for (const SymbolRef& s : romConstants)
        s->value = m_listing.data(s->name, s->romData);
    for (const auto& str : m_romStrings)
        m_listing.data(str.first, str.second);
}

// Hints go to symbols never marked used. System symbols, "Result", interrupt procedures and units
// loaded from .pcu files are exempt.
void Compilation::reportUnused()
{
    auto hintFor = [this](const SymbolRef& s, const QString& owner) {
        if (s->used || s->system || s->name == QLatin1String("Result"))
            return;
        QString text;
        switch (s->kind) {
        case SymKind::Var:
            text = QStringLiteral("static Var %1 declared but never used").arg(s->name);
            break;
        case SymKind::Local:
            text = QStringLiteral("local Var %1 in %2 declared but never used").arg(s->name, owner);
            break;
        case SymKind::Const:
        case SymKind::Type:
        case SymKind::LocalConst:
        case SymKind::LocalType:
            text = QStringLiteral("Declaration %1 never used").arg(s->name);
            break;
        case SymKind::Proc:
            if (s->routine->isInterrupt)
                return;
            text = QStringLiteral("Procedure %1 never used").arg(s->name);
            break;
        case SymKind::Func:
            text = QStringLiteral("Function %1 never used").arg(s->name);
            break;
        default:
            return;
        }
        m_diags.hint(m_sources.at(s->file).path, s->line, s->col, text);
    };
    for (const auto& unit : m_units) {
        if (unit->fromPcu)
            continue;
        // The program's own declarations live in its interface, and a unit's in its
        // implementation.
        const Scope& own = unit->isProgram ? unit->interface : unit->implementation;
        for (const SymbolRef& s : own.symbols()) {
            hintFor(s, QString());
            if (s->routine)
                for (const SymbolRef& local : s->routine->locals)
                    hintFor(local, s->name);
        }
        // For units, routines declared in the interface are not hinted themselves, but their
        // locals are.
        if (!unit->isProgram)
            for (const SymbolRef& s : unit->interface.symbols())
                if (s->routine)
                    for (const SymbolRef& local : s->routine->locals)
                        hintFor(local, s->name);
    }
}

} // namespace pc
