#pragma once
// The supplier's VAT identifier and tax number for the invoice data and the footer.

#include "brief/renderzustand.h"

namespace tolvek {

// Sets absustid and abssteuernr from the supplier's party (lieferant, the text of its
// cac:Party). Each tax scheme names what it holds: VAT for the VAT identifier, any other scheme
// a tax number, and many invoices list the tax number first. So the VAT identifier is the
// CompanyID of the scheme named VAT, the tax number that of the first scheme named otherwise.
// Only where no scheme names itself do they go by position, the first scheme and the second.
void steuerkennungen(Renderzustand& z, const Text& lieferant);

}  // namespace tolvek
