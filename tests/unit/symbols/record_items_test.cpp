/*
 * Unit tests for record-field completion and declaration listings. RecordItemNames resolves a path
 * of names, dots, "^" and indices to a record's field names, and SplitRecordPath cuts such a path
 * into parts. DeclarationListing describes a type symbol, and CompletionRequestAt decides what to
 * complete from the caret. The RecordItemsTest fixture builds the symbol database by hand in
 * SetUp, so the path tests read no file. Every member list holds a header symbol with the record's
 * name first and the fields after it. An array of records is modelled as an array whose element
 * symbol has record type and the record's member list.
 */
#include "symbols/RecordItems.h"

#include <gtest/gtest.h>

namespace {

// Program "Main.pas" (unit 0) with a record type TSample (Value, Mode, Name, Inner: TInner),
// record TInner (Zeta, Alpha), record TLog (Entries: array of TInner); variables Sample: TSample,
// Current: ^TSample, Count: Byte, History: array of TSample, Log: TLog;
// unit "Leds.pas" (unit 1) exports LedRec: TInner.
class RecordItemsTest : public ::testing::Test {
protected:
    // File names are set first so that RecordItemNames can match the calling file to a unit.
    // TInner is built before TSample because TSample's Inner field is pointed at TInner's members.
    void SetUp() override
    {
        db.unit(0).fileName = QStringLiteral("Main.pas");
        db.unit(1).fileName = QStringLiteral("Leds.pas");
        tMemberList* inner = record(QStringLiteral("TInner"), {{"Zeta", TypeCode::Byte}, {"Alpha", TypeCode::Word}});
        tMemberList* sample = record(QStringLiteral("TSample"), {{"Value", TypeCode::Word},
                                                                 {"Mode", TypeCode::Enum},
                                                                 {"Name", TypeCode::String},
                                                                 {"Inner", TypeCode::Record}});
        // back() is Inner, the last field pushed by record, so it gets TInner's fields as its
        // members.
        sample->back()->members = inner;
        add(0, false, "Sample", TypeCode::Record, 0, sample);
        // Current has pointer type with Record as element type and shares TSample's members, so it
        // offers the same fields as Sample.
        add(0, false, "Current", TypeCode::Pointer, TypeCode::Record, sample);
        add(0, false, "Count", TypeCode::Byte, 0, nullptr);
        // LedRec goes into unit 1's exports rather than its dictionary, so Main.pas can reach it
        // only as another unit's export.
        add(1, true, "LedRec", TypeCode::Record, 0, inner);
        // History has no members of its own; its fields are reachable only through the array's
        // element symbol.
        add(0, false, "History", TypeCode::Array, TypeCode::Record, nullptr)->array = arrayOf(sample);
        tMemberList* log = record(QStringLiteral("TLog"), {{"Entries", TypeCode::Array}});
        // Entries, TLog's only field, is an array of TInner, which gives a path with an index
        // inside a record.
        log->back()->array = arrayOf(inner);
        add(0, false, "Log", TypeCode::Record, 0, log);
    }

    // An array whose elements are records with these fields.
    const tArrDef* arrayOf(const tMemberList* fields)
    {
        tSymbDef* element = db.newSymbol();
        element->typeCode = TypeCode::Record;
        element->members = fields;
        tArrDef* a = db.newArray();
        a->element = element;
        return a;
    }

    // Slot 0 of the returned list is a header symbol named after the type, and the fields follow
    // in the given order. RecordItemNames and DeclarationListing rely on that first slot not being
    // a field.
    tMemberList* record(const QString& name, std::initializer_list<std::pair<const char*, quint8>> fields)
    {
        tMemberList* list = db.newMemberList();
        tSymbDef* header = db.newSymbol();
        header->name = name;
        list->push_back(header);
        for (const auto& [field, type] : fields) {
            tSymbDef* m = db.newSymbol();
            m->name = QString::fromLatin1(field);
            m->typeCode = type;
            list->push_back(m);
        }
        return list;
    }

    // The symbol goes into the unit's exports when exported is true, otherwise into its private
    // dictionary. It is returned so a caller can attach more, such as an array.
    tSymbDef* add(int unit, bool exported, const char* name, quint8 type, quint8 element, const tMemberList* members)
    {
        tSymbDef* s = db.newSymbol();
        s->name = QString::fromLatin1(name);
        s->kind = SymKind::Variable;
        s->typeCode = type;
        s->elementType = element;
        s->members = members;
        (exported ? db.unit(unit).exports : db.unit(unit).dictionary).add(s->name, s);
        return s;
    }

