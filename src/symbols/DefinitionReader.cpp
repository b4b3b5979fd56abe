// Records of the definition part: files, program and units, declarations and routines, and
// where each symbol is entered (system part, visible part with exports, private part).
#include "symbols/DefinitionReader.h"

#include <span>

namespace {

// Latin-1 bytes of a line as a QString, copied outright rather than pooled like symbol names.
QString latin1(QByteArrayView v)
{
    return QString::fromLatin1(v);
}

// Header text of a "COMMENT" line: from its eleventh character up to the last ";" before the
// run of ";" that ends the line; null when the line holds none.
QByteArrayView commentHeader(QByteArrayView line)
{
    // Strips the trailing run of ";" first. For "COMMENT___FUNC f;x;;" (20 characters), end drops
    // to 18, the body is "FUNC f;x" and the header is "FUNC f".
    qsizetype end = line.size();
    while (end > 0 && line[end - 1] == ';')
        --end;
    // A line with nothing after its first ten characters gives a null view, so the routine keeps
    // no comment.
    if (end <= 10)
        return QByteArrayView();
    const QByteArrayView body = line.sliced(10, end - 10);
    const qsizetype semi = body.lastIndexOf(';');
    // Without an inner ";" the whole body after the first ten characters is returned.
    return semi >= 0 ? body.first(semi) : body;
}

// Source line of a routine: the value after the first ";" that is not at the end of the line.
qint32 routineSourceLine(QByteArrayView line)
{
    const qsizetype semi = line.indexOf(';');
    if (semi < 0 || semi + 1 >= line.size())
        return 1;
    LineCursor c(line, semi + 1);
    const qint64 v = c.value();
    return v >= 1 && v <= INT32_MAX ? qint32(v) : 1;
}

} // namespace

// Entry point of the definition part: one reader, and so one set of part and unit flags, per call.
void readDefinitionPart(SymbolReaderContext& ctx)
{
    DefinitionReader(ctx).run();
}

void DefinitionReader::run()
{
    // A negative boundary counts as zero, so no record is read.
    m_end = qMax(m_ctx.boundary, 0);
    // Multi-line records move i to their last line, so the loop's ++i lands on the next record.
    for (int i = 0; i < m_end; ++i) {
        if (!record(i))
            return; // a routine could not be entered: the definition part ends here
    }
    // After the last record, declarations still waiting for a type get one more attempt, with all
    // set.
    retryDeferred(true);
}

bool DefinitionReader::record(int& i)
{
    const QByteArrayView line = m_ctx.line(i);
    // A line matching none of these prefixes is passed over. Only routine records can stop the
    // definition part by returning false.
    if (startsWith(line, "TYPE"))
        declarationRecord(i, SymKind::Type);
    else if (startsWith(line, "VAR"))
        declarationRecord(i, SymKind::Variable);
    else if (startsWith(line, "CONST"))
        declarationRecord(i, SymKind::Constant);
    else if (startsWith(line, "PROCESS"))
        return routineRecord(i, Routine::Process);
    else if (startsWith(line, "PROC "))
        return routineRecord(i, Routine::Procedure);
    else if (startsWith(line, "X_PROC"))
        return routineRecord(i, Routine::ExternalProcedure);
    else if (startsWith(line, "FUNC"))
        return routineRecord(i, Routine::Function);
    else if (startsWith(line, "X_FUNC"))
        return routineRecord(i, Routine::ExternalFunction);
    else if (startsWith(line, "FILE"))
        fileRecord(i);
    else if (startsWith(line, "PROGRAM"))
        programRecord(i);
    else if (startsWith(line, "UNIT"))
        unitRecord(i);
    else if (startsWith(line, "IMPLEMENT"))
        implementRecord(i);
    else if (startsWith(line, "END_UNIT")) {
        // After END_UNIT, declarations are visible again but no longer go into a unit's exports.
        m_exported = false;
        m_visible = true;
    } else if (startsWith(line, "INCLUDE")) {
        // The kind is only stored here and is handed to the next FILE record's registration.
        m_fileKind = 2;
    } else if (startsWith(line, "MAIN")) {
        m_visible = true;
        m_fileKind = 0;
    }
    return true;
}

