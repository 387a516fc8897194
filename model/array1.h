#pragma once
// Fixed arrays indexed from 1 (or another lower bound) as the records and tables use them.
// They store exactly N elements, so a record's layout is the layout of the file. An index outside
// the bounds is caught in checking builds instead of being written past.
#include <cstddef>
#include <cstdlib>
#include <cstdio>

#if defined(KTS_CHECK_INDEX) || !defined(NDEBUG)
#define KTS_INDEX_CHECKS 1
#else
#define KTS_INDEX_CHECKS 0
#endif

namespace kts {

[[noreturn]] inline void indexOutOfRange(long index, long lo, long hi) {
    std::fprintf(stderr, "index %ld outside %ld..%ld\n", index, lo, hi);
    std::abort();
}

template <typename T, long Lo, long Hi>
struct RangeArray {
    static_assert(Hi >= Lo);
    static constexpr long Low = Lo;
    static constexpr long High = Hi;
    static constexpr std::size_t Count = std::size_t(Hi - Lo + 1);

    T v[Count];

    constexpr T& operator[](long i) {
        if constexpr (KTS_INDEX_CHECKS) {
            if (i < Lo || i > Hi) indexOutOfRange(i, Lo, Hi);
        }
        return v[i - Lo];
    }
    constexpr const T& operator[](long i) const {
        if constexpr (KTS_INDEX_CHECKS) {
            if (i < Lo || i > Hi) indexOutOfRange(i, Lo, Hi);
        }
        return v[i - Lo];
    }
    static constexpr std::size_t size() { return Count; }
    T* begin() { return v; }
    T* end() { return v + Count; }
    const T* begin() const { return v; }
    const T* end() const { return v + Count; }
    T* data() { return v; }
    const T* data() const { return v; }
};

// array[1..N]
template <typename T, long N>
using Array1 = RangeArray<T, 1, N>;
// array[0..N-1]
template <typename T, long N>
using Array0 = RangeArray<T, 0, N - 1>;

} // namespace kts
