#pragma once
// The label tables: every fixed text the program shows, in Turkish (column 1) and English
// (column 2). Rows count from 1; empty cells are kept so that row numbers never shift.
#include <QString>
#include <cstddef>

namespace kts::i18n {

struct EtiketSatiri {
    const char* tr;  // UTF-8
    const char* en;  // UTF-8
};

class EtiketTablosu {
public:
    constexpr EtiketTablosu(const char* name, const EtiketSatiri* rows, int rowCount)
        : name_(name), rows_(rows), count_(rowCount) {}

    // Table[row][dil]: dil 1 Turkish, 2 English. A row outside the table gives an empty text.
    QString operator()(int row, int dil) const;
    QString at(int row, int dil) const { return (*this)(row, dil); }
    int rowCount() const { return count_; }
    const char* name() const { return name_; }

private:
    const char* name_;
    const EtiketSatiri* rows_;
    int count_;
};

// Part of the main window.
extern const EtiketTablosu MenuEtiketleri;      // 31 rows
extern const EtiketTablosu MainFormEtiketleri;  // 105 rows
extern const EtiketTablosu TestSecEtiketleri;   // 5 rows
extern const EtiketTablosu DilEtiket;           // 8 rows
// Specimen dialogs and reference-data windows.
extern const EtiketTablosu DemirCekmeEtiketleri;  // 50
extern const EtiketTablosu IBOBEtiketleri;        // 35
extern const EtiketTablosu BukmeBilgiEtiketleri;  // 25
extern const EtiketTablosu HasirEtiketleri;       // 35
extern const EtiketTablosu ISO8981Etiketleri;     // 50
extern const EtiketTablosu ISO8982Etiketleri;     // 50
extern const EtiketTablosu FirmaBilgiEtiketleri;  // 25
extern const EtiketTablosu YapiEtiketleri;        // 30
// Reports and print options.
extern const EtiketTablosu YaziciEtiketleri;    // 89
extern const EtiketTablosu YSecenekEtiketleri;  // 22
// Plausibility checks of entries.
extern const EtiketTablosu NumuneKontrolEtiketleri; // 5

// Every table, for tools and tests.
const EtiketTablosu* const* TumTablolar(std::size_t* count);

} // namespace kts::i18n
