#pragma once
// The building file's records. The layout is the file's, byte for byte; the offsets are pinned below.
#include "model/records.h"

#include <cstddef>
#include <type_traits>

namespace kts::refdata {

// One building (or, for the ISO 898 tests, one customer and sample description).
struct YapiRecord {
    ShortString<50> Sahibi;
    ShortString<50> Adresi;
    ShortString<10> Pafta;
    ShortString<10> Ada;
    ShortString<10> Parsel;
    ShortString<20> Muteahhit;
    ShortString<50> YapiDenetim;
};

// The record of the older building files: no header, the concrete supplier where the contractor is now.
struct EskiRecord {
    ShortString<50> Sahibi;
    ShortString<50> Adresi;
    ShortString<10> Pafta;
    ShortString<10> Ada;
    ShortString<10> Parsel;
    ShortString<20> BetonFirmasi;
};

#define KTS_REFDATA_AT(T, f, off) static_assert(offsetof(T, f) == (off), #T "." #f " offset")
static_assert(sizeof(YapiRecord) == 207);
KTS_REFDATA_AT(YapiRecord, Sahibi, 0);
KTS_REFDATA_AT(YapiRecord, Adresi, 51);
KTS_REFDATA_AT(YapiRecord, Pafta, 102);
KTS_REFDATA_AT(YapiRecord, Ada, 113);
KTS_REFDATA_AT(YapiRecord, Parsel, 124);
KTS_REFDATA_AT(YapiRecord, Muteahhit, 135);
KTS_REFDATA_AT(YapiRecord, YapiDenetim, 156);
static_assert(sizeof(EskiRecord) == 156);
KTS_REFDATA_AT(EskiRecord, Sahibi, 0);
KTS_REFDATA_AT(EskiRecord, Adresi, 51);
KTS_REFDATA_AT(EskiRecord, Pafta, 102);
KTS_REFDATA_AT(EskiRecord, Ada, 113);
KTS_REFDATA_AT(EskiRecord, Parsel, 124);
KTS_REFDATA_AT(EskiRecord, BetonFirmasi, 135);
#undef KTS_REFDATA_AT
static_assert(std::is_standard_layout_v<YapiRecord> && std::is_trivially_copyable_v<YapiRecord>);
static_assert(std::is_standard_layout_v<EskiRecord> && std::is_trivially_copyable_v<EskiRecord>);

} // namespace kts::refdata
