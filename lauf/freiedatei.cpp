#include "lauf/freiedatei.h"

#include <cerrno>

#include "text/fehler.h"
#include "text/neuedatei.h"

namespace tolvek {

namespace {

// So many copies of one name in one folder mean something else is wrong.
constexpr int kHoechstzahl = 10000;

}  // namespace

Text schreibefrei(const std::function<Text(int n)>& ziel, std::string_view daten) {
    for (int n = 1; n < kHoechstzahl; ++n) {
        const Text pfad = ziel(n);
        Neuedatei neu(pfad);
        if (!neu.offen() || !neu.schreibe(daten)) {
            throw EInOutError::fromerrno(errno);
        }
        if (neu.fertigneu(pfad)) {
            return pfad;
        }
        if (errno != EEXIST) {
            throw EInOutError::fromerrno(errno);
        }
    }
    throw EInOutError::fromerrno(EEXIST);
}

}  // namespace tolvek
