#pragma once
// The commands to the press controller: start a test (with the test's parameters), stop, tare and
// release the ram. Each is one frame, assembled in WrBuf and written to the port as one text. The
// program never waits for an answer.
#include "model/definitions.h"

#include <QByteArray>

namespace kts::platform {
class SerialPort;
}

namespace kts::link {

// The 17-character short command (stop "07", tare "04", release "08") with the guard bytes.
QByteArray KisaKomut(Byte komut);

// Copies a frame into WrBuf: Buffer[1..Count], Count its length in characters.
void WrBufDoldur(TBufferRecord& wrBuf, const QByteArray& frame);
// The text of WrBuf: characters 1..Count.
QByteArray WrBufMetni(const TBufferRecord& wrBuf);

// The stop command (sent by the stop routine NDurClick). Returns the bytes written; -1 and nothing
// sent when the port is closed.
qint64 DurKomutu(Definitions& d, platform::SerialPort& port);
// NDaraClick: the tare command; the receive ring is cleared first. Nothing when the port is closed.
qint64 NDaraClick(Definitions& d, platform::SerialPort& port);
// PistonCoz: the release-ram command. Nothing when the port is closed.
qint64 PistonCoz(Definitions& d, platform::SerialPort& port);

// The preparations before a start frame, on the test record R: they fill UzakData and a few fields
// of R and set Test.KirilmaCount.
void V2_Cekme_Veri_hazirla(Definitions& d, KayitData& R); // tension (and the nut test's branch)
void V2_Hasir_Veri_hazirla(Definitions& d, KayitData& R); // mesh weld strength
void V2_Bukme_Veri_hazirla(Definitions& d, KayitData& R); // bend

// Runs the preparation of the selected test type for slot Index of page Tab and fills WrBuf with
// the 103-character start frame; returns its text. Empty for a page or slot outside the workbook.
// The bend test runs the bend preparation (it would otherwise send what the previous test left).
QByteArray BaslatmaCercevesiHazirla(Definitions& d, int Tab, int Index);

// The start command: prepares and builds the frame, clears the receive ring and writes the frame.
// The caller checks that the port is open and disables the menu item "Test Sil" first (the stop
// routine enables it again). True only when the whole frame was written: false for a page or slot
// outside the workbook, a closed port or a failed write.
bool V2_BaslatmaVerisiGonder(Definitions& d, platform::SerialPort& port, int Tab, int Index);

} // namespace kts::link
