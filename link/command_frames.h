#pragma once
// The commands to the press controller: start a test (with the test's parameters), stop, tare and
// release the ram. Each is one frame, assembled in WrBuf and written to the port as one text. The
// program never waits for an answer.
#include "model/definitions.h"
#include "platform/serial_port.h"

#include <QByteArray>

namespace kts::link {

// The 17-character short command (stop "07", tare "04", release "08") with the guard bytes.
QByteArray KisaKomut(Byte komut);

// Copies a frame into WrBuf: Buffer[1..Count], Count its length in characters.
void WrBufDoldur(TBufferRecord& wrBuf, const QByteArray& frame);
// The text of WrBuf: characters 1..Count.
QByteArray WrBufMetni(const TBufferRecord& wrBuf);

// The stop command (sent by the stop routine NDurClick). Says how much the port took and, when not
// the whole frame, why (nothing is sent when the port is closed).
platform::WriteResult DurKomutu(Definitions& d, platform::SerialPort& port);
// NDaraClick: the tare command; the receive ring is cleared first. Nothing when the port is closed.
platform::WriteResult NDaraClick(Definitions& d, platform::SerialPort& port);
// PistonCoz: the release-ram command. Nothing when the port is closed.
platform::WriteResult PistonCoz(Definitions& d, platform::SerialPort& port);

// Why a command did not reach the port, in the program's language ("port kapalı", "port is
// closed"); empty for a whole write.
QString YazmaNedeni(const platform::WriteResult& sonuc, int dil);
// The operator's message `mesaj` with the reason of a failed write on a line of its own.
QString NedeniyleBirlikte(const QString& mesaj, const platform::WriteResult& sonuc, int dil);

// The preparations before a start frame, on the test record R: they fill UzakData and a few fields
// of R.
void V2_Cekme_Veri_hazirla(Definitions& d, KayitData& R); // tension (and the nut test's branch)
void V2_Hasir_Veri_hazirla(Definitions& d, KayitData& R); // mesh weld strength
void V2_Bukme_Veri_hazirla(Definitions& d, KayitData& R); // bend

// Runs the preparation of the selected test type for slot Index of page Tab and fills WrBuf with
// the 103-character start frame; returns its text. Empty for a page or slot outside the workbook.
// The bend test runs the bend preparation (it would otherwise send what the previous test left).
QByteArray BaslatmaCercevesiHazirla(Definitions& d, int Tab, int Index);

// The start command: prepares and builds the frame, clears the receive ring and writes the frame.
// The caller checks that the port is open and disables the menu item "Test Sil" first (the stop
// routine enables it again). Succeeds only when the whole frame was written; fails for a page or
// slot outside the workbook (nothing written), a closed port or a failed write, saying which.
platform::WriteResult V2_BaslatmaVerisiGonder(Definitions& d, platform::SerialPort& port, int Tab, int Index);

} // namespace kts::link
