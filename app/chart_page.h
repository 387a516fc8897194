#pragma once
// The chart of the test page: the three point routines with their axis growth, the chart's set-up
// and reset, and the logic of the series choice. Everything goes through platform::Chart, so it runs
// on the drawn chart and on the state-only chart of the tests alike.
#include "model/definitions.h"
#include "platform/chart.h"

namespace kts::app {

// Adds (XDeger, YDeger) to series DeneyNo (an extension curve: X in mm or µm, Y in N/mm² or N).
// The left and bottom axes grow to 110 % of a new largest value, rounded up to a whole number, so
// the curve never runs past them; they never shrink here.
void CetvelGraph_ciz(Definitions& d, platform::Chart& chart, Byte DeneyNo, double XDeger, double YDeger);
// Adds (XDeger, YDeger) to series DeneyNo (force over time: X the sample index, Y the force in N).
// The left axis grows to the larger of 110 % of X and Y, the right axis with it as a strength scale,
// the bottom axis to 110 % of X.
void ZamanGraph_ciz(Definitions& d, platform::Chart& chart, Byte DeneyNo, Integer XDeger, Integer YDeger);
// Adds (XDeger, YDeger) to series DeneyNo (nut proof load: X in s, Y in kN); axes grow to 115 %,
// rounded up.
void ISO8982_Graph_ciz(Definitions& d, platform::Chart& chart, Byte DeneyNo, double XDeger, double YDeger);

// The chart as the main window sets it up when it is created: left axis titled `solEksenBasligi`,
// 0 to 200 with grid; bottom axis with grid; right axis without grid; every series on the left
// axis but 33 on the right; legend hidden; every series shown and empty, then 31 and 32 hidden;
// Visible_dizi all true; Graph.Renk[1..31] := the colours of series 1..31.
void GrafikKur(Definitions& d, platform::Chart& chart, const QString& solEksenBasligi);

// The chart part of setting up a page: every series emptied (the overlay too), 31 and 32 hidden, no title;
// Graph.KesitFarkli := true, MaxKuvvet := 0, MaxX := 5, MaxY := 25; left axis 0..25, bottom 0..5.
void GrafikSifirla(Definitions& d, platform::Chart& chart);

// Series choice, before the window opens: series 31 is emptied; returns the shown series 1..30 as
// bits (bit i - 1 for series i).
Cardinal SeriSecimiBaslat(platform::Chart& chart);
// Series choice, after a confirmed window: series 1..30 shown or hidden by their bits.
void SeriSecimiUygula(platform::Chart& chart, Cardinal SecilenSeriler);

// Series 1..30 shown or hidden as Visible_dizi[0..29] say.
void GorunurSerileriUygula(const Definitions& d, platform::Chart& chart);

} // namespace kts::app
