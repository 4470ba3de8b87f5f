#include "beiblatt/beiblatt.h"

#include "beiblatt/beiblattgruppen.h"
#include "beiblatt/beiblattsatz.h"

namespace tolvek {

void beiblatt(Renderzustand& z, const Beleg* beleg, const Befunde& befunde,
              const Zahlcode& zahlcode, const std::vector<Text>& imdokument) {
    Blatt blatt(z, zahlcode);
    // Payment comes first: the payment code's box stands beside it on the first page.
    blatt.zahlcodeplatz();
    if (beleg != nullptr) {
        zahlungsangaben(blatt, *beleg);
        belegangaben(blatt, *beleg);
        bemerkungen(blatt, *beleg);
        parteiangaben(blatt, *beleg);
        lieferangaben(blatt, *beleg);
        abrechnungsangaben(blatt, *beleg);
        positionsangaben(blatt, *beleg);
        anhangsangaben(blatt, *beleg, imdokument);
    }
    hinweisangaben(blatt, befunde);
    blatt.abschliessen();
}

}  // namespace tolvek
