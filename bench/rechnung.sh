# Sourced by the benchmark scripts: the generated invoices they measure.

# An invoice of n lines, each name wrapping into a second row.
rechnung() {
    awk -v n="$1" 'BEGIN {
        print "<Invoice>\n<cbc:ID>BENCH-" n "</cbc:ID>\n<cbc:IssueDate>2025-01-31</cbc:IssueDate>"
        print "<cac:AccountingSupplierParty>\n<cac:Party>\n<cac:PartyLegalEntity>"
        print "<cbc:RegistrationName>Lieferant GmbH</cbc:RegistrationName>\n</cac:PartyLegalEntity>"
        print "</cac:Party>\n</cac:AccountingSupplierParty>\n<cac:LegalMonetaryTotal>"
        print "<cbc:PayableAmount currencyID=\"EUR\">1.00</cbc:PayableAmount>\n</cac:LegalMonetaryTotal>"
        for (i = 1; i <= n; i++) {
            print "<cac:InvoiceLine>\n<cbc:ID>" i "</cbc:ID>"
            print "<cbc:InvoicedQuantity unitCode=\"C62\">2</cbc:InvoicedQuantity>"
            print "<cbc:LineExtensionAmount currencyID=\"EUR\">19.90</cbc:LineExtensionAmount>"
            print "<cac:Item>\n<cbc:Name>Artikel mit einem Namen, der zwei Zeilen braucht, Nr. " i "</cbc:Name>"
            print "<cac:ClassifiedTaxCategory>\n<cbc:Percent>19</cbc:Percent>\n</cac:ClassifiedTaxCategory>"
            print "</cac:Item>\n<cac:Price>\n<cbc:PriceAmount currencyID=\"EUR\">9.95</cbc:PriceAmount>"
            print "</cac:Price>\n</cac:InvoiceLine>"
        }
        print "</Invoice>"
    }'
}