    SymbolDatabase db;
};

// Field names come back sorted: TSample declares Value, Mode, Name, Inner but yields Inner, Mode,
// Name, Value. The file is matched to its unit without regard to case, and a pointer, with or
// without "^", leads to its record. An unknown last name keeps the fields reached so far. Text
// inside brackets is ignored. A path ending on a non-record, on an array itself, or on nothing
// gives nullopt.
TEST_F(RecordItemsTest, FieldsOfRecordsPointersAndPaths)
{
    const QStringList sampleFields = {"Inner", "Mode", "Name", "Value"};
    const struct {
        const char* file;
        const char* word;
        std::optional<QStringList> expected;
    } cases[] = {
        {"/p/Main.pas", "Sample", sampleFields},
        {"/p/MAIN.PAS", "sample", sampleFields},
        {"/p/Main.pas", "Current", sampleFields},    // pointer to a record
        {"/p/Main.pas", "Current^", sampleFields},
        {"/p/Main.pas", "Sample.Inner", QStringList({"Alpha", "Zeta"})},
        {"/p/Main.pas", "Current^.inner", QStringList({"Alpha", "Zeta"})},
        {"/p/Main.pas", "Sample.Missing", sampleFields}, // an unknown field keeps the list
        {"/p/Main.pas", "Sample.Value.X", std::nullopt}, // a field without members
        {"/p/Main.pas", "Count", std::nullopt},
        {"/p/Main.pas", "Nothing", std::nullopt},
        {"/p/Main.pas", "", std::nullopt},
        {"/p/Main.pas", "LedRec", QStringList({"Alpha", "Zeta"})}, // another unit's export
        {"/p/Defs.inc", "Sample", sampleFields},                   // a file of no unit
        // an element of an array of records, also inside a record, whatever the index says
        {"/p/Main.pas", "History[0]", sampleFields},
        {"/p/Main.pas", "History[i + Tab[2]].Inner", QStringList({"Alpha", "Zeta"})},
        {"/p/Main.pas", "Log.Entries[k.n]", QStringList({"Alpha", "Zeta"})},
        {"/p/Main.pas", "History", std::nullopt}, // the array itself has no fields
    };
    for (const auto& c : cases)
        EXPECT_EQ(RecordItemNames(db, QString::fromLatin1(c.file), QString::fromLatin1(c.word)), c.expected)
            << c.file << " " << c.word;
}

// Each part records its name, a pointer value of 1 when "^" follows it, and whether it was
// indexed. A dot inside brackets does not split, so "Log.Entries[k.n]^.x" gives three parts. A
// path of 200 dots is cut to kMaxRecordParts parts.
TEST(RecordPath, SplitBoundedWithPointerFlags)
{
    const QList<TRecordItems> parts = SplitRecordPath(QStringLiteral("a^.b.c^"));
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(parts[0].name, QStringLiteral("a"));
    EXPECT_EQ(parts[0].pointer, 1);
    EXPECT_EQ(parts[1].pointer, 0);
    EXPECT_EQ(parts[2].name, QStringLiteral("c"));
    EXPECT_EQ(SplitRecordPath(QString(200, QLatin1Char('.'))).size(), kMaxRecordParts);

    const QList<TRecordItems> indexed = SplitRecordPath(QStringLiteral("Log.Entries[k.n]^.x"));
    ASSERT_EQ(indexed.size(), 3);
    EXPECT_EQ(indexed[1].name, QStringLiteral("Entries"));
    EXPECT_TRUE(indexed[1].indexed);
    EXPECT_EQ(indexed[1].pointer, 1);
    EXPECT_FALSE(indexed[2].indexed);
}

// A listing begins with the unit line, then an empty line, then the type's name. The unit line
// uses the defining file's base name without extension, or "SYSTEM" as given. A record lists each
// field with its type name, skipping members[0], here nullptr, and gives nothing without members.
// An enumeration skips slot 0 of its name list, the type name. A pointer to a record names the
// record through baseType, and other pointers name only the element type. A function shows its
// comment; a Byte with no members gives an empty list.
TEST(DeclarationListing, ByTypeCode)
{
    tSymbDef field[3];
    const char* names[] = {"Value", "Mode", "Name"};
    const quint8 types[] = {TypeCode::Word, TypeCode::Enum, TypeCode::String};
    tMemberList members = {nullptr};
    for (int k = 0; k < 3; ++k) {
        field[k].name = QString::fromLatin1(names[k]);
        field[k].typeCode = types[k];
        members.push_back(&field[k]);
    }
    tSymbDef rec;
    rec.name = QStringLiteral("TSample");
    rec.typeCode = TypeCode::Record;
    rec.definingFile = QStringLiteral("/p/Leds.pas");
    rec.members = &members;
    EXPECT_EQ(DeclarationListing(rec), QStringList({"Export from Unit: Leds", "", "TSample", "  Value : Word",
                                                    "  Mode : Enum", "  Name : String"}));
    rec.members = nullptr;
    EXPECT_TRUE(DeclarationListing(rec).isEmpty());

    tNameList colors;
    colors.set(0, QStringLiteral("TColor"));
    colors.set(1, QStringLiteral("Red"));
    colors.set(2, QStringLiteral("Green"));
    tSymbDef e;
    e.name = QStringLiteral("TColor");
    e.typeCode = TypeCode::Enum;
    e.definingFile = QStringLiteral("SYSTEM");
    e.enumeration = &colors;
    EXPECT_EQ(DeclarationListing(e),
              QStringList({"Export from Unit: SYSTEM", "", "Enumeration TColor", "  Red", "  Green"}));

    tSymbDef p;
    p.name = QStringLiteral("PSample");
    p.typeCode = TypeCode::Pointer;
    p.elementType = TypeCode::Record;
    p.baseType = &rec;
    p.definingFile = QStringLiteral("Main.pas");
    EXPECT_EQ(DeclarationListing(p).last(), QStringLiteral("  Pointer to Record \"TSample\""));
    p.elementType = TypeCode::Byte;
    EXPECT_EQ(DeclarationListing(p).last(), QStringLiteral("  Pointer to Byte"));

    tSymbDef f;
    f.typeCode = TypeCode::Function;
    f.comment = QStringLiteral("function Random: Word");
    f.definingFile = QStringLiteral("SYSTEM");
    EXPECT_EQ(DeclarationListing(f).last(), QStringLiteral("  function Random: Word"));
    f.typeCode = TypeCode::Byte;
    EXPECT_TRUE(DeclarationListing(f).isEmpty());
}

// A "." right before the caret, followed by the line's end or a blank, asks for fields. The path
// is taken back from the dot past any bracketed indices to a blank or "(". Otherwise the word
// before the caret is listed, stopping at a blank, tab, "=" or "(". "  Sample.x" at 9 gives an
// empty List text, and a "]" without a "[" gives an empty path.
TEST(CompletionRequest, KindAndTextAtTheCaret)
{
    using Kind = CompletionRequest::Kind;
    const struct {
        const char* line;
        int index;
        Kind kind;
        const char* text;
    } cases[] = {
        {"  Sample.", 9, Kind::Parameters, "Sample"},
        {"  Sample. x", 9, Kind::Parameters, "Sample"},
        {"  x := Current^.Inner.", 22, Kind::Parameters, "Current^.Inner"},
        {"  (Sample.", 10, Kind::Parameters, "Sample"},
        {"  Sample.V", 10, Kind::List, "V"},
        {"  Sample.x", 9, Kind::List, ""},  // not at the end nor before a blank
        {"  Led", 5, Kind::List, "Led"},
        {"\tx:=Led", 7, Kind::List, "Led"},
        {"  Show(Ne", 9, Kind::List, "Ne"},
        {"  x := History[0].", 18, Kind::Parameters, "History[0]"},
        {"  Log.Entries[a[1]].", 20, Kind::Parameters, "Log.Entries[a[1]]"},
        {"  Show(Items[2].", 16, Kind::Parameters, "Items[2]"},
        {"  x := 3].", 10, Kind::Parameters, ""}, // no "[" opens the bracket
        {"", 0, Kind::List, ""},
    };
    for (const auto& c : cases) {
        const CompletionRequest r = CompletionRequestAt(QString::fromLatin1(c.line), c.index);
        EXPECT_EQ(r.kind, c.kind) << c.line;
        EXPECT_EQ(r.text, QString::fromLatin1(c.text)) << c.line;
    }
}

} // namespace
