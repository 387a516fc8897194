#pragma once
// A certificate's page drawn from the archive alone: the records of its tests, each in the page and
// slot it was run in, in an otherwise empty workbook whose working records take their type. With the
// certificate the archive keeps for that page, the page carries it again (same id, content and
// signature) when the page drawn is the page it signed.
#include "model/definitions.h"
#include "reports/report_dispatch.h"
#include "reports/signed_qr.h"

#include <optional>
#include <vector>

namespace kts::reports {

struct ArsivKaydi {
    const KayitData* record;
    int page, slot;
};

// Gives the stored certificate when the content drawn is its content (apart from its id, time of
// issue and the certificate it replaces, which the stored one carries); refuses otherwise.
class SaklananSertifika : public SertifikaVeren {
public:
    explicit SaklananSertifika(sign::SignedCertificate s) : s_(std::move(s)) {}
    std::optional<sign::SignedCertificate> Ver(const sign::CertificateContent& icerik,
                                               QString* hata) override;
    bool verdi() const { return verdi_; }

private:
    sign::SignedCertificate s_;
    bool verdi_ = false;
};

// Draws the page of `kayitlar` on `canvas`. `d` holds the configuration, language and separators
// to print with and nothing else yet. Nothing (with `hata`) when a record names no page and slot of
// a workbook or its type has no printed certificate. With `veren` the page is issued by it.
std::optional<RaporSonucu> ArsivSayfasiCiz(platform::Canvas& canvas, Definitions& d,
                                           const std::vector<ArsivKaydi>& kayitlar, SertifikaVeren* veren,
                                           QString* hata);

} // namespace kts::reports