void DefinitionReader::fileRecord(int i)
{
    LineCursor c(m_ctx.line(i));
    const QString name = latin1(c.name());
    // A second word "UNIT" marks the file as a unit file; otherwise the kind left by earlier
    // records is kept.
    if (c.nextWord() == QByteArrayView("UNIT"))
        m_fileKind = 1;
    // RegisterFile may change the unit index through its reference argument, and later records use
    // the changed value.
    qint32 unitIndex = m_unitIndex;
    const int number = m_db.RegisterFile(name, m_fileKind, unitIndex);
    m_unitIndex = unitIndex;
    m_fileNumber = number;
}

void DefinitionReader::programRecord(int i)
{
    LineCursor c(m_ctx.line(i));
    const QString name = latin1(c.name());
    // Entry 0 is reset and named after the program only while no unit is current; it takes the
    // file name of the last FILE record.
    if (m_unitIndex == 0) {
        TDict& u = m_db.unit(0);
        u.clear();
        u.fileName = m_db.file(m_fileNumber).fileName;
        u.unitName = name;
    }
    // Private declarations now go to whatever unit is current.
    m_privateUnit = m_unitIndex;
    m_fileKind = 0;
    m_currentFileName = QStringLiteral("Global");
    m_visible = true;
    m_exported = false;
}

void DefinitionReader::unitRecord(int i)
{
    LineCursor c(m_ctx.line(i));
    const QString name = latin1(c.name());
    m_systemPart = false;
    const int entry = m_db.freeUnitEntry();
    TDict& u = m_db.unit(entry);
    u.clear();
    const QString fileName = m_db.file(m_fileNumber).fileName;
    // Without a file name from a FILE record, the unit's name stands in as its file name.
    u.fileName = fileName.isEmpty() ? name : fileName;
    u.unitName = name;
    m_currentFileName = fileName;
    // Only a registered file (number above 0) records this unit as its own.
    if (m_fileNumber > 0)
        m_db.file(m_fileNumber).unitIndex = entry;
    m_unitIndex = entry;
    m_privateUnit = entry;
    m_visible = true;
    // Until END_UNIT or IMPLEMENT, visible declarations are entered both into this unit's exports
    // and into entry 0.
    m_exported = true;
    m_fileKind = 1;
    m_db.addFunctionListLine(latin1(m_ctx.line(i)));
}

void DefinitionReader::implementRecord(int i)
{
    LineCursor c(m_ctx.line(i));
    const QString name = latin1(c.name());
    m_systemPart = false;
    int match = -1;
    // Only entries up to the current unit index are searched, and the first one with that
    // non-empty name wins.
    for (int u = 0; u <= m_unitIndex && u < m_db.unitCount(); ++u) {
        if (!m_db.unit(u).unitName.isEmpty() && m_db.unit(u).unitName == name) {
            match = u;
            break;
        }
    }
    // Implementing the program unit returns to the visible global part with file number 1, and
    // adds "MAIN" to the function list.
    if (match == 0) {
        m_visible = true;
        m_exported = false;
        m_fileNumber = 1;
        m_fileKind = 0;
        m_currentFileName = QStringLiteral("Global");
        m_db.addFunctionListLine(QStringLiteral("MAIN"));
        return;
    }
    // Any other implementation is a private part. With no match, private symbols keep going to the
    // unit chosen before.
    m_visible = false;
    m_fileKind = 1;
    if (match > 0)
        m_privateUnit = match;
}

bool DefinitionReader::enterInto(int unitIndex, bool exports, tSymbDef* s)
{
    TDict& u = m_db.unit(unitIndex);
    // The exports and the private dictionary of a unit are separate, so one name can sit in both.
    NameDictionary& dict = exports ? u.exports : u.dictionary;
    if (!dict.add(s->name, s))
        return false;
    (exports ? u.exportNames : u.names).append(s->name);
    // While declarations wait for types, each new key is noted so that the retry can check it.
    if (m_waiting > 0)
        m_enteredSinceRetry.push_back(NameDictionary::keyOf(s->name));
    return true;
}

