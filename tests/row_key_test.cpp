// The start of a table row, read by each of the key readers this processor
// has: the plain one, which other processors use, and the vector one.

#include "row_key.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using KeyReader = RowKey (*)(const char16_t*);

std::vector<std::pair<const char*, KeyReader>> Readers()
{
    std::vector<std::pair<const char*, KeyReader>> readers = {{"plain", &ReadRowKeyPlain}};
#if defined(__SSE2__)
    readers.emplace_back("sse2", &ReadRowKeySse2);
#endif
    return readers;
}

struct KeyCase {
    const char* name;
    std::u16string start; // exactly 16 characters
    bool form;
    std::int32_t year;
    std::int32_t month;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class RowKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(RowKeyTest, TellsTheTablesFormAndReadsTheKey)
{
    const KeyCase& c = GetParam();
    ASSERT_EQ(c.start.size(), std::size_t(kRowKeyLength));
    for (const auto& [name, read] : Readers()) {
        SCOPED_TRACE(name);
        const RowKey key = read(c.start.data());
        EXPECT_EQ(key.form, c.form);
        if (c.form) {
            EXPECT_EQ(key.year, c.year);
            EXPECT_EQ(key.month, c.month);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Starts, RowKeyTest, ::testing::Values(
    KeyCase{"FirstRow", u"174901\t1749.042\t", true, 1749, 1},
    KeyCase{"LastRow", u"201809\t2018.705\t", true, 2018, 9},
    KeyCase{"AllNines", u"999999\t99999999\t", true, 9999, 99},
    KeyCase{"AllZeros", u"000000\t........\t", true, 0, 0},
    KeyCase{"NoFirstTab", u"1749010174.042\t\t", false, 0, 0},
    KeyCase{"TabInTheYear", u"174901\t1749\t042\t", false, 0, 0},
    KeyCase{"TabRightAfterTheFirst", u"174901\t\t749.042\t", false, 0, 0},
    KeyCase{"TabRightBeforeTheSecond", u"174901\t1749.04\t\t", false, 0, 0},
    KeyCase{"NoSecondTab", u"174901\t1749.0421", false, 0, 0},
    KeyCase{"SignedYear", u"+74901\t1749.042\t", false, 0, 0},
    KeyCase{"BlankInTheMonth", u"1749 1\t1749.042\t", false, 0, 0},
    KeyCase{"ColonAfterTheNines", u"17490:\t1749.042\t", false, 0, 0},
    KeyCase{"SlashBeforeTheZero", u"/74901\t1749.042\t", false, 0, 0},
    // Characters above 255 whose low byte is a digit or a tab.
    KeyCase{"WideDigitInTheKey", u"17490\u0131\t1749.042\t", false, 0, 0},
    KeyCase{"FullwidthDigitInTheKey", u"\uff1174901\t1749.042\t", false, 0, 0},
    KeyCase{"WideTabAfterTheKey", u"174901\u01091749.042\t", false, 0, 0},
    KeyCase{"HighTabAtTheEnd", u"174901\t1749.042\u8009", false, 0, 0},
    KeyCase{"WideTabInTheYearIsNoTab", u"174901\t1749\u0109042\t", true, 1749, 1}),
    [](const auto& info) { return std::string(info.param.name); });

#if defined(__SSE2__)
// Random starts made of the characters that matter: the vector reader must
// agree with the plain one on every one of them.
TEST(RowKeyAgreementTest, VectorReaderAgreesWithThePlainOne)
{
    const std::u16string alphabet = u"0123456789\t.+- \u0109\u0130\u0139\uff10\u8009\uffff";
    std::mt19937 random(17490101);
    std::uniform_int_distribution<std::size_t> letter(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> place(0, kRowKeyLength - 1);
    std::u16string start = u"174901\t1749.042\t";
    int forms = 0;
    for (int i = 0; i < 200000; ++i) {
        std::u16string row = start;
        // Mostly near the table's form, so that both outcomes are common.
        const int changes = i % 4;
        for (int c = 0; c < changes; ++c)
            row[std::size_t(place(random))] = alphabet[letter(random)];
        const RowKey plain = ReadRowKeyPlain(row.data());
        const RowKey vector = ReadRowKeySse2(row.data());
        ASSERT_EQ(vector.form, plain.form) << "row " << i;
        if (plain.form) {
            ++forms;
            ASSERT_EQ(vector.year, plain.year) << "row " << i;
            ASSERT_EQ(vector.month, plain.month) << "row " << i;
        }
    }
    EXPECT_GT(forms, 50000);
    EXPECT_LT(forms, 150000);
}
#endif

} // namespace
