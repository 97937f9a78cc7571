// The table file format as the reader sees it: cells of every type, edge cases of the layout, and
// damaged files, each of which must be refused with an error naming the file and the fault.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "LogCapture.h"
#include "TableBytes.h"
#include "game/data/DBFileBase.h"
#include "game/data/NdbDataManager.h"

using namespace excel2db_read::excel2db;

namespace {

const std::string kPath = "package_data_prototype/T_Test";

// Drops the result of Parse, so callers must check IsLoaded before they touch the data.
DBFileBase Parsed(const std::vector<std::uint8_t>& bytes) {
    DBFileBase file;
    file.Parse(kPath, bytes);
    return file;
}

// A row class taking every kind of value, for the binding tests.
class AllKindsRow {
public:
    static const BeanType<AllKindsRow>& beanType() {
        // Built once, on first use. The strings are what a column's setter name is matched
        // against, so a setter left out here can't be found.
        static const BeanType<AllKindsRow> type(
            "AllKindsRow", {{"SetPid", &AllKindsRow::SetPid},       {"SetRate", &AllKindsRow::SetRate},
                            {"SetBig", &AllKindsRow::SetBig},       {"SetName", &AllKindsRow::SetName},
                            {"SetTags", &AllKindsRow::SetTags},     {"SetSteps", &AllKindsRow::SetSteps},
                            {"SetWeights", &AllKindsRow::SetWeights}, {"SetIds", &AllKindsRow::SetIds},
                            {"SetSpans", &AllKindsRow::SetSpans},   {"Setx", &AllKindsRow::Setx}});
        return type;
    }
    void SetPid(std::int32_t v) { pid = v; }
    void SetRate(float v) { rate = v; }
    void SetBig(std::int64_t v) { big = v; }
    void SetName(std::string v) { name = std::move(v); }
    void SetTags(std::vector<std::string> v) { tags = std::move(v); }
    void SetSteps(std::vector<std::int32_t> v) { steps = std::move(v); }
    void SetWeights(std::vector<float> v) { weights = std::move(v); }
    void SetIds(std::vector<std::int64_t> v) { ids = std::move(v); }
    void SetSpans(std::vector<double> v) { spans = std::move(v); }
    // Counts its calls, because a call with zero would otherwise look the same as no call.
    void Setx(std::int32_t v) { x = v; ++xCalls; }

    std::int32_t pid = 0;
    float rate = 0.0f;
    std::int64_t big = 0;
    std::string name;
    std::vector<std::string> tags;
    std::vector<std::int32_t> steps;
    std::vector<float> weights;
    std::vector<std::int64_t> ids;
    std::vector<double> spans;
    std::int32_t x = 0;
    int xCalls = 0;
};

class AllKindsManager final : public NdbDataManager<AllKindsRow> {
public:
    // This name ends the path in the manager's messages, package_data_prototype/T_Test, which the
    // tests below compare.
    std::string GetNdbName() const override { return "T_Test"; }
    const BeanType<AllKindsRow>& GetBeanType() const override { return AllKindsRow::beanType(); }
    bool InitHashData() override { return Init(); }
};

}  // namespace

TEST(TableReader, IntAndFloatCellsHaveTheDocumentedBytes) {
    TableBytes t;
    t.names = {"pid", "rate"};
    t.types = "if";
    t.records = 1;
    t.Int(1).Float(1.0f);
    const auto bytes = t.Build();
    // The data block is the last 8 bytes.
    const std::vector<std::uint8_t> tail(bytes.end() - 8, bytes.end());
    EXPECT_EQ(tail, (std::vector<std::uint8_t>{0x00, 0x00, 0x00, 0x01, 0x3F, 0x80, 0x00, 0x00}));
    const DBFileBase file = Parsed(bytes);
    ASSERT_TRUE(file.IsLoaded()) << file.GetError();
    EXPECT_EQ(std::get<std::int32_t>(file.GetData()[0][0]), 1);
    EXPECT_EQ(std::get<float>(file.GetData()[0][1]), 1.0f);
}

