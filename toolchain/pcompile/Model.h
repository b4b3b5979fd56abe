#pragma once
// Types, symbols, scopes and units of one compilation.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

namespace pc {

// Type codes as the symbol file names them.
enum TypeCode {
    tNamed = 0, tByte = 1, tChar, tBoolean, tInteger, tWord, tPointer, tLongInt, tLongWord, tFloat,
    tWord64, tInt64, tFix64, tDouble, tArray, tString, tBitSet8, tBitSet16, tEnum, tRecord,
    tDeviceLock, tSemaphore, tPipe, tFile, tBit8, tBit16, tProcedure, tFunction, tProcess, tTask,
    tSysTimer8, tSysTimer, tSysTimer32, tPointerTarget, tInt8
};

const char* typeKeyword(int code);
int typeCodeForKeyword(const QString& upperWord); // -1 when the word is no type keyword
int simpleTypeSize(int code);

struct Type;
struct Symbol;
using TypeRef = std::shared_ptr<Type>;
using SymbolRef = std::shared_ptr<Symbol>;

struct Dim {
    qint64 low = 0;
    qint64 count = 0;
};

struct EnumValue {
    QString name;
    qint64 value = 0;
};

struct Type {
    int code = tByte;
    QString name;             // declared name of a named type
    int size = 1;
    QVector<Dim> dims;        // arrays: up to four
    TypeRef element;          // arrays, pipes, files: element; pointers: target; bit sets: enumeration
    QList<SymbolRef> fields;  // records
    QVector<EnumValue> values;// enumerations
    int pipeDepth = 0;
};

enum class SymKind { Type, Var, Const, Proc, Func, Process, Param, VarParam, Local, LocalType, LocalConst, EnumValue, Unit, Field };
enum class Storage { None, Ram, Eeprom, Rom, Imm, Frame, Io };

struct Routine {
    QList<SymbolRef> params;
    QList<SymbolRef> locals;   // local types, constants and variables in order
    TypeRef result;
    QString header;            // the heading as written, ending with ";"
    bool hasBody = false;
    bool isInterrupt = false;
    bool isExternal = false;   // declared in a precompiled unit
    bool resultSet = false;
    int bodyLine = 0;
    quint32 codeStart = 0;     // byte address
    quint32 codeEnd = 0;       // address of the last instruction word
    int frameSize = 0;
};

struct Symbol {
    QString name;
    SymKind kind = SymKind::Var;
    TypeRef type;
    Storage storage = Storage::None;
    qint64 value = 0;          // address or constant value
    int file = 0;
    int line = 1;
    int col = 1;
    bool used = false;
    bool exported = false;     // declared in a unit's interface
    bool system = false;
    QByteArray romData;        // ROM constants: their bytes
    std::shared_ptr<Routine> routine;
};

// A scope keeps names in order of declaration and finds them without regard to case.
class Scope {
public:
    explicit Scope(Scope* parent = nullptr) : m_parent(parent) {}
    bool add(const SymbolRef& s); // false when the name is taken in this scope
    SymbolRef findLocal(const QString& name) const;
    SymbolRef find(const QString& name) const;
    const QList<SymbolRef>& symbols() const { return m_order; }
    Scope* parent() const { return m_parent; }
    void setParent(Scope* p) { m_parent = p; }
    // Extra scopes searched after this one and before the parent (the interfaces of used units).
    void addImport(const Scope* s) { m_imports.append(s); }

private:
    Scope* m_parent;
    QHash<QString, SymbolRef> m_byName;
    QList<SymbolRef> m_order;
    QList<const Scope*> m_imports;
};

struct Unit {
    QString name;
    int file = -1;
    bool isProgram = false;
    bool fromPcu = false;
    bool hasInit = false;      // has a start-up block the program calls first
    QString sourcePath;
    QStringList uses;
    Scope interface;           // exports (the program keeps everything here)
    Scope implementation{&interface};
    QString interfaceText;     // source text of the interface part, stored in the compiled unit
    int index = 0;             // 0 = program
};

} // namespace pc
