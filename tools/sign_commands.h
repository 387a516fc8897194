#pragma once
// kts-tool keys create|export and kts-tool verify.
//
// keys create [--key FILE]
//   Makes the laboratory's signing key (an existing key is never replaced) and prints its key id.
// keys export OUT.pub [--key FILE]
//   Writes the public key with its key id, for the inspectors who check certificates.
// verify (--qr TEXT | --image SCAN.png | CERT.pdf) --key FILE.pub [--lang tr|en]
//   Prints what the signature covers and VALID, or INVALID and the reason (bad signature, unknown or
//   retired key, the page differs from the signed content). A PDF carries the signed content in its
//   metadata; its page text is compared with it too. Exit 0 valid, 1 invalid, 2 usage.
// The key is found as the program finds it: FILE, else kts812.key in the working folder
// (KTS_WORKDIR, else the current folder).
#include "sign/content.h"

#include <QIODevice>
#include <QImage>
#include <QStringList>

namespace kts::tools {

int KeysCommand(const QStringList& args, QIODevice& out, QIODevice& err);
int VerifyCommand(const QStringList& args, QIODevice& out, QIODevice& err);

// The QR text found in an image (empty when none was read).
QString QrOfImage(const QImage& image);

// The PDF's page 1 as lines of text (words in reading order, grouped by their height on the page),
// and the QR text of its metadata; false with `error` when it cannot be read.
struct PdfIcerigi {
    QStringList satirlar;
    QString karekod;
};
bool PdfOku(const QString& path, PdfIcerigi* out, QString* error);

// The first test of `content` whose row the page lines do not print as signed, "" when all do
// (whitespace is not compared: the PDF's text spacing is the font's).
QString EksikSatir(const sign::CertificateContent& content, const QStringList& satirlar);

} // namespace kts::tools
