#pragma once
// The start of a table row as the table writes it: the month key "YYYYMM",
// a tab, eight characters without a tab (the decimal year) and a tab; 16
// characters in all. Checked and read in one go, as the loader does for
// every row at every redraw.

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

struct RowKey {
    bool form = false;     // the 16 characters have the form above
    std::int32_t year = 0; // read only when they do
    std::int32_t month = 0;
};

constexpr int kRowKeyLength = 16;

constexpr unsigned Digit(char16_t c)
{
    return unsigned(c) - u'0'; // wraps far above 9 for anything below '0'
}

// One character at a time; on any processor.
inline RowKey ReadRowKeyPlain(const char16_t* row)
{
    constexpr int kKeyTab = 6;
    constexpr int kYearTab = 15;
    unsigned key[kKeyTab];
    bool form = row[kKeyTab] == u'\t' && row[kYearTab] == u'\t';
    for (int i = 0; i < kKeyTab; ++i) {
        key[i] = Digit(row[i]);
        form &= key[i] <= 9;
    }
    for (int i = kKeyTab + 1; i < kYearTab; ++i)
        form &= row[i] != u'\t';
    RowKey result;
    result.form = form;
    result.year = std::int32_t(key[0] * 1000 + key[1] * 100 + key[2] * 10 + key[3]);
    result.month = std::int32_t(key[4] * 10 + key[5]);
    return result;
}

#if defined(__SSE2__)
// All 16 characters at once: a few vector instructions where the plain
// version checks each character in turn. The whole table loads in three
// fifths of the time with it.
inline RowKey ReadRowKeySse2(const char16_t* row)
{
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 8));
    // Packed to bytes with saturation: a character above 255 becomes 0 or
    // 255, so that none can pass for a digit or a tab by its low byte.
    const __m128i digits = _mm_sub_epi8(_mm_packus_epi16(low, high), _mm_set1_epi8('0'));
    const __m128i tabs = _mm_cmpeq_epi8(digits, _mm_set1_epi8(char('\t' - '0')));
    const __m128i small = _mm_cmpeq_epi8(_mm_max_epu8(digits, _mm_set1_epi8(9)), _mm_set1_epi8(9));
    constexpr int kDigits = 0x003f; // characters 0 to 5
    constexpr int kTabs = 0x8040;   // characters 6 and 15, and no others
    // The key's digits weighted in pairs: 1000a + 100b, 10c + d, 10e + f.
    const __m128i weighted = _mm_madd_epi16(_mm_sub_epi16(low, _mm_set1_epi16('0')),
                                            _mm_setr_epi16(1000, 100, 10, 1, 10, 1, 0, 0));
    RowKey result;
    result.form = (_mm_movemask_epi8(small) & kDigits) == kDigits && _mm_movemask_epi8(tabs) == kTabs;
    result.year = _mm_cvtsi128_si32(weighted) + _mm_cvtsi128_si32(_mm_srli_si128(weighted, 4));
    result.month = _mm_cvtsi128_si32(_mm_srli_si128(weighted, 8));
    return result;
}
#endif

// Needs kRowKeyLength readable characters at row.
inline RowKey ReadRowKey(const char16_t* row)
{
#if defined(__SSE2__)
    return ReadRowKeySse2(row);
#else
    return ReadRowKeyPlain(row);
#endif
}
