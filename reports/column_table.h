#pragma once
// A results table of the printed reports drawn column by column: a top rule with the group titles,
// the column titles between two rules, one row per test, the column separators and a closing rule.
// The anchor-bolt, mesh and ISO 898 tables are this one layout with their own columns.
#include "reports/report_page.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace kts::reports {

struct TabloTanimi {
    // Left edge of each column in dots from X0; a cell is clipped at the next column's left.
    QVector<int> sollar;
    // Where the first column's title stands when it differs from its values (the number column:
    // its title at X0, its values a little to the right); -1: at its left edge.
    int ilkBaslikSol = -1;
    // Title lines of each column (as many lines as the title band has).
    QVector<QStringList> basliklar;
    // Separators: x in dots from X0, and whether the line reaches up to the top rule (to divide the
    // group titles too) or starts at the column titles.
    struct Ayirac {
        int x = 0;
        bool ustten = false;
    };
    QVector<Ayirac> ayiraclar;
    // Group titles on the top band: x in dots from X0, their lines, their size in points.
    struct GrupBasligi {
        int x = 0;
        QStringList satirlar;
        int punto = 6;
    };
    QVector<GrupBasligi> grupBasliklari;
    // The group titles stand half a line below the top rule (the ISO tables) or on it.
    bool grupBasligiYarimSatir = false;
    // Font size of titles and cells.
    int punto = 6;
    // The smallest size a cell is set at to be whole (a value with its ± U may need 4 pt).
    int hucreEnKucuk = 5;
};

// Draws the table from Y (the top rule) with the report font; rows are the cells of each printed
// test in column order. Leaves Y on the closing rule, the font regular at the table's size.
void SutunluTablo(ReportPage& p, const TabloTanimi& t, const QVector<QStringList>& satirlar);

} // namespace kts::reports