bool DefinitionReader::enterPrivate(tSymbDef* s)
{
    // No PROGRAM or UNIT record has come yet. The symbol is reported and not entered, and true
    // keeps the caller from also calling it a duplicate.
    if (m_privateUnit < 0) {
        m_ctx.report(QStringLiteral("noUnit"), SymbolMessage::Kind::Error,
                     QStringLiteral("%1: declarations outside of any unit are not shown (%2)")
                         .arg(m_ctx.fileName, s->name));
        return true; // already reported; not a duplicate
    }
    return enterInto(m_privateUnit, false, s);
}

void DefinitionReader::duplicate(const QString& name, int lineIndex)
{
    Q_UNUSED(lineIndex);
    m_ctx.report(QStringLiteral("duplicate"), SymbolMessage::Kind::ErrorIgnore,
                 QStringLiteral("Attempt to add duplicate identifier\r") + name);
}

void DefinitionReader::declarationRecord(int& i, quint8 kind)
{
    // Kept because parseDeclaration moves i over continuation lines, while messages and deferral
    // need the first line.
    const int first = i;
    if (m_systemPart || m_visible) // the large dictionary's memory is fetched while the line is read
        m_db.unit(0).dictionary.prefetch(LineCursor(m_ctx.line(i)).name());
    tSymbDef* s = m_db.newSymbol();
    const QString awaited = parseDeclaration(s, i, kind);
    s->definingFile = m_currentFileName;
    // A declaration naming a type not yet known is deferred, but it is still entered below.
    if (!awaited.isEmpty())
        defer(s, first, kind, awaited);

    const bool isType = kind == SymKind::Type;
    // The system part lasts until the first UNIT or IMPLEMENT record, and everything in it goes
    // into entry 0 and the system tree.
    if (m_systemPart) {
        s->definingFile = QStringLiteral("SYSTEM");
        if (enterInto(0, false, s))
            m_db.systemTreeSymbols.push_back(s);
        else if (isType)
            m_ctx.report(QStringLiteral("errorAdding"), SymbolMessage::Kind::ErrorIgnore,
                         QStringLiteral("Error adding\r%1\rto identifier list!").arg(s->name));
        else
            duplicate(s->name, first);
    } else if (m_visible) {
        // An exported name that clashes in the unit's exports is not tried in entry 0 and is
        // reported as a duplicate.
        bool ok = true;
        if (m_exported) {
            s->exported = true;
            ok = enterInto(m_unitIndex, true, s);
        }
        if (ok && enterInto(0, false, s))
            m_db.projectTreeSymbols.push_back(s);
        else if (isType && ok)
            m_ctx.report(QStringLiteral("errorAdding"), SymbolMessage::Kind::ErrorIgnore,
                         QStringLiteral("Error adding\r%1\rto identifier list!").arg(s->name));
        else
            duplicate(s->name, first);
    } else if (!enterPrivate(s)) {
        duplicate(s->name, first);
    }
    // Each new type may be the one deferred declarations wait for, so a partial retry follows
    // every type record.
    if (isType)
        retryDeferred(false);
}