TEST(TableReader, ReadsEveryCellType) {
    TableBytes t;
    t.names = {"i", "f", "l", "s", "j", "x", "y", "z", "k", "q"};
    t.types = "iflsjxyzk?";
    t.records = 1;
    // List cells are stored as one string with "#" between the pieces. An empty piece is kept in a
    // text list, and number pieces may have a sign or an exponent, as "+3" and "-1e3" do.
    t.Int(-7).Float(0.25f).Long(-5000000000).Str("héllo").Str("a##b").Str("1#-2#+3").Str("0.5#-1e3").Str(
        "9000000000#-1").Str("0.125#2.5");
    // "q" has an unknown code: no bytes at all.
    const DBFileBase file = Parsed(t.Build());
    ASSERT_TRUE(file.IsLoaded()) << file.GetError();
    const auto& row = file.GetData()[0];
    EXPECT_EQ(std::get<std::int32_t>(row[0]), -7);
    EXPECT_EQ(std::get<float>(row[1]), 0.25f);
    // Beyond the range of 32 bits, so a cell cut to an int would show.
    EXPECT_EQ(std::get<std::int64_t>(row[2]), -5000000000);
    EXPECT_EQ(std::get<std::string>(row[3]), "héllo");
    EXPECT_EQ(std::get<std::vector<std::string>>(row[4]), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(std::get<std::vector<std::int32_t>>(row[5]), (std::vector<std::int32_t>{1, -2, 3}));
    EXPECT_EQ(std::get<std::vector<float>>(row[6]), (std::vector<float>{0.5f, -1000.0f}));
    EXPECT_EQ(std::get<std::vector<std::int64_t>>(row[7]), (std::vector<std::int64_t>{9000000000, -1}));
    EXPECT_EQ(std::get<std::vector<double>>(row[8]), (std::vector<double>{0.125, 2.5}));
    // The column still takes a place in the row, with an empty value, so later columns keep their
    // positions.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(row[9]));
}

TEST(TableReader, EmptyStrings) {
    TableBytes t;
    t.names = {"s", "j"};
    t.types = "sj";
    t.records = 1;
    t.Str("").Str("");
    const DBFileBase file = Parsed(t.Build());
    ASSERT_TRUE(file.IsLoaded()) << file.GetError();
    EXPECT_EQ(std::get<std::string>(file.GetData()[0][0]), "");
    // Splitting an empty string gives one empty piece, not an empty list.
    EXPECT_EQ(std::get<std::vector<std::string>>(file.GetData()[0][1]), (std::vector<std::string>{""}));
}

TEST(TableReader, SpareBytesInBlocksAndAfterTheFileAreIgnored) {
    TableBytes t;
    t.names = {"pid", "name"};
    t.types = "is";
    t.records = 2;
    t.Int(4).Str("four").Int(5).Str("five");
    // The declared lengths include the spare bytes, so the reader has to find the next block by
    // the declared length. If it went on from the last name it used, it would take 0xEE for a type
    // code.
    t.spareNameBytes = 3;
    t.spareTypeBytes = 2;
    t.spareDataBytes = 5;
    auto bytes = t.Build();
    // Bytes after the data block lie outside all declared lengths and must not count as damage.
    bytes.insert(bytes.end(), {1, 2, 3, 4, 5, 6, 7});
    const DBFileBase file = Parsed(bytes);
    ASSERT_TRUE(file.IsLoaded()) << file.GetError();
    EXPECT_EQ(file.GetColumnNames(), (std::vector<std::string>{"pid", "name"}));
    EXPECT_EQ(file.GetColumnTypes(), (std::vector<char>{'i', 's'}));
    EXPECT_EQ(std::get<std::string>(file.GetData()[1][1]), "five");
}

TEST(TableReader, ZeroRecordsAndZeroFields) {
    TableBytes none;
    none.names = {"pid"};
    none.types = "i";
    AllKindsManager empty;
    ASSERT_TRUE(empty.InitFromBytes(none.Build()));
    EXPECT_TRUE(empty.GetBeanList().empty());

    TableBytes noFields;
    // With no columns a record takes no bytes, so three records fit in an empty data block and
    // still give three rows.
    noFields.records = 3;
    AllKindsManager blank;
    ASSERT_TRUE(blank.InitFromBytes(noFields.Build()));
    ASSERT_EQ(blank.GetBeanList().size(), 3u);
    EXPECT_EQ(blank.GetBeanList()[2].pid, 0);  // no setter called: the row is as constructed
}

TEST(TableReader, BindsColumnsToSettersByNameInAnyOrder) {
    TableBytes t;
    t.names = {"name", "pid", "x", "tags", "steps", "weights", "ids", "spans", "big", "rate"};
    t.types = "sisjxyzklf";
    t.records = 1;
    // The cells follow the column order, with nothing written for x: after 12 for pid comes "a#b"
    // for tags.
    t.Str("ball").Int(12).Str("a#b").Str("1#2").Str("0.5").Str("7").Str("2.25").Long(99).Float(0.5f);
    // "x" is one lower-case letter: its setter is "Setx". Its cell has an unknown type: no bytes.
    t.types[2] = '?';
    AllKindsManager m;
    ASSERT_TRUE(m.InitFromBytes(t.Build()));
    const AllKindsRow& row = m.GetBeanList().at(0);
    EXPECT_EQ(row.name, "ball");
    EXPECT_EQ(row.pid, 12);
    EXPECT_EQ(row.xCalls, 1);  // called with no value: the zero of its type
    EXPECT_EQ(row.x, 0);
    EXPECT_EQ(row.tags, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(row.steps, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(row.weights, (std::vector<float>{0.5f}));
    EXPECT_EQ(row.ids, (std::vector<std::int64_t>{7}));
    EXPECT_EQ(row.spans, (std::vector<double>{2.25}));
    EXPECT_EQ(row.big, 99);
    EXPECT_EQ(row.rate, 0.5f);
}

TEST(TableReader, UpperFirst) {
    const std::pair<const char*, const char*> cases[] = {
        {"pid", "Pid"},
        {"targetScore", "TargetScore"},
        {"valueC", "ValueC"},
        {"Document", "Document"},
        {"BuyItemTickets", "BuyItemTickets"},
        {"targeCombo", "TargeCombo"},
        {"x", "x"},                    // one letter is not a word of two
        {"ab cd-ef", "Ab Cd-Ef"},      // every word
        {"a b", "a b"},
        {"_ab", "_ab"},                // starts with "_", not a letter
        {"9ab", "9ab"},
        {"ab_cd", "Ab_cd"},            // "_" is a word character: one word
        {"", ""},
    };
    // Raises the first letter of each word of two or more characters and leaves the rest alone, so
    // "targetScore" keeps its capital S.
    for (const auto& [in, out] : cases) EXPECT_EQ(NdbDataManagerBase::UpperFirst(in), out) << in;
    EXPECT_EQ(NdbDataManagerBase::GetSetMethod("pid"), "SetPid");
    // This is why the row class registers the setter as "Setx" and not "SetX".
    EXPECT_EQ(NdbDataManagerBase::GetSetMethod("x"), "Setx");
}

// Damaged files: every one is refused whole, with an error that names the file and the fault.
struct DamageCase {
    const char* name;
    // A plain function pointer, so the lambdas in the list below must not capture anything.
    std::vector<std::uint8_t> (*make)();
    const char* fault;  // part of the logged message
};

// A sound file for the cases to damage: a 20-byte header of five ints (records at 0, columns at 4,
// then the lengths of the name, type and data blocks at 8, 12 and 16), 15 bytes of names, 2 type
// codes and 22 bytes of data.
std::vector<std::uint8_t> Sample() {
    TableBytes t;
    t.names = {"pid", "name"};
    t.types = "is";
    t.records = 2;
    t.Int(1).Str("one").Int(2).Str("two");
    return t.Build();
}

// Overwrites four bytes in place, big-endian like the rest of the file. It doesn't check the
// position: at + 4 must not pass the end of the bytes.
void PutInt(std::vector<std::uint8_t>& bytes, std::size_t at, std::int32_t value) {
    ByteBuffer b(0);
    b.WriteInt(value);
    const auto v = b.ToArray();
    std::copy(v.begin(), v.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

const DamageCase kDamage[] = {
    {"shorter than the header", [] { return std::vector<std::uint8_t>{0, 0, 0, 1, 0, 0}; }, "shorter than its 20-byte header"},
    {"data block cut short",
     [] {
         auto b = Sample();
         // The header still declares 22 data bytes, but 19 are left.
         b.resize(b.size() - 3);
         return b;
     },
     "cut short"},
    {"negative record count",
     [] {
         auto b = Sample();
         PutInt(b, 0, -1);
         return b;
     },
     "recordSize is negative"},
    {"negative name block length",
     [] {
         auto b = Sample();
         PutInt(b, 8, -20);
         return b;
     },
     "namebuflength is negative"},
    {"oversized data block length",
     [] {
         auto b = Sample();
         // The largest int: adding the other block lengths to it in 32 bits would overflow, so the
         // size check has to stand up to that.
         PutInt(b, 16, std::numeric_limits<std::int32_t>::max());
         return b;
     },
     "cut short"},
    {"more records than the data holds",
     [] {
         auto b = Sample();
         // A record needs at least 8 bytes here, 4 for the int and 4 for the string length. Three
         // need 24 and the block has 22.
         PutInt(b, 0, 3);
         return b;
     },
     "need at least"},
    {"absurd record count",
     [] {
         auto b = Sample();
         PutInt(b, 0, 50000000);
         return b;
     },
     "at most"},
    {"more columns than type codes",
     [] {
         auto b = Sample();
         // Three columns are declared, but the type block has two codes.
         PutInt(b, 4, 3);
         return b;
     },
     "type codes"},
    {"negative string length in a cell",
     [] {
         TableBytes t;
         t.names = {"name"};
         t.types = "s";
         t.records = 1;
         // The second int supplies bytes after the length, so the fault met is the negative length
         // and not a lack of data.
         t.Int(-4).Int(0);
         return t.Build();
     },
     "negative length"},
    {"oversized string length in a cell",
     [] {
         TableBytes t;
         t.names = {"name"};
         t.types = "s";
         t.records = 1;
         // Four bytes follow a length of 1000.
         t.Int(1000).Int(0);
         return t.Build();
     },
     "passes the end"},
    {"oversized column name",
     [] {
         TableBytes t;
         t.names = {"pid"};
         t.types = "i";
         auto b = t.Build();
         // Offset 20, right after the header, is the length of the first name. The block holds 7
         // bytes, so 400 runs out of it.
         PutInt(b, 20, 400);
         return b;
     },
     "column-name block"},
    {"a list piece that is no number",
     [] {
         TableBytes t;
         t.names = {"steps"};
         t.types = "x";
         t.records = 1;
         // Pieces are counted from zero, so "two" is piece 1.
         t.Str("1#two");
         return t.Build();
     },
     "piece 1 \"two\" is not a whole number"},
};

TEST(TableReader, DamagedFilesAreRefusedWithTheFileAndTheFault) {
    for (const DamageCase& c : kDamage) {
        LogCapture log;
        DBFileBase file;
        EXPECT_FALSE(file.Parse(kPath, c.make())) << c.name;
        // Neither rows nor column names may remain, so a caller can't go on with half a table.
        EXPECT_TRUE(file.GetData().empty()) << c.name;
        EXPECT_TRUE(file.GetColumnNames().empty()) << c.name;
        EXPECT_TRUE(log.has("Error reading from " + kPath + ". Message = ")) << c.name << "\n" << log.all();
        EXPECT_TRUE(log.has(c.fault)) << c.name << "\n" << log.all();
    }
}

TEST(TableReader, ColumnWithoutSetterOrOfTheWrongTypeFailsTheTable) {
    struct Case {
        const char* column;
        char type;
        const char* fault;
    };
    // The file itself is well formed in these cases; what fails is matching its columns to the
    // setters. The last one shows that a whole number is not converted for a setter that takes a
    // decimal.
    const Case cases[] = {
        {"colour", 'i', "column \"colour\" has no setter SetColour in AllKindsRow"},
        {"pid", 's', "column \"pid\" holds text (\"s\"), but SetPid in AllKindsRow takes a 32-bit whole number"},
        {"rate", 'i', "but SetRate in AllKindsRow takes a decimal number"},
    };
    for (const Case& c : cases) {
        TableBytes t;
        t.names = {"name", c.column};
        // The std::string is needed: adding a char to the literal "s" would move a pointer instead
        // of joining text.
        t.types = std::string("s") + c.type;
        t.records = 1;
        t.Str("a");
        // The cell is written as its type code says, so the bytes parse and the binding is the one
        // thing wrong.
        c.type == 's' ? t.Str("b") : t.Int(1);
        LogCapture log;
        AllKindsManager m;
        EXPECT_FALSE(m.InitFromBytes(t.Build())) << c.column;
        // The good "name" column doesn't save the table: one column that can't be bound leaves no
        // rows at all.
        EXPECT_TRUE(m.GetBeanList().empty());
        EXPECT_TRUE(log.has("Table package_data_prototype/T_Test: ")) << log.all();
        EXPECT_TRUE(log.has(c.fault)) << log.all();
    }
}