bool DefinitionReader::routineRecord(int& i, Routine which)
{
    const QByteArrayView line = m_ctx.line(i);
    const bool external = which == Routine::ExternalProcedure || which == Routine::ExternalFunction;
    const bool process = which == Routine::Process;
    const bool function = which == Routine::Function || which == Routine::ExternalFunction;

    tSymbDef* s = m_db.newSymbol();
    LineCursor c(line);
    s->name = m_ctx.names.text(c.name());
    s->kind = process ? SymKind::Process : function ? SymKind::Function : SymKind::Procedure;
    s->typeCode = process ? TypeCode::Process : function ? TypeCode::Function : TypeCode::Procedure;
    s->size = typeInfo(s->typeCode).size;
    s->category = typeInfo(s->typeCode).category;
    s->sourceLine = routineSourceLine(line);
    s->fileNumber = m_fileNumber;
    s->definingFile = m_currentFileName;

    int j = i + 1;
    // An optional COMMENT line right after the routine line supplies its header.
    if (j < m_end && startsWith(m_ctx.line(j), "COMMENT")) {
        const QByteArrayView header = commentHeader(m_ctx.line(j));
        if (!header.isNull())
            s->comment = m_ctx.names.text(header);
        // Non-process routines in the system or visible part, and every external routine, go to
        // the function list. Headers starting with "INTERRUPT" in any case are kept out of
        // completions.
        if ((!process && (m_systemPart || m_visible)) || external) {
            m_db.addFunctionListLine(s->comment);
            if (!s->comment.startsWith(QLatin1String("INTERRUPT"), Qt::CaseInsensitive)) {
                m_db.routineCompletions.push_back({s->name, s->comment});
                if (m_ctx.hooks.addRoutineCompletion)
                    m_ctx.hooks.addRoutineCompletion(s->name, s->comment);
            }
        }
        ++j;
    }
    // External routines have no locals; i stays on the comment line, or on the routine line when
    // there is none. The routine is entered into entry 0, then into the current unit's exports.
    if (external) {
        i = j - 1;
        s->exported = true;
        bool ok = enterInto(0, false, s);
        if (ok) {
            m_db.projectTreeSymbols.push_back(s);
            ok = enterInto(m_unitIndex, true, s);
        }
        if (!ok)
            duplicate(s->name, i);
        return true;
    }
    // Locals follow only directly after the routine line or its comment.
    if (j < m_end && startsWith(m_ctx.line(j), process ? "PLOCAL" : "LOCAL"))
        readLocals(s, j, process);
    i = j; // the line after the routine's records is passed over

    bool ok = true;
    // A process in the system part is not a system symbol; with m_visible set it goes to the
    // project tree instead.
    if (m_systemPart && !process) {
        s->definingFile = QStringLiteral("SYSTEM");
        ok = enterInto(0, false, s);
        if (ok)
            m_db.systemTreeSymbols.push_back(s);
    } else if (m_visible) {
        ok = enterInto(0, false, s);
        if (ok)
            m_db.projectTreeSymbols.push_back(s);
    } else {
        ok = enterPrivate(s);
    }
    if (ok)
        return true;
    // A duplicate plain function asks for a recompile and ends the whole definition part; other
    // kinds are reported and reading goes on.
    if (which == Routine::Function) {
        m_ctx.reportRecompile();
        return false;
    }
    duplicate(s->name, i);
    return true;
}

void DefinitionReader::readLocals(tSymbDef* routine, int& j, bool process)
{
    struct LocalKind {
        const char* keyword;
        quint8 kind;
        quint8 storage;
    };
    // Line prefix, symbol kind and storage class of each local record of procedures and functions.
    static const LocalKind locals[] = {{"LOCALV", SymKind::LocalVariable, Storage::Local},
                                       {"LOCALP", SymKind::RefParam, Storage::LocalVarRef},
                                       {"LOCALT", SymKind::LocalType, Storage::Unknown},
                                       {"LOCALC", SymKind::LocalConstant, Storage::Immediate}};
    // Process locals are read as ordinary variables, types and constants, and the variables have
    // global RAM storage.
    static const LocalKind processLocals[] = {{"PLOCALV", SymKind::Variable, Storage::GlobalRam},
                                              {"PLOCALT", SymKind::Type, Storage::Unknown},
                                              {"PLOCALC", SymKind::Constant, Storage::Immediate}};
    tMemberList* members = m_db.newMemberList();
    members->reserve(8);
    routine->members = members;
    // Stops at the first line without a matching prefix, leaving j on it for routineRecord.
    for (; j < m_end; ++j) {
        const QByteArrayView line = m_ctx.line(j);
        const LocalKind* found = nullptr;
        for (const LocalKind& k : process ? std::span<const LocalKind>(processLocals)
                                          : std::span<const LocalKind>(locals)) {
            if (startsWith(line, k.keyword)) {
                found = &k;
                break;
            }
        }
        if (!found)
            return;
        const int first = j;
        tSymbDef* local = m_db.newSymbol();
        local->storageClass = found->storage;
        // parseDeclaration may move j over continuation lines of the local.
        const QString awaited = parseDeclaration(local, j, found->kind);
        local->definingFile = m_currentFileName;
        if (!awaited.isEmpty())
            defer(local, first, found->kind, awaited);
        // Locals beyond kMemberSlots are still parsed, and deferred if needed, but not attached;
        // each one is reported.
        if (members->size() < size_t(kMemberSlots)) {
            members->push_back(local);
        } else {
            m_ctx.reportDamage(QStringLiteral("locals"), first,
                               QStringLiteral("%1 has more than %2 locals; the rest are not shown")
                                   .arg(routine->name)
                                   .arg(kMemberSlots));
        }
    }
}
